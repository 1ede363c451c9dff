#include "text/key_table.h"

#include <cmath>

#include "base/number_format.h"
#include "base/string_routines.h"
#include "model/data_table_text.h"
#include "model/line_file.h"
#include "text/data_files.h"

namespace kv5 {

namespace {

constexpr const char* kHeader = "over_mm,upto_mm,b,h,t1,t2";

std::vector<std::string> SplitComma(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    fields.push_back(TrimBlanks(line.substr(start, comma - start)));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// A size of the table: finite and within 0 (exclusive unless `zero`) and
// 1000 mm.
bool ReadSize(const std::string& text, Real& value, bool zero = false) {
  return TryParseNumber(text, value) && std::isfinite(value) && (zero ? value >= 0 : value > 0) &&
         value < 1000;
}

struct LoadedTable {
  std::string chosenFile;
  bool tried = false;
  bool ok = false;
  KeyTable table;
  std::string error;
};

LoadedTable& Loaded() {
  static LoadedTable loaded;
  return loaded;
}

void LoadTable(LoadedTable& loaded) {
  loaded.tried = true;
  const std::string file =
      loaded.chosenFile.empty() ? FindDataFile(kKeyTableFile) : loaded.chosenFile;
  std::string text;
  if (!ReadDataTableText(file, kKeyTableFile, text, loaded.error)) return;
  std::string why;
  if (!loaded.table.Parse(text, why)) {
    loaded.error = file + ": " + why;
    loaded.table = KeyTable();
    return;
  }
  loaded.ok = true;
}

}  // namespace

bool KeyTable::Parse(const std::string& text, std::string& error) {
  rows_.clear();
  bool headerSeen = false;
  size_t lineNumber = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = TrimBlanks(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "Zeile " + std::to_string(lineNumber) + ": ";
    if (!headerSeen) {
      if (line != kHeader) {
        error = where + "Kopfzeile " + kHeader + " fehlt";
        return false;
      }
      headerSeen = true;
      continue;
    }
    const std::vector<std::string> f = SplitComma(line);
    if (f.size() != 6) {
      error = where + "6 Spalten erwartet";
      return false;
    }
    ParallelKey key;
    if (!ReadSize(f[0], key.over, true) || !ReadSize(f[1], key.upTo) || !(key.upTo > key.over)) {
      error = where + "Bohrungsbereich ungültig";
      return false;
    }
    if (!rows_.empty() && rows_.back().upTo != key.over) {
      error = where + "Bohrungsbereich schließt nicht an";
      return false;
    }
    if (!ReadSize(f[2], key.b) || !ReadSize(f[3], key.h) || !ReadSize(f[4], key.t1) ||
        !ReadSize(f[5], key.t2)) {
      error = where + "Maß der Passfeder ungültig";
      return false;
    }
    // The key must fit its own smallest bore: width below the diameter, the
    // two keyway depths within the key height.
    if (!(key.b < key.over || key.over == 0) || !(key.t1 < key.h) || !(key.t2 < key.h)) {
      error = where + "Passfeder passt nicht zur Bohrung";
      return false;
    }
    rows_.push_back(key);
  }
  if (rows_.empty()) {
    error = "keine Passfedern";
    return false;
  }
  return true;
}

std::optional<ParallelKey> KeyTable::ForBore(Real bore) const {
  for (const ParallelKey& key : rows_)
    if (bore > key.over && bore <= key.upTo) return key;
  return std::nullopt;
}

const KeyTable* ProgramKeyTable() {
  LoadedTable& loaded = Loaded();
  if (!loaded.tried) LoadTable(loaded);
  return loaded.ok ? &loaded.table : nullptr;
}

const std::string& KeyTableError() {
  return Loaded().error;
}

void SetKeyTableFile(const std::string& file) {
  Loaded() = LoadedTable();
  Loaded().chosenFile = file;
}

}  // namespace kv5
