#include "app/core/stl_menu.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "app/core/batch_runs.h"
#include "app/core/drawing_commands.h"
#include "base/scoped_value.h"
#include "cad/cad_channel.h"
#include "cad/cad_settings.h"
#include "dialogs/file_checks.h"
#include "graphics/drive_drawings.h"
#include "model/drive_calculation.h"
#include "tests/cad_test_support.h"
#include "tests/drive_fixtures.h"

namespace kv5 {
namespace {

using testing::ReadFileBytes;

std::uint32_t Uint32At(const std::string& bytes, size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[offset + static_cast<size_t>(i)]);
  return value;
}

float FloatAt(const std::string& bytes, size_t offset) {
  return std::bit_cast<float>(Uint32At(bytes, offset));
}

// What a reader such as admesh needs of a binary STL file: a header that
// does not announce ASCII, a facet count that the file size holds exactly,
// 50-byte records whose normals are unit vectors agreeing with the vertex
// order, and the attribute word; every vertex between z = 0 and zTop.
void ExpectReadableBinaryStl(const std::string& bytes, float zTop, std::uint32_t& count) {
  count = 0;
  ASSERT_GE(bytes.size(), 84u);
  EXPECT_NE(bytes.rfind("solid", 0), 0u) << "readers would take it for ASCII";
  count = Uint32At(bytes, 80);
  ASSERT_EQ(bytes.size(), 84u + 50u * count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const size_t at = 84 + 50 * static_cast<size_t>(i);
    float f[12];
    for (size_t k = 0; k < 12; ++k) f[k] = FloatAt(bytes, at + 4 * k);
    const double e1[3] = {f[6] - f[3], f[7] - f[4], f[8] - f[5]};
    const double e2[3] = {f[9] - f[3], f[10] - f[4], f[11] - f[5]};
    const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                         e1[0] * e2[1] - e1[1] * e2[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    ASSERT_GT(length, 0) << "facet " << i << " has no area";
    for (size_t k = 0; k < 3; ++k)
      ASSERT_NEAR(n[k] / length, f[k], 1e-3) << "facet " << i << " normal " << k;
    for (size_t k : {5, 8, 11}) {
      ASSERT_GE(f[k], 0) << "facet " << i;
      ASSERT_LE(f[k], zTop) << "facet " << i;
    }
    EXPECT_EQ(bytes.substr(at + 48, 2), "XX") << "attribute word of facet " << i;
  }
}

class StlMenuTest : public testing::CadTest {
 protected:
  void SetUp() override {
    CadTest::SetUp();
    confirmOverwrite = false;
    stlType = "Binary";
    testing::SetUpRackDrive();
    CalculateDrive();
    ASSERT_FALSE(calcFailed);
  }
};

// The highest vertex of a binary STL file.
float TopOf(const std::string& bytes) {
  float top = 0;
  const std::uint32_t count = bytes.size() >= 84 ? Uint32At(bytes, 80) : 0;
  for (std::uint32_t i = 0; i < count; ++i)
    for (size_t k : {5, 8, 11}) top = std::max(top, FloatAt(bytes, 84 + 50 * i + 4 * k));
  return top;
}

// The wheel-1 command asks the height of the solid (the tooth width
// proposed); a cancelled question keeps the tooth width and leaves the file
// unopened, and a batch run asks nothing.
TEST_F(StlMenuTest, Wheel1EntryAsksTheHeightOfTheSolid) {
  struct Case {
    const char* what;
    bool batch;
    const char* answer;  // nullptr: cancelled
    bool opened;
  };
  const float toothWidth = static_cast<float>(model.bf1);
  for (const Case& c :
       {Case{"answered", false, "12", true}, Case{"cancelled", false, nullptr, false},
        Case{"batch run", true, nullptr, false}}) {
    SCOPED_TRACE(c.what);
    recorder_.ClearLog();
    recorder_.ClearAnswers();
    abortFlag = false;
    cadOpenAfterExport = true;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    projectName = "wheel";
    batchCad = c.batch;
    if (!c.batch) AnswerSaveDialog(folder_.File("wheel.stl"));
    if (c.answer) recorder_.QueueAnswer(std::string(c.answer));
    MenuStlRad1();
    batchCad = false;
    std::filesystem::current_path(before);
    EXPECT_FALSE(abortFlag);
    int heightQuestions = 0;
    for (const std::string& q : recorder_.Questions())
      if (q.find("Höhe [mm]") != std::string::npos) ++heightQuestions;
    EXPECT_EQ(heightQuestions, c.batch ? 0 : 1);
    EXPECT_EQ(!recorder_.StartedPrograms().empty(), c.opened);
    EXPECT_NEAR(TopOf(ReadFileBytes(folder_.File("wheel.stl"))), c.answer ? 12 : toothWidth, 1e-4);
  }
}

// The radii and the height of a ring part in a binary STL file: its
// vertices lie on the outer circle and the bore.
struct Ring {
  double outerD = 0, innerD = 1e30, length = 0;
};
Ring RingOf(const std::string& bytes) {
  Ring ring;
  const std::uint32_t count = bytes.size() >= 84 ? Uint32At(bytes, 80) : 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    for (size_t k : {3, 6, 9}) {
      const size_t at = 84 + 50 * i + 4 * k;
      const double d = 2 * std::hypot(FloatAt(bytes, at), FloatAt(bytes, at + 4));
      ring.outerD = std::max(ring.outerD, d);
      ring.innerD = std::min(ring.innerD, d);
      ring.length = std::max(ring.length, static_cast<double>(FloatAt(bytes, at + 8)));
    }
  }
  return ring;
}

// The rings of a pin rack get the fit clearances of the STL settings: bore
// clearance cb on every bore and twice on the yoke width, shaft clearance
// cs on every shaft and length.
TEST_F(StlMenuTest, RingPartsCarryTheFitClearances) {
  const DriveModel& m = model;
  const ScopedValue bore(stlFitClearanceBore, 0.1L);
  const ScopedValue shaft(stlFitClearanceShaft, 0.05L);
  const double cb = 0.1, cs = 0.05;
  const double yoke = static_cast<double>(1.05L * m.bts + 0.3L) + 2 * cb;
  const double d1 = static_cast<double>(m.chain.d1), dB1 = static_cast<double>(m.dB[1]);
  struct Case {
    int drawing;
    Ring expected;
  };
  const Case cases[] = {
      {kDrawSpacerSleeve, {d1 - 0.1 - 2 * cs, static_cast<double>(m.d2) + cb, yoke + 2 * cs}},
      {kDrawRoller, {static_cast<double>(m.rollerD), d1 + 0.1 + 2 * cb, yoke - 0.3 - 2 * cs}},
      {kDrawSpacerDisc,
       {1.8 * dB1 + 0.5, dB1 + 0.3 + 2 * cb,
        (yoke - static_cast<double>(m.bf1Min)) / 2 - 0.1 - 2 * cs}},
  };
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_.path());
  batchCad = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawing);
    projectName = "ring" + std::to_string(c.drawing);
    DrawDriveMenu(c.drawing, kCadStl);
    const Ring ring = RingOf(ReadFileBytes(folder_.File(projectName + ".stl")));
    // The outline is made of chords whose corners lie on the circles.
    EXPECT_NEAR(ring.outerD, c.expected.outerD, 1e-4);
    EXPECT_NEAR(ring.innerD, c.expected.innerD, 1e-4);
    EXPECT_NEAR(ring.length, c.expected.length, 1e-4);
  }
  batchCad = false;
  std::filesystem::current_path(before);
}

