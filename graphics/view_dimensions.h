// The dimensions of the views on the production sheets: each view is a
// block inserted at a point, turned and scaled; its dimensions are drawn
// on the sheet itself (so that their texts keep the sheet's text height)
// at the places the block's geometry lands on.
//
// A size that cannot be dimensioned (a bore of 0, a negative or undefined
// length) leaves its dimension out and puts a warning into the message
// list; the drawing goes on.
#pragma once

#include <string>

#include "base/real.h"
#include "graphics/rack_view.h"

namespace kv5 {

struct ViewPlacement {
  Real x = 0, y = 0;  // insertion point on the sheet
  Real angle = 0;     // degrees
  Real scale = 1;     // paper per true length
  // The sheet point of the block point (px, py).
  void Place(Real px, Real py, Real& sx, Real& sy) const;
};

// The tolerance class of bores when the project names none.
inline constexpr const char* kDefaultBoreFit = "H7";

// Wheel 1, front view: tip Ø with its limits, root Ø with its tolerance,
// the bore with its fit and, when the project has one, its hub keyway
// (width with its tolerance, depth as bore + t2).
void DimensionWheel1Front(const ViewPlacement& view);
// Wheel 1, side view: tooth width bf1 (h14), side relief ba, chamfer
// radius rx, and the hub's diameter and length when there is one.
void DimensionWheel1Side(const ViewPlacement& view);
// Pin wheel or rack, front view. A broken rack (cut) is dimensioned on its
// drawn ends: its length with the true length as text, one full pitch and
// a pin hole of the lower end.
void DimensionWheel2Front(const ViewPlacement& view, const RackBreak& cut);
void DimensionWheel2Front(const ViewPlacement& view);  // a rack drawn whole
// The spoke cut-outs of a pin wheel's front view: outer and inner Ø of the
// cut-outs and the spoke width.
void DimensionSpokeCutouts(const ViewPlacement& view);
// Pin wheel or rack, side view (plate thickness).
void DimensionWheel2Side(const ViewPlacement& view, const RackBreak& cut);
void DimensionWheel2Side(const ViewPlacement& view);

// A deviation in mm as a dimension gives it: "0", "+0.021", "-0.3".
std::string FormatDeviation(Real mm);

}  // namespace kv5
