#include "model/data_table_text.h"

#include "model/line_file.h"

namespace kv5 {

bool ReadDataTableText(const std::string& file, const std::string& shownName, std::string& text,
                       std::string& error) {
  if (file.empty() || !FileExists(file)) {
    error = (file.empty() ? shownName : file) + " nicht gefunden";
    return false;
  }
  if (!ReadWholeFile(file, text)) {
    error = file + " nicht lesbar";
    return false;
  }
  return true;
}

}  // namespace kv5
