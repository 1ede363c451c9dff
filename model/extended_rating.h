// The extended strength rating: textbook checks of the pin, the side plates
// (rack bars), the roller bore, the flank and both shafts against the
// published minimum values of their materials, beside the rows inherited
// from the roller-chain calculation. A pure function of the drive's values
// and the materials, so that every row can be checked by hand.
#pragma once

#include <optional>
#include <string>

#include "model/drive_model.h"
#include "model/material_table.h"

namespace kv5 {

struct ExtendedRatingInput {
  Real KA = 1;      // application factor
  Real Fn = 0;      // nominal normal force in mesh, N
  Real d2 = 0;      // pin diameter, mm
  Real b1 = 0;      // inner width between the plates = roller length, mm
  Real s = 0;       // plate (bar) thickness, mm
  Real d1 = 0;      // roller diameter, mm
  Real reMin = 0;   // smaller flank radius of wheel 1, mm
  Real bf1Min = 0;  // contact length (tooth width at its lower limit), mm
  int pinFit = kPinClearanceFit;
  Real allowedJointPressure = 0;  // table value for z1 and v, N/mm²
  PerWheel<Real> T;               // nominal torques, Nm
  PerWheel<Real> dB;              // bores; 0 = no shaft to check
  MaterialValues pin, plate, wheel1;
  PerWheel<MaterialValues> shaft;
  Real minSafetyYield = kDefaultMinSafetyYield;
  Real minSafetyFracture = kDefaultMinSafetyFracture;
};

// Minimum safety of the roller-bore pressure and of the Hertzian pressure
// (as for the joint-pressure safety Sp).
inline constexpr Real kMinSafetyPressure = 1;

// The minimum safeties a person may ask for: below 1 a part would be
// allowed to yield or break, above 10 no drive of this kind passes.
inline constexpr Real kLowestMinSafety = 1;
inline constexpr Real kHighestMinSafety = 10;
inline bool IsValidMinSafety(Real s) {
  return s >= kLowestMinSafety && s <= kHighestMinSafety;
}

ExtendedRatingResult RateExtended(const ExtendedRatingInput& in);

// The input from a calculated drive: the materials of the model picked
// from `table` by the part sizes (pin by d2, plates by s, wheel 1 by bf1,
// shafts by their bores), the allowed roller-bore pressure from the
// joint-pressure table at z1 and v. A pin rack has no second shaft. Empty
// when a material of the model is not in the table.
std::optional<ExtendedRatingInput> RatingInputFromModel(const DriveModel& m,
                                                        const MaterialTable& table);

}  // namespace kv5
