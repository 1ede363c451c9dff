#include "app/core/results_panel.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "model/drive_calculation.h"
#include "model/drive_model.h"
#include "model/messages.h"
#include "tests/drive_fixtures.h"
#include "tests/test_support.h"
#include "text/message_explanations.h"
#include "text/units.h"

namespace kv5 {
namespace {

class ResultsPanelTest : public testing::ProgramTest {
 protected:
  static std::map<std::string, ResultRow> BySymbol(const ResultsPanel& panel) {
    std::map<std::string, ResultRow> rows;
    for (const ResultRow& r : panel.rows) rows[r.symbol] = r;
    return rows;
  }
};

// The rows name the drive's main results in a fixed order, in the units
// of the report; a sound drive has no message and says so.
TEST_F(ResultsPanelTest, SoundDriveShowsItsMainResultsAndNoMessage) {
  testing::SetUpRackDrive();
  CalculateDrive();
  ASSERT_EQ(MessageCount(), 0);
  const ResultsPanel panel = CurrentResultsPanel();
  std::vector<std::string> symbols;
  for (const ResultRow& r : panel.rows) symbols.push_back(r.symbol);
  EXPECT_EQ(symbols, (std::vector<std::string>{"Profil", "z1", "z2", "a", "P", "T", "n", "Ft", "SB",
                                               "SD", "Sp", "pHertz", "tau d2", "eta"}));
  auto rows = BySymbol(panel);
  EXPECT_EQ(rows["Profil"].value, "08B-1 - ISO 606");
  EXPECT_EQ(rows["z1"].value, "17");
  EXPECT_EQ(rows["z2"].value, std::to_string(model.z2));  // the rack's pins as calculated
  EXPECT_EQ(rows["P"].value, "0.100");
  EXPECT_EQ(rows["P"].unit, "kW");
  EXPECT_EQ(rows["n"].value, "100.0");
  EXPECT_EQ(rows["a"].unit, "mm");
  EXPECT_EQ(rows["Ft"].unit, "N");
  EXPECT_EQ(rows["pHertz"].unit, "MPa");
  EXPECT_EQ(rows["eta"].unit, "%");
  EXPECT_NEAR(std::stod(rows["eta"].value), 100 * double(model.eta), 0.051);
  EXPECT_NEAR(std::stod(rows["SB"].value), double(model.SB), 0.051);
  EXPECT_NEAR(std::stod(rows["Ft"].value), double(model.Ft), 0.51);
  for (const ResultRow& r : panel.rows) {
    EXPECT_FALSE(r.belowLimit) << r.symbol;
    EXPECT_FALSE(r.value.empty()) << r.symbol;
    if (r.symbol != "Profil") {
      EXPECT_EQ(r.value.find(' '), std::string::npos) << r.symbol << " '" << r.value << "'";
    }
  }
  EXPECT_TRUE(panel.messages.empty());
  EXPECT_EQ(panel.noMessagesText, kNoMessagesText);
}

// An overloaded drive: its safeties below their limits are marked, and
// the messages come with their severity and their place in the list (the
// index that opens the explanation).
TEST_F(ResultsPanelTest, OverloadedDriveMarksSafetiesAndMessages) {
  testing::SetUpRackDrive();
  model.P = 40;
  CalculateDrive();
  ASSERT_GT(MessageCount(), 0);
  const ResultsPanel panel = CurrentResultsPanel();
  auto rows = BySymbol(panel);
  EXPECT_TRUE(rows["SB"].belowLimit) << rows["SB"].value;
  EXPECT_TRUE(rows["SD"].belowLimit) << rows["SD"].value;
  EXPECT_FALSE(rows["z1"].belowLimit);
  ASSERT_EQ(panel.messages.size(), static_cast<size_t>(MessageCount()));
  EXPECT_TRUE(panel.noMessagesText.empty());
  bool sbError = false;
  for (size_t i = 0; i < panel.messages.size(); ++i) {
    const ResultMessage& m = panel.messages[i];
    EXPECT_EQ(m.index, static_cast<int>(i) + 1);
    EXPECT_EQ(m.text, MessageText(m.index));
    if (m.text.find("SB < 7") != std::string::npos) {
      sbError = true;
      EXPECT_EQ(m.severity, MessageSeverity::Error);
    }
  }
  EXPECT_TRUE(sbError);
}

TEST_F(ResultsPanelTest, SeverityFollowsTheMessageTag) {
  const struct {
    std::string text;
    MessageSeverity severity;
  } cases[] = {
      {std::string(kFatalTag) + "z1 < 5", MessageSeverity::Error},
      {std::string(kErrorTag) + "SB < 7 ! (3.2)", MessageSeverity::Error},
      {std::string(kWarningTag) + "Sp < 1 ! (0.8)", MessageSeverity::Warning},
      {"Hinweis ohne Kennung", MessageSeverity::Note},
      {"", MessageSeverity::Note},
  };
  for (const auto& c : cases) EXPECT_EQ(SeverityOf(c.text), c.severity) << c.text;
}

// After a fatal input the results are not numbers to trust: computed rows
// show "–" and no safety is marked; the inputs still show.
TEST_F(ResultsPanelTest, FailedCalculationShowsNoComputedValues) {
  testing::SetUpRackDrive();
  CalculateDrive();
  calcFailed = true;
  auto rows = BySymbol(CurrentResultsPanel());
  for (const char* computed : {"a", "T", "Ft", "SB", "SD", "Sp", "pHertz", "tau d2", "eta"}) {
    EXPECT_EQ(rows[computed].value, "–") << computed;
    EXPECT_FALSE(rows[computed].belowLimit) << computed;
  }
  EXPECT_EQ(rows["z1"].value, "17");
}

// Values no calculation should leave (not a number, infinite, huge) show
// as "–" or as a number, never as garbage, and mark no safety.
TEST_F(ResultsPanelTest, ValuesOutOfRangeShowSafely) {
  testing::SetUpRackDrive();
  CalculateDrive();
  model.SB = std::numeric_limits<Real>::quiet_NaN();
  model.SD = std::numeric_limits<Real>::infinity();
  model.Ft = 1e30L;
  model.eta = -5;
  auto rows = BySymbol(CurrentResultsPanel());
  EXPECT_EQ(rows["SB"].value, "–");
  EXPECT_EQ(rows["SD"].value, "–");
  EXPECT_FALSE(rows["SB"].belowLimit);
  EXPECT_FALSE(rows["SD"].belowLimit);
  EXPECT_FALSE(rows["Ft"].value.empty());
  EXPECT_EQ(rows["Ft"].value.find_first_not_of("0123456789.eE+-*"), std::string::npos)
      << rows["Ft"].value;
  EXPECT_EQ(rows["eta"].value, "-500.0");
}

// Lengths, forces and stresses follow the chosen unit system.
TEST_F(ResultsPanelTest, ImperialUnits) {
  testing::SetUpRackDrive();
  CalculateDrive();
  unitSystem = 1;
  auto rows = BySymbol(CurrentResultsPanel());
  EXPECT_EQ(rows["a"].unit, "in");
  EXPECT_EQ(rows["Ft"].unit, "lbf");
  EXPECT_EQ(rows["pHertz"].unit, "psi");
  EXPECT_NEAR(std::stod(rows["a"].value), double(model.a) / 25.4, 0.051);
  unitSystem = 0;
}

}  // namespace
}  // namespace kv5
