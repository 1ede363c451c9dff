// What the drive calculation needs besides the drive itself: the settings
// and the table it reads and the notes it lists first. The program's
// calculation gathers them from its settings (CalculateDrive); a test or a
// tool may give any.
#pragma once

#include <string>
#include <vector>

namespace kv5 {

class MaterialTable;

struct CalculationOptions {
  // "Warnungen nicht anzeigen": the numeric routines add no messages.
  bool hideWarnings = false;
  // The key "Dezimalstellen": shifts the decimals of the numbers inside
  // messages ("SB < 7 ! (6.8)").
  int decimalsSetting = 3;
  // The material table of the extended rating; null when it could not be
  // read, `materialTableError` then says why ("materials.csv nicht
  // gefunden"). The table must outlive the call.
  const MaterialTable* materials = nullptr;
  std::string materialTableError;
  // Messages listed first, after the reset (a project file's notes on
  // values it replaced).
  std::vector<std::string> notes;
};

}  // namespace kv5
