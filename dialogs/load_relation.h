// The load relation of the load and pre-design dialogs: of torque T (N·m),
// power P (kW) and speed n (1/min), one is derived from the other two,
// T = P · 60000 / (2π · n).
#pragma once

#include <optional>

#include "base/real.h"

namespace kv5 {

// Which of the three is derived, as the dialogs number their radio buttons.
enum class DerivedLoad { kTorque = 0, kPower = 1, kSpeed = 2 };

// The derived value; nothing when its divisor (n for T, T for n) is not
// positive, so the field keeps what it shows.
std::optional<Real> DerivedLoadValue(DerivedLoad derived, Real torque, Real power, Real speed);

}  // namespace kv5
