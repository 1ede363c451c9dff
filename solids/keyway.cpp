#include "solids/keyway.h"

#include <cmath>

#include "graphics/dimension_table.h"
#include "solids/outline_shapes.h"
#include "solids/solid_model.h"
#include "text/key_table.h"

namespace kv5 {

double HubKeyway::CornerRadius() const {
  return std::hypot(Bottom(), width / 2);
}

HubKeyway KeywayForBore(Real bore, const std::string& part, const std::string& boreSymbol) {
  if (!(bore > 0))
    throw SolidModelError(part + ": Passfedernut ohne Bohrung (" + boreSymbol + " = " +
                          FormatShortLength(bore) + " mm)");
  const KeyTable* table = ProgramKeyTable();
  if (table == nullptr)
    throw SolidModelError(part + ": Passfedertabelle DIN 6885-1 nicht lesbar: " + KeyTableError());
  const std::optional<ParallelKey> key = table->ForBore(bore);
  if (!key)
    throw SolidModelError(part + ": keine Passfeder nach DIN 6885-1 für die Bohrung " + boreSymbol +
                          " = " + FormatShortLength(bore) + " mm (die Tabelle reicht von über " +
                          FormatShortLength(table->SmallestBore()) + " bis " +
                          FormatShortLength(table->LargestBore()) + " mm)");
  return HubKeyway{static_cast<double>(bore) / 2, static_cast<double>(key->b),
                   static_cast<double>(key->t2)};
}

TopoDS_Wire BoreWithKeywayWire(const HubKeyway& keyway) {
  const double r = keyway.boreRadius, a = keyway.width / 2;
  const double x = std::sqrt(r * r - a * a), bottom = keyway.Bottom();
  const double theta = std::asin(a / r);
  OutlineBuilder outline;
  outline.Add(x, a, bottom, a, 0);
  outline.Add(bottom, a, bottom, -a, 0);
  outline.Add(bottom, -a, x, -a, 0);
  // The bore the long way round, clockwise from below the keyway to above.
  outline.Add(x, -a, x, a, -(2 * M_PI - 2 * theta));
  return outline.Wire();
}

TopoDS_Shape KeywayPrism(const HubKeyway& keyway, double z0, double length) {
  const double a = keyway.width / 2, bottom = keyway.Bottom();
  OutlineBuilder outline;
  outline.Add(0, -a, bottom, -a, 0);
  outline.Add(bottom, -a, bottom, a, 0);
  outline.Add(bottom, a, 0, a, 0);
  outline.Add(0, a, 0, -a, 0);
  return Extrude(FaceWithHoles(outline.Wire(), {}), z0, length);
}

}  // namespace kv5
