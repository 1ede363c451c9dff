#include "model/iso_fits.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "model/drive_model.h"
#include "model/iso_286_tables.h"
#include "model/messages.h"
#include "tests/test_support.h"

namespace kv5 {
namespace {

using IsoFitsTest = testing::ProgramTest;

struct DeviationCase {
  const char* classText;
  Real size;
  Real lower;  // µm
  Real upper;  // µm
};

void ExpectDeviations(const std::vector<DeviationCase>& cases) {
  for (const DeviationCase& c : cases) {
    SCOPED_TRACE(std::string(c.classText) + " at " + std::to_string(static_cast<double>(c.size)));
    const IsoDeviation d = IsoDeviations(c.classText, c.size);
    EXPECT_EQ(d.errorText, "");
    EXPECT_DOUBLE_EQ(static_cast<double>(d.lower), static_cast<double>(c.lower));
    EXPECT_DOUBLE_EQ(static_cast<double>(d.upper), static_cast<double>(c.upper));
  }
}

TEST_F(IsoFitsTest, BasicShaftAndHoleFollowTheStandardTolerance) {
  ExpectDeviations({
      {"h11", 300, -320, 0},
      {"H11", 300, 0, 320},
      {"h14", 7, -360, 0},
      {"H7", 25, 0, 21},
      {"h6", 25, -13, 0},
      {"h9", 10, -36, 0},
      {"H8", 40, 0, 39},
      {"h1", 0.5L, -0.8L, 0},
      {"H2", 200, 0, 7},
      {"h3", 140, -8, 0},
      {"H5", 100, 0, 15},
      {"h10", 450, -250, 0},
      {"H12", 18, 0, 180},
      {"h13", 60, -460, 0},
      {"H15", 120, 0, 1400},
      {"h16", 2, -600, 0},
      {"H17", 350, 0, 5700},
      {"h18", 3000, -33000, 0},
      // above 500 mm, including the trial grades IT1..IT5
      {"h1", 600, -9, 0},
      {"h5", 900, -40, 0},
      {"H7", 1000, 0, 90},
      {"h11", 1100, -660, 0},
      {"H4", 1500, 0, 39},
      {"h9", 1800, -370, 0},
      {"H13", 2200, 0, 2800},
      {"h6", 2600, -135, 0},
  });
}

// Limit deviations of common fits as published for ISO 286-2.
TEST_F(IsoFitsTest, ShaftDeviationsOfKnownFits) {
  ExpectDeviations({
      {"a11", 25, -430, -300},
      {"b11", 25, -290, -160},
      {"c11", 25, -240, -110},
      {"c11", 300, -650, -330},
      {"a11", 300, -1370, -1050},
      {"b11", 300, -860, -540},
      {"cd6", 5, -54, -46},
      {"d9", 25, -117, -65},
      {"d10", 10, -98, -40},
      {"e8", 25, -73, -40},
      {"e9", 25, -92, -40},
      {"ef7", 8, -33, -18},
      {"f7", 25, -41, -20},
      {"f7", 50, -50, -25},
      {"fg5", 2, -8, -4},
      {"g6", 25, -20, -7},
      {"h6", 25, -13, 0},
      {"js6", 30, -6.5L, 6.5L},
      {"js7", 25, -10.5L, 10.5L},
      {"j5", 25, -4, 5},
      {"j6", 25, -4, 9},
      {"j7", 25, -8, 13},
      {"j6", 300, -16, 16},
      {"j8", 2, -6, 8},
      {"i6", 25, -4, 9},  // i is read as j
      {"k6", 2, 0, 6},
      {"k6", 30, 2, 15},
      {"k6", 100, 3, 25},
      {"k3", 25, 0, 4},
      {"k8", 25, 0, 33},
      {"m6", 25, 8, 21},
      {"n6", 25, 15, 28},
      {"p6", 30, 22, 35},
      {"p6", 100, 37, 59},
      {"r6", 100, 51, 73},
      {"s6", 60, 53, 72},
      {"s6", 100, 71, 93},
      {"t6", 28, 41, 54},
      {"t6", 40, 48, 64},
      {"u6", 20, 41, 54},
      {"u6", 28, 48, 61},
      {"u6", 50, 70, 86},
      {"u6", 100, 124, 146},
      {"v6", 16, 39, 50},
      {"x6", 12, 40, 51},
      {"x6", 16, 45, 56},
      {"y6", 20, 63, 76},
      {"z6", 16, 60, 71},
      {"za7", 20, 98, 119},
      {"zb8", 20, 136, 169},
      {"zc9", 20, 188, 240},
      {"zc 9", 20, 188, 240},
      // above 500 mm
      {"d11", 1100, -1010, -350},
      {"e8", 900, -310, -170},
      {"f7", 2600, -355, -145},
      {"g6", 600, -66, -22},
      {"js6", 700, -25, 25},
      {"k6", 700, 0, 50},
      {"m6", 700, 30, 80},
      {"n6", 700, 50, 100},
      {"p6", 700, 88, 138},
      {"r6", 700, 175, 225},
      {"s6", 3000, 1400, 1535},
      {"t6", 3000, 2100, 2235},
      {"u6", 3000, 3200, 3335},
  });
}

TEST_F(IsoFitsTest, HoleDeviationsOfKnownFits) {
  ExpectDeviations({
      {"A11", 25, 300, 430},
      {"C11", 25, 110, 240},
      {"D10", 10, 40, 98},
      {"E9", 25, 40, 92},
      {"F8", 25, 20, 53},
      {"G7", 25, 7, 28},
      {"H7", 25, 0, 21},
      {"JS9", 10, -18, 18},
      {"JS 7", 25, -10.5L, 10.5L},
      {"J6", 25, -5, 8},
      {"J7", 25, -9, 12},
      {"J8", 25, -13, 20},
      {"J7", 40, -11, 14},
      {"K6", 25, -11, 2},
      {"K7", 25, -15, 6},
      {"K8", 25, -23, 10},
      {"K7", 2, -10, 0},
      {"K7", 300, -36, 16},
      {"K9", 25, -52, 0},
      {"M6", 25, -17, -4},
      {"M7", 30, -21, 0},
      {"M8", 25, -29, 4},
      {"M9", 25, -60, -8},
      {"M7", 300, -52, 0},
      {"N6", 25, -24, -11},
      {"N7", 30, -28, -7},
      {"N8", 25, -36, -3},
      {"N9", 10, -36, 0},
      {"N9", 2, -29, -4},
      {"P6", 25, -31, -18},
      {"P7", 25, -35, -14},
      {"P9", 10, -51, -15},
      {"P9", 2, -31, -6},
      {"R7", 25, -41, -20},
      {"R7", 100, -73, -38},
      {"S7", 30, -48, -27},
      {"S7", 50, -59, -34},
      {"T7", 40, -64, -39},
      {"U7", 20, -54, -33},
      {"U7", 28, -61, -40},
      {"U7", 100, -146, -111},
      {"X7", 16, -56, -38},
      // above 500 mm the standard has no Δ
      {"D10", 600, 260, 540},
      {"G7", 1000, 26, 116},
      {"K7", 600, -70, 0},
      {"M7", 600, -96, -26},
      {"N7", 600, -114, -44},
      {"P7", 600, -148, -78},
  });
}

// ISO 286-1 sets ES = -9 µm for M6 from 250 to 315 mm instead of -20 + Δ.
TEST_F(IsoFitsTest, M6Between250And315HasItsOwnUpperDeviation) {
  ExpectDeviations({{"M6", 250, -37, -8}, {"M6", 300, -41, -9}, {"M6", 320, -46, -10}});
}

TEST_F(IsoFitsTest, SizeOnARangeLimitBelongsToTheLowerRange) {
  ExpectDeviations({
      {"h7", 3, -10, 0},      // up to 3 mm
      {"h7", 3.5L, -12, 0},   // 3..6
      {"h7", 6, -12, 0},      // still 3..6
      {"h7", 6.01L, -15, 0},  // 6..10
      {"h11", 250, -290, 0},
      {"h11", 250.5L, -320, 0},
      {"h11", 315, -320, 0},
      {"h7", 500, -63, 0},
      {"h7", 501, -70, 0},
      {"h7", 3150, -210, 0},  // the last range includes its upper limit
  });
}

TEST_F(IsoFitsTest, ClassTextWithOrWithoutBlankGivesTheSameResult) {
  const IsoDeviation joined = IsoDeviations("h14", 7);
  const IsoDeviation spaced = IsoDeviations("h 14", 7);
  EXPECT_EQ(spaced.errorText, "");
  EXPECT_EQ(spaced.lower, joined.lower);
  EXPECT_EQ(spaced.upper, joined.upper);
  EXPECT_EQ(IsoDeviations("H 7", 25).upper, 21);
}

TEST_F(IsoFitsTest, MalformedClassTextsAreInvalid) {
  for (const char* text : {"", "h", "H", "14", " 7", "h0", "h 0", "hx", "h x", "h1a", "h 1a",
                           "h  7", "h-7", "q7", "hh7", "1 7", "h99999999999999999999"}) {
    SCOPED_TRACE(text);
    const IsoDeviation d = IsoDeviations(text, 25);
    EXPECT_EQ(d.errorText, "ungültige ISO-Toleranz");
    EXPECT_EQ(d.lower, 0);
    EXPECT_EQ(d.upper, 0);
  }
}

TEST_F(IsoFitsTest, GradeAboveEighteenIsNotDefined) {
  EXPECT_EQ(IsoDeviations("h19", 25).errorText, "Toleranzgrad 19 nicht definiert für Lage h");
  EXPECT_EQ(IsoDeviations("H 25", 25).errorText, "Toleranzgrad 25 nicht definiert für Lage H");
}

struct ErrorCase {
  const char* classText;
  Real size;
  const char* errorText;
};

TEST_F(IsoFitsTest, LettersOutsideTheirSizeRangeAreNotDefined) {
  for (const ErrorCase& c : std::vector<ErrorCase>{
           {"cd7", 12, "cd ist nur im Bereich 1 bis 10 mm definiert"},
           {"ef 5", 11, "ef ist nur im Bereich 1 bis 10 mm definiert"},
           {"FG6", 600, "FG ist nur im Bereich 1 bis 10 mm definiert"},
           {"a11", 600, "d>500 nicht definiert für Lage a"},
           {"B11", 501, "d>500 nicht definiert für Lage B"},
           {"c 11", 3000, "d>500 nicht definiert für Lage c"},
           {"j6", 600, "d>500 nicht definiert für Lage j"},
           {"i6", 600, "d>500 nicht definiert für Lage j"},
           {"J7", 700, "d>500 nicht definiert für Lage J"},
           {"v6", 600, "d>500 nicht definiert für Lage v"},
           {"X7", 600, "d>500 nicht definiert für Lage X"},
           {"y6", 600, "d>500 nicht definiert für Lage y"},
           {"Z8", 600, "d>500 nicht definiert für Lage Z"},
           {"zc9", 600, "d>500 nicht definiert für Lage zc"},
           {"t6", 24, "t ist nur im Bereich > 24 mm definiert"},
           {"T7", 10, "T ist nur im Bereich > 24 mm definiert"},
           {"v6", 14, "v ist nur im Bereich > 14 bis 500 mm definiert"},
           {"y6", 18, "y ist nur im Bereich > 18 bis 500 mm definiert"},
           {"V7", 10, "V 7 ist nur im Bereich > 14 mm definiert"},
           {"Y 8", 5, "Y 8 ist nur im Bereich > 18 mm definiert"},
           {"j4", 25, "Toleranzgrad 4 nicht definiert für Lage j"},
           {"j8", 5, "Toleranzgrad 8 nicht definiert für Lage j"},  // j8 only up to 3 mm
           {"J5", 25, "Toleranzgrad 5 nicht definiert für Lage J"},
           {"J9", 25, "Toleranzgrad 9 nicht definiert für Lage J"},
           {"zc19", 25, "Toleranzgrad 19 nicht definiert für Lage zc"},
           {"a11", 4000, "Undefinierter Nennmassbereich"},
       }) {
    SCOPED_TRACE(std::string(c.classText) + " at " + std::to_string(static_cast<double>(c.size)));
    const IsoDeviation d = IsoDeviations(c.classText, c.size);
    EXPECT_EQ(d.errorText, c.errorText);
    EXPECT_EQ(d.lower, 0);
    EXPECT_EQ(d.upper, 0);
  }
}

TEST_F(IsoFitsTest, LettersAtTheEdgeOfTheirSizeRangeAreDefined) {
  ExpectDeviations({{"cd6", 10, -65, -56},
                    {"a11", 500, -2050, -1650},
                    {"J8", 500, -31, 66},
                    {"t6", 24.5L, 41, 54},
                    {"v6", 14.5L, 39, 50},
                    {"Y7", 19, -76, -55}});
}

struct TabulatedGrades {
  const char* letters;
  int first;
  int last;
  const char* text;
};

// Grades outside the tabulated range still give the deviations; the shaft
// names its range, the hole reports the grade.
TEST_F(IsoFitsTest, GradesOutsideTheTabulatedRangeAreReported) {
  for (const TabulatedGrades& t : std::vector<TabulatedGrades>{
           {"cd", 5, 10, "cd 5 .. cd 10"}, {"ef", 3, 10, "ef 3 .. ef 10"},
           {"fg", 3, 10, "fg 3 .. fg 10"}, {"a", 9, 13, "a9..a13"},
           {"b", 8, 13, "b8..b13"},        {"c", 8, 12, "c8..c12"},
           {"d", 5, 13, "d5..d13"},        {"e", 5, 10, "e5..e10"},
           {"f", 3, 10, "f3..f10"},        {"g", 3, 10, "g3..g10"},
           {"m", 3, 9, "m3..m9"},          {"n", 3, 9, "n3..n9"},
           {"p", 3, 10, "p3..p10"},        {"r", 3, 10, "r3..r10"},
           {"s", 3, 10, "s3..s10"},        {"t", 5, 9, "t5..t9"},
           {"u", 5, 9, "u5..u9"},          {"v", 5, 8, "v5..v8"},
           {"x", 5, 11, "x5..x11"},        {"y", 5, 10, "y5..y10"},
           {"z", 6, 11, "z6..z11"},
       }) {
    const std::string shaft = t.letters;
    std::string hole;
    for (char c : shaft) hole += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const Real size = shaft.size() == 2 ? 5 : 30;
    for (int grade : {t.first - 1, t.first, t.last, t.last + 1}) {
      SCOPED_TRACE(shaft + std::to_string(grade));
      const bool outside = grade < t.first || grade > t.last;
      const IsoDeviation s = IsoDeviations(shaft + std::to_string(grade), size);
      const IsoDeviation h = IsoDeviations(hole + std::to_string(grade), size);
      EXPECT_EQ(s.errorText, outside ? t.text : "");
      EXPECT_EQ(h.errorText, outside ? "Toleranzgrad " + std::to_string(grade) +
                                           " nicht definiert für Lage " + hole
                                     : "");
      // the deviations are there all the same
      EXPECT_LT(s.lower, s.upper);
      EXPECT_LT(h.lower, h.upper);
      EXPECT_NE(s.upper, 0);
    }
  }
  const IsoDeviation a8 = IsoDeviations("a8", 25);
  EXPECT_EQ(a8.lower, -333);
  EXPECT_EQ(a8.upper, -300);
  const IsoDeviation m10 = IsoDeviations("M10", 25);
  EXPECT_EQ(m10.lower, -92);
  EXPECT_EQ(m10.upper, -8);
}

TEST_F(IsoFitsTest, UnknownOrMixedCaseLettersAreInvalid) {
  for (const char* text : {"q7", "l7", "Js7", "jS7", "Cd7", "ab7", "hz 7", "ZD7"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(IsoDeviations(text, 25).errorText, "ungültige ISO-Toleranz");
  }
}

TEST_F(IsoFitsTest, SizesOutsideAllRanges) {
  const Real inf = std::numeric_limits<Real>::infinity();
  for (Real size : {Real(3150.5L), Real(4000), Real(1e30L), inf, -inf,
                    std::numeric_limits<Real>::quiet_NaN()}) {
    SCOPED_TRACE(static_cast<double>(size));
    const IsoDeviation d = IsoDeviations("h7", size);
    EXPECT_EQ(d.errorText, "Undefinierter Nennmassbereich");
    EXPECT_EQ(d.lower, 0);
    EXPECT_EQ(d.upper, 0);
  }
}

TEST_F(IsoFitsTest, ZeroAndNegativeSizesUseTheSmallestRange) {
  ExpectDeviations({{"h7", 0, -10, 0}, {"h7", -5, -10, 0}, {"H11", -1e30L, 0, 60}});
}

TEST_F(IsoFitsTest, LimitsInMillimetreAndLimitSizes) {
  const IsoLimits mm = IsoLimitsMm("h11", 300);
  EXPECT_NEAR(static_cast<double>(mm.lower), -0.32, 1e-12);
  EXPECT_EQ(mm.upper, 0);
  const IsoLimits sizes = IsoLimitSizes("h 14", 7);
  EXPECT_NEAR(static_cast<double>(sizes.lower), 6.64, 1e-12);
  EXPECT_NEAR(static_cast<double>(sizes.upper), 7, 1e-12);
  EXPECT_EQ(MessageCount(), 0);
  EXPECT_FALSE(abortFlag);
}

TEST_F(IsoFitsTest, ErrorsGoToTheMessageListAndSetAbort) {
  const IsoLimits mm = IsoLimitsMm("h7", 4000);
  EXPECT_EQ(mm.lower, 0);
  EXPECT_EQ(mm.upper, 0);
  EXPECT_TRUE(abortFlag);
  ASSERT_EQ(MessageCount(), 1);
  EXPECT_EQ(MessageText(1), "Undefinierter Nennmassbereich");

  abortFlag = false;
  const IsoLimits sizes = IsoLimitSizes("x", 12);
  EXPECT_TRUE(abortFlag);
  EXPECT_EQ(sizes.lower, 12);  // invalid class: deviations 0
  EXPECT_EQ(sizes.upper, 12);
  ASSERT_EQ(MessageCount(), 2);
  EXPECT_EQ(MessageText(2), "ungültige ISO-Toleranz");
}

TEST_F(IsoFitsTest, TabulatedGradeErrorKeepsTheLimitsAndReports) {
  const IsoLimits mm = IsoLimitsMm("a8", 25);
  EXPECT_NEAR(static_cast<double>(mm.lower), -0.333, 1e-12);
  EXPECT_NEAR(static_cast<double>(mm.upper), -0.3, 1e-12);
  EXPECT_TRUE(abortFlag);
  ASSERT_EQ(MessageCount(), 1);
  EXPECT_EQ(MessageText(1), "a9..a13");
}

// Δ is tabulated as ITn - IT(n-1) for 3 to 500 mm and 0 up to 3 mm.
TEST(Iso286TableTest, DeltaIsTheStepBetweenNeighbouringGrades) {
  for (int range = 0; range < iso286::kMainRangeCount; ++range)
    for (int grade = 1; grade <= 18; ++grade) {
      SCOPED_TRACE("range " + std::to_string(range) + " IT" + std::to_string(grade));
      const bool tabulated =
          range >= 1 && iso286::MainRangeUpperMm(range) <= 500 && grade >= 3 && grade <= 8;
      const Real expected = tabulated ? iso286::StandardToleranceUm(grade, range) -
                                            iso286::StandardToleranceUm(grade - 1, range)
                                      : 0;
      EXPECT_EQ(iso286::DeltaUm(grade, range), expected);
    }
}

// One size inside every intermediate range of the standard.
const Real kSampleSizes[] = {1,    4,    8,    12,   16,   20,   27,   35,  45,  60,   70,
                             90,   110,  130,  150,  170,  190,  210,  240, 260, 300,  330,
                             380,  420,  480,  530,  600,  650,  750,  850, 950, 1050, 1200,
                             1300, 1500, 1700, 1900, 2100, 2400, 2600, 3000};

std::optional<Real> Fundamental(const char* letters, Real size) {
  const iso286::SizeStep* step =
      iso286::FindStep(iso286::ShaftDeviationSteps(letters), std::trunc(size - 0.001L));
  if (step == nullptr || !step->valueUm) return std::nullopt;
  return std::abs(static_cast<Real>(*step->valueUm));
}

// The fundamental deviations grow with the size, and from letter to letter
// away from h; a mistyped value breaks one of the orders.
TEST(Iso286TableTest, FundamentalDeviationsAreOrderedBySizeAndLetter) {
  const std::vector<std::vector<const char*>> rows = {
      {"a", "b", "c", "cd", "d", "e", "ef", "f", "fg", "g"},
      {"m", "n", "p", "r", "s", "t", "u", "v", "x", "y", "z", "za", "zb", "zc"}};
  for (const auto& row : rows)
    for (const char* letters : row) {
      SCOPED_TRACE(letters);
      EXPECT_FALSE(iso286::ShaftDeviationSteps(letters).empty());
      std::optional<Real> previous;
      for (Real size : kSampleSizes) {
        const std::optional<Real> value = Fundamental(letters, size);
        if (!value) continue;
        if (previous) {
          EXPECT_GE(*value, *previous) << "at " << static_cast<double>(size);
        }
        previous = value;
      }
    }
  for (Real size : kSampleSizes) {
    SCOPED_TRACE(static_cast<double>(size));
    for (size_t r = 0; r < rows.size(); ++r) {
      std::optional<Real> previous;
      for (const char* letters : rows[r]) {
        const std::optional<Real> value = Fundamental(letters, size);
        if (!value) continue;
        if (previous) {
          if (r == 0) {
            EXPECT_LT(*value, *previous) << letters;
          } else {
            EXPECT_GT(*value, *previous) << letters;
          }
        }
        previous = value;
      }
    }
  }
}

// Table 1 is built so that IT(n+5) = 10 IT(n) from IT7 on (IT6 -> IT11
// has the one exception 8 -> 75 for 3..6 mm); a typing error in either
// column breaks the relation.
TEST(Iso286TableTest, StandardTolerancesGrowTenfoldEveryFiveGrades) {
  for (int range = 0; range < iso286::kMainRangeCount; ++range)
    for (int grade = 7; grade <= 13; ++grade) {
      SCOPED_TRACE("range " + std::to_string(range) + " IT" + std::to_string(grade));
      EXPECT_EQ(iso286::StandardToleranceUm(grade + 5, range),
                10 * iso286::StandardToleranceUm(grade, range));
    }
}

TEST(Iso286TableTest, StandardTolerancesRiseWithGradeAndSize) {
  for (int range = 0; range < iso286::kMainRangeCount; ++range)
    for (int grade = 1; grade <= 18; ++grade) {
      SCOPED_TRACE("range " + std::to_string(range) + " IT" + std::to_string(grade));
      if (grade > 1) {
        EXPECT_GT(iso286::StandardToleranceUm(grade, range),
                  iso286::StandardToleranceUm(grade - 1, range));
      }
      if (range > 0) {
        EXPECT_GE(iso286::StandardToleranceUm(grade, range),
                  iso286::StandardToleranceUm(grade, range - 1));
      }
    }
}

}  // namespace
}  // namespace kv5
