// Views of wheel 2, the pin rack or the pin wheel (blocks "RAD2VA" and
// "RAD2SA"), and the round loose parts. Lengths in mm; the centre of the
// rack or wheel is the origin.
#pragma once

#include "base/real.h"
#include "graphics/rack_view.h"

namespace kv5 {

// Number of pins of a rack: always odd, so that one pin sits on the
// origin and the rack is symmetric about it.
int RackPinCount(int z2);

// pegs: 1 holes, 2 pegs (STL only). rollersHidden draws the rollers of a
// 2D view with the hidden pen. A broken cut draws the two ends only, with
// break lines (production sheets).
void DrawRackFront(int pegs, bool rollersHidden, Real x0, Real y0, Real b1, Real thickness,
                   const RackBreak& cut = {});
void DrawPinWheelFront(int pegs, bool spoked, Real b1, Real thickness);
void DrawRackSide(const RackBreak& cut = {});
void DrawPinWheelSide();
// One pin with its roller seen from the side, centred on (x, y).
void DrawPinSide(Real x, Real y);
// count 0 means 6; spokeWidth 0 means 1.5·innerD/count.
void DrawSpokeCutouts(int count, Real outerD, Real innerD, Real spokeWidth);
// A ring (sleeve, roller, disc) of the given length along z.
void DrawRingPart(Real outerD, Real innerD, Real length);

}  // namespace kv5
