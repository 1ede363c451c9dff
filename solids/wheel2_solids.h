// The parts of wheel 2: the two side plates of a pin wheel or the two bars
// of a pin rack, the pins and the rollers, each a solid of its own.
#pragma once

#include <vector>

#include "model/drive_model.h"
#include "solids/solid_model.h"

namespace kv5 {

// Plates (or bars), pins and rollers placed as the front view of wheel 2
// places them; the centre of the wheel (or rack) is the origin, the
// rollers lie between z = −b1/2 and b1/2. Throws SolidModelError.
std::vector<SolidPart> BuildWheel2Parts(const DriveModel& m);

}  // namespace kv5
