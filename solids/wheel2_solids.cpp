#include "solids/wheel2_solids.h"

#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/dimension_table.h"
#include "graphics/spoke_cutouts.h"
#include "graphics/wheel2_views.h"
#include "solids/keyway.h"
#include "solids/outline_shapes.h"

namespace kv5 {

namespace {

std::string Mm(Real value) {
  return FormatShortLength(value) + " mm";
}

struct PinSizes {
  double b1, d1, d2, s;
};

PinSizes PinSizesOf(const DriveModel& m) {
  PinSizes p{static_cast<double>(m.chain.b1), static_cast<double>(m.chain.d1),
             static_cast<double>(m.d2), static_cast<double>(m.s)};
  if (!(p.s > 0))
    throw SolidModelError("Rad 2: Blechdicke s = " + Mm(m.s) + " ist nicht größer als 0");
  if (!(p.b1 > 0))
    throw SolidModelError("Rad 2: Rollenbreite b1 = " + Mm(m.chain.b1) + " ist nicht größer als 0");
  if (!(p.d2 > 0) || !(p.d2 < p.d1))
    throw SolidModelError(
        "Rad 2: Bolzendurchmesser d2 = " + Mm(m.d2) +
        " liegt nicht zwischen 0 und dem Rollendurchmesser d1 = " + Mm(m.chain.d1));
  return p;
}

// A pin reaches through both plates; the roller sits between them.
void AddPinsAndRollers(const PinSizes& p, const std::vector<gp_Trsf>& places,
                       std::vector<SolidPart>& parts) {
  const double length = p.b1 + 2 * p.s;
  SolidPart pin{"Bolzen", 0.55, 0.57, 0.6, {}, places};
  pin.shape = SingleValidSolid(
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, -length / 2), gp::DZ()), p.d2 / 2, length)
          .Shape(),
      "Bolzen");
  const TopoDS_Face ring = FaceWithHoles(CircleWire(0, 0, p.d1 / 2), {CircleWire(0, 0, p.d2 / 2)});
  SolidPart roller{"Rolle", 0.85, 0.7, 0.25, {}, places};
  roller.shape = SingleValidSolid(Extrude(ring, -p.b1 / 2, p.b1), "Rolle");
  parts.push_back(pin);
  parts.push_back(roller);
}

// Both plates from one outline face: z from −b1/2 − s and from b1/2.
SolidPart PlatePart(const char* name, const TopoDS_Face& face, const PinSizes& p) {
  SolidPart plate{name, 0.3, 0.45, 0.7, {}, {}};
  plate.shape = ValidPrism(face, p.s, name);
  plate.placements = {Placement(0, 0, 0, -p.b1 / 2 - p.s), Placement(0, 0, 0, p.b1 / 2)};
  return plate;
}

