#include "dialogs/load_relation.h"

#include "base/numeric.h"

namespace kv5 {

namespace {
constexpr Real kNmKwPerRpm = 60000 / (2 * kPi);  // P · 60000 / (2π · n) = T
}  // namespace

std::optional<Real> DerivedLoadValue(DerivedLoad derived, Real torque, Real power, Real speed) {
  switch (derived) {
    case DerivedLoad::kTorque:
      if (speed > 0) return power * kNmKwPerRpm / speed;
      break;
    case DerivedLoad::kPower:
      return speed * torque / kNmKwPerRpm;
    case DerivedLoad::kSpeed:
      if (torque > 0) return power * kNmKwPerRpm / torque;
      break;
  }
  return std::nullopt;
}

}  // namespace kv5
