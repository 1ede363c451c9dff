#include "base/rounding.h"

#include <cfenv>
#include <cmath>

namespace kv5 {

long long RoundHalfEven(Real x) {
  if (!std::isfinite(x) || std::fabs(x) > 9e18L) return 0;
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const long long n = std::llrint(x);
  std::fesetround(mode);
  return n;
}

}  // namespace kv5
