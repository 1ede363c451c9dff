// The flags shared by the whole program and the name of the project, without
// the drive's record: a file that needs only these is not compiled again
// when the drive's record changes. They are references into modelState
// (ModelState, model/drive_model.h), which InitDriveModel resets.
#pragma once

#include <string>

namespace kv5 {

extern bool& abortFlag;             // stop the current operation quietly
extern bool& calcFailed;            // the last calculation met a fatal input
extern bool& showErrorBoxes;        // error boxes are shown only while set
extern bool& modified;              // inputs changed since the last save or load
extern std::string& projectName;    // without folder and extension
extern std::string& projectFolder;  // folder of the current project file

}  // namespace kv5
