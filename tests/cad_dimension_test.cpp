#include "cad/cad_dimension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/codepage.h"
#include "base/number_format.h"
#include "base/numeric.h"
#include "base/string_routines.h"
#include "cad/cad_channel.h"
#include "dialogs/cad_run_questions.h"
#include "dialogs/file_checks.h"
#include "tests/cad_test_support.h"
#include "tests/test_support.h"

namespace kv5 {
namespace {

CadTextStyle Style25() {
  CadTextStyle style;
  style.height = 2.5L;
  style.widthFactor = 0.7L;
  return style;
}

bool Near(Real a, Real b, Real tolerance = 1e-6L) {
  return std::fabs(a - b) <= tolerance;
}

bool HasArrowTipAt(const DimensionParts& parts, Real x, Real y) {
  return std::any_of(parts.arrows.begin(), parts.arrows.end(),
                     [&](const auto& a) { return Near(a[0], x) && Near(a[1], y); });
}

// Every dimension kind: its measurement, text, text direction and the
// points the arrow heads touch.
TEST(DimensionLayoutTest, KindsMeasureAndPlaceTheirParts) {
  struct Case {
    const char* name;
    DimensionDef def;
    Real measurement;
    const char* text;
    Real textAngle;
    std::vector<std::pair<Real, Real>> tips;
  };
  DimensionDef horizontal = LinearDimension(0, 0, 40, 5, 0, 10, 0);
  DimensionDef vertical = LinearDimension(10, 0, 12, 30, 0, 0, 90);
  DimensionDef aligned = AlignedDimension(0, 0, 30, 40, 0, 0);
  DimensionDef halfScale = horizontal;
  halfScale.scale = 0.5L;
  DimensionDef diameter = DiameterDimension(-10, 0, 10, 0);
  diameter.text = "Ø20 H7";
  DimensionDef radius = RadiusDimension(0, 0, 0, 12.7L);
  const Case cases[] = {
      {"horizontal", horizontal, 40, "40", 0, {{0, 10}, {40, 10}}},
      {"vertical", vertical, 30, "30", 90, {{0, 0}, {0, 30}}},
      {"aligned", aligned, 50, "50", RadToDeg(std::atan2(40.0L, 30.0L)), {{0, 0}, {30, 40}}},
      {"scale 1:2", halfScale, 80, "80", 0, {{0, 10}, {40, 10}}},
      {"diameter", diameter, 20, "Ø20 H7", 0, {{-10, 0}, {10, 0}}},
      {"radius", radius, 12.7L, "R12.7", 90, {{0, 12.7L}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DimensionParts parts = LayOutDimension(c.def, Style25());
    ASSERT_TRUE(parts.valid);
    EXPECT_NEAR(static_cast<double>(parts.measurement), static_cast<double>(c.measurement), 1e-9);
    ASSERT_FALSE(parts.texts.empty());
    EXPECT_EQ(parts.texts[0].text, c.text);
    EXPECT_NEAR(static_cast<double>(parts.texts[0].style.angle), static_cast<double>(c.textAngle),
                1e-9);
    EXPECT_EQ(parts.texts[0].style.height, 2.5L);
    EXPECT_EQ(parts.arrows.size(), c.def.kind == DimensionKind::kRadius ? 1u : 2u);
    for (auto [x, y] : c.tips) EXPECT_TRUE(HasArrowTipAt(parts, x, y)) << x << ", " << y;
  }
}

// ISO 129-1: extension lines leave a gap at the part and end just beyond
// the dimension line; the text stands above a horizontal line, left of a
// vertical one (readable from the right), and a diameter's text outside
// the circle.
TEST(DimensionLayoutTest, ExtensionLinesAndTextPositions) {
  const DimensionParts h = LayOutDimension(LinearDimension(0, 0, 40, 5, 0, 10, 0), Style25());
  ASSERT_EQ(h.lines.size(), 3u);
  // From the part upwards, beyond the line at y = 10.
  EXPECT_TRUE(Near(h.lines[0][0], 0) && Near(h.lines[0][1], 1) && Near(h.lines[0][3], 12));
  EXPECT_TRUE(Near(h.lines[1][0], 40) && Near(h.lines[1][1], 6) && Near(h.lines[1][3], 12));
  EXPECT_GT(h.texts[0].y, 10);
  EXPECT_GT(h.texts[0].x, 0);
  EXPECT_LT(h.texts[0].x + 2 * 2.5L * 0.7L, 40);
  EXPECT_NEAR(static_cast<double>(h.textX), 20, 1e-9);

  const DimensionParts v = LayOutDimension(LinearDimension(10, 0, 12, 30, 0, 0, 90), Style25());
  EXPECT_LT(v.texts[0].x, 0);

  DimensionDef d = DiameterDimension(-10, 0, 10, 0);
  const DimensionParts dia = LayOutDimension(d, Style25());
  EXPECT_GT(dia.texts[0].x, 10);
  // The line runs through the circle and on under the text.
  ASSERT_FALSE(dia.lines.empty());
  EXPECT_TRUE(Near(dia.lines[0][0], -10));
  EXPECT_GT(dia.lines[0][2], dia.texts[0].x + 3 * 0.8L * 2.5L * 0.7L);
}

// A span too short for two arrow heads gets them from outside, pointing
// inwards, and the text beside the span instead of between the arrows.
TEST(DimensionLayoutTest, ShortSpanTakesArrowsAndTextOutside) {
  const DimensionParts parts = LayOutDimension(LinearDimension(0, 0, 1.6L, 0, 0, -8, 0), Style25());
  ASSERT_TRUE(parts.valid);
  ASSERT_EQ(parts.arrows.size(), 2u);
  // The arrow at x = 0 points to +x: its base lies left of its tip.
  const auto& first = parts.arrows[0][0] < parts.arrows[1][0] ? parts.arrows[0] : parts.arrows[1];
  EXPECT_LT(first[2], first[0]);
  EXPECT_GT(parts.texts[0].x, 1.6L);
}

// Deviations: two small lines after the text, the upper above the lower.
TEST(DimensionLayoutTest, DeviationsAsTwoSmallLines) {
  DimensionDef def = LinearDimension(0, 0, 50, 0, 0, 10, 0);
  def.text = "Ø72.11";
  def.upper = "+2.19";
  def.lower = "0";
  const DimensionParts parts = LayOutDimension(def, Style25());
  ASSERT_EQ(parts.texts.size(), 3u);
  const DimensionText& lower = parts.texts[1];
  const DimensionText& upper = parts.texts[2];
  EXPECT_EQ(lower.text, "0");
  EXPECT_EQ(upper.text, "+2.19");
  EXPECT_LT(upper.style.height, 2.5L);
  EXPECT_GT(upper.y, lower.y);
  EXPECT_GT(lower.x, parts.texts[0].x + 5 * 2.5L * 0.7L);
  EXPECT_NEAR(static_cast<double>(lower.y), static_cast<double>(parts.texts[0].y), 1e-9);
}

TEST(DimensionLayoutTest, NoLengthOrBadValuesGiveNothing) {
  const CadTextStyle style = Style25();
  DimensionDef zero = DiameterDimension(5, 5, 5, 5);
  DimensionDef across = LinearDimension(0, 0, 0, 10, 0, 0, 0);  // horizontal: 0 long
  DimensionDef nan = LinearDimension(0, 0, std::nanl(""), 0, 0, 5, 0);
  DimensionDef noScale = LinearDimension(0, 0, 10, 0, 0, 5, 0);
  noScale.scale = 0;
  for (const DimensionDef& def : {zero, across, nan, noScale}) {
    const DimensionParts parts = LayOutDimension(def, style);
    EXPECT_FALSE(parts.valid);
    EXPECT_TRUE(parts.lines.empty() && parts.arrows.empty() && parts.texts.empty());
  }
  CadTextStyle flat = style;
  flat.height = 0;
  EXPECT_FALSE(LayOutDimension(LinearDimension(0, 0, 10, 0, 0, 5, 0), flat).valid);
}

TEST(DimensionLayoutTest, LengthsAsDimensionsGiveThem) {
  const std::pair<Real, const char*> cases[] = {
      {20, "20"},      {72.114L, "72.11"}, {520.7L, "520.7"}, {0.3L, "0.3"},
      {-0.3L, "-0.3"}, {1e-9L, "0"},       {12.694L, "12.69"}};
  for (auto [value, text] : cases) EXPECT_EQ(FormatDimensionLength(value), text) << value;
}

// A back end without dimensions of its own.
struct PartsBackend : CadBackend {
  bool NativeBlocks() const override { return true; }
  void Line(Real x1, Real y1, Real x2, Real y2) override { lines.push_back({x1, y1, x2, y2}); }
  void Solid(Real x1, Real y1, Real, Real, Real, Real, Real, Real) override {
    solids.push_back({x1, y1});
  }
  void SetTextStyle(const CadTextStyle& s) override { style = s; }
  void Text(const std::string& text, Real x, Real y) override {
    texts.push_back(text);
    textStyles.push_back(style);
    textX.push_back(x);
    textY.push_back(y);
  }
  std::vector<std::array<Real, 4>> lines;
  std::vector<std::array<Real, 2>> solids;
  std::vector<std::string> texts;
  std::vector<CadTextStyle> textStyles;
  std::vector<Real> textX, textY;
  CadTextStyle style;
};

class DimensionChannelTest : public testing::CadTest {};

// The channel lays the dimension out in its text style with the origin
// shift, the back end draws lines, filled arrow heads and texts, and the
// text style of the drawing is in force again afterwards.
TEST_F(DimensionChannelTest, BackEndWithoutDimensionsGetsLinesArrowsAndTexts) {
  auto owned = std::make_unique<PartsBackend>();
  PartsBackend* backend = owned.get();
  CadBeginOn(kCadIges, std::move(owned));
  CadBeginEntities();
  CadSetTextStyle(0, 0, 2.5L, 0);
  CadSetOrigin(100, 50);
  DimensionDef def = LinearDimension(0, 0, 40, 0, 0, -10, 0);
  EXPECT_TRUE(CadDimension(def));
  const DimensionParts expected =
      LayOutDimension(LinearDimension(100, 50, 140, 50, 100, 40, 0), cadState.text);
  ASSERT_EQ(backend->lines.size(), expected.lines.size());
  for (size_t i = 0; i < expected.lines.size(); ++i)
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(static_cast<double>(backend->lines[i][k]),
                  static_cast<double>(expected.lines[i][k]), 1e-9);
  EXPECT_EQ(backend->solids.size(), 2u);
  ASSERT_EQ(backend->texts.size(), 1u);
  EXPECT_EQ(backend->texts[0], "40");
  EXPECT_EQ(backend->textStyles[0].height, 2.5L);
  EXPECT_TRUE(backend->style == cadState.text);

  // Nothing for a dimension without length.
  EXPECT_FALSE(CadDimension(RadiusDimension(0, 0, 0, 0)));
  EXPECT_EQ(backend->texts.size(), 1u);
  CadSetOrigin(0, 0);
  CadEnd();
}

// The screen draws a dimension as lines, solids (arrow heads) and text in
// its display list; STL and STEP leave it out.
TEST_F(DimensionChannelTest, ScreenDrawsItAndSolidsLeaveItOut) {
  CadBegin(kCadScreen);
  CadSetLimits(0, 0, 200, 100, 0);
  CadBeginEntities();
  CadSetPen(3);
  CadSetTextStyle(0, 0, 2.5L, 0);
  const size_t linesBefore = testing::RecordsWithCode(kRecordLine).size();
  const size_t solidsBefore = testing::RecordsWithCode(kRecordSolid).size();
  ASSERT_TRUE(CadDimension(DiameterDimension(50, 50, 90, 50)));
  EXPECT_EQ(testing::RecordsWithCode(kRecordLine).size(), linesBefore + 1);
  EXPECT_EQ(testing::RecordsWithCode(kRecordSolid).size(), solidsBefore + 2);
  bool text = false;
  for (const std::string& record : graphicsWindow.displayList)
    text = text || record.find("Ø40") != std::string::npos;
  EXPECT_TRUE(text);
  CadEndSection();
  CadEnd();

  // The same solid with and without a dimension: the same file.
  confirmOverwrite = false;
  for (CadKind kind : {kCadStl, kCadStep}) {
    SCOPED_TRACE(kind);
    auto write = [&](const std::string& file, bool withDimension) {
      const std::string name = folder_.File(file);
      AnswerSaveDialog(name);
      AskAndBeginCadRun(kind);
      EXPECT_FALSE(abortFlag);
      CadSetLimits(0, 0, 200, 100, 5);
      CadTables(0);
      CadBeginBlocks();
      CadEndSection();
      do {
        CadBeginEntities();
        CadSetZ(0, 5);
        CadCircle(50, 50, 20);
        CadSetTextStyle(0, 0, 2.5L, 0);
        if (withDimension) {
          EXPECT_TRUE(CadDimension(DiameterDimension(30, 50, 70, 50)));
        }
        CadEndSection();
      } while (!CadPassDone());
      CadEnd();
      return testing::ReadFileBytes(name);
    };
    const std::string ext = kind == kCadStl ? ".stl" : ".stp";
    // The STEP header carries the time of writing: the clock is pinned so
    // that the two files cannot differ by a second turning over.
    const char* saved = std::getenv("SOURCE_DATE_EPOCH");
    const std::string savedValue = saved ? saved : "";
    setenv("SOURCE_DATE_EPOCH", "1709629620", 1);
    const std::string with = write("dim" + ext, true);
    const std::string without = write("dim" + ext, false);
    if (saved)
      setenv("SOURCE_DATE_EPOCH", savedValue.c_str(), 1);
    else
      unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_FALSE(with.empty());
    EXPECT_EQ(with, without);
  }
}

// DXF: a DIMENSION entity of the right type whose anonymous block holds
// the picture, placed inside the BLOCKS section.
TEST_F(DimensionChannelTest, DxfWritesDimensionEntityAndItsBlock) {
  const std::string name = folder_.File("dim.dxf");
  AnswerSaveDialog(name);
  AskAndBeginCadRun(kCadDxf);
  ASSERT_FALSE(abortFlag);
  CadSetLimits(0, 0, 200, 100, 0);
  CadTables(0);
  CadBeginBlocks();
  CadBeginBlock("TOOTH1");
  CadLine(0, 0, 1, 1);
  CadEndBlock();
  CadEndSection();
  CadBeginEntities();
  CadSetPen(3);
  CadSetTextStyle(0, 0, 2.5L, 0);
  DimensionDef bore = DiameterDimension(40, 50, 60, 50);
  bore.text = "Ø20 H7";
  ASSERT_TRUE(CadDimension(bore));
  ASSERT_TRUE(CadDimension(LinearDimension(10, 10, 50, 10, 0, 5, 0)));
  // A view at 1:5: 8 mm on paper are 40 true.
  DimensionDef scaled = LinearDimension(10, 20, 18, 20, 0, 25, 0);
  scaled.scale = 0.2L;
  ASSERT_TRUE(CadDimension(scaled));
  CadEndSection();
  CadEnd();
  const std::vector<std::string> lines = Lines("dim.dxf");
  auto find = [&](const std::string& text, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
      if (lines[i] == text) return i;
    return lines.size();
  };
  const size_t blocks = find("BLOCKS");
  const size_t d1 = find("*D1");
  const size_t d2 = find("*D2");
  const size_t entities = find("ENTITIES");
  ASSERT_LT(blocks, d1);
  ASSERT_LT(d1, d2);
  ASSERT_LT(d2, entities);
  // The blocks are anonymous.
  EXPECT_EQ(lines[d1 + 1], " 70");
  EXPECT_EQ(lines[d1 + 2], "1");
  // The first dimension: type 3 (diameter) + 32 + 128, its text.
  const size_t dimension = find("DIMENSION", entities);
  ASSERT_LT(dimension, lines.size());
  EXPECT_EQ(lines[find("*D1", entities) - 1], "  2");
  EXPECT_EQ(lines[find(" 70", dimension) + 1], "163");
  EXPECT_EQ(lines[find("  1", dimension) + 1], Utf8ToCp1252("Ø20 H7"));
  const size_t second = find("DIMENSION", dimension + 1);
  ASSERT_LT(second, lines.size());
  EXPECT_EQ(lines[find(" 70", second) + 1], "160");
  EXPECT_EQ(lines[find("  1", second) + 1], "40");
  EXPECT_EQ(lines[find(" 50", second) + 1].substr(0, 3), "0.0");
  // 1:1 carries no length factor; the 1:5 dimension DIMLFAC 5 in its
  // style override, so that a reader making the text again gets 40.
  const size_t third = find("DIMENSION", second + 1);
  ASSERT_LT(third, lines.size());
  EXPECT_GT(find("1001", second), third);
  EXPECT_EQ(lines[find("  1", third) + 1], "40");
  const size_t xdata = find("1001", third);
  ASSERT_LT(xdata + 11, lines.size());
  const std::vector<std::string> expected = {"1001", "ACAD", "1000", "DSTYLE", "1002", "{",
                                             "1070", "144",  "1040", "",       "1002", "}"};
  for (size_t i = 0; i < expected.size(); ++i) {
    if (!expected[i].empty()) {
      EXPECT_EQ(lines[xdata + i], expected[i]) << i;
    }
  }
  EXPECT_NEAR(static_cast<double>(ParseNumber(lines[xdata + 9])), 5.0, 1e-9);
}

// Sample export for ezdxf (tests/scripts/check_dxf_dimensions.py):
// written only when KV5_DIMENSION_SAMPLE_DIR names a folder.
TEST_F(DimensionChannelTest, WritesSampleForAnOutsideReader) {
  const char* folder = std::getenv("KV5_DIMENSION_SAMPLE_DIR");
  if (!folder || !*folder) GTEST_SKIP() << "KV5_DIMENSION_SAMPLE_DIR not set";
  std::filesystem::create_directories(folder);
  confirmOverwrite = false;
  const std::string name = AddBackslash(folder) + "dimensions.dxf";
  AnswerSaveDialog(name);
  AskAndBeginCadRun(kCadDxf);
  ASSERT_FALSE(abortFlag);
  CadSetLimits(0, 0, 297, 210, 0);
  CadTables(0);
  CadBeginBlocks();
  CadEndSection();
  CadBeginEntities();
  CadSetPen(5);
  CadCircle(100, 100, 40);
  CadCircle(100, 100, 10);
  CadRectangle(20, 20, 60, 50);
  CadSetPen(3);
  CadSetTextStyle(0, 0, 2.5L, 0);
  DimensionDef tip =
      DiameterDimension(100 - 40 * 0.8L, 100 - 40 * 0.6L, 100 + 40 * 0.8L, 100 + 40 * 0.6L);
  tip.upper = "+2.19";
  tip.lower = "0";
  DimensionDef bore = DiameterDimension(90, 100, 110, 100);
  bore.text = "Ø20 H7";
  const DimensionDef dims[] = {
      tip,
      bore,
      RadiusDimension(100, 100, 100, 140),
      LinearDimension(20, 50, 60, 50, 0, 58, 0),
      LinearDimension(60, 20, 60, 50, 70, 0, 90),
      AlignedDimension(20, 20, 60, 50, 30, 40),
  };
  for (const DimensionDef& d : dims) EXPECT_TRUE(CadDimension(d));
  CadEndSection();
  CadEnd();
  EXPECT_FALSE(abortFlag);
}

}  // namespace
}  // namespace kv5
