// The commands that save and open the project file: they ask for the file
// name, check it, show the error boxes and set abortFlag; the file itself
// is read and written by text/project_file.h.
#pragma once

#include <string>

namespace kv5 {

// Writes the current model and document data. `name`: empty (save dialog),
// a bare project name (in projectFolder, extension kv5) or a file name
// with "." (used as it is). False and abortFlag when nothing was saved;
// an existing file is then unchanged.
bool WriteProjectFile(const std::string& name);

// Reads a project into the model and the document data (same name rules;
// empty: open dialog) and calculates the drive. False and abortFlag when
// the file was not read.
bool ReadProjectFile(const std::string& name);

}  // namespace kv5
