// The extended strength rating: the pure checks against hand values, the
// material table and its bad files, the mended tooth-number rules of a pin
// rack, the efficiency at the nominal force, and the messages of checks
// below their minimum safety.
#include "model/extended_rating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "build_paths.h"
#include "model/drive_calculation.h"
#include "model/drive_model.h"
#include "model/material_table.h"
#include "model/messages.h"
#include "tests/drive_fixtures.h"
#include "tests/test_support.h"

namespace kv5 {
namespace {

using ExtendedRatingTest = testing::ProgramTest;

std::vector<std::string> Messages() {
  std::vector<std::string> texts;
  for (int i = 1; i <= MessageCount(); ++i) texts.push_back(MessageText(i));
  return texts;
}

bool HasMessageStarting(const std::string& start) {
  for (const std::string& m : Messages())
    if (m.rfind(start, 0) == 0) return true;
  return false;
}

double D(Real x) {
  return static_cast<double>(x);
}

MaterialValues Material(const char* name, Real Re, Real Rm, Real sigmaHlim) {
  MaterialValues v;
  v.name = name;
  v.Re = Re;
  v.Rm = Rm;
  v.sigmaHlim = sigmaHlim;
  return v;
}

// The drive of data/example-overloaded.kv5 (README of the golden reports,
// "Example"):
// Fn = 4481.669 N, KA 1.25, d2 4.255, b1 7.75, s 2.1275, d1 8.51,
// reMin 19.4028, bf1Min 6.615, z1 17 at v 0.36189 m/s (allowed 29.3287),
// T1 143.2394 Nm, dB1 20; pin C45+QT (d2 <= 16: Re 490, Rm 700), plates
// S355J2 (s <= 16: Re 355), wheel 1 16MnCr5 (sigmaHlim 1500), shaft C45+N
// (16 < dB <= 100: Re 305).
ExtendedRatingInput ExampleInput() {
  ExtendedRatingInput in;
  in.KA = 1.25L;
  in.Fn = 4481.669L;
  in.d2 = 4.255L;
  in.b1 = 7.75L;
  in.s = 2.1275L;
  in.d1 = 8.51L;
  in.reMin = 0.12L * 8.51L * 19;
  in.bf1Min = 6.615L;
  in.allowedJointPressure = 29.3287L;
  in.T[1] = 143.2394L;
  in.dB[1] = 20;
  in.pin = Material("C45+QT", 490, 700, 550);
  in.plate = Material("S355J2", 355, 470, 330);
  in.wheel1 = Material("16MnCr5 einsatzgehärtet", 635, 880, 1500);
  in.shaft[1] = Material("C45+N", 305, 580, 370);
  in.shaft[2] = in.shaft[1];
  return in;
}

TEST(RateExtended, ExampleDriveRowByRow) {
  const ExtendedRatingResult r = RateExtended(ExampleInput());
  ASSERT_TRUE(r.valid);
  struct Row {
    const char* name;
    const StrengthCheck& check;
    double stress, limit, safety, minSafety;
  };
  // Hand values of the README: F = 1.25 · 4481.669 = 5602.086 N,
  // A = π/4 · 4.255² = 14.2197 mm².
  const Row rows[] = {
      // 5602.086 / (2 · 14.2197); 490/√3
      {"shear", r.shear, 196.9839, 282.9016, 1.436166, 1.5},
      // Mb = 5602.086 · (7.75 + 4.255)/8 = 8406.63 Nmm; π · 4.255³/32 = 7.56312
      {"bending", r.bending, 1111.535, 490, 0.4408316, 1.5},
      // 5602.086 / (2 · 4.255 · 2.1275)
      {"plates", r.plateBearing, 309.4216, 355, 1.147302, 1.5},
      // 5602.086 / (4.255 · 7.75)
      {"roller bore", r.rollerBearing, 169.8824, 29.3287, 0.1726410, 1},
      // √(5602.086 · 210000 / (0.91 · 2π · 3.48971 · 6.615))
      {"Hertz", r.hertz, 2985.483, 1500, 0.5024312, 1},
      // 16 · 1.25 · 143.2394 · 1000 / (π · 20³); 305/√3
      {"shaft 1", r.shaft[1], 113.9863, 176.0918, 1.544850, 1.5},
      // 0.8 · 700 against the double shear stress
      {"fracture", r.fracture, 196.9839, 560, 2.842872, 2.0},
  };
  EXPECT_NEAR(D(r.F), 5602.086, 1e-3);
  EXPECT_NEAR(D(r.Mb), 8406.63, 1e-2);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(row.check.present);
    EXPECT_NEAR(D(row.check.stress), row.stress, row.stress * 2e-6);
    EXPECT_NEAR(D(row.check.limit), row.limit, row.limit * 2e-6);
    EXPECT_NEAR(D(row.check.safety), row.safety, row.safety * 2e-5);
    EXPECT_EQ(D(row.check.minSafety), row.minSafety);
  }
  EXPECT_FALSE(r.shaft[2].present);  // no second bore
  EXPECT_TRUE(r.bending.Fails());
  EXPECT_FALSE(r.fracture.Fails());
}

TEST(RateExtended, PressedPinSpansOnlyTheRollerAndAGivenShearStrengthCounts) {
  ExtendedRatingInput in = ExampleInput();
  in.pinFit = kPinPressedFit;
  in.pin.tauB = 400;
  in.dB[2] = 30;
  in.T[2] = 339.043L;
  const ExtendedRatingResult r = RateExtended(in);
  // Mb = 5602.086 · 7.75 / 8 = 5427.02 Nmm, σb = 5427.02 / 7.56312 = 717.56
  EXPECT_NEAR(D(r.Mb), 5427.021, 1e-2);
  EXPECT_NEAR(D(r.bending.stress), 717.564, 1e-2);
  EXPECT_NEAR(D(r.fracture.limit), 400, 1e-12);
  // 16 · 1.25 · 339.043 · 1000 / (π · 30³) = 79.9413
  ASSERT_TRUE(r.shaft[2].present);
  EXPECT_NEAR(D(r.shaft[2].stress), 79.9413, 1e-4);
}

TEST(RateExtended, ZeroWidthsLeaveTheirChecksOutInsteadOfInfiniteStresses) {
  ExtendedRatingInput in = ExampleInput();
  in.b1 = 0;  // roller-bore pressure F / (d2 · 0)
  in.s = 0;   // plate pressure F / (2 · d2 · 0)
  const ExtendedRatingResult r = RateExtended(in);
  EXPECT_FALSE(r.rollerBearing.present);
  EXPECT_FALSE(r.plateBearing.present);
  EXPECT_FALSE(r.rollerBearing.Fails());
  EXPECT_FALSE(r.bending.present);  // b1 + 2s = 0 gives Mb = 0: no bending either
  EXPECT_TRUE(r.shear.present);
  in.d2 = 0;
  const ExtendedRatingResult none = RateExtended(in);
  EXPECT_FALSE(none.shear.present);
  EXPECT_FALSE(none.fracture.present);
}

// ---------------------------------------------------------------------------
// Material table

TEST(MaterialTable, DeliveredTableHasTheSixMaterialsAndPicksBySize) {
  MaterialTable table;
  std::string error;
  ASSERT_TRUE(table.Parse(
      testing::ReadFileBytes(std::string(KV5_SOURCE_DATA_DIR) + "/materials.csv"), error))
      << error;
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"S235JR", "S355J2", "C45+N", "C45+QT",
                                                     "42CrMo4+QT", "16MnCr5 einsatzgehärtet"}));
  struct Case {
    const char* name;
    double size, Re, Rm;
  };
  const Case cases[] = {
      {"S355J2", 0, 355, 470},
      {"S355J2", 16, 355, 470},
      {"S355J2", 16.01, 345, 470},
      {"S355J2", 150, 295, 450},
      {"S355J2", 400, 295, 450},  // beyond the last range
      {"C45+QT", 40, 430, 650},
      {"C45+QT", 41, 370, 630},
      {"C45+N", 20, 305, 580},
      {"42CrMo4+QT", 200, 500, 750},
      {"16MnCr5 einsatzgehärtet", 25, 590, 780},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size));
    const auto v = table.Find(c.name, c.size);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(D(v->Re), c.Re);
    EXPECT_EQ(D(v->Rm), c.Rm);
  }
  EXPECT_FALSE(table.Find("St37", 10).has_value());
  EXPECT_EQ(D(table.Find("C45+QT", 5)->ShearStrength()), 0.8 * 700);
  EXPECT_EQ(D(table.Find("16MnCr5 einsatzgehärtet", 5)->sigmaHlim), 1500);
}

