#include "graphics/hub_keyway.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/numeric.h"
#include "build_paths.h"
#include "cad/cad_channel.h"
#include "model/drive_model.h"
#include "model/iso_fits.h"
#include "model/line_file.h"
#include "tests/cad_test_support.h"
#include "tests/recording_cad_backend.h"

namespace kv5 {
namespace {

using testing::CadCall;
using testing::CallsOf;

class HubKeywayTest : public testing::CadTest {};

// DIN 6885-1 hub keyway depth tolerances by key height.
TEST(KeywayDepthTest, DeviationGrowsWithTheKeyHeight) {
  const struct {
    Real h, deviation;
  } cases[] = {{2, 0.1L}, {6, 0.1L}, {7, 0.2L}, {18, 0.2L}, {20, 0.3L}, {50, 0.3L}};
  for (const auto& c : cases)
    EXPECT_NEAR(static_cast<double>(KeywayDepthDeviation(c.h)), static_cast<double>(c.deviation),
                1e-12)
        << static_cast<double>(c.h);
}

// Bores across the table, at both sides of each step of the depth
// tolerance, against the published tables of DIN 6885-1 (the 1968 sheet of
// DIN 6885 Blatt 1 and maker's extracts of it; the same figures as GB/T
// 1095 and, from 38 mm, the Siemens MD 31.1 catalogue): the key b × h, the
// keyway depths t1 (shaft) and t2 (hub), their upper deviation (lower 0),
// and the hub keyway width's JS9 deviation (±IT9/2) as the drawing states
// them.
TEST(HubKeywayStandardTest, KeyDepthsAndTolerancesOfTheBoreAsTheStandardGivesThem) {
  std::string text;
  ASSERT_TRUE(ReadWholeFile(std::string(KV5_SOURCE_DATA_DIR) + "/din6885_1.csv", text));
  KeyTable table;
  std::string error;
  ASSERT_TRUE(table.Parse(text, error)) << error;
  const struct {
    Real bore, b, h, t1, t2, depthDeviation, widthDeviation;
  } cases[] = {
      {7, 2, 2, 1.2L, 1.0L, 0.1L, 0.0125L},     {20, 6, 6, 3.5L, 2.8L, 0.1L, 0.015L},
      {25, 8, 7, 4.0L, 3.3L, 0.2L, 0.018L},     {40, 12, 8, 5.0L, 3.3L, 0.2L, 0.0215L},
      {80, 22, 14, 9.0L, 5.4L, 0.2L, 0.026L},   {120, 32, 18, 11.0L, 7.4L, 0.2L, 0.031L},
      {140, 36, 20, 12.0L, 8.4L, 0.3L, 0.031L}, {210, 50, 28, 17.0L, 11.4L, 0.3L, 0.031L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.bore));
    const std::optional<ParallelKey> key = table.ForBore(c.bore);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->b, c.b);
    EXPECT_EQ(key->h, c.h);
    EXPECT_NEAR(static_cast<double>(key->t1), static_cast<double>(c.t1), 1e-12);
    EXPECT_NEAR(static_cast<double>(key->t2), static_cast<double>(c.t2), 1e-12);
    EXPECT_NEAR(static_cast<double>(KeywayDepthDeviation(key->h)),
                static_cast<double>(c.depthDeviation), 1e-12);
    const IsoDeviation width = IsoDeviations(kHubKeywayWidthClass, key->b);
    ASSERT_TRUE(width.errorText.empty()) << width.errorText;
    EXPECT_NEAR(static_cast<double>(width.upper / 1000), static_cast<double>(c.widthDeviation),
                1e-9);
    EXPECT_NEAR(static_cast<double>(width.lower / 1000), -static_cast<double>(c.widthDeviation),
                1e-9);
  }
}

// The bore with its keyway is one closed outline: the bore the long way
// round in two clockwise arcs, the keyway's sides at ±b/2 and its bottom at
// bore/2 + t2 on the +x side.
TEST_F(HubKeywayTest, BoreWithKeywayIsOneClosedClockwiseOutline) {
  auto calls = testing::RecordCadRun(kCadScreen, true);
  CadBeginEntities();
  DrawBoreWithKeyway(20, 6, 2.8L);
  CadEndSection();
  CadEnd();
  const auto vertices = CallsOf(*calls, "vertex");
  ASSERT_EQ(vertices.size(), 6u);
  const Real x = std::sqrt(100 - 9.0L);
  const Real expected[6][2] = {{x, -3}, {-10, 0}, {x, 3}, {12.8L, 3}, {12.8L, -3}, {x, -3}};
  Real turned = 0;
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(static_cast<double>(vertices[i].values[0]), static_cast<double>(expected[i][0]),
                1e-9)
        << i;
    EXPECT_NEAR(static_cast<double>(vertices[i].values[1]), static_cast<double>(expected[i][1]),
                1e-9)
        << i;
    EXPECT_LE(vertices[i].values[2], 0) << "clockwise, vertex " << i;
    turned += vertices[i].values[2];
  }
  EXPECT_NEAR(static_cast<double>(turned), static_cast<double>(-(2 * kPi - 2 * std::atan2(3, x))),
              1e-12);
  EXPECT_TRUE(CallsOf(*calls, "hole").empty());
}

// A keyway that does not fit its bore leaves the plain bore.
TEST_F(HubKeywayTest, KeywayWiderThanTheBoreLeavesThePlainBore) {
  auto calls = testing::RecordCadRun(kCadScreen, true);
  CadBeginEntities();
  DrawBoreWithKeyway(5, 6, 2);
  CadEndSection();
  CadEnd();
  EXPECT_TRUE(CallsOf(*calls, "vertex").empty());
  ASSERT_EQ(CallsOf(*calls, "hole").size(), 1u);
  EXPECT_EQ(CallsOf(*calls, "hole")[0].values[2], 2.5L);
}

// The hub stands beside the body face with its diameter and length; no hub
// (or one not wider than the bore) draws nothing.
TEST_F(HubKeywayTest, HubSideViewOnlyForARealHub) {
  const struct {
    Real diameter, length, bore;
    bool drawn;
  } cases[] = {{40, 15, 20, true}, {0, 15, 20, false}, {40, 0, 20, false}, {20, 15, 20, false}};
  for (const auto& c : cases) {
    model.hubDiameter = c.diameter;
    model.hubLength = c.length;
    model.dB[1] = c.bore;
    EXPECT_EQ(Wheel1HasHub(), c.drawn);
    auto calls = testing::RecordCadRun(kCadScreen, true);
    CadBeginEntities();
    DrawHubSide(5);
    CadEndSection();
    CadEnd();
    const auto lines = CallsOf(*calls, "line");
    if (!c.drawn) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].values, (std::vector<Real>{5, 20, 20, 20}));
    EXPECT_EQ(lines[1].values, (std::vector<Real>{5, -20, 20, -20}));
    EXPECT_EQ(lines[2].values, (std::vector<Real>{20, -20, 20, 20}));
  }
}

}  // namespace
}  // namespace kv5