TEST_F(StlMenuTest, YokeEntryWritesTheYokePlateAsked) {
  abortFlag = true;          // a command starts afresh
  recorder_.QueueAnswer(0);  // "Select": "Jochblech"
  AnswerSaveDialog(folder_.File("yoke.stl"));
  // The height question and the second "Select" find no answer: the
  // height stays the plate thickness and the menu ends.
  MenuStlJoch();
  int selects = 0;
  for (const std::string& q : recorder_.Questions()) selects += q == "Select";
  EXPECT_EQ(selects, 2) << "the menu is offered again after the drawing";
  std::uint32_t facets = 0;
  ExpectReadableBinaryStl(ReadFileBytes(folder_.File("yoke.stl")), static_cast<float>(model.s),
                          facets);
  EXPECT_GT(facets, 0u);
}

TEST_F(StlMenuTest, YokeEntryInABatchRunDrawsTheYokePlateWithoutAsking) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_.path());
  projectName = "rack";
  batchCad = true;
  MenuStlJoch();
  batchCad = false;
  std::filesystem::current_path(before);
  EXPECT_FALSE(abortFlag);
  EXPECT_TRUE(recorder_.Questions().empty());
  const std::string bytes = ReadFileBytes(folder_.File("rack.stl"));
  std::uint32_t facets = 0;
  ExpectReadableBinaryStl(bytes, static_cast<float>(model.s), facets);
  EXPECT_GT(facets, 0u);
  // The batch run writes what the interactive entry writes for "Jochblech".
  recorder_.QueueAnswer(0);
  AnswerSaveDialog(folder_.File("asked.stl"));
  MenuStlJoch();
  EXPECT_EQ(ReadFileBytes(folder_.File("asked.stl")), bytes);
}

}  // namespace
}  // namespace kv5