TEST(MaterialTable, DamagedTablesAreRefusedWithTheirLine) {
  const std::string header = "# comment\nname,from_mm,to_mm,Re,Rm,tauB,sigmaHlim\n";
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"", "keine Werkstoffe"},
      {header, "keine Werkstoffe"},
      {"A,0,16,235,360,,300\n", "Zeile 1: Kopfzeile fehlt"},
      {header + "A,0,16,235,360,300\n", "Zeile 3: 7 Spalten erwartet"},
      {header + ",0,16,235,360,,300\n", "Zeile 3: Name fehlt"},
      {header + "A,16,16,235,360,,300\n", "Zeile 3: Abmessungsbereich ungültig"},
      {header + "A,0,16,abc,360,,300\n", "Zeile 3: Festigkeitswert ungültig"},
      {header + "A,0,16,0,360,,300\n", "Zeile 3: Festigkeitswert ungültig"},
      {header + "A,0,16,-235,360,,300\n", "Zeile 3: Festigkeitswert ungültig"},
      {header + "A,0,16,400,360,,300\n", "Zeile 3: Festigkeitswert ungültig"},  // Re > Rm
      {header + "A,0,16,235,360,,300\nA,20,40,225,360,,300\n",
       "Zeile 4: Abmessungsbereich schließt nicht an"},
      {header + "A,0,16,235,360,,300\nB,0,16,235,360,,300\nA,16,40,225,360,,300\n",
       "Zeile 5: Werkstoff A doppelt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MaterialTable table;
    std::string error;
    EXPECT_FALSE(table.Parse(c.text, error));
    EXPECT_EQ(error, c.error);
  }
  MaterialTable table;
  std::string error;
  EXPECT_TRUE(table.Parse(header + "A,0,16,235,360,,300\r\nA,16,40,225,360,180,300", error));
  EXPECT_EQ(D(table.Find("A", 30)->ShearStrength()), 180);
}

