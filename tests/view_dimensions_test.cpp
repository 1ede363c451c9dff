#include "graphics/view_dimensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/project_commands.h"
#include "build_paths.h"
#include "cad/cad_channel.h"
#include "graphics/rack_view.h"
#include "model/drive_model.h"
#include "model/messages.h"
#include "tests/cad_test_support.h"
#include "tests/recording_cad_backend.h"

namespace kv5 {
namespace {

const std::string kProjects = std::string(KV5_TEST_DATA_DIR) + "/projects/";

class ViewDimensionsTest : public testing::CadTest {
 protected:
  void Load(const std::string& project) {
    ASSERT_TRUE(ReadProjectFile(kProjects + project)) << project;
    ASSERT_FALSE(calcFailed);
    abortFlag = false;
    ClearMessages();
  }
  // The dimensions a view hands to the back end.
  std::vector<testing::CadCall> Dimensions(void (*draw)(const ViewPlacement&),
                                           const ViewPlacement& view) {
    auto calls = testing::RecordCadRun(kCadScreen, true);
    CadBeginEntities();
    draw(view);
    CadEndSection();
    CadEnd();
    std::vector<testing::CadCall> dims;
    for (const testing::CadCall& c : *calls)
      if (c.op == "dimension") dims.push_back(c);
    return dims;
  }
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (int i = 1; i <= MessageCount(); ++i) texts.push_back(MessageText(i));
    return texts;
  }
};

Real Measured(const testing::CadCall& c) {
  return c.values[1];
}

// Wheel 1: tip Ø nominal at its lower limit with the upper deviation, root
// Ø with its lower deviation, bore with H7 (20 mm: +0.021/0), all true
// sizes whatever the view's scale.
TEST_F(ViewDimensionsTest, Wheel1FrontGivesTipRootAndBore) {
  Load("rack_iso_bore.kv5");
  const DriveModel& m = model;
  ASSERT_GT(m.dB[1], 0);
  for (Real scale : {Real(1), Real(0.5L)}) {
    SCOPED_TRACE(static_cast<double>(scale));
    const auto dims = Dimensions(DimensionWheel1Front, {80, 225, 0, scale});
    ASSERT_EQ(dims.size(), 3u);
    EXPECT_NEAR(static_cast<double>(Measured(dims[0])), static_cast<double>(m.daMin[1]), 1e-9);
    EXPECT_EQ(dims[0].text, "Ø" + FormatDimensionLength(m.daMin[1]) + " " +
                                FormatDeviation(m.daMax[1] - m.daMin[1]) + " 0");
    EXPECT_NEAR(static_cast<double>(Measured(dims[1])), static_cast<double>(m.df[1]), 1e-9);
    EXPECT_EQ(dims[1].text,
              "Ø" + FormatDimensionLength(m.df[1]) + " 0 " + FormatDeviation(m.dfMin[1] - m.df[1]));
    EXPECT_NEAR(static_cast<double>(Measured(dims[2])), static_cast<double>(m.dB[1]), 1e-9);
    if (m.dB[1] == 20) {
      EXPECT_EQ(dims[2].text, "Ø20 H7 +0.021 0");
    }
    EXPECT_EQ(dims[2].text.substr(0, dims[2].text.find(' ') + 3),
              "Ø" + FormatDimensionLength(m.dB[1]) + " H7");
    // The points lie on the circles as the view draws them.
    const auto& tip = dims[0].values;
    EXPECT_NEAR(static_cast<double>(std::hypot(tip[2] - 80, tip[3] - 225)),
                static_cast<double>(scale * m.daMin[1] / 2), 1e-9);
  }
  EXPECT_EQ(MessageCount(), 0);
}

// Side view: bf1 with h14, ba, and rx at the radius the table gives (p).
TEST_F(ViewDimensionsTest, Wheel1SideGivesWidthReliefAndChamferRadius) {
  Load("pinwheel_iso_bores.kv5");
  const DriveModel& m = model;
  const auto dims = Dimensions(DimensionWheel1Side, {170, 225, 0, 1});
  ASSERT_EQ(dims.size(), 3u);
  EXPECT_EQ(dims[0].text.substr(0, dims[0].text.find(" h14") + 4),
            FormatDimensionLength(m.bf1) + " h14");
  EXPECT_NE(dims[0].text.find(" 0 -"), std::string::npos) << dims[0].text;
  // Measured at the nominal width the text states, not the mean drawn.
  EXPECT_NEAR(static_cast<double>(Measured(dims[0])), static_cast<double>(m.bf1), 1e-9);
  EXPECT_NEAR(static_cast<double>(Measured(dims[1])), static_cast<double>(m.ba), 1e-9);
  EXPECT_EQ(dims[2].values[0], static_cast<Real>(DimensionKind::kRadius));
  EXPECT_NEAR(static_cast<double>(Measured(dims[2])), static_cast<double>(m.chain.p), 1e-9);
  EXPECT_EQ(dims[2].text, "R" + FormatDimensionLength(m.chain.p));
}

// A hub keyway (DIN 6885-1; the 20 mm bore takes the key 6 x 6, t2 2.8):
// its width with JS9 and its depth as bore + t2 with +0.1; a hub: its
// diameter and length in the side view.
TEST_F(ViewDimensionsTest, HubAndKeywayOfWheel1) {
  Load("pinwheel_iso_bores.kv5");
  model.keyway[1] = true;
  model.hubDiameter = 40;
  model.hubLength = 15;
  ASSERT_EQ(model.dB[1], 20);
  auto dims = Dimensions(DimensionWheel1Front, {80, 225, 0, 1});
  ASSERT_EQ(dims.size(), 5u);
  EXPECT_EQ(dims[3].text, "6 JS9 +0.015 -0.015");
  EXPECT_NEAR(static_cast<double>(Measured(dims[3])), 6, 1e-9);
  EXPECT_EQ(dims[4].text, "22.8 +0.1 0");
  EXPECT_NEAR(static_cast<double>(Measured(dims[4])), 22.8, 1e-9);
  // At 1:2 the measurements stay true sizes.
  dims = Dimensions(DimensionWheel1Front, {80, 225, 0, 0.5L});
  ASSERT_EQ(dims.size(), 5u);
  EXPECT_NEAR(static_cast<double>(Measured(dims[4])), 22.8, 1e-9);
  dims = Dimensions(DimensionWheel1Side, {170, 225, 0, 1});
  ASSERT_EQ(dims.size(), 5u);
  EXPECT_EQ(dims[3].text, "Ø40");
  EXPECT_NEAR(static_cast<double>(Measured(dims[3])), 40, 1e-9);
  EXPECT_NEAR(static_cast<double>(Measured(dims[4])), 15, 1e-9);
  EXPECT_EQ(MessageCount(), 0);

  // A bore the key table has no key for: the keyway is left out, said once.
  model.dB[1] = 300;
  dims = Dimensions(DimensionWheel1Front, {80, 225, 0, 1});
  EXPECT_EQ(dims.size(), 3u);
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Bemaßung ausgelassen: Passfedernut (keine Passfeder für dB1 = 300)"});
}

// The spoke cut-outs: outer and inner Ø and the spoke width, the sizes the
// table gives; cut-outs that cannot exist leave their dimensions out.
TEST_F(ViewDimensionsTest, SpokeCutoutsOfThePinWheel) {
  Load("pinwheel_iso_bores.kv5");
  const DriveModel& m = model;
  const Real outer = std::fabs(m.d[2]) - m.chain.d1 - 2 * m.s;
  const Real inner = std::fabs(m.dB[2]) + 2 * m.s;
  auto dims = Dimensions(DimensionSpokeCutouts, {80, 200, 180, 0.5L});
  ASSERT_EQ(dims.size(), 3u);
  EXPECT_NEAR(static_cast<double>(Measured(dims[0])), static_cast<double>(outer), 1e-9);
  EXPECT_NEAR(static_cast<double>(Measured(dims[1])), static_cast<double>(inner), 1e-9);
  EXPECT_NEAR(static_cast<double>(Measured(dims[2])), static_cast<double>(1.5L * inner / 6), 1e-9);
  EXPECT_EQ(MessageCount(), 0);
  model.dB[2] = std::fabs(m.d[2]);  // the hub ring would reach the pins
  dims = Dimensions(DimensionSpokeCutouts, {80, 200, 180, 0.5L});
  EXPECT_TRUE(dims.empty());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Bemaßung ausgelassen: Speichenausschnitt"});
}

// Rack: length, one full pitch, bar height, pin hole; pin wheel: outer
// Ø, pin circle, bore with fit, pin hole; both: plate thickness.
TEST_F(ViewDimensionsTest, Wheel2ViewsGiveTheirSizes) {
  Load("rack_iso_bore.kv5");
  {
    const DriveModel& m = model;
    const auto dims = Dimensions(DimensionWheel2Front, {80, 200, 180, 0.2L});
    ASSERT_EQ(dims.size(), 4u);
    const int n = m.z2 % 2 == 0 ? m.z2 + 1 : m.z2;
    EXPECT_NEAR(static_cast<double>(Measured(dims[0])), static_cast<double>(n * m.chain.p), 1e-9);
    EXPECT_NEAR(static_cast<double>(Measured(dims[1])), static_cast<double>(m.chain.p), 1e-9);
    EXPECT_NEAR(static_cast<double>(Measured(dims[2])), static_cast<double>(m.chain.h2), 1e-9);
    EXPECT_NEAR(static_cast<double>(Measured(dims[3])), static_cast<double>(m.d2), 1e-9);
    const auto side = Dimensions(DimensionWheel2Side, {170, 200, 0, 0.2L});
    ASSERT_EQ(side.size(), 1u);
    EXPECT_NEAR(static_cast<double>(Measured(side[0])), static_cast<double>(m.s), 1e-9);
  }
  Load("pinwheel_iso_bores.kv5");
  const DriveModel& m = model;
  const auto dims = Dimensions(DimensionWheel2Front, {80, 200, 180, 0.5L});
  ASSERT_EQ(dims.size(), 4u);
  EXPECT_NEAR(static_cast<double>(Measured(dims[0])), static_cast<double>(m.daMax[2]), 1e-9);
  EXPECT_NEAR(static_cast<double>(Measured(dims[1])), static_cast<double>(m.d[2]), 1e-9);
  EXPECT_NEAR(static_cast<double>(Measured(dims[2])), static_cast<double>(m.dB[2]), 1e-9);
  EXPECT_EQ(dims[2].text.substr(0, dims[2].text.find(" H7") + 3),
            "Ø" + FormatDimensionLength(m.dB[2]) + " H7");
  EXPECT_NEAR(static_cast<double>(Measured(dims[3])), static_cast<double>(m.d2), 1e-9);
  EXPECT_EQ(MessageCount(), 0);
}

// A broken rack: the length dimension spans the drawn ends but states the
// true length; the pitch and the pin hole are measured on a drawn end.
TEST_F(ViewDimensionsTest, BrokenRackStatesItsTrueLength) {
  Load("rack_iso_bore.kv5");
  const DriveModel& m = model;
  const RackView rack = SheetRackView();
  ASSERT_TRUE(rack.cut.broken);
  const auto dims =
      Dimensions([](const ViewPlacement& v) { DimensionWheel2Front(v, SheetRackView().cut); },
                 {80, 200, 180, rack.scale});
  ASSERT_EQ(dims.size(), 4u);
  EXPECT_EQ(dims[0].text, "520.7");
  EXPECT_LT(static_cast<double>(Measured(dims[0])), 520.7 / 2);
  EXPECT_NEAR(static_cast<double>(Measured(dims[1])), static_cast<double>(m.chain.p), 1e-9);
  EXPECT_EQ(dims[1].text, FormatDimensionLength(m.chain.p));
  EXPECT_NEAR(static_cast<double>(Measured(dims[2])), static_cast<double>(m.chain.h2), 1e-9);
  EXPECT_NEAR(static_cast<double>(Measured(dims[3])), static_cast<double>(m.d2), 1e-9);
  // The hole dimension sits on a drawn pin: its centre on paper is no
  // farther from the view's middle than the drawn end.
  const auto& hole = dims[3].values;
  const Real centreY = (hole[3] + hole[5]) / 2;
  EXPECT_LT(static_cast<double>(std::fabs(centreY - 200)), 75.0);
  EXPECT_EQ(MessageCount(), 0);
}

// Sizes that make a dimension impossible leave it out with a warning; the
// others are still drawn.
TEST_F(ViewDimensionsTest, ImpossibleSizesAreLeftOutWithAWarning) {
  Load("rack_iso_bore.kv5");
  model.dB[1] = 0;
  auto dims = Dimensions(DimensionWheel1Front, {80, 225, 0, 1});
  EXPECT_EQ(dims.size(), 2u);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Bemaßung ausgelassen: Bohrung 0"});
  ClearMessages();
  model.dB[1] = -4;
  model.bf1 = -1;
  model.bf1Min = -1.2L;
  dims = Dimensions(DimensionWheel1Front, {80, 225, 0, 1});
  EXPECT_EQ(dims.size(), 2u);
  dims = Dimensions(DimensionWheel1Side, {170, 225, 0, 1});
  EXPECT_EQ(dims.size(), 2u);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Bemaßung ausgelassen: Bohrung -4",
                                                  "Bemaßung ausgelassen: Zahnbreite"}));
}

TEST(DeviationTextTest, SignedWithoutTrailingZeros) {
  const std::pair<Real, const char*> cases[] = {
      {0, "0"}, {0.021L, "+0.021"}, {-0.3L, "-0.3"}, {2.19L, "+2.19"}, {-0.0001L, "0"}};
  for (auto [mm, text] : cases) EXPECT_EQ(FormatDeviation(mm), text);
}

}  // namespace
}  // namespace kv5
