#include "graphics/drawing_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kv5 {
namespace {

// View sizes against a 100 mm field: the largest ISO 5455 scale that fits.
TEST(DrawingScaleTest, LargestIsoScaleThatFits) {
  struct Case {
    Real size;
    Real field;
    Real scale;
    const char* text;
  };
  const Case cases[] = {
      {100, 100, 1, "1:1"},       {74.3L, 100, 1, "1:1"},     {100.01L, 100, 0.5L, "1:2"},
      {150, 100, 0.5L, "1:2"},    {200, 100, 0.5L, "1:2"},    {201, 100, 0.2L, "1:5"},
      {520.7L, 150, 0.2L, "1:5"}, {900, 100, 0.1L, "1:10"},   {1500, 100, 0.05L, "1:20"},
      {4000, 100, 0.02L, "1:50"}, {1e6L, 100, 0.02L, "1:50"}, {50, 100, 2, "2:1"},
      {12, 100, 5, "5:1"},        {9, 100, 10, "10:1"},       {0.5L, 100, 10, "10:1"},
  };
  for (const Case& c : cases) {
    const Real scale = IsoDrawingScale(c.size, c.field);
    EXPECT_EQ(scale, c.scale) << c.size << " in " << c.field;
    EXPECT_EQ(ScaleText(scale), c.text) << c.size;
  }
}

TEST(DrawingScaleTest, NoLengthDrawsFullSize) {
  const Real inf = std::numeric_limits<Real>::infinity();
  for (Real size : {Real(0), Real(-5), inf, std::nanl("")})
    EXPECT_EQ(IsoDrawingScale(size, 100), 1) << size;
  EXPECT_EQ(IsoDrawingScale(50, 0), 1);
  EXPECT_EQ(ScaleText(0), "1:1");
}

}  // namespace
}  // namespace kv5