TEST_F(ExtendedRatingTest, MissingOrDamagedTableFileIsSaidAndTheRatingLeftOut) {
  testing::TempFolder folder;
  testing::WriteFileBytes(folder.File("bad.csv"),
                          "name,from_mm,to_mm,Re,Rm,tauB,sigmaHlim\n"
                          "A,0,16,235,x,,300\n");
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {folder.File("none.csv"),
       "Fehler : Tabelle " + folder.File("none.csv") + " nicht gefunden !"},
      {folder.File("bad.csv"),
       "Fehler : Tabelle " + folder.File("bad.csv") + ": Zeile 2: Festigkeitswert ungültig !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SetMaterialTableFile(c.file);
    testing::SetUpRackDrive();
    CalculateDrive();
    ASSERT_FALSE(calcFailed);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_FALSE(model.rating.valid);
    EXPECT_GT(model.SB, 14);  // the specified results stand
  }
}

// ---------------------------------------------------------------------------
// Calculation: mended rules and the messages of the new checks

TEST_F(ExtendedRatingTest, PinRackOfNinePinsFollowsTheToothNumberOfWheel1) {
  testing::SetUpRackDrive();
  model.z2 = 9;
  CalculateDrive();
  ASSERT_FALSE(calcFailed);
  EXPECT_FALSE(HasMessageStarting("Fehler : z < 11"));
  // fz = (19/17)^1.085, not (19/9)^1.085 = 2.2495
  EXPECT_NEAR(D(model.fz), 1.1282636, 1e-7);
  // Row 17 at v 0.36189 m/s: 30.30 + (29.10 − 30.30) · 0.80945 = 29.3287
  EXPECT_NEAR(D(model.jointPressureAllowed), 29.3287, 1e-4);
  // A pin wheel of 9 pins keeps the rule of the smaller tooth number.
  model.pinRack = false;
  CalculateDrive();
  EXPECT_TRUE(HasMessageStarting("Fehler : z < 11 !"));
}

TEST_F(ExtendedRatingTest, LongPinRackGetsNoToothNumberWarning) {
  testing::SetUpRackDrive();
  model.z2 = 131;
  CalculateDrive();
  EXPECT_FALSE(HasMessageStarting("Warnung: z > 120"));
  model.pinRack = false;
  CalculateDrive();
  EXPECT_TRUE(HasMessageStarting("Warnung: z > 120 !"));
}

TEST_F(ExtendedRatingTest, EfficiencyAndTorqueT2DoNotDependOnTheApplicationFactor) {
  // Pin wheel of the README (drive 2): eta at the nominal force
  // R = 5.31976e-4 · 1.3 · (4114.711 + 2 Fc) = 2.845611 N, loss 0.087127 kW,
  // eta = 0.9564365, T2 = 318.3099 · eta = 304.4432 Nm.
  for (Real ka : {1.0L, 2.0L, 3.0L}) {
    SCOPED_TRACE(D(ka));
    testing::SetUpWheelDrive();
    model.KA = ka;
    CalculateDrive();
    ASSERT_FALSE(calcFailed);
    EXPECT_NEAR(D(model.eta), 0.9564365, 1e-7);
    EXPECT_NEAR(D(model.T[2]), 304.4432, 1e-4);
  }
  // The rack has no articulation of its pins: (i + 1)/i becomes 1 and z1
  // the tooth number; R = 2.35897e-4 · 276.327 = 0.0651853 N, eta = 0.9814253.
  testing::SetUpRackDrive();
  CalculateDrive();
  EXPECT_NEAR(D(model.eta), 0.9814253, 1e-7);
}

