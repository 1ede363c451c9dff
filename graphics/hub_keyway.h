// The hub and the hub keyway of wheel 1 as its production drawing shows
// them: the hub beside the body in the side view (on the side the solid
// model puts it), the keyway after DIN 6885-1 on the +x side of the bore in
// the front view.
#pragma once

#include <optional>

#include "base/real.h"
#include "text/key_table.h"

namespace kv5 {

// Tolerance class of the hub keyway width (DIN 6885-1, normal fit; P9 for
// a tight fit).
inline constexpr const char* kHubKeywayWidthClass = "JS9";

// Wheel 1 has a hub: diameter and length both above 0, the hub wider than
// the bore.
bool Wheel1HasHub();
// The key of wheel 1's bore when the project asks for a keyway and the
// key table gives one for the bore; none otherwise.
std::optional<ParallelKey> Wheel1HubKey();
// Upper deviation of the keyway depths t1 and t2 (mm; the lower is 0)
// after DIN 6885-1, by key height: up to 6 mm +0.1, up to 18 mm +0.2 (keys
// 8 × 7 to 32 × 18), above +0.3.
Real KeywayDepthDeviation(Real keyHeight);

// The bore of diameter `bore` with a keyway of the given width whose bottom
// lies depth beyond the bore on the +x side, as one closed outline (pen 5).
void DrawBoreWithKeyway(Real bore, Real width, Real depth);
// The hub beside the body face at x = bodyHalfWidth (side view, x along the
// axis), when wheel 1 has one (pen 5).
void DrawHubSide(Real bodyHalfWidth);

}  // namespace kv5
