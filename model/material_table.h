// The materials of the extended strength rating: published minimum values
// (yield and tensile strength by size range, contact endurance limit) of a
// few common steels, read at run time from the delivered table
// materials.csv (see the file for its sources).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/real.h"

namespace kv5 {

// The values of one material for one size range, N/mm².
struct MaterialValues {
  std::string name;
  Real sizeFrom = 0;   // mm, exclusive (0 for the first range)
  Real sizeTo = 0;     // mm, inclusive
  Real Re = 0;         // minimum yield strength
  Real Rm = 0;         // minimum tensile strength
  Real tauB = 0;       // shear strength; 0 = not published, 0.8·Rm is used
  Real sigmaHlim = 0;  // contact endurance limit (ISO 6336-5, MQ)
  // The shear strength the rating uses.
  Real ShearStrength() const { return tauB > 0 ? tauB : 0.8L * Rm; }
};

class MaterialTable {
 public:
  // Parses the text of a table file. False with a German error text naming
  // the line when a row is damaged or the table holds no row.
  bool Parse(const std::string& text, std::string& error);

  bool Contains(const std::string& name) const;
  // The names in the order of the table, each once.
  std::vector<std::string> Names() const;
  // The row of `name` whose size range holds `size` (mm); below the first
  // range the first row, beyond the last range the last row.
  std::optional<MaterialValues> Find(const std::string& name, Real size) const;
  bool Empty() const { return rows_.empty(); }

 private:
  std::vector<MaterialValues> rows_;
};

// The file name of the delivered table.
inline constexpr const char* kMaterialTableFile = "materials.csv";

// The table of the program, read once from the first folder that has the
// file: the PLT folder (beside kv5.err), the DBF folder, the folder "data"
// beside the program file, the installed data folder. Null when it is
// missing or damaged; `MaterialTableError()` then says which and why (the
// file name and what is wrong, or "materials.csv nicht gefunden").
const MaterialTable* ProgramMaterialTable();
const std::string& MaterialTableError();
// Forgets the table read and any file set below, so that the next use
// searches and reads again.
void InitMaterialTable();
// How the delivered data files are found (text/data_files.h's FindDataFile,
// which knows the configured folders): set once at start by
// ResetProgramState; a reset of the table keeps it.
using DataFileSearch = std::string (*)(const std::string& name);
void SetMaterialTableSearch(DataFileSearch search);
// Reads the table from this file instead of searching the folders (a table
// kept elsewhere; tests of missing and damaged files).
void SetMaterialTableFile(const std::string& file);

}  // namespace kv5
