// Parts of a file name; both "/" and "\" separate folders.
#pragma once

#include <string>

namespace kv5 {

// The folder with its closing separator ("" when there is none).
std::string FolderPart(const std::string& fileName);
// The name after the last separator.
std::string FilePart(const std::string& fileName);
// The file part without its extension (from its last ".").
std::string BaseNamePart(const std::string& fileName);

}  // namespace kv5
