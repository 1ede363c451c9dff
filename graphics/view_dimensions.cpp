#include "graphics/view_dimensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "base/numeric.h"
#include "cad/cad_channel.h"
#include "graphics/hub_keyway.h"
#include "graphics/spoke_cutouts.h"
#include "graphics/wheel1_views.h"
#include "graphics/wheel2_views.h"
#include "model/drive_model.h"
#include "model/geometry.h"
#include "model/iso_fits.h"
#include "model/messages.h"

namespace kv5 {

namespace {

// Dimensions are thin continuous lines; their texts take the height and
// style of the sheet's tables.
constexpr int kDimensionPen = 3;
constexpr Real kTextHeight = 2.5L;
// Distance of a dimension line from the outline, on paper.
constexpr Real kLineDistance = 8;

bool Positive(Real x) {
  return x > 0 && std::isfinite(x);
}

void Warn(const std::string& what) {
  AddMessage("Bemaßung ausgelassen: " + what);
}

void StartDimensions() {
  CadSetPen(kDimensionPen);
  CadSetTextStyle(2, 0, kTextHeight, 0.75L * kTextHeight);
}

// A dimension between block points, on the sheet.
void Dimension(const ViewPlacement& view, DimensionDef def, const std::string& what) {
  view.Place(def.x1, def.y1, def.x1, def.y1);
  view.Place(def.x2, def.y2, def.x2, def.y2);
  view.Place(def.lineX, def.lineY, def.lineX, def.lineY);
  def.angle += view.angle;
  def.scale = view.scale;
  if (!CadDimension(def)) Warn(what);
}

DimensionDef Diameter(Real d, Real angleDeg, const std::string& text, const std::string& upper,
                      const std::string& lower) {
  const Real a = DegToRad(angleDeg), r = d / 2;
  DimensionDef def =
      DiameterDimension(-r * std::cos(a), -r * std::sin(a), r * std::cos(a), r * std::sin(a));
  def.text = text;
  def.upper = upper;
  def.lower = lower;
  return def;
}

// Deviations of an ISO 286 class for a size, as two texts; false when the
// class is not defined for it.
bool ClassDeviations(const char* isoClass, Real size, std::string& upper, std::string& lower) {
  const IsoDeviation dev = IsoDeviations(isoClass, size);
  if (!dev.errorText.empty()) return false;
  upper = FormatDeviation(dev.upper / 1000);
  lower = FormatDeviation(dev.lower / 1000);
  return true;
}

// The hub keyway of a bore (DIN 6885-1) on the bore's +x side: its width
// with the hub's tolerance class, and its depth as bore + t2 measured from
// the far side of the bore to the keyway's bottom.
void DimensionKeyway(const ViewPlacement& view, Real bore, const ParallelKey& key) {
  const Real k = Positive(view.scale) ? view.scale : 1;
  const Real r = bore / 2, a = key.b / 2, bottom = r + key.t2;
  if (!(Positive(key.b) && Positive(key.t2) && r > a)) {
    Warn("Passfedernut");
    return;
  }
  DimensionDef width = LinearDimension(bottom, -a, bottom, a, bottom + 6 / k, 0, 90);
  width.text = FormatDimensionLength(key.b) + " " + kHubKeywayWidthClass;
  if (!ClassDeviations(kHubKeywayWidthClass, key.b, width.upper, width.lower))
    width.upper = width.lower = "";
  Dimension(view, width, "Passfedernut Breite");
  DimensionDef depth = LinearDimension(-r, 0, bottom, 0, 0, r + 5 / k, 0);
  depth.upper = FormatDeviation(KeywayDepthDeviation(key.h));
  depth.lower = "0";
  Dimension(view, depth, "Passfedernut Tiefe");
}

void DimensionBore(const ViewPlacement& view, Real bore, Real angleDeg) {
  if (bore == 0) {
    Warn("Bohrung 0");
    return;
  }
  if (!Positive(bore)) {
    Warn("Bohrung " + FormatDimensionLength(bore));
    return;
  }
  std::string upper, lower;
  const std::string text = "Ø" + FormatDimensionLength(bore) + " " + kDefaultBoreFit;
  if (!ClassDeviations(kDefaultBoreFit, bore, upper, lower)) upper = lower = "";
  Dimension(view, Diameter(bore, angleDeg, text, upper, lower), "Bohrung");
}

}  // namespace

void ViewPlacement::Place(Real px, Real py, Real& sx, Real& sy) const {
  const Real a = DegToRad(angle), c = std::cos(a), s = std::sin(a);
  const Real x0 = px, y0 = py;
  sx = x + scale * (x0 * c - y0 * s);
  sy = y + scale * (x0 * s + y0 * c);
}

std::string FormatDeviation(Real mm) {
  if (!std::isfinite(mm) || std::fabs(mm) < 0.0005L) return "0";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%+.3f", static_cast<double>(mm));
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

void DimensionWheel1Front(const ViewPlacement& view) {
  const DriveModel& m = model;
  StartDimensions();
  const Real daMin = m.daMin[1], daMax = m.daMax[1], df = m.df[1], dfMin = m.dfMin[1];
  // Tip: the lower limit is the nominal size (the tooth outline draws it),
  // toleranced upwards to the upper limit.
  if (Positive(daMin) && daMax >= daMin)
    Dimension(view,
              Diameter(daMin, 40, "Ø" + FormatDimensionLength(daMin),
                       FormatDeviation(daMax - daMin), "0"),
              "Kopfkreis");
  else
    Warn("Kopfkreis");
  // Root: the upper limit is nominal, toleranced downwards. The line runs
  // through a tooth gap; its text stands clear of the teeth.
  if (Positive(dfMin) && df >= dfMin && m.z1 > 0) {
    const Real step = 360.0L / m.z1;
    const Real gap = std::round(150 / step) * step;
    DimensionDef root =
        Diameter(df, gap + 180, "Ø" + FormatDimensionLength(df), "0", FormatDeviation(dfMin - df));
    root.textOffset = Positive(daMax - df) ? view.scale * (daMax - df) / 2 + 2 : 2;
    Dimension(view, root, "Fußkreis");
  } else {
    Warn("Fußkreis");
  }
  // The keyway of a bore stands on its +x side: the bore's dimension then
  // runs clear of it.
  const std::optional<ParallelKey> key = Wheel1HubKey();
  DimensionBore(view, m.dB[1], key ? 240 : -20);
  if (m.keyway[1] && !key) {
    Warn("Passfedernut (keine Passfeder für dB1 = " + FormatDimensionLength(m.dB[1]) + ")");
    return;
  }
  if (key) DimensionKeyway(view, m.dB[1], *key);
}

void DimensionWheel1Side(const ViewPlacement& view) {
  const DriveModel& m = model;
  StartDimensions();
  const Real bm = (m.bf1 + m.bf1Min) / 2;
  const Real d = m.d[1], daTip = m.daMin[1], ba = m.ba, p = m.chain.p;
  const Real k = Positive(view.scale) ? view.scale : 1;
  // Tooth width bf1 with its ISO 606 tolerance h14, above the tip. The
  // view draws the mean width; the dimension measures the nominal size its
  // text states (a reader that makes the text again gets bf1, not the mean).
  if (Positive(m.bf1)) {
    DimensionDef width =
        LinearDimension(-m.bf1 / 2, d / 2, m.bf1 / 2, d / 2, 0, daTip / 2 + kLineDistance / k, 0);
    std::string upper, lower;
    if (ClassDeviations("h14", m.bf1, upper, lower)) {
      width.upper = upper;
      width.lower = lower;
    }
    width.text = FormatDimensionLength(m.bf1) + " h14";
    Dimension(view, width, "Zahnbreite");
  } else {
    Warn("Zahnbreite");
  }
  // Side relief ba at the tip, below the lower half.
  if (Positive(ba))
    Dimension(view,
              LinearDimension(-bm / 2, -d / 2, -bm / 2 + ba, -daTip / 2, 0,
                              -daTip / 2 - kLineDistance / k, 0),
              "Abfasung");
  else
    Warn("Abfasung");
  // The tooth side radius rx, at the upper right chamfer as drawn.
  const Real x1 = bm / 2, y1 = d / 2, x2 = bm / 2 - ba, y2 = daTip / 2;
  const Real phi = ChamferSweep(x1, y1, x2, y2, p);
  Real cx = 0, cy = 0, r = 0;
  if (phi > 0 && ArcFromChord(x1, y1, x2, y2, phi, cx, cy, r)) {
    // The middle of the arc.
    const Real a = (AngleOf(x1 - cx, y1 - cy) + AngleOf(x2 - cx, y2 - cy)) / 2;
    Dimension(view, RadiusDimension(cx, cy, cx + r * std::cos(a), cy + r * std::sin(a)),
              "Zahnfasenradius");
  } else {
    Warn("Zahnfasenradius");
  }
  // The hub beside the body (DrawHubSide): its diameter at its end, its
  // length below it.
  if (Wheel1HasHub()) {
    const Real B = bm + (m.raMin + m.raMax);  // body width at the relief
    const Real r = m.hubDiameter / 2, end = B / 2 + m.hubLength;
    DimensionDef hub = LinearDimension(end, -r, end, r, end + kLineDistance / k, 0, 90);
    hub.text = "Ø" + FormatDimensionLength(m.hubDiameter);
    Dimension(view, hub, "Nabendurchmesser");
    Dimension(view, LinearDimension(B / 2, -r, end, -r, 0, -r - 6 / k, 0), "Nabenlänge");
  } else if (m.hubDiameter > 0 || m.hubLength > 0) {
    Warn("Nabe");
  }
}

void DimensionSpokeCutouts(const ViewPlacement& view) {
  const DriveModel& m = model;
  StartDimensions();
  // The sizes DrawPinWheelFront cuts and the table gives.
  const Real outer = std::fabs(m.d[2]) - m.chain.d1 - 2 * m.s;
  const Real inner = std::fabs(m.dB[2]) + 2 * m.s;
  const Real width = 1.5L * inner / 6;
  if (ComputeSpokeCutouts(6, outer, inner, 0).empty()) {
    Warn("Speichenausschnitt");
    return;
  }
  // Outer and inner arc through two cut-outs, in directions the other
  // dimensions of the view leave free, their texts beyond the plate; the
  // spoke width across the spoke on the +x axis, half way out.
  const Real plate = std::fabs(m.daMax[2]);
  DimensionDef out = Diameter(outer, 250, "", "", "");
  out.textOffset = view.scale * std::max<Real>(0, plate - outer) / 2 + 2;
  Dimension(view, out, "Speichenausschnitt außen");
  DimensionDef in = Diameter(inner, 90, "", "", "");
  in.textOffset = view.scale * std::max<Real>(0, plate - inner) / 2 + 2;
  Dimension(view, in, "Speichenausschnitt innen");
  const Real x = (outer + inner) / 4;
  Dimension(view, LinearDimension(x, -width / 2, x, width / 2, x, 0, 90), "Speichenbreite");
}

void DimensionWheel2Front(const ViewPlacement& view, const RackBreak& cut) {
  const DriveModel& m = model;
  StartDimensions();
  const Real p = m.chain.p, d2 = m.d2, h2 = m.chain.h2;
  const Real k = Positive(view.scale) ? view.scale : 1;
  if (m.pinRack) {
    const int n = RackPinCount(m.z2);
    const Real length = p * n;
    // Ends and pins where the view draws them (nearer together when the
    // rack is broken).
    const Real top = cut.DrawnY(length / 2), bottom = cut.DrawnY(-length / 2);
    const Real lowPin = cut.DrawnY(-(n / 2) * p), nextPin = cut.DrawnY(-(n / 2 - 1) * p);
    // The rack runs along y; the dimensions stand on its +x side. A broken
    // rack's length is stated, not measured.
    if (Positive(length)) {
      DimensionDef whole =
          LinearDimension(0, bottom, 0, top, h2 / 2 + 2 * kLineDistance / k, 0, 90);
      if (cut.broken) whole.text = FormatDimensionLength(length);
      Dimension(view, whole, "Triebstock Länge");
    } else {
      Warn("Triebstock Länge");
    }
    if (Positive(p) && n >= 2 && (!cut.broken || cut.pinsPerEnd >= 2))
      Dimension(view, LinearDimension(0, lowPin, 0, nextPin, h2 / 2 + kLineDistance / k, 0, 90),
                "Teilung");
    else
      Warn("Teilung");
    if (Positive(h2))
      Dimension(view, LinearDimension(-h2 / 2, 0, h2 / 2, 0, 0, bottom - kLineDistance / k, 0),
                "Triebstock Höhe");
    else
      Warn("Triebstock Höhe");
    if (Positive(d2)) {
      DimensionDef hole = Diameter(d2, 45, "", "", "");
      const Real topPin = cut.DrawnY((n / 2) * p);
      hole.y1 += topPin;
      hole.y2 += topPin;
      Dimension(view, hole, "Bolzenloch");
    } else {
      Warn("Bolzenloch");
    }
    return;
  }
  const Real ro = std::fabs(m.daMax[2]), pitch = std::fabs(m.d[2]);
  if (Positive(ro))
    Dimension(view, Diameter(ro, 40, "", "", ""), "Außendurchmesser");
  else
    Warn("Außendurchmesser");
  if (Positive(pitch))
    Dimension(view, Diameter(pitch, 110, "", "", ""), "Teilkreis");
  else
    Warn("Teilkreis");
  DimensionBore(view, m.dB[2], -20);
  // One pin hole: pin z2 on the negative x axis.
  if (Positive(d2) && Positive(pitch) && m.z2 > 0) {
    DimensionDef hole = Diameter(d2, -45, "", "", "");
    hole.x1 -= pitch / 2;
    hole.x2 -= pitch / 2;
    Dimension(view, hole, "Bolzenloch");
  } else {
    Warn("Bolzenloch");
  }
}

void DimensionWheel2Front(const ViewPlacement& view) {
  DimensionWheel2Front(view, RackBreak{});
}

void DimensionWheel2Side(const ViewPlacement& view) {
  DimensionWheel2Side(view, RackBreak{});
}

void DimensionWheel2Side(const ViewPlacement& view, const RackBreak& cut) {
  const DriveModel& m = model;
  StartDimensions();
  const Real b1 = m.chain.b1, s = m.s;
  const Real k = Positive(view.scale) ? view.scale : 1;
  // The side view runs along y like the front view; the thickness of the
  // +x plate, above its upper end.
  const Real top =
      m.pinRack ? cut.DrawnY(RackPinCount(m.z2) * m.chain.p / 2) : std::fabs(m.daMax[2]) / 2;
  if (Positive(s) && std::isfinite(b1))
    Dimension(view, LinearDimension(b1 / 2, top, b1 / 2 + s, top, 0, top + kLineDistance / k, 0),
              "Blechdicke");
  else
    Warn("Blechdicke");
}

}  // namespace kv5
