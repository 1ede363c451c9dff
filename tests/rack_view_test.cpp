#include "graphics/rack_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv5 {
namespace {

// How a rack is shown in a field 150 mm long and 60 mm wide: whole while its
// pin holes are legible at the scale that fits it, broken otherwise.
TEST(RackViewTest, ChoosesWholeOrBrokenViewByThePinHoleOnPaper) {
  struct Case {
    const char* what;
    int pins;
    Real p, d2, h2;
    Real scale;
    bool broken;
    int pinsPerEnd;
  };
  const Case cases[] = {
      // 520.7 mm: whole only at 1:5, holes of 0.89 mm; broken at 1:1.
      {"long 08B rack", 41, 12.7L, 4.45L, 11.8L, 1, true, 5},
      // 114.3 mm fits at 1:1 with holes of 4.45 mm.
      {"short rack", 9, 12.7L, 4.45L, 11.8L, 1, false, 0},
      // Whole at 1:5, the holes 3.2 mm on paper.
      {"long rack with large holes", 41, 12.7L, 16, 20, 0.2L, false, 0},
      // Holes of 1 mm want 5:1, where two pins of 10 mm at each end do not
      // fit: 2:1, the largest scale at which they do.
      {"small holes", 61, 10, 1, 8, 2, true, 3},
      // Legible at 1:1, but two pins of 80 mm fit only from 1:5.
      {"huge pitch", 41, 80, 4.45L, 40, 0.2L, true, 4},
      // No hole to keep legible: whole.
      {"no pin hole", 41, 12.7L, 0, 11.8L, 0.2L, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RackView view = ChooseRackView(c.pins, c.p, c.d2, c.h2, 150, 60);
    EXPECT_NEAR(static_cast<double>(view.scale), static_cast<double>(c.scale), 1e-12);
    EXPECT_EQ(view.cut.broken, c.broken);
    if (!c.broken) {
      EXPECT_LE(static_cast<double>(c.pins * c.p * view.scale), 150.0);
      continue;
    }
    EXPECT_EQ(view.cut.pinsPerEnd, c.pinsPerEnd);
    // What is drawn fits the field, gap included.
    const Real drawn = 2 * view.cut.DrawnY(c.pins * c.p / 2) * view.scale;
    EXPECT_LE(static_cast<double>(drawn), 150.0);
    EXPECT_NEAR(static_cast<double>(2 * view.cut.DrawnBreakY() * view.scale),
                static_cast<double>(kBreakGapOnPaper), 1e-9);
  }
}

// The break lies half a pitch before the first pin drawn, so that both ends
// keep whole pitches, and the pins of the middle are left out.
TEST(RackViewTest, BrokenRackKeepsWholePitchesAtBothEnds) {
  const RackView view = ChooseRackView(41, 12.7L, 4.45L, 11.8L, 150, 60);
  ASSERT_TRUE(view.cut.broken);
  const RackBreak& cut = view.cut;
  int kept = 0;
  for (int k = -20; k <= 20; ++k) kept += cut.Kept(k, 41) ? 1 : 0;
  EXPECT_EQ(kept, 10);
  EXPECT_TRUE(cut.Kept(20, 41) && cut.Kept(16, 41) && cut.Kept(-16, 41));
  EXPECT_FALSE(cut.Kept(15, 41) || cut.Kept(0, 41) || cut.Kept(-15, 41));
  EXPECT_NEAR(static_cast<double>(cut.breakY), 15.5 * 12.7, 1e-9);
  // Drawn pitches stay true pitches; the pins keep their distance from the
  // break.
  EXPECT_NEAR(static_cast<double>(cut.DrawnY(17 * 12.7L) - cut.DrawnY(16 * 12.7L)), 12.7, 1e-9);
  EXPECT_NEAR(static_cast<double>(cut.DrawnY(16 * 12.7L) - cut.DrawnBreakY()), 6.35, 1e-9);
  EXPECT_NEAR(static_cast<double>(cut.DrawnY(-16 * 12.7L)),
              -static_cast<double>(cut.DrawnY(16 * 12.7L)), 1e-9);
}

// Sizes that are no rack leave it whole rather than failing.
TEST(RackViewTest, NoRackToBreakStaysWhole) {
  for (int pins : {0, 1, 2})
    EXPECT_FALSE(ChooseRackView(pins, 12.7L, 1, 11.8L, 150, 60).cut.broken);
  EXPECT_FALSE(ChooseRackView(41, 0, 1, 11.8L, 150, 60).cut.broken);
  EXPECT_FALSE(ChooseRackView(41, -12.7L, 1, 11.8L, 150, 60).cut.broken);
  EXPECT_FALSE(ChooseRackView(41, 12.7L, NAN, 11.8L, 150, 60).cut.broken);
}

}  // namespace
}  // namespace kv5
