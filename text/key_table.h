// Parallel keys and keyways after DIN 6885-1 by bore diameter, read at run
// time from the delivered table din6885_1.csv (see the file for its
// sources). The solid models cut the hub keyway of a bore from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/real.h"

namespace kv5 {

// One row: bores with over < d <= upTo take the key b × h; t1 is the
// keyway depth in the shaft, t2 in the hub (mm).
struct ParallelKey {
  Real over = 0, upTo = 0;
  Real b = 0, h = 0, t1 = 0, t2 = 0;
};

class KeyTable {
 public:
  // Parses the text of a table file. False with a German error text naming
  // the line when a row is damaged, the ranges do not follow each other or
  // the table holds no row.
  bool Parse(const std::string& text, std::string& error);
  // The key of the bore diameter `bore` (mm); none outside the table.
  std::optional<ParallelKey> ForBore(Real bore) const;
  Real SmallestBore() const { return rows_.empty() ? 0 : rows_.front().over; }
  Real LargestBore() const { return rows_.empty() ? 0 : rows_.back().upTo; }

 private:
  std::vector<ParallelKey> rows_;
};

inline constexpr const char* kKeyTableFile = "din6885_1.csv";

// The table of the program, read once from the first data folder that has
// it (as the material table). Null when it is missing or damaged;
// `KeyTableError()` then says which file and why.
const KeyTable* ProgramKeyTable();
const std::string& KeyTableError();
// Reads the table from this file from now on (empty: search the folders
// again); tests of missing and damaged files.
void SetKeyTableFile(const std::string& file);

}  // namespace kv5
