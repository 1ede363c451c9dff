#include "graphics/hub_keyway.h"

#include <cmath>

#include "base/numeric.h"
#include "cad/cad_channel.h"
#include "model/drive_model.h"

namespace kv5 {

bool Wheel1HasHub() {
  const DriveModel& m = model;
  return m.hubDiameter > 0 && m.hubLength > 0 && std::isfinite(m.hubDiameter) &&
         std::isfinite(m.hubLength) && m.hubDiameter > m.dB[1];
}

std::optional<ParallelKey> Wheel1HubKey() {
  const DriveModel& m = model;
  if (!m.keyway[1] || !(m.dB[1] > 0)) return std::nullopt;
  const KeyTable* table = ProgramKeyTable();
  if (table == nullptr) return std::nullopt;
  return table->ForBore(m.dB[1]);
}

Real KeywayDepthDeviation(Real keyHeight) {
  if (keyHeight <= 6) return 0.1L;
  if (keyHeight <= 18) return 0.2L;
  return 0.3L;
}

void DrawBoreWithKeyway(Real bore, Real width, Real depth) {
  const Real r = bore / 2, a = width / 2;
  if (!(r > a) || !(a > 0) || !(depth > 0)) {
    if (r > 0) CadCircleHole(0, 0, r);
    return;
  }
  const Real x = std::sqrt(r * r - a * a), bottom = r + depth;
  // Clockwise, as hole outlines run: the bore the long way round from below
  // the keyway to above it, in two arcs of less than half a turn each, then
  // the keyway.
  const Real half = -(kPi - std::atan2(a, x));
  CadSetPen(5);
  CadPolyBegin(true);
  CadPolyVertex(x, -a, half);
  CadPolyVertex(-r, 0, half);
  CadPolyVertex(x, a, 0);
  CadPolyVertex(bottom, a, 0);
  CadPolyVertex(bottom, -a, 0);
  CadPolyVertex(x, -a, 0);  // closed by repeating the first vertex
  CadPolyEnd();
}

void DrawHubSide(Real bodyHalfWidth) {
  if (!Wheel1HasHub()) return;
  const Real r = model.hubDiameter / 2, end = bodyHalfWidth + model.hubLength;
  CadSetPen(5);
  CadLine(bodyHalfWidth, r, end, r);
  CadLine(bodyHalfWidth, -r, end, -r);
  CadLine(end, -r, end, r);
}

}  // namespace kv5
