// The views of a pin rack on its production sheet. A rack too long for its
// field at a scale that keeps its pin holes legible is drawn broken (ISO
// 128): both ends with a few pins each, the middle left out between two
// zigzag break lines, the ends moved together. Lengths in mm along the
// rack (y of the rack's blocks), the middle of the rack at 0.
#pragma once

#include "base/real.h"

namespace kv5 {

// A pin hole smaller than this on paper cannot be read or dimensioned.
inline constexpr Real kMinPinHoleOnPaper = 3;
// Gap between the two break lines, on paper.
inline constexpr Real kBreakGapOnPaper = 8;

// Which part of the rack a view draws, and where.
struct RackBreak {
  bool broken = false;
  int pinsPerEnd = 0;  // pins drawn at each end
  Real breakY = 0;     // true distance of each break line from the middle
  Real shift = 0;      // each end is drawn this much nearer to the middle
  Real scale = 1;      // paper per true length, for the break lines' sizes

  // Pin k (k = 0 in the middle) is drawn.
  bool Kept(int k, int pinCount) const;
  // Where the true position y (|y| ≥ breakY when broken) is drawn.
  Real DrawnY(Real y) const;
  // Where the break lines are drawn (±); 0 when whole.
  Real DrawnBreakY() const { return broken ? breakY - shift : 0; }
};

struct RackView {
  Real scale = 1;  // paper per true length, an ISO 5455 scale
  RackBreak cut;
  // Length on paper of a rack of pinCount pins at pitch p drawn so.
  Real DrawnLength(int pinCount, Real p) const;
};

// The view of a rack of pinCount pins at pitch p, pin holes d2 and bar
// height h2 in a field fieldLength long (along the rack) and fieldWidth
// wide: whole at the largest ISO scale that fits when its holes are then
// at least kMinPinHoleOnPaper; otherwise broken at the smallest ISO scale
// that makes the holes that large (at least two pins at each end; where
// even two do not fit, the largest scale at which they do).
RackView ChooseRackView(int pinCount, Real p, Real d2, Real h2, Real fieldLength, Real fieldWidth);

// The field of the rack's front view on the production sheet (the view
// runs along the sheet's height; the side view stands 90 mm to its right).
inline constexpr Real kRackFieldLength = 150;
inline constexpr Real kRackFieldWidth = 60;

// The view of the current drive's rack on its production sheet, in a field
// fieldLength long (shorter when the title area takes room from it).
RackView SheetRackView(Real fieldLength = kRackFieldLength);

// A break line of ISO 128 (narrow continuous with one zigzag) across the
// rack at y, halfWidth to each side of x0 and a little beyond; the sizes
// of the zigzag are paper sizes divided by `scale`. Draws with pen 3 (thin
// lines) and leaves the pen there.
void DrawBreakLine(Real x0, Real halfWidth, Real y, Real scale);

}  // namespace kv5
