// The solid models (/3Dk:j) are written by the separate program kv5solid,
// so that wkv5 and its report and CAD runs never load Open CASCADE.
#pragma once

#include <string>
#include <vector>

namespace kv5 {

// Exit code when kv5solid cannot be found or started.
inline constexpr int kExitNoSolidProgram = 4;

// The file extension of a solid file kind, numbered as the CAD kinds of
// the command line: 7 "stp", 2 "igs", 6 "stl"; empty for others.
std::string SolidKindExtension(int kind);

// Replaces this process by kv5solid with the same parameters; returns only
// when that fails (after a message on stderr), with kExitNoSolidProgram.
int RunSolidProgram(const std::vector<std::string>& parameters);

}  // namespace kv5
