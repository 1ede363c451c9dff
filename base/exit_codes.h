// Exit codes of the program and its companion programs, in one place so
// that no two meanings share a number.
#pragma once

namespace kv5 {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUnreadableProject = 1;  // a batch run could not read its project
inline constexpr int kExitNoDisplay = 2;          // a window run found no display
inline constexpr int kExitNoSolid = 3;            // the solid model could not be written
inline constexpr int kExitNoSolidProgram = 4;     // the solid program could not be started
inline constexpr int kExitOutputFailed = 5;  // a batch run could not write its file (error printed)

}  // namespace kv5
