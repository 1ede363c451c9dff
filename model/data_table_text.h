// Reading the text of a data table (materials, keys) with the messages the
// tables report when the file is missing or unreadable.
#pragma once

#include <string>

namespace kv5 {

// The text of a data table (file empty: none was found under shownName);
// false with "<file> nicht gefunden" or "<file> nicht lesbar" in error.
bool ReadDataTableText(const std::string& file, const std::string& shownName, std::string& text,
                       std::string& error);

}  // namespace kv5
