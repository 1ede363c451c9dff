// The batch run "P.kv5 /3Dk:j": calculates the project and writes solid
// model j (1 the drive, 2 wheel 1, 3 wheel 2) as file kind k (7 STEP,
// 2 IGES, 6 STL) to P-3dj.<ext> beside the project.
#pragma once

#include <string>

#include "base/exit_codes.h"

namespace kv5 {

int SolidOptionKind(const std::string& option);    // the digit after "/3D"
int SolidOptionChoice(const std::string& option);  // the number after ':'

// "dir/P.kv5" with choice 2 and kind 7 gives "dir/P-3d2.stp".
std::string SolidFileName(const std::string& projectParameter, int choice, int kind);

// Writes the file of one /3Dk:j option for the model loaded and calculated;
// false (after an error message) when no file was written.
bool WriteSolidOutput(const std::string& fileName, int choice, int kind);

// The whole batch run; returns the exit code.
int RunSolidBatch(const std::string& projectParameter, const std::string& option);

}  // namespace kv5