// A wide pin rack (b1 40, bf1 36) that passes every roller-chain row (SB
// 24.1, SD 24.1, Sp 10.8, tau d2 42, p Hertz 515) but whose pin bends:
// F = 896.334 N, Mb = 896.334 · (40 + 2 · 2.1275)/8 = 4958.41 Nmm,
// σb = 4958.41 / 12.2718 = 404.05 MPa, S = 490 / 404.05 = 1.2127 < 1.5.
TEST_F(ExtendedRatingTest, DrivePassingEveryChainRowButBendingItsPinsGetsTheMessage) {
  auto setUp = [] {
    testing::SetUpRackDrive();
    model.chain.b1 = 40;
    model.bf1 = 36;
    model.P = 0.3L;
    model.KA = 1;
    model.FB = 20000;
    model.dB[1] = 0;
    model.minSafetyYield = 1.5L;
  };
  setUp();
  CalculateDrive();
  ASSERT_FALSE(calcFailed);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Fehler : Sbieg d2 < 1.5 ! (1.21)"});
  EXPECT_NEAR(D(model.rating.bending.stress), 404.047, 1e-3);
  EXPECT_NEAR(D(model.SB), 24.126, 1e-3);
  EXPECT_NEAR(D(model.Sp), 10.839, 1e-3);

  // A smaller minimum safety lets it pass; a pressed pin bends less
  // (Mb = F · b1/8: σb = 365.20) but still too much for 1.5.
  setUp();
  model.minSafetyYield = 1.2L;
  CalculateDrive();
  EXPECT_EQ(MessageCount(), 0);
  setUp();
  model.pinFit = kPinPressedFit;
  CalculateDrive();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Fehler : Sbieg d2 < 1.5 ! (1.34)"});
}

TEST_F(ExtendedRatingTest, EachFailingCheckAddsItsMessageInReportOrder) {
  // The pin wheel of the README (drive 2) with bores 12 and 20 and
  // S235JR plates; hand values: S bending 0.859, plates 235/215.49 = 1.09,
  // roller bore 0.234, Hertz 0.535; shaft 1 16·1.5·95.493e3/(π·12³) =
  // 422.17 MPa against 340/√3 = 196.30 of C45+N (d <= 16): 0.465, shaft 2
  // 16·1.5·304.443e3/(π·20³) = 290.72 against 305/√3 = 176.09: 0.606.
  testing::SetUpWheelDrive();
  model.dB[1] = 12;
  model.dB[2] = 20;
  model.plateMaterial = "S235JR";
  CalculateDrive();
  ASSERT_FALSE(calcFailed);
  const std::vector<std::string> all = Messages();
  const std::vector<std::string> expected = {
      "Fehler : Sbieg d2 < 1.5 ! (0.86)", "Fehler : SLoch s < 1.5 ! (1.09)",
      "Fehler : SpRolle < 1 ! (0.23)",    "Fehler : SHertz < 1 ! (0.53)",
      "Fehler : SdB1 tau < 1.5 ! (0.46)", "Fehler : SdB2 tau < 1.5 ! (0.61)",
  };
  // After the specified messages (z < 11, SB, SD, Sp, tau shaft, p Hertz).
  ASSERT_GE(all.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(all.end() - static_cast<long>(expected.size()), all.end()),
            expected);
  EXPECT_FALSE(HasMessageStarting("Fehler : Sscher"));
  EXPECT_FALSE(HasMessageStarting("Fehler : SBruch"));
}

TEST_F(ExtendedRatingTest, RackHasNoSecondShaftAndUnknownMaterialsRateNothing) {
  testing::SetUpRackDrive();
  model.dB[2] = 10;
  CalculateDrive();
  EXPECT_TRUE(model.rating.shaft[1].present);
  EXPECT_FALSE(model.rating.shaft[2].present);
  model.pinMaterial = "St37";
  CalculateDrive();
  EXPECT_FALSE(model.rating.valid);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Fehler : Werkstoff St37 nicht in der Werkstofftabelle !"});
}

}  // namespace
}  // namespace kv5
