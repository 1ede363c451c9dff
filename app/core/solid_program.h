// The solid models (/3Dk:j) are written by the separate program kv5solid,
// so that wkv5 and its report and CAD runs never load Open CASCADE.
#pragma once

#include <string>
#include <vector>

#include "base/exit_codes.h"

namespace kv5 {

// Replaces this process by kv5solid with the same parameters; returns only
// when that fails (after a message on stderr), with kExitNoSolidProgram.
int RunSolidProgram(const std::vector<std::string>& parameters);

}  // namespace kv5
