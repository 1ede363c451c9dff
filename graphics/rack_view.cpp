#include "graphics/rack_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cad/cad_channel.h"
#include "graphics/drawing_scale.h"
#include "graphics/wheel2_views.h"
#include "model/drive_model.h"

namespace kv5 {

namespace {

// Pins that fit at each end of a broken view at `scale`.
int PinsPerEnd(Real p, Real scale, Real fieldLength) {
  const Real n = (fieldLength - kBreakGapOnPaper) / (2 * p * scale);
  return n >= 0 && std::isfinite(n) ? static_cast<int>(std::floor(n + 1e-9L)) : 0;
}

RackView Broken(int pinCount, Real p, Real scale, int pinsPerEnd) {
  RackView view;
  view.scale = scale;
  // At least one pin is left out, or there is nothing to break.
  pinsPerEnd = std::min(pinsPerEnd, (pinCount - 1) / 2);
  if (pinsPerEnd < 1) return view;
  view.cut.broken = true;
  view.cut.pinsPerEnd = pinsPerEnd;
  // Half a pitch before the first pin drawn, where the ends (half a pitch
  // beyond the outer pins) leave whole pitches.
  view.cut.breakY = pinCount * p / 2 - pinsPerEnd * p;
  view.cut.shift = std::max<Real>(0, view.cut.breakY - kBreakGapOnPaper / (2 * scale));
  view.cut.scale = scale;
  return view;
}

}  // namespace

bool RackBreak::Kept(int k, int pinCount) const {
  return !broken || std::abs(k) > pinCount / 2 - pinsPerEnd;
}

Real RackBreak::DrawnY(Real y) const {
  if (!broken) return y;
  return y > 0 ? y - shift : y + shift;
}

RackView ChooseRackView(int pinCount, Real p, Real d2, Real h2, Real fieldLength, Real fieldWidth) {
  RackView view;
  const Real length = pinCount * p;
  view.scale = std::min(IsoDrawingScale(length, fieldLength), IsoDrawingScale(h2, fieldWidth));
  if (pinCount < 3 || !(p > 0) || !std::isfinite(p) || !(d2 > 0) || !std::isfinite(d2) ||
      d2 * view.scale >= kMinPinHoleOnPaper * (1 - 1e-12L))
    return view;
  // The smallest scale that makes the holes legible shows the most of the
  // rack; scales are listed largest first.
  const auto scales = IsoScales();
  Real legible = 0;
  for (auto it = scales.rbegin(); it != scales.rend(); ++it)
    if (d2 * *it >= kMinPinHoleOnPaper * (1 - 1e-12L)) {
      legible = *it;
      break;
    }
  if (legible == 0) legible = scales.front();
  // The bar must fit across its field too.
  if (h2 > 0 && std::isfinite(h2)) legible = std::min(legible, IsoDrawingScale(h2, fieldWidth));
  for (Real scale : scales) {
    if (scale > legible) continue;
    const int pins = PinsPerEnd(p, scale, fieldLength);
    if (pins >= 2) return Broken(pinCount, p, scale, pins);
  }
  return view;
}

Real RackView::DrawnLength(int pinCount, Real p) const {
  return (pinCount * p - 2 * cut.shift) * scale;
}

RackView SheetRackView(Real fieldLength) {
  const DriveModel& m = model;
  return ChooseRackView(RackPinCount(m.z2), m.chain.p, m.d2, m.chain.h2, fieldLength,
                        kRackFieldWidth);
}

void DrawBreakLine(Real x0, Real halfWidth, Real y, Real scale) {
  const Real k = scale > 0 && std::isfinite(scale) ? 1 / scale : 1;
  const Real beyond = halfWidth + 2 * k;
  const Real a = std::min(1.5L * k, 0.6L * halfWidth);
  CadSetPen(3);
  CadLine(x0 - beyond, y, x0 - a, y);
  CadLine(x0 - a, y, x0 - a / 2, y + a);
  CadLine(x0 - a / 2, y + a, x0 + a / 2, y - a);
  CadLine(x0 + a / 2, y - a, x0 + a, y);
  CadLine(x0 + a, y, x0 + beyond, y);
}

}  // namespace kv5
