#include "dialogs/load_dialog.h"

#include <gtest/gtest.h>

#include "model/drive_model.h"
#include "model/extended_rating.h"
#include "tests/drive_fixtures.h"
#include "tests/test_support.h"
#include "text/units.h"

namespace kv5 {
namespace {

using LoadDialogTest = testing::ProgramTest;

TEST_F(LoadDialogTest, DerivedFieldFollowsTypingInEachMode) {
  struct Case {
    int derived;
    Real shownT, shownP, shownN;           // the model as the dialog opens
    const char *typedT, *typedP, *typedN;  // typed into the two enabled fields
    const char* expected;                  // the derived field afterwards
  };
  const Case cases[] = {
      // 4 · 60000 / (1450 · 2π) = 26.343 Nm
      {LoadDialog::kTorque, 1, 1, 1, "", "4", "1450", "26.34"},
      // 26.343 · 1450 · 2π / 60000 = 4.000 kW
      {LoadDialog::kPower, 1, 1, 1, "26.343", "", "1450", "4"},
      // 4 · 60000 / (26.343 · 2π) = 1450 1/min; a comma counts as decimal point
      {LoadDialog::kSpeed, 1, 1, 1, "26,343", "4", "", "1450"},
      // a zero or unreadable divisor leaves the derived field as it was
      {LoadDialog::kTorque, 7, 1, 0, "", "4", "0", "7"},
      {LoadDialog::kSpeed, 0, 1, 99, "0", "4", "", "99"},
      {LoadDialog::kSpeed, 0, 1, 99, "abc", "4", "", "99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.derived) + " " + c.typedT + " " + c.typedP + " " + c.typedN);
    model.T[1] = c.shownT;
    model.P = c.shownP;
    model.n[1] = c.shownN;
    model.loadMode = c.derived;
    LoadDialog dialog;
    dialog.FillFromModel();
    if (c.derived != LoadDialog::kTorque) dialog.SetTorque(c.typedT);
    if (c.derived != LoadDialog::kPower) dialog.SetPower(c.typedP);
    if (c.derived != LoadDialog::kSpeed) dialog.SetSpeed(c.typedN);
    const LoadDialog::Fields& f = dialog.fields();
    const std::string& derived = c.derived == LoadDialog::kTorque  ? f.torque
                                 : c.derived == LoadDialog::kPower ? f.power
                                                                   : f.speed;
    EXPECT_EQ(derived, c.expected);
  }
}

TEST_F(LoadDialogTest, OnlyTheDerivedFieldIsDisabled) {
  LoadDialog dialog;
  const int modes[] = {LoadDialog::kTorque, LoadDialog::kPower, LoadDialog::kSpeed};
  for (int mode : modes) {
    dialog.SetDerived(mode);
    EXPECT_EQ(dialog.TorqueEnabled(), mode != LoadDialog::kTorque);
    EXPECT_EQ(dialog.PowerEnabled(), mode != LoadDialog::kPower);
    EXPECT_EQ(dialog.SpeedEnabled(), mode != LoadDialog::kSpeed);
  }
}

TEST_F(LoadDialogTest, ForceLineUsesThePitchDiameterOfTheLastCalculation) {
  LoadDialog dialog;
  model.d[1] = 0;
  dialog.FillFromModel();
  dialog.SetTorque("26.343");
  EXPECT_EQ(dialog.forceLine(), "");  // no calculation yet

  model.d[1] = 69.116L;
  dialog.SetDerived(LoadDialog::kPower);
  dialog.SetTorque("26.343");
  // 26.343 / 69.116 · 2000 = 762.29 N
  EXPECT_EQ(dialog.forceLine(), "Ft = 762.3 N  (d1=69.12 mm)");
  unitSystem = 1;
  dialog.SetTorque("26.343");
  EXPECT_EQ(dialog.forceLine(), "Ft = 171.4 lbf  (d1=2.7211 in)");
}

TEST_F(LoadDialogTest, OkWritesTheModelCancelLeavesIt) {
  testing::SetUpRackDrive();
  model.loadMode = 1;
  model.T[1] = 10;
  {
    LoadDialog dialog;
    dialog.FillFromModel();
    EXPECT_EQ(dialog.fields().derived, LoadDialog::kPower);
    dialog.SetTorque("20");
    dialog.SetSpeed("50");
    dialog.ProposeApplicationFactor();
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_TRUE(abortFlag);
    EXPECT_EQ(model.T[1], 10);
    EXPECT_EQ(model.KA, 1.25L);
  }
  LoadDialog dialog;
  dialog.FillFromModel();
  dialog.SetDerived(LoadDialog::kSpeed);
  dialog.SetPower("2");
  dialog.SetTorque("40");
  dialog.SetApplicationFactor("1,5");
  EXPECT_TRUE(dialog.Ok());
  EXPECT_FALSE(abortFlag);
  EXPECT_EQ(model.loadMode, 2);
  EXPECT_EQ(model.P, 2);
  EXPECT_EQ(model.T[1], 40);
  EXPECT_EQ(model.KA, 1.5L);
  // 2 · 60000 / (40 · 2π) = 477.5 1/min, as shown in the field
  EXPECT_NEAR(static_cast<double>(model.n[1]), 477.5, 1e-9);
}

TEST_F(LoadDialogTest, CalcCalculatesShowsTheStartViewAndStaysOpen) {
  testing::SetUpRackDrive();
  model.d[1] = 0;
  LoadDialog dialog;
  int startViews = 0;
  dialog.showStartView = [&] { ++startViews; };
  std::vector<int> topics;
  dialog.showHelp = [&](int topic) { topics.push_back(topic); };
  dialog.FillFromModel();
  abortFlag = true;
  dialog.Calc();
  EXPECT_FALSE(abortFlag);
  EXPECT_EQ(startViews, 1);
  EXPECT_GT(model.d[1], 0);
  EXPECT_EQ(dialog.forceLine().rfind("Ft = ", 0), 0u);  // the new pitch diameter shows
  dialog.Help();
  dialog.ApplicationFactorHelp();
  EXPECT_EQ(topics, (std::vector<int>{9020, 4120}));
  EXPECT_EQ(LoadDialog::Caption(), "KV5 Last");
}

TEST_F(LoadDialogTest, RatingChoicesAreTakenOnOk) {
  testing::SetUpRackDrive();
  LoadDialog dialog;
  dialog.FillFromModel();
  EXPECT_EQ(dialog.fields().pinMaterial, "C45+QT");
  EXPECT_EQ(dialog.fields().minSafetyYield, "1.5");
  EXPECT_EQ(dialog.fields().minSafetyFracture, "2");
  EXPECT_EQ(LoadDialog::MaterialNames().size(), 6u);
  dialog.SetPinMaterial("42CrMo4+QT");
  dialog.SetPlateMaterial("S235JR");
  dialog.SetWheel1Material("C45+QT");
  dialog.SetShaftMaterial("42CrMo4+QT");
  dialog.SetPinFit(kPinPressedFit);
  dialog.SetMinSafetyYield("1,8");
  dialog.SetMinSafetyFracture("3");
  ASSERT_TRUE(dialog.Ok());
  EXPECT_EQ(model.pinMaterial, "42CrMo4+QT");
  EXPECT_EQ(model.plateMaterial, "S235JR");
  EXPECT_EQ(model.wheel1Material, "C45+QT");
  EXPECT_EQ(model.shaftMaterial, "42CrMo4+QT");
  EXPECT_EQ(model.pinFit, kPinPressedFit);
  EXPECT_EQ(model.minSafetyYield, 1.8L);
  EXPECT_EQ(model.minSafetyFracture, 3);
}

TEST_F(LoadDialogTest, RatingValuesOutOfRangeAreRefusedWithAMessage) {
  struct Case {
    const char* material;
    const char* yield;
    const char* fracture;
    std::string message;
  };
  const Case cases[] = {
      {"C45+QT", "0", "2", "Mindestsicherheit Fließen \"0\" ungültig (1 bis 10) !"},
      {"C45+QT", "-1.5", "2", "Mindestsicherheit Fließen \"-1.5\" ungültig (1 bis 10) !"},
      {"C45+QT", "0.9", "2", "Mindestsicherheit Fließen \"0.9\" ungültig (1 bis 10) !"},
      {"C45+QT", "1.5", "11", "Mindestsicherheit Bruch \"11\" ungültig (1 bis 10) !"},
      {"C45+QT", "1.5", "", "Mindestsicherheit Bruch \"\" ungültig (1 bis 10) !"},
      {"C45+QT", "1.5", "zwei", "Mindestsicherheit Bruch \"zwei\" ungültig (1 bis 10) !"},
      {"St37", "1.5", "2", "Werkstoff Bolzen \"St37\" ist nicht in der Werkstofftabelle !"},
      {"", "1.5", "2", "Werkstoff Bolzen \"\" ist nicht in der Werkstofftabelle !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    testing::SetUpRackDrive();
    platform_.ClearLog();
    LoadDialog dialog;
    dialog.FillFromModel();
    dialog.SetPower("5");
    dialog.SetPinMaterial(c.material);
    dialog.SetMinSafetyYield(c.yield);
    dialog.SetMinSafetyFracture(c.fracture);
    EXPECT_FALSE(dialog.Ok());  // stays open
    EXPECT_EQ(model.P, 0.1L);   // nothing written
    EXPECT_EQ(model.pinMaterial, "C45+QT");
    dialog.Calc();  // calculates nothing either
    EXPECT_EQ(model.P, 0.1L);
    ASSERT_EQ(platform_.Messages().size(), 2u);
    EXPECT_EQ(platform_.Messages()[0].text, c.message);
  }
}

}  // namespace
}  // namespace kv5
