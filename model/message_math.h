// The numeric routines that report a bad argument into the message list
// instead of failing (the calculation goes on with a defined value).
#pragma once

#include <string>

#include "base/real.h"

namespace kv5 {

// 0 when |x| > 1 (and the message "Error: ArcCos <x>" unless warnings are
// hidden); otherwise the arc cosine.
Real SafeArcCos(Real x);
// base^exponent; a negative base uses its magnitude and adds the message
// label + " (pow)" (unless warnings are hidden or the label is empty).
Real Power(const std::string& label, Real base, Real exponent);
// |base|^exponent without a message (0 for base 0, bounded far beyond any
// result the program shows).
Real PowerOf(Real base, Real exponent);

}  // namespace kv5
