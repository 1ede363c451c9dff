// Number fields that are not numbers: the input dialogs refuse OK and Calc,
// name the fields on the status line and leave the model as it was.
#include "dialogs/typed_numbers.h"

#include <gtest/gtest.h>

#include "dialogs/geometry_dialog.h"
#include "dialogs/load_dialog.h"
#include "model/drive_calculation.h"
#include "model/drive_model.h"
#include "tests/drive_fixtures.h"
#include "tests/recording_platform.h"

namespace kv5 {
namespace {

TEST(TypedNumbersTest, TextsThatAreNotNumbers) {
  struct Case {
    const char* text;
    bool optional;
    bool invalid;
  };
  const Case cases[] = {
      {"12.5", false, false}, {"12,5", false, false},   {" 7 ", false, false},
      {"-3", false, false},   {"1e3", false, false},    {"", true, false},
      {"", false, true},      {"  ", false, true},      {"abc", true, true},
      {"12a", false, true},   {"1e99999", false, true},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    const auto invalid = InvalidNumberFields({{"Edit_x", "Wert x", &text, c.optional}});
    EXPECT_EQ(invalid.size(), c.invalid ? 1u : 0u) << "'" << c.text << "'";
  }
  const std::string bad = "x", good = "1";
  const auto invalid = InvalidNumberFields(
      {{"Edit_a", "Wert a", &bad}, {"Edit_b", "Wert b", &good}, {"Edit_c", "Wert c", &bad}});
  EXPECT_EQ(InvalidFieldsText(invalid), "Keine gültige Zahl: Wert a, Wert c");
  EXPECT_EQ(InvalidFieldsText({}), "");
}

class InvalidFieldDialogTest : public testing::RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    testing::SetUpRackDrive();
    CalculateDrive();
  }
};

TEST_F(InvalidFieldDialogTest, LoadDialogRefusesOkAndCalcAndKeepsTheModel) {
  const Real power = model.P, sb = model.SB;
  LoadDialog dialog;
  dialog.FillFromModel();
  dialog.SetDerived(LoadDialog::kTorque);
  dialog.SetPower("viel");
  dialog.SetApplicationFactor("");
  const std::vector<InvalidField> expected = {{"Edit_p", "Nennleistung P"},
                                              {"Edit_fb", "Anwendungsfaktor KA"}};
  EXPECT_EQ(dialog.InvalidFields(), expected);
  dialog.Calc();
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(model.P, power);
  EXPECT_EQ(model.SB, sb);
  ASSERT_FALSE(recorder_.statusTexts.empty());
  EXPECT_EQ(recorder_.statusTexts.back(),
            "Keine gültige Zahl: Nennleistung P, Anwendungsfaktor KA");
  // The derived field is not typed and never refused.
  dialog.SetPower("2");
  dialog.SetApplicationFactor("1,25");
  dialog.SetDerived(LoadDialog::kSpeed);
  dialog.SetSpeed("");
  EXPECT_TRUE(dialog.InvalidFields().empty());
  EXPECT_TRUE(dialog.Ok());
  EXPECT_EQ(recorder_.statusTexts.back(), "");
  EXPECT_NEAR(static_cast<double>(model.KA), 1.25, 1e-12);
}

TEST_F(InvalidFieldDialogTest, GeometryDialogRefusesOkAndCalcAndKeepsTheModel) {
  const int z1 = model.z1;
  const double p = model.chain.p;
  GeometryDialog dialog;
  dialog.FillFromModel();
  dialog.mutableFields().z1 = "zwölf";
  dialog.mutableFields().p = "";
  dialog.mutableFields().d2 = "";     // optional: 0 = derived
  dialog.mutableFields().bore1 = "";  // optional: no bore
  const std::vector<InvalidField> expected = {{"Edit_z1", "Zähnezahl z1"}, {"Edit_p", "Teilung p"}};
  EXPECT_EQ(dialog.InvalidFields(), expected);
  dialog.Calc();
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(model.z1, z1);
  EXPECT_EQ(model.chain.p, p);
  EXPECT_EQ(recorder_.statusTexts.back(), "Keine gültige Zahl: Zähnezahl z1, Teilung p");
  dialog.mutableFields().z1 = "19";
  dialog.mutableFields().p = "25.4";
  EXPECT_TRUE(dialog.Ok());
  EXPECT_EQ(model.z1, 19);
}

}  // namespace
}  // namespace kv5
