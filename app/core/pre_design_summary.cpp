#include "app/core/pre_design_summary.h"

#include <vector>

#include "base/number_format.h"

namespace kv5 {

namespace {

struct Shown {
  const char* name;
  Real before, after;
};

}  // namespace

std::string PreDesignSummary(const DriveModel& before, const DriveModel& after) {
  std::string text = "Profil " + after.chain.designation +
                     (after.chainStandard == 0 ? " (DIN 8187/8188)" : " (ISO 606)");
  const std::vector<Shown> values = {
      {"z1", Real(before.z1), Real(after.z1)},
      {"z2", Real(before.z2), Real(after.z2)},
      {"P kW", before.P, after.P},
      {"n1 1/min", before.n[1], after.n[1]},
      {"T1 Nm", before.T[1], after.T[1]},
      {"KA", before.KA, after.KA},
      {"p mm", Real(before.chain.p), Real(after.chain.p)},
      {"d1 mm", Real(before.chain.d1), Real(after.chain.d1)},
      {"b1 mm", Real(before.chain.b1), Real(after.chain.b1)},
      {"h2 mm", Real(before.chain.h2), Real(after.chain.h2)},
      {"d2 mm", before.d2, after.d2},
      {"bf1 mm", before.bf1, after.bf1},
      {"s mm", before.s, after.s},
      {"FB N", before.FB, after.FB},
  };
  for (const Shown& v : values)
    if (v.before != v.after)
      text +=
          "\n" + std::string(v.name) + ": " + FormatAuto(v.before) + " -> " + FormatAuto(v.after);
  if (before.pinRack != after.pinRack)
    text += std::string("\n") + (after.pinRack ? "Triebstock (Zahnstange)" : "Triebstockrad");
  text += "\nSB " + FormatAuto(after.SB) + ", SD " + FormatAuto(after.SD) + ", Sp " +
          FormatAuto(after.Sp);
  return text;
}

}  // namespace kv5
