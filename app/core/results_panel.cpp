#include "app/core/results_panel.h"

#include <cmath>

#include "base/number_format.h"
#include "base/string_routines.h"
#include "model/drive_model.h"
#include "model/messages.h"
#include "model/profile_designation.h"
#include "text/message_explanations.h"
#include "text/units.h"

namespace kv5 {

namespace {

// The limits the calculation's messages use.
constexpr Real kMinBreakingSafety = 7;
constexpr Real kMinDynamicSafety = 5;
constexpr Real kMinJointSafety = 1;

// A value the calculation could not give (a fatal input, a division by
// zero) is not shown as a number.
std::string Shown(Real x, const std::string& formatted) {
  return calcFailed || !std::isfinite(static_cast<double>(x)) ? "–" : TrimBlanks(formatted);
}

}  // namespace

MessageSeverity SeverityOf(const std::string& message) {
  if (message.rfind(kFatalTag, 0) == 0 || message.rfind(kErrorTag, 0) == 0)
    return MessageSeverity::Error;
  if (message.rfind(kWarningTag, 0) == 0) return MessageSeverity::Warning;
  return MessageSeverity::Note;
}

ResultsPanel CurrentResultsPanel() {
  const DriveModel& m = model;
  ResultsPanel panel;
  auto row = [&panel](std::string symbol, std::string label, std::string value, std::string unit,
                      bool belowLimit = false) {
    panel.rows.push_back(
        {std::move(symbol), std::move(label), std::move(value), std::move(unit), belowLimit});
  };
  const std::string profile = TrimBlanks(ProfileDesignation(false));
  row("Profil", "Kette", profile.empty() ? "von Hand" : profile, "");
  row("z1", "Zähnezahl Rad 1", std::to_string(m.z1), "");
  row("z2", m.pinRack ? "Bolzen Triebstock" : "Bolzen Triebstockrad", std::to_string(m.z2), "");
  row("a", "Achsabstand", Shown(m.a, FormatLength(0, 1, m.a)), LengthUnit());
  row("P", "Nennleistung", Shown(m.P, FormatFixed(0, 3, m.P)), "kW");
  row("T", "Nenndrehmoment Rad 1", Shown(m.T[1], FormatMoment(0, 1, m.T[1])), MomentUnit());
  row("n", "Drehzahl Rad 1", Shown(m.n[1], FormatFixed(0, 1, m.n[1])), "1/min");
  row("Ft", "Tangentialkraft", Shown(m.Ft, FormatForce(0, 0, m.Ft)), ForceUnit());
  const bool known = !calcFailed;
  auto below = [known](Real x, Real limit) {
    return known && std::isfinite(double(x)) && x < limit;
  };
  row("SB", "Bruchsicherheit FB/Ft", Shown(m.SB, FormatFixed(0, 1, m.SB)), "",
      below(m.SB, kMinBreakingSafety));
  row("SD", "Bruchsicherheit FB/Ftmax", Shown(m.SD, FormatFixed(0, 1, m.SD)), "",
      below(m.SD, kMinDynamicSafety));
  row("Sp", "Sicherheit Gelenkpressung", Shown(m.Sp, FormatFixed(0, 2, m.Sp)), "",
      below(m.Sp, kMinJointSafety));
  row("pHertz", "Hertz'sche Pressung", Shown(m.pHertz, FormatStress(0, 0, m.pHertz)), StressUnit());
  row("tau d2", "Scherspannung Bolzen", Shown(m.tauD2, FormatStress(0, 0, m.tauD2)), StressUnit());
  row("eta", "Wirkungsgrad", Shown(m.eta, FormatFixed(0, 1, 100 * m.eta)), "%");

  for (int i = 1; i <= MessageCount(); ++i) {
    const std::string& text = MessageText(i);
    panel.messages.push_back({i, SeverityOf(text), text});
  }
  if (panel.messages.empty()) panel.noMessagesText = kNoMessagesText;
  return panel;
}

}  // namespace kv5
