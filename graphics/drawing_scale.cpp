#include "graphics/drawing_scale.h"

#include <cmath>
#include <iterator>

namespace kv5 {

namespace {

// Largest first.
constexpr Real kIsoScales[] = {10, 5, 2, 1, 0.5L, 0.2L, 0.1L, 0.05L, 0.02L};

}  // namespace

Real IsoDrawingScale(Real size, Real field) {
  if (!(size > 0) || !std::isfinite(size) || !(field > 0) || !std::isfinite(field)) return 1;
  for (Real scale : kIsoScales)
    if (size * scale <= field * (1 + 1e-12L)) return scale;
  return kIsoScales[std::size(kIsoScales) - 1];
}

std::span<const Real> IsoScales() {
  return kIsoScales;
}

std::string ScaleText(Real scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return "1:1";
  if (scale >= 1) return std::to_string(std::lround(scale)) + ":1";
  return "1:" + std::to_string(std::lround(1 / scale));
}

}  // namespace kv5
