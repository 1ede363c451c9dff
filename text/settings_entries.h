// The entries of the configuration as a settings dialog shows them: each
// labelled entry of one value with its label (as the file names it), its
// group and its value as the file holds it. OK applies them as if the file
// were read with them, so every value check of reading applies.
#pragma once

#include <string>
#include <vector>

namespace kv5 {

struct SettingsEntry {
  size_t index = 0;   // the label's place among all labels of the file
  std::string group;  // "Ordner", "Drucken", "CAD", "Grafik", "Allgemein"
  std::string label;  // a repeated label is numbered ("Layer 2")
  std::string value;
};

std::vector<SettingsEntry> CurrentSettingsEntries();

// Applies the values of the given entries (the others stay as they are);
// returns one text per value that reading would not keep as typed
// ("Dezimalstellen: "10" ist nicht zulässig (3)"), and then changes
// nothing.
std::vector<std::string> ApplySettingsEntries(const std::vector<SettingsEntry>& entries);

}  // namespace kv5