std::vector<SolidPart> PinWheelParts(const DriveModel& m) {
  const PinSizes p = PinSizesOf(m);
  const int z2 = m.z2;
  const double r = std::fabs(static_cast<double>(m.d[2])) / 2;
  const double ro = std::fabs(static_cast<double>(m.daMax[2])) / 2;
  const double dB = static_cast<double>(m.dB[2]);
  if (z2 < 3)
    throw SolidModelError("Triebstockrad 2: Zähnezahl z2 = " + std::to_string(z2) + " < 3");
  if (!(ro > r + p.d2 / 2))
    throw SolidModelError("Triebstockrad 2: Außendurchmesser = " + Mm(m.daMax[2]) +
                          " läßt keinen Rand um die Bolzen");
  if (!(dB >= 0) || !(dB / 2 < r - p.d2 / 2))
    throw SolidModelError("Triebstockrad 2: Bohrung dB2 = " + Mm(m.dB[2]) +
                          " reicht in die Bolzenbohrungen");
  if (2 * r * std::sin(M_PI / z2) <= p.d1)
    throw SolidModelError("Triebstockrad 2: die Rollen (d1 = " + Mm(m.chain.d1) +
                          ") überschneiden sich");
  // Pin i at π + i·2π/z2, as the front view places them: pin z2 faces wheel 1.
  std::vector<gp_Trsf> places;
  std::vector<TopoDS_Wire> holes;
  // With a keyway the spoke cut-outs begin a plate thickness beyond its
  // corners instead of beyond the bore.
  double hubDiameter = std::fabs(dB);
  if (m.keyway[2]) {
    const HubKeyway keyway = KeywayForBore(m.dB[2], "Triebstockrad 2", "dB2");
    if (!(keyway.CornerRadius() < r - p.d2 / 2))
      throw SolidModelError("Triebstockrad 2: die Passfedernut (b = " + Mm(keyway.width) +
                            ", t2 = " + Mm(keyway.depth) + ") reicht in die Bolzenbohrungen");
    holes.push_back(BoreWithKeywayWire(keyway));
    hubDiameter = 2 * keyway.CornerRadius();
  } else if (dB > 0) {
    holes.push_back(CircleWire(0, 0, dB / 2));
  }
  for (int i = 1; i <= z2; ++i) {
    const double angle = M_PI + i * 2 * M_PI / z2;
    const double x = r * std::cos(angle), y = r * std::sin(angle);
    places.push_back(Placement(0, x, y));
    holes.push_back(CircleWire(x, y, p.d2 / 2));
  }
  // The spoke cut-outs of the drawing's spoked plate.
  for (const SpokeCutout& cutout :
       ComputeSpokeCutouts(6, 2 * r - p.d1 - 2 * p.s, hubDiameter + 2 * p.s, 0)) {
    OutlineBuilder outline;
    for (size_t k = 0; k + 1 < cutout.size(); ++k)
      outline.Add(static_cast<double>(cutout[k].x), static_cast<double>(cutout[k].y),
                  static_cast<double>(cutout[k + 1].x), static_cast<double>(cutout[k + 1].y),
                  static_cast<double>(cutout[k].sweep));
    holes.push_back(outline.Wire());
  }
  std::vector<SolidPart> parts;
  parts.push_back(PlatePart("Triebstockscheibe", FaceWithHoles(CircleWire(0, 0, ro), holes), p));
  AddPinsAndRollers(p, places, parts);
  return parts;
}

// The bar outline of the front view: h2 wide, n·p long, fully rounded ends.
TopoDS_Wire BarOutline(double width, double length) {
  const double radius = std::min(width, length) / 2;
  const double hx = width / 2, hy = length / 2;
  OutlineBuilder outline;
  outline.Add(hx, -hy + radius, hx, hy - radius, 0);
  outline.Add(hx, hy - radius, hx - radius, hy, M_PI / 2);
  outline.Add(hx - radius, hy, -hx + radius, hy, 0);
  outline.Add(-hx + radius, hy, -hx, hy - radius, M_PI / 2);
  outline.Add(-hx, hy - radius, -hx, -hy + radius, 0);
  outline.Add(-hx, -hy + radius, -hx + radius, -hy, M_PI / 2);
  outline.Add(-hx + radius, -hy, hx - radius, -hy, 0);
  outline.Add(hx - radius, -hy, hx, -hy + radius, M_PI / 2);
  return outline.Wire();
}

std::vector<SolidPart> RackParts(const DriveModel& m) {
  const PinSizes p = PinSizesOf(m);
  const double pitch = static_cast<double>(m.chain.p);
  const double h2 = static_cast<double>(m.chain.h2);
  const int n = RackPinCount(m.z2);
  if (n < 1)
    throw SolidModelError("Triebstock 2: Bolzenzahl z2 = " + std::to_string(m.z2) + " < 1");
  if (!(h2 > p.d2))
    throw SolidModelError("Triebstock 2: Leistenhöhe h2 = " + Mm(m.chain.h2) +
                          " ist nicht größer als der Bolzendurchmesser d2 = " + Mm(m.d2));
  if (!(pitch > p.d1))
    throw SolidModelError("Triebstock 2: die Rollen (d1 = " + Mm(m.chain.d1) +
                          ") überschneiden sich bei der Teilung p = " + Mm(m.chain.p));
  std::vector<gp_Trsf> places;
  std::vector<TopoDS_Wire> holes;
  for (int k = -(n / 2); k <= n / 2; ++k) {
    places.push_back(Placement(0, 0, k * pitch));
    holes.push_back(CircleWire(0, k * pitch, p.d2 / 2));
  }
  std::vector<SolidPart> parts;
  parts.push_back(
      PlatePart("Triebstockleiste", FaceWithHoles(BarOutline(h2, n * pitch), holes), p));
  AddPinsAndRollers(p, places, parts);
  return parts;
}

}  // namespace

std::vector<SolidPart> BuildWheel2Parts(const DriveModel& m) {
  return m.pinRack ? RackParts(m) : PinWheelParts(m);
}

}  // namespace kv5
