// Checked creating, writing and closing of the program's own text files:
// an I/O error is reported in an error box that names it (while
// showErrorBoxes is set) and sets abortFlag. Only the first failure of a
// file is reported, so a full disk gives one box, not one per line.
#pragma once

#include <string>

#include "model/line_file.h"
#include "text/output_files.h"  // the texts of the boxes

namespace kv5 {

// Each returns false (after the box and abortFlag) on failure.
bool CreateChecked(LineWriter& writer, const std::string& fileName);
bool WriteChecked(LineWriter& writer, const std::string& line, bool utf8 = false);
// Completes the file and puts it in place of the old one; on failure the
// old file stays unchanged.
bool CloseChecked(LineWriter& writer);

}  // namespace kv5
