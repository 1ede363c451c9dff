#include "graphics/drive_tables.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/number_format.h"
#include "base/numeric.h"
#include "cad/cad_channel.h"
#include "graphics/dimension_table.h"
#include "graphics/view_dimensions.h"
#include "model/drive_model.h"
#include "model/messages.h"
#include "model/profile_designation.h"
#include "text/units.h"

namespace kv5 {

namespace {

// The rows of wheel 2's table below its title.
std::vector<ValueRow> Wheel2TableRows(bool production, bool spoked) {
  const DriveModel& m = model;
  const std::string u = LengthUnit();
  std::vector<ValueRow> rows = {
      {"Zähnezahl", "z", "", PadLeft(m.z2, 8)},
      {"Teilung", "p", u, FormatLength(5, 3, m.chain.p)},
      {"Rollendurchmesser", "d1", u, FormatLength(5, 3, m.chain.d1)},
      {"Bolzendurchmesser", "d2", u, FormatLength(5, 3, m.d2)},
      {"Zahnbreite", "b1", u, FormatLength(5, 2, m.chain.b1)},
      {"Blechdicke", "s", u, FormatLength(5, 2, m.s)},
  };
  if (m.pinRack) {
    rows.push_back({"Triebstock Höhe", "h2", u, FormatLength(5, 2, m.chain.h2)});
    rows.push_back({"Triebstock Länge", "lts", u, FormatLength(6, 1, m.rackLength)});
    rows.push_back({"Triebstock Breite", "bts", u, FormatLength(6, 1, m.bts)});
    return rows;
  }
  rows.push_back({"Teilkreisdurchmesser", "d", u, FormatLength(5, 2, m.d[2])});
  rows.push_back({"Teilungswinkel", "tau", DegreeUnit(), FormatFixed(5, 2, RadToDeg(m.tau[2]))});
  if (!production) return rows;
  rows.push_back({"Außendurchmesser Scheibe", "da", u, FormatLength(5, 2, m.daMax[2])});
  if (m.dB[2] > 0)
    rows.push_back({"Bohrung", "dB", u, FormatLength(5, 2, m.dB[2]) + " " + kDefaultBoreFit});
  if (spoked) {
    // As the front view cuts them (DrawPinWheelFront).
    const Real outer = std::fabs(m.d[2]) - m.chain.d1 - 2 * m.s;
    const Real inner = std::fabs(m.dB[2]) + 2 * m.s;
    rows.push_back({"Speichenausschnitt außen", "dSa", u, FormatLength(5, 2, outer)});
    rows.push_back({"Speichenausschnitt innen", "dSi", u, FormatLength(5, 2, inner)});
    rows.push_back({"Speichenbreite", "bS", u, FormatLength(5, 2, 1.5L * inner / 6)});
  }
  return rows;
}

}  // namespace

void DrawWheel2Table(int /*wheel*/, Real x0, Real y0, Real h, bool production, bool spoked) {
  // The table always describes wheel 2, the pin rack or pin wheel.
  const DriveModel& m = model;
  std::string title;
  if (m.pinRack && m.drawingName[2].empty())
    title = "Triebstock " + ProfileDesignation(false);
  else if (!m.drawingName[2].empty())
    title = m.drawingName[2] + "  " + m.drawingNumber[2];
  else
    title = "Triebstockrad";
  TAusTabelle table;
  table.Init(x0, y0, h, 25, 7, 5, 12, 0, 0, 0, title);
  for (const ValueRow& row : Wheel2TableRows(production, spoked))
    table.AddValueRow(row.label, row.symbol, row.unit, row.value);
  table.Done();
}

Real Wheel2TableHeight(Real h, bool production, bool spoked) {
  return TableHeight(Wheel2TableRows(production, spoked).size(), h);
}

void DrawDriveTable(Real x0, Real y0, Real h) {
  const DriveModel& m = model;
  const std::string force = ForceUnit();
  const std::string stress = StressUnit();
  const std::string breaking = StandardSymbol(SymbolKind::BreakingForce);
  CadSetPen(19);
  TAusTabelle table;
  table.Init(x0, y0, h, 9, 9, 10, 0, 0, 0, 0, "Antrieb, Last, Sicherheit");
  table.AddLabelRow("P", "kW", FormatFixed(4, 3, m.P));
  table.AddLabelRow("T", "Nm", FormatFixed(8, 0, m.T[1]));
  table.AddLabelRow("n", "1/min", FormatWidth(8, m.n[1]));
  table.AddLabelRow("a", LengthUnit(), FormatLength(5, 2, m.a));
  table.AddLabelRow("v", "m/min", FormatWidth(8, m.v * 60));
  table.AddLabelRow("Ft", force, FormatForce(8, 0, m.Ft));
  table.AddLabelRow("KA", "", FormatWidth(8, m.KA));
  table.AddLabelRow("Ftmax", force, FormatForce(8, 0, m.FtMax));
  table.AddLabelRow(breaking + " chain", force, FormatForce(8, 0, m.FB));
  table.AddLabelRow("tau d2", stress, FormatStress(8, 0, m.tauD2));
  table.AddLabelRow("Lochleibung", stress, FormatStress(8, 0, m.sigmaL));
  table.AddLabelRow("p Hertz", stress, FormatStress(8, 0, m.pHertz));
  table.AddLabelRow("S B", breaking + " / Ft", FormatFixed(5, 2, m.SB));
  table.AddLabelRow("S D", breaking + " / Ftmax", FormatFixed(5, 2, m.SD));
  table.Done();
}

void DrawExtendedRatingTable(Real x0, Real y0, Real h) {
  const ExtendedRatingResult& r = model.rating;
  const std::string stress = StressUnit();
  CadSetPen(19);
  TAusTabelle table;
  // 31 characters: as wide as the title.
  table.Init(x0, y0, h, 9, 5, 9, 8, 0, 0, 0, "Erweiterter Festigkeitsnachweis");
  if (!r.valid) {
    table.AddRow("keine Werkstoffwerte");
    table.Done();
    return;
  }
  table.AddRow("", "", "", "S");
  table.AddRow("F=KA*Fn", ForceUnit(), FormatForce(8, 0, r.F));
  const struct {
    const char* symbol;
    const StrengthCheck& check;
  } rows[] = {{"tau s", r.shear},       {"sig.b", r.bending}, {"p s", r.plateBearing},
              {"p r", r.rollerBearing}, {"sig.H", r.hertz},   {"tau dB1", r.shaft[1]},
              {"tau dB2", r.shaft[2]},  {"Bruch", r.fracture}};
  for (const auto& row : rows) {
    if (!row.check.present) continue;
    table.AddRow(row.symbol, stress, FormatStress(8, 0, row.check.stress),
                 FormatFixed(6, 2, row.check.safety));
  }
  table.Done();
}

void DrawMessageTable(Real x0, Real y0, Real h, int widthChars, Real maxHeight) {
  const int count = MessageCount();
  if (count == 0) return;
  if (h == 0) h = 2;
  // A width that is not positive would fold the table onto itself.
  if (widthChars <= 0) widthChars = 42;
  // Several messages shrink the text so that the table fits maxHeight.
  if (count > 1 && maxHeight > 0.1L) h = std::min(maxHeight / count / 2, h);
  TAusTabelle table;
  table.Init(x0, y0, h, widthChars, 0, 0, 0, 0, 0, 0, MessageText(1));
  for (int i = 2; i <= count; ++i) table.AddRow(MessageText(i));
  table.Done();
}

}  // namespace kv5
