#include "model/message_math.h"

#include <charconv>
#include <cmath>

#include "model/messages.h"

namespace kv5 {

Real SafeArcCos(Real x) {
  if (std::fabs(x) > 1) {
    if (!hideWarnings) {
      // General format with 6 significant digits, independent of the locale.
      char buffer[64];
      auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 6);
      AddMessage("Error: ArcCos " + std::string(buffer, result.ptr));
    }
    return 0;
  }
  return std::acos(x);
}

Real Power(const std::string& label, Real base, Real exponent) {
  if (base < 0 && !hideWarnings && !label.empty()) AddMessage(label + " (pow)");
  return PowerOf(base, exponent);
}

Real PowerOf(Real base, Real exponent) {
  if (base == 0) return 0;
  Real t = exponent * std::log(std::fabs(base));
  if (t > 3000) return 1e3000L;
  if (t < -3000) return 0;
  return std::exp(t);
}

}  // namespace kv5
