// Where the entry program finds the window program it hands interactive
// runs to, and the exit code of a run that cannot open a window.
#pragma once

#include <string>

#include "base/exit_codes.h"

namespace kv5 {

// The window program "wkv5-window" beside the running program (a build tree
// or the installed bin/) or in the installation's libexec/kv5;
// KV5_WINDOW_PROGRAM names another.
std::string WindowProgramPath();

}  // namespace kv5
