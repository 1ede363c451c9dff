#include "model/material_table.h"

#include <cmath>

#include "base/number_format.h"
#include "base/string_routines.h"
#include "model/data_table_text.h"
#include "model/line_file.h"
#include "platform/platform.h"

namespace kv5 {

namespace {

std::vector<std::string> SplitComma(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : line) {
    if (c == ',') {
      fields.push_back(TrimBlanks(field));
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(TrimBlanks(field));
  return fields;
}

// A strength value of the table: finite, above 0 and below 10000 N/mm².
bool ReadStrength(const std::string& text, Real& value) {
  return TryParseNumber(text, value) && std::isfinite(value) && value > 0 && value < 10000;
}

struct LoadedTable {
  std::string chosenFile;
  bool tried = false;
  bool ok = false;
  MaterialTable table;
  std::string error;
};

// Set by the program's start (the configured folders are known above this
// layer); without it only a chosen file is read.
DataFileSearch dataFileSearch = nullptr;

LoadedTable& Loaded() {
  static LoadedTable loaded;
  return loaded;
}

// The file to read: the one chosen, else the first of the folders that
// has one; empty when none has.
std::string TableFileName(const LoadedTable& loaded) {
  if (!loaded.chosenFile.empty()) return loaded.chosenFile;
  return dataFileSearch ? dataFileSearch(kMaterialTableFile) : std::string();
}

void LoadTable(LoadedTable& loaded) {
  loaded.tried = true;
  const std::string file = TableFileName(loaded);
  std::string text;
  if (!ReadDataTableText(file, kMaterialTableFile, text, loaded.error)) return;
  std::string why;
  if (!loaded.table.Parse(text, why)) {
    loaded.error = file + ": " + why;
    loaded.table = MaterialTable();
    return;
  }
  loaded.ok = true;
}

}  // namespace

bool MaterialTable::Parse(const std::string& text, std::string& error) {
  rows_.clear();
  size_t lineNumber = 0;
  bool headerSeen = false;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed[0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    const std::vector<std::string> f = SplitComma(trimmed);
    if (!headerSeen) {
      headerSeen = true;
      if (f.size() == 7 && f[0] == "name") continue;
      error = "Zeile " + std::to_string(lineNumber) + ": Kopfzeile fehlt";
      return false;
    }
    MaterialValues row;
    const std::string where = "Zeile " + std::to_string(lineNumber) + ": ";
    if (f.size() != 7) {
      error = where + "7 Spalten erwartet";
      return false;
    }
    row.name = f[0];
    if (row.name.empty()) {
      error = where + "Name fehlt";
      return false;
    }
    if (!TryParseNumber(f[1], row.sizeFrom) || !TryParseNumber(f[2], row.sizeTo) ||
        !(row.sizeFrom >= 0) || !(row.sizeTo > row.sizeFrom) || !std::isfinite(row.sizeTo)) {
      error = where + "Abmessungsbereich ungültig";
      return false;
    }
    if (!ReadStrength(f[3], row.Re) || !ReadStrength(f[4], row.Rm) || row.Re > row.Rm ||
        !ReadStrength(f[6], row.sigmaHlim) || (!f[5].empty() && !ReadStrength(f[5], row.tauB))) {
      error = where + "Festigkeitswert ungültig";
      return false;
    }
    // The ranges of one material follow each other without gap or overlap.
    if (!rows_.empty() && rows_.back().name == row.name && rows_.back().sizeTo != row.sizeFrom) {
      error = where + "Abmessungsbereich schließt nicht an";
      return false;
    }
    if (Contains(row.name) && rows_.back().name != row.name) {
      error = where + "Werkstoff " + row.name + " doppelt";
      return false;
    }
    rows_.push_back(row);
    if (end == text.size()) break;
  }
  if (rows_.empty()) {
    error = "keine Werkstoffe";
    return false;
  }
  return true;
}

bool MaterialTable::Contains(const std::string& name) const {
  for (const MaterialValues& row : rows_)
    if (row.name == name) return true;
  return false;
}

std::vector<std::string> MaterialTable::Names() const {
  std::vector<std::string> names;
  for (const MaterialValues& row : rows_)
    if (names.empty() || names.back() != row.name) names.push_back(row.name);
  return names;
}

std::optional<MaterialValues> MaterialTable::Find(const std::string& name, Real size) const {
  const MaterialValues* last = nullptr;
  for (const MaterialValues& row : rows_) {
    if (row.name != name) continue;
    if (last == nullptr && size <= row.sizeFrom) return row;
    if (size > row.sizeFrom && size <= row.sizeTo) return row;
    last = &row;
  }
  if (last != nullptr) return *last;
  return std::nullopt;
}

const MaterialTable* ProgramMaterialTable() {
  LoadedTable& loaded = Loaded();
  if (!loaded.tried) LoadTable(loaded);
  return loaded.ok ? &loaded.table : nullptr;
}

const std::string& MaterialTableError() {
  return Loaded().error;
}

void InitMaterialTable() {
  Loaded() = LoadedTable();
}

void SetMaterialTableSearch(DataFileSearch search) {
  dataFileSearch = search;
}

void SetMaterialTableFile(const std::string& file) {
  Loaded() = LoadedTable();
  Loaded().chosenFile = file;
}

}  // namespace kv5
