// The programs wkv5 hands runs to (the window program wkv5-window, the
// solid-model program kv5solid), so that wkv5 itself loads neither the
// window libraries nor Open CASCADE.
#pragma once

#include <string>

namespace kv5 {

// The program `name` for a wkv5 at `programPath`: beside it (build tree,
// bin/) or in the installation's libexec/kv5. Empty when neither exists.
std::string FindCompanionProgram(const std::string& programPath, const std::string& name);

// The path of the running program.
std::string RunningProgramPath();

}  // namespace kv5
