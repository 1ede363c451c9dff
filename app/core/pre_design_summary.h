// What a pre-design proposal changes, shown before it is taken: the chosen
// profile, every model value that differs from the drive before (tooth and
// pin numbers, load, profile values, widths and wall thickness, breaking
// force) and the resulting safeties SB, SD and Sp.
#pragma once

#include <string>

#include "model/drive_model.h"

namespace kv5 {

// Lines separated by "\n", for a question box.
std::string PreDesignSummary(const DriveModel& before, const DriveModel& after);

}  // namespace kv5
