// Material tables of any content: a damaged table is refused with the line
// that is wrong, a table that is taken gives for every material and every
// size a row whose values the strength rating can divide by.
#include <cmath>
#include <string>

#include "model/material_table.h"
#include "tests/fuzz/fuzz_support.h"

using namespace kv5;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MaterialTable table;
  std::string error;
  if (!table.Parse(fuzz::Bytes(data, size), error)) {
    if (error.empty()) fuzz::Fail("a refused table without a reason");
    return 0;
  }
  if (table.Names().empty()) fuzz::Fail("a table taken without a material");
  for (const std::string& name : table.Names()) {
    for (Real mm : {0.0L, 1.0L, 16.0L, 16.5L, 100.0L, 1e6L}) {
      const auto row = table.Find(name, mm);
      if (!row) fuzz::Fail("a listed material not found");
      if (!(row->Re > 0 && row->Re <= row->Rm && std::isfinite(row->Rm)))
        fuzz::Fail("yield or tensile strength out of order");
      if (!(row->ShearStrength() > 0 && std::isfinite(row->ShearStrength())))
        fuzz::Fail("no usable shear strength");
      if (!(row->sigmaHlim > 0 && std::isfinite(row->sigmaHlim)))
        fuzz::Fail("no usable contact endurance limit");
    }
  }
  return 0;
}
