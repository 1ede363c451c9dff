#include "base/file_names.h"

namespace kv5 {

std::string FolderPart(const std::string& fileName) {
  size_t separator = fileName.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : fileName.substr(0, separator + 1);
}

std::string FilePart(const std::string& fileName) {
  size_t separator = fileName.find_last_of("/\\");
  return separator == std::string::npos ? fileName : fileName.substr(separator + 1);
}

std::string BaseNamePart(const std::string& fileName) {
  std::string file = FilePart(fileName);
  size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace kv5
