// Finding a delivered data table (materials.csv, din6885_1.csv) at run
// time.
#pragma once

#include <string>

namespace kv5 {

// The first folder that has the file `name`: the PLT folder (beside
// kv5.err), the DBF folder, the folder "data" beside the program file, the
// installed data folder. Empty when none has it.
std::string FindDataFile(const std::string& name);

}  // namespace kv5
