// Allowed joint pressure of roller chains by tooth number and chain speed.
#include <cstddef>

#include "model/calculation_run.h"
#include "model/drive_calculation.h"
#include "model/messages.h"

namespace kv5 {

namespace {

constexpr int kFirstRowZ = 11;
constexpr int kLastRowZ = 25;
constexpr std::size_t kSpeedCount = 19;

// Chain speeds of the columns, m/s.
constexpr Real kSpeeds[kSpeedCount] = {0.1L, 0.2L, 0.4L, 0.6L, 0.8L, 1.0L, 1.5L, 2,  2.5L, 3,
                                       4,    5,    6,    7,    8,    10,   12,   15, 18};

// Hundredths of N/mm², rows z = 11 .. 25.
constexpr int kPressure[kLastRowZ - kFirstRowZ + 1][kSpeedCount] = {
    {3080, 2810, 2700, 2580, 2490, 2380, 2290, 2210, 2130, 2050, 1740, 1400, 1050, 850, 0, 0, 0, 0,
     0},
    {3120, 2850, 2740, 2620, 2530, 2420, 2330, 2240, 2160, 2080, 1830, 1550, 1230, 1000, 800, 0, 0,
     0, 0},
    {3170, 2880, 2780, 2650, 2560, 2450, 2360, 2270, 2190, 2110, 1920, 1690, 1410, 1150, 1020, 810,
     0, 0, 0},
    {3220, 2930, 2830, 2700, 2610, 2490, 2400, 2310, 2230, 2140, 2000, 1770, 1540, 1280, 1110, 900,
     0, 0, 0},
    {3270, 2980, 2870, 2740, 2650, 2520, 2430, 2350, 2260, 2170, 2070, 1840, 1640, 1400, 1200, 1020,
     820, 0, 0},
    {3300, 3000, 2890, 2760, 2670, 2540, 2450, 2370, 2280, 2190, 2100, 1910, 1730, 1510, 1310, 1110,
     910, 0, 0},
    {3320, 3030, 2910, 2780, 2680, 2560, 2470, 2380, 2290, 2210, 2130, 1970, 1810, 1620, 1420, 1200,
     1070, 890, 0},
    {3350, 3060, 2950, 2820, 2720, 2590, 2500, 2410, 2320, 2240, 2160, 2010, 1880, 1740, 1560, 1320,
     1170, 970, 0},
    {3400, 3100, 2980, 2850, 2750, 2620, 2530, 2440, 2350, 2260, 2180, 2050, 1950, 1850, 1700, 1430,
     1260, 1050, 880},
    {3430, 3120, 3000, 2870, 2770, 2640, 2550, 2460, 2370, 2290, 2220, 2100, 1990, 1870, 1740, 1460,
     1300, 1100, 960},
    {3450, 3140, 3020, 2890, 2790, 2660, 2570, 2470, 2380, 2320, 2260, 2150, 2040, 1900, 1780, 1500,
     1350, 1150, 1050},
    {3480, 3170, 3050, 2910, 2810, 2680, 2590, 2490, 2400, 2350, 2300, 2180, 2070, 1940, 1820, 1570,
     1410, 1210, 1110},
    {3500, 3190, 3070, 2930, 2830, 2700, 2610, 2510, 2440, 2380, 2340, 2210, 2110, 1980, 1870, 1640,
     1480, 1270, 1180},
    {3530, 3220, 3100, 2960, 2860, 2720, 2630, 2530, 2470, 2420, 2380, 2240, 2140, 2020, 1910, 1700,
     1540, 1330, 1240},
    {3550, 3240, 3120, 2980, 2880, 2740, 2650, 2550, 2500, 2460, 2420, 2280, 2180, 2060, 1960, 1770,
     1600, 1400, 1300},
};

std::string BelowTableMessage() {
  return std::string(kErrorTag) + "z < 11 !";
}

}  // namespace

Real AllowedJointPressure(int z, Real v) {
  if (z < kFirstRowZ) AddMessage(BelowTableMessage());
  return AllowedJointPressureValue(z, v);
}

Real AllowedJointPressure(CalculationRun& run, int z, Real v) {
  if (z < kFirstRowZ) run.Add(BelowTableMessage());
  return AllowedJointPressureValue(z, v);
}

Real AllowedJointPressureValue(int z, Real v) {
  if (z < kFirstRowZ) z = kFirstRowZ;
  if (z > kLastRowZ) z = kLastRowZ;
  const int* row = kPressure[z - kFirstRowZ];

  if (v <= kSpeeds[0]) return row[0] / 100.0L;
  for (std::size_t j = 0; j + 1 < kSpeedCount; ++j) {
    if (v < kSpeeds[j + 1]) {
      const Real share = (v - kSpeeds[j]) / (kSpeeds[j + 1] - kSpeeds[j]);
      return (row[j] + (row[j + 1] - row[j]) * share) / 100;
    }
  }
  // 18 m/s and above (and a speed that is not a number).
  return row[kSpeedCount - 1] / 100.0L;
}

}  // namespace kv5
