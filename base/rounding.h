// Rounding of reals to whole numbers.
#pragma once

#include "base/real.h"

namespace kv5 {

// Nearest integer, halves to the even neighbour whatever the floating-point
// rounding mode (the rounding of the pre-design); 0 for a value that is not
// finite or does not fit.
long long RoundHalfEven(Real x);

}  // namespace kv5
