#include "model/extended_rating.h"

#include <cmath>

#include "base/numeric.h"
#include "model/drive_calculation.h"

namespace kv5 {

namespace {

// Steel roller against steel wheel, as in the specified Hertzian pressure.
constexpr Real kElasticModulus = 210000;  // N/mm²
constexpr Real kPoisson = 0.3L;

// A check needs a stress that is a number above 0: a zero width or plate
// thickness (b1 = 0 divides the roller-bore pressure by 0) leaves it out
// instead of showing an infinite stress.
StrengthCheck Check(Real stress, Real limit, Real minSafety) {
  StrengthCheck c;
  c.present = std::isfinite(stress) && stress > 0 && std::isfinite(limit);
  if (!c.present) return c;
  c.stress = stress;
  c.limit = limit;
  c.minSafety = minSafety;
  c.safety = limit / stress;
  return c;
}

// Shear yield after von Mises.
Real ShearYield(Real Re) {
  return Re / std::sqrt(3.0L);
}

}  // namespace

ExtendedRatingResult RateExtended(const ExtendedRatingInput& in) {
  ExtendedRatingResult r;
  r.valid = true;
  // The pin carries the whole contact force, with the application factor.
  r.F = in.KA * in.Fn;
  const Real pinArea = kPi / 4 * in.d2 * in.d2;

  // Double shear: the pin is held in two plates.
  const Real tau = r.F / (2 * pinArea);
  r.shear = Check(tau, ShearYield(in.pin.Re), in.minSafetyYield);

  // Clevis-pin model: with clearance everywhere the load spreads over the
  // roller and the plates rest at their middles, Mb = F·(b1 + 2s)/8; a pin
  // pressed into the plates is clamped there, Mb = F·b1/8.
  const Real span = in.pinFit == kPinPressedFit ? in.b1 : in.b1 + 2 * in.s;
  r.Mb = r.F * span / 8;
  const Real sigmaB = r.Mb / (kPi * in.d2 * in.d2 * in.d2 / 32);
  r.bending = Check(sigmaB, in.pin.Re, in.minSafetyYield);

  // Bearing pressure of the pin in both plates (rack bars).
  r.plateBearing = Check(r.F / (2 * in.d2 * in.s), in.plate.Re, in.minSafetyYield);

  // The joint that wears: the roller bore on the pin.
  r.rollerBearing = Check(r.F / (in.d2 * in.b1), in.allowedJointPressure, kMinSafetyPressure);

  // Hertzian pressure roller / flank with KA·Fn.
  if (in.bf1Min > 0 && in.d1 > 0 && in.reMin > 0) {
    const Real rho = 1 / (2 / in.d1 + 1 / in.reMin);
    const Real pH =
        std::sqrt(r.F * kElasticModulus / ((1 - kPoisson * kPoisson) * 2 * kPi * rho * in.bf1Min));
    r.hertz = Check(pH, in.wheel1.sigmaHlim, kMinSafetyPressure);
  }

  // Torsion of each shaft whose bore is given, against Re/√3 of the shaft
  // material at that diameter.
  for (int k = 1; k <= 2; ++k) {
    const Real dB = in.dB[k];
    if (dB <= 0) continue;
    const Real tauT = 16 * in.KA * in.T[k] * 1000 / (kPi * dB * dB * dB);
    r.shaft[k] = Check(std::fabs(tauT), ShearYield(in.shaft[k].Re), in.minSafetyYield);
  }

  // Fracture of the pin in double shear against its shear strength.
  r.fracture = Check(tau, in.pin.ShearStrength(), in.minSafetyFracture);
  return r;
}

std::optional<ExtendedRatingInput> RatingInputFromModel(const DriveModel& m,
                                                        const MaterialTable& table) {
  ExtendedRatingInput in;
  in.KA = m.KA;
  in.Fn = m.Fn;
  in.d2 = m.d2;
  in.b1 = m.chain.b1;
  in.s = m.s;
  in.d1 = m.chain.d1;
  in.reMin = m.reMin[1];
  in.bf1Min = m.bf1Min;
  in.pinFit = m.pinFit;
  in.allowedJointPressure = AllowedJointPressureValue(m.z1, m.v);
  in.T = m.T;
  in.dB[1] = m.dB[1];
  in.dB[2] = m.pinRack ? 0 : m.dB[2];
  in.minSafetyYield = m.minSafetyYield;
  in.minSafetyFracture = m.minSafetyFracture;
  const auto pin = table.Find(m.pinMaterial, m.d2);
  const auto plate = table.Find(m.plateMaterial, m.s);
  const auto wheel1 = table.Find(m.wheel1Material, m.bf1);
  const auto shaft1 = table.Find(m.shaftMaterial, m.dB[1]);
  const auto shaft2 = table.Find(m.shaftMaterial, m.dB[2]);
  if (!pin || !plate || !wheel1 || !shaft1 || !shaft2) return std::nullopt;
  in.pin = *pin;
  in.plate = *plate;
  in.wheel1 = *wheel1;
  in.shaft[1] = *shaft1;
  in.shaft[2] = *shaft2;
  return in;
}

}  // namespace kv5
