// Side view and dimension table of wheel 1 (blocks "RAD1SA" and "tab1").
// The tooth outline and the front view are in graphics/tooth_outline.h.
#pragma once

#include "base/real.h"

namespace kv5 {

// Included angle 2·arccos((R − h)/R) of a circular arc of radius R whose
// sagitta is h. An argument beyond ±1 adds "Error: ArcCos " + value to the
// message list and yields 0.
Real ChordAngle(Real r, Real h);

// Body of "RAD1SA": section through the toothed rim, x along the wheel
// axis, y radial, centred on the origin. wheel is 1.
// The included angle (rad, not negative) of the arc of `radius` from
// (x1, y1) to (x2, y2); 0 when no such arc exists (the chord is longer
// than the diameter, or a length is 0).
Real ChamferSweep(Real x1, Real y1, Real x2, Real y2, Real radius);

void DrawWheel1Side(int wheel);

// The dimension table of wheel 1 with its upper-left corner at (x0, y0) and
// character height h; block "tab1" uses (1, 0, 0, 2.5).
// inspection: the production sheet's rows for the workshop's inspection
// follow (gauge pin dR and the measurement over gauge pins MR with its
// limits, as the report gives them).
void DrawWheel1Table(int wheel, Real x0, Real y0, Real h, bool inspection = false);
// The height of that table at character height h.
Real Wheel1TableHeight(Real h, bool inspection);

}  // namespace kv5
