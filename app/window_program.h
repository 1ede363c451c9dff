// Where the entry program finds the window program it hands interactive
// runs to, and the exit code of a run that cannot open a window.
#pragma once

#include <string>

namespace kv5 {

// A run that needs a window and cannot have one (no display, no window
// program).
constexpr int kExitNoDisplay = 2;

// The window program "wkv5-window" beside the running program (a build tree
// or the installed bin/) or in the installation's libexec/kv5;
// KV5_WINDOW_PROGRAM names another.
std::string WindowProgramPath();

}  // namespace kv5
