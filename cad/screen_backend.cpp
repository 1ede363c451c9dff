#include "cad/screen_backend.h"

#include <cmath>

#include "cad/cad_channel.h"
#include "cad/cad_settings.h"

namespace kv5 {

ScreenBackend::ScreenBackend(ScreenCanvas& canvas) : canvas_(canvas) {
  canvas_.Clear();
}

void ScreenBackend::Limits(const CadLimits& limits) {
  canvas_.Header(limits.xmin, limits.ymin, limits.xmax, limits.ymax);
}

void ScreenBackend::BeginEntities() {
  canvas_.ClearViewPort();
  canvas_.SetLineStyle(0);
}

bool ScreenBackend::Finish() {
  canvas_.ClearViewPort();
  return true;
}

void ScreenBackend::SetPen(int pen, const std::string& /*layer*/) {
  if (cadState.penMode == 2) {
    if (pen == 0) canvas_.SetColour(0);
  } else if (pen <= 5) {
    canvas_.SetLineStyle(pen == 1 ? 2 : (pen == 2 ? 3 : 0));
    canvas_.SetPenColour(CadPenColour(pen));
  } else {
    canvas_.SetLineStyle(0);
    if (pen >= 16) canvas_.SetPenColour(CadPenColour(pen));
  }
  int width = 1;
  if (pen >= 1 && pen <= 5) width = CadPenLineWidth(pen);
  if (pen >= 16 && CadPenLineWidth(pen) >= 2 && CadPenLineWidth(pen) <= 50)
    width = CadPenLineWidth(pen);
  canvas_.SetLineWidth(width);
}

void ScreenBackend::SetTextStyle(const CadTextStyle& style) {
  canvas_.SetTextStyle(style.font, style.angle, style.height, 0.95L * style.charWidth);
}

void ScreenBackend::SetLineStyle(int style) {
  canvas_.SetLineStyle(style);
}

void ScreenBackend::Delay(int milliseconds) {
  canvas_.Pause(milliseconds);
}

void ScreenBackend::Line(Real x1, Real y1, Real x2, Real y2) {
  canvas_.Line(x1, y1, x2, y2);
}

void ScreenBackend::Circle(Real x, Real y, Real r, bool /*hole*/) {
  canvas_.Circle(x, y, r);
}

void ScreenBackend::Arc(Real x, Real y, Real start, Real end, Real r) {
  canvas_.Arc(x, y, start, end, r, std::fabs(end - start));
}

void ScreenBackend::ArcSweep(Real x, Real y, Real start, Real end, Real r, Real sweep) {
  canvas_.Arc(x, y, start, end, r, sweep);
}

void ScreenBackend::Text(const std::string& text, Real x, Real y) {
  canvas_.Text(text, x, y);
}

// The canvas fills the quadrilateral as a polygon through its corners in
// order; DXF solids list the last two corners the other way round.
void ScreenBackend::Solid(Real x1, Real y1, Real x2, Real y2, Real x3, Real y3, Real x4, Real y4) {
  canvas_.Polygon(x1, y1, x2, y2, x4, y4, x3, y3);
}

}  // namespace kv5
