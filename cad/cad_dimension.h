// Dimensions of the CAD channel, laid out as ISO 129-1 draws them: a thin
// dimension line with filled arrow heads, extension lines with a small gap
// at the part and a short overshoot beyond the dimension line, the text
// above the line, readable from below or from the right, and optional
// deviations or limits as two small lines after the text.
//
// The layout is one function of the request and the text style, so that
// every back end receives the same picture: a back end without native
// dimensions draws the parts (lines, arrow heads, texts); DXF writes them
// into the anonymous block of a DIMENSION entity.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/real.h"
#include "cad/cad_backend.h"

namespace kv5 {

enum class DimensionKind {
  kLinear,    // along a fixed direction (0° horizontal, 90° vertical)
  kAligned,   // along the line between the two points
  kDiameter,  // through the centre, between two opposite points of a circle
  kRadius,    // from the centre to a point of the arc
};

struct DimensionDef {
  DimensionKind kind = DimensionKind::kLinear;
  // Linear and aligned: the two points measured between (where the
  // extension lines start). Diameter: two opposite points of the circle.
  // Radius: the centre (1) and the point of the arc (2).
  Real x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Linear and aligned: a point the dimension line passes through.
  Real lineX = 0, lineY = 0;
  // Linear: direction of the dimension line, degrees.
  Real angle = 0;
  // Paper length per true length of the view (0.5 for 1:2): the
  // measurement is the length on paper divided by it.
  Real scale = 1;
  // Diameter and radius: how far beyond the circle the text starts, on
  // paper, to stand clear of what surrounds the circle (teeth).
  Real textOffset = 0;
  // The dimension text; empty: "Ø"/"R" and the measurement.
  std::string text;
  // Deviations or limits after the text, the upper over the lower; both
  // empty: none.
  std::string upper, lower;
};

// The kinds with their points; scale 1, the measurement as text.
DimensionDef LinearDimension(Real x1, Real y1, Real x2, Real y2, Real lineX, Real lineY,
                             Real angle);
DimensionDef AlignedDimension(Real x1, Real y1, Real x2, Real y2, Real lineX, Real lineY);
DimensionDef DiameterDimension(Real x1, Real y1, Real x2, Real y2);
DimensionDef RadiusDimension(Real centreX, Real centreY, Real x, Real y);

struct DimensionText {
  std::string text;
  Real x = 0, y = 0;  // start of the baseline
  CadTextStyle style;
};

// What a dimension consists of, in drawing coordinates.
struct DimensionParts {
  std::vector<std::array<Real, 4>> lines;   // x1, y1, x2, y2
  std::vector<std::array<Real, 6>> arrows;  // filled triangles, the tip first
  std::vector<DimensionText> texts;
  Real measurement = 0;  // true size
  std::string text;      // the dimension text without deviations
  // The DXF definition points: 10 (on the dimension line, the opposite
  // point or the centre), 11 (middle of the text), 13 and 14 (extension
  // line origins), 15 (the point on the circle).
  Real defX = 0, defY = 0, textX = 0, textY = 0;
  Real ext1X = 0, ext1Y = 0, ext2X = 0, ext2Y = 0;
  Real circleX = 0, circleY = 0;
  bool valid = false;  // false: a zero or undefined length; nothing to draw
};

// The true size of a dimension (0 for coinciding points or a scale ≤ 0).
Real DimensionMeasurement(const DimensionDef& def);

// A length as a dimension gives it: up to two decimals, no trailing zeros,
// "." as decimal mark ("20", "72.11", "520.7").
std::string FormatDimensionLength(Real value);

// Lays out a dimension in the given text style (its height is the text
// height; its angle is replaced by the direction of the dimension).
DimensionParts LayOutDimension(const DimensionDef& def, const CadTextStyle& style);

// Draws the parts with the back end's own primitives: lines, filled arrow
// heads (solids) and texts. The default of CadBackend::Dimension.
void DrawDimensionParts(CadBackend& backend, const DimensionParts& parts);

}  // namespace kv5
