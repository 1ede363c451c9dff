#include "cad/cad_dimension.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "base/codepage.h"
#include "base/numeric.h"

namespace kv5 {

namespace {

struct Vec {
  Real x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, Real k) {
  return {a.x * k, a.y * k};
}
Real Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
Real Length(Vec a) {
  return std::hypot(a.x, a.y);
}
Vec Left(Vec a) {
  return {-a.y, a.x};
}

// Proportions of ISO 129-1 relative to the text height h (2.5 mm: arrow
// heads 3 mm long, a gap of 1 mm at the part, 2 mm beyond the line).
constexpr Real kArrowLength = 1.2L;  // · h
constexpr Real kArrowWidth = 0.4L;   // · h, the whole width at the base
constexpr Real kExtensionGap = 0.4L;
constexpr Real kExtensionOvershoot = 0.8L;
constexpr Real kTextLift = 0.4L;  // baseline above the dimension line
constexpr Real kDeviationHeight = 0.7L;
constexpr Real kCharAdvance = 0.8L;

bool Finite(std::initializer_list<Real> values) {
  for (Real v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// The direction texts are written in: along the dimension, turned so that
// it reads from below or from the right.
Vec ReadingDirection(Vec u) {
  if (u.x < -1e-9L || (std::fabs(u.x) <= 1e-9L && u.y < 0)) return u * -1;
  return u;
}

struct Layout {
  const CadTextStyle& style;
  DimensionParts& parts;
  Real h() const { return style.height; }
  // The advance of an average character: digits of common CAD and
  // screen fonts are narrower than the full height times the width factor.
  Real Advance() const { return kCharAdvance * style.height * style.widthFactor; }
  Real TextWidth(const std::string& s) const {
    return static_cast<Real>(Utf8Length(s)) * Advance();
  }
  bool HasDeviations(const DimensionDef& def) const {
    return !def.upper.empty() || !def.lower.empty();
  }
  Real DeviationsWidth(const DimensionDef& def) const {
    if (!HasDeviations(def)) return 0;
    const Real chars = static_cast<Real>(std::max(Utf8Length(def.upper), Utf8Length(def.lower)));
    return 0.3L * h() + chars * Advance() * kDeviationHeight;
  }
  Real WholeTextWidth(const DimensionDef& def) const {
    return TextWidth(parts.text) + DeviationsWidth(def);
  }

  void Line(Vec a, Vec b) { parts.lines.push_back({a.x, a.y, b.x, b.y}); }
  // A filled arrow head with its tip at `tip`, pointing along `dir`.
  void Arrow(Vec tip, Vec dir) {
    const Vec base = tip - dir * (kArrowLength * h());
    const Vec side = Left(dir) * (kArrowWidth * h() / 2);
    const Vec b1 = base + side, b2 = base - side;
    parts.arrows.push_back({tip.x, tip.y, b1.x, b1.y, b2.x, b2.y});
  }
  // The text with its deviations, starting at `start` on the baseline,
  // written along t.
  void Texts(const DimensionDef& def, Vec start, Vec t) {
    CadTextStyle main = style;
    main.angle = RadToDeg(std::atan2(t.y, t.x));
    if (std::fabs(main.angle) < 1e-9L) main.angle = 0;
    parts.texts.push_back({parts.text, start.x, start.y, main});
    const Vec mid = start + t * (WholeTextWidth(def) / 2) + Left(t) * (h() / 2);
    parts.textX = mid.x;
    parts.textY = mid.y;
    if (!HasDeviations(def)) return;
    CadTextStyle small = main;
    small.height = kDeviationHeight * h();
    const Vec at = start + t * (TextWidth(parts.text) + 0.3L * h());
    const Vec up = Left(t) * (small.height + 0.3L * h());
    if (!def.lower.empty()) parts.texts.push_back({def.lower, at.x, at.y, small});
    if (!def.upper.empty()) {
      const Vec p = at + up;
      parts.texts.push_back({def.upper, p.x, p.y, small});
    }
  }
};

void LayOutLinear(const DimensionDef& def, Layout& lay) {
  DimensionParts& parts = lay.parts;
  const Vec p1{def.x1, def.y1}, p2{def.x2, def.y2}, through{def.lineX, def.lineY};
  Vec u;
  if (def.kind == DimensionKind::kAligned) {
    u = (p2 - p1) * (1 / Length(p2 - p1));
  } else {
    const Real a = DegToRad(def.angle);
    u = {std::cos(a), std::sin(a)};
  }
  const Vec n = Left(u);
  Vec d1 = p1 + n * Dot(through - p1, n);
  Vec d2 = p2 + n * Dot(through - p2, n);
  const Real h = lay.h();
  // Extension lines from a small gap at the part to just beyond the line.
  for (auto [p, d] : {std::pair{p1, d1}, {p2, d2}}) {
    const Vec toLine = d - p;
    const Real length = Length(toLine);
    if (length <= kExtensionGap * h) continue;
    const Vec e = toLine * (1 / length);
    lay.Line(p + e * (kExtensionGap * h), d + e * (kExtensionOvershoot * h));
  }
  parts.defX = d2.x;
  parts.defY = d2.y;
  parts.ext1X = p1.x;
  parts.ext1Y = p1.y;
  parts.ext2X = p2.x;
  parts.ext2Y = p2.y;
  // From here on d1 lies before d2 in the direction u.
  if (Dot(d2 - d1, u) < 0) std::swap(d1, d2);
  const Real span = Length(d2 - d1);
  const Vec t = ReadingDirection(u);
  const Real textWidth = lay.WholeTextWidth(def);
  const Vec lift = Left(t) * (kTextLift * h);
  if (span >= 2 * kArrowLength * h + 0.5L * h) {
    lay.Line(d1, d2);
    lay.Arrow(d1, u * -1);
    lay.Arrow(d2, u);
    const Vec mid = (d1 + d2) * 0.5L;
    lay.Texts(def, mid - t * (textWidth / 2) + lift, t);
  } else {
    // Too short for the arrows inside: they point inwards from outside and
    // the text follows the line beyond the end the text reads towards.
    lay.Arrow(d1, u);
    lay.Arrow(d2, u * -1);
    const Vec after = Dot(t, u) > 0 ? u : u * -1;
    const Vec last = Dot(t, u) > 0 ? d2 : d1;
    const Vec first = Dot(t, u) > 0 ? d1 : d2;
    const Real textFrom = (kArrowLength + 0.6L) * h;
    lay.Line(first - after * ((kArrowLength + 1) * h), last + after * (textFrom + textWidth));
    lay.Line(first, last);
    lay.Texts(def, last + after * textFrom + lift, t);
  }
}

// Diameter and radius: the dimension line runs through the centre and on
// beyond the circle, where it carries the text.
void LayOutRadial(const DimensionDef& def, Layout& lay) {
  DimensionParts& parts = lay.parts;
  const Real h = lay.h();
  const Vec p1{def.x1, def.y1}, p2{def.x2, def.y2};
  const Vec u = (p2 - p1) * (1 / Length(p2 - p1));
  const Vec t = ReadingDirection(u);
  const Real textWidth = lay.WholeTextWidth(def);
  const Vec lift = Left(t) * (kTextLift * h);
  const Real textFrom = 0.6L * h + (def.textOffset > 0 ? def.textOffset : 0);
  if (def.kind == DimensionKind::kRadius) {
    parts.defX = p1.x;
    parts.defY = p1.y;
    parts.circleX = p2.x;
    parts.circleY = p2.y;
    // The line points at the centre; a long one starts part of the way.
    const Real radius = Length(p2 - p1);
    const Vec from = p2 - u * std::min(radius, std::max(4 * kArrowLength * h, radius / 2));
    const Vec end = p2 + u * (textFrom + textWidth + 0.3L * h);
    lay.Line(from, end);
    lay.Arrow(p2, u);
    const Vec start = Dot(t, u) > 0 ? p2 + u * textFrom : p2 + u * (textFrom + textWidth);
    lay.Texts(def, start + lift, t);
    return;
  }
  // Diameter: the text goes beyond the end it reads towards.
  const bool towards2 = Dot(t, u) > 0;
  const Vec out = towards2 ? u : u * -1;
  const Vec last = towards2 ? p2 : p1, first = towards2 ? p1 : p2;
  parts.circleX = first.x;
  parts.circleY = first.y;
  parts.defX = last.x;
  parts.defY = last.y;
  const Real span = Length(p2 - p1);
  const Real beyond = textFrom + (span >= 2 * kArrowLength * h ? 0 : kArrowLength * h);
  if (span >= 2 * kArrowLength * h) {
    lay.Line(first, last + out * (beyond + textWidth + 0.3L * h));
    lay.Arrow(first, out * -1);
    lay.Arrow(last, out);
  } else {
    lay.Line(first - out * ((kArrowLength + 1) * h), last + out * (beyond + textWidth + 0.3L * h));
    lay.Arrow(first, out);
    lay.Arrow(last, out * -1);
  }
  lay.Texts(def, last + out * beyond + lift, t);
}

}  // namespace

DimensionDef LinearDimension(Real x1, Real y1, Real x2, Real y2, Real lineX, Real lineY,
                             Real angle) {
  DimensionDef def;
  def.kind = DimensionKind::kLinear;
  def.x1 = x1;
  def.y1 = y1;
  def.x2 = x2;
  def.y2 = y2;
  def.lineX = lineX;
  def.lineY = lineY;
  def.angle = angle;
  return def;
}

DimensionDef AlignedDimension(Real x1, Real y1, Real x2, Real y2, Real lineX, Real lineY) {
  DimensionDef def = LinearDimension(x1, y1, x2, y2, lineX, lineY, 0);
  def.kind = DimensionKind::kAligned;
  return def;
}

DimensionDef DiameterDimension(Real x1, Real y1, Real x2, Real y2) {
  DimensionDef def = LinearDimension(x1, y1, x2, y2, 0, 0, 0);
  def.kind = DimensionKind::kDiameter;
  return def;
}

DimensionDef RadiusDimension(Real centreX, Real centreY, Real x, Real y) {
  DimensionDef def = LinearDimension(centreX, centreY, x, y, 0, 0, 0);
  def.kind = DimensionKind::kRadius;
  return def;
}

Real DimensionMeasurement(const DimensionDef& def) {
  if (!(def.scale > 0) || !std::isfinite(def.scale)) return 0;
  const Vec p1{def.x1, def.y1}, p2{def.x2, def.y2};
  Real paper = Length(p2 - p1);
  if (def.kind == DimensionKind::kLinear) {
    const Real a = DegToRad(def.angle);
    paper = std::fabs(Dot(p2 - p1, {std::cos(a), std::sin(a)}));
  }
  return std::isfinite(paper) ? paper / def.scale : 0;
}

std::string FormatDimensionLength(Real value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  std::string s = buffer;
  while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
    const bool point = s.back() == '.';
    s.pop_back();
    if (point) break;
  }
  if (s == "-0") s = "0";
  return s;
}

DimensionParts LayOutDimension(const DimensionDef& def, const CadTextStyle& style) {
  DimensionParts parts;
  parts.measurement = DimensionMeasurement(def);
  if (!(parts.measurement > 1e-9L) ||
      !Finite({def.x1, def.y1, def.x2, def.y2, def.lineX, def.lineY, def.angle, style.height,
               style.widthFactor}) ||
      !(style.height > 0))
    return parts;
  // The two points must not coincide on paper either (a linear dimension
  // across its direction has a measurement but an aligned one needs both).
  if (std::hypot(def.x2 - def.x1, def.y2 - def.y1) <= 1e-9L) return parts;
  parts.valid = true;
  parts.text = def.text;
  if (parts.text.empty()) {
    const char* prefix = def.kind == DimensionKind::kDiameter ? "Ø"
                         : def.kind == DimensionKind::kRadius ? "R"
                                                              : "";
    parts.text = prefix + FormatDimensionLength(parts.measurement);
  }
  Layout lay{style, parts};
  if (def.kind == DimensionKind::kLinear || def.kind == DimensionKind::kAligned)
    LayOutLinear(def, lay);
  else
    LayOutRadial(def, lay);
  return parts;
}

void DrawDimensionParts(CadBackend& backend, const DimensionParts& parts) {
  for (const auto& l : parts.lines) backend.Line(l[0], l[1], l[2], l[3]);
  // A triangle as a solid: its last corner given twice.
  for (const auto& a : parts.arrows) backend.Solid(a[0], a[1], a[2], a[3], a[4], a[5], a[4], a[5]);
  for (const DimensionText& t : parts.texts) {
    backend.SetTextStyle(t.style);
    backend.Text(t.text, t.x, t.y);
  }
}

void CadBackend::Dimension(const DimensionDef& /*def*/, const DimensionParts& parts) {
  DrawDimensionParts(*this, parts);
}

}  // namespace kv5
