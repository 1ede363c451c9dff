// What a drawing on the screen (output kind 3) is recorded into. The
// graphics window (graphics/graphics_window.h) implements it and registers
// itself when it is set up, so that the CAD channel draws on the screen
// without depending on the window, which draws through the channel.
#pragma once

#include <string>

#include "base/real.h"

namespace kv5 {

class ScreenCanvas {
 public:
  virtual ~ScreenCanvas() = default;

  // A new drawing: the recorded one is forgotten.
  virtual void Clear() = 0;
  // The world limits of the drawing.
  virtual void Header(Real xmin, Real ymin, Real xmax, Real ymax) = 0;
  // Shows what is recorded so far.
  virtual void ClearViewPort() = 0;

  virtual void SetColour(int colour) = 0;    // screen colour index
  virtual void SetPenColour(int pen) = 0;    // of a CAD pen colour
  virtual void SetLineStyle(int style) = 0;  // 0 solid, 1 dotted, 2 dash-dot, 3 dashed
  virtual void SetLineWidth(int width) = 0;  // pixels
  virtual void SetTextStyle(int font, Real angle, Real height, Real width) = 0;
  virtual void Pause(int milliseconds) = 0;

  virtual void Line(Real x1, Real y1, Real x2, Real y2) = 0;
  virtual void Circle(Real x, Real y, Real r) = 0;
  // About (xc, yc) from startDeg to endDeg; a negative sweep runs clockwise.
  virtual void Arc(Real xc, Real yc, Real startDeg, Real endDeg, Real r, Real sweep) = 0;
  virtual void Text(const std::string& text, Real x, Real y) = 0;
  // The quadrilateral through the corners in this order, filled.
  virtual void Polygon(Real x1, Real y1, Real x2, Real y2, Real x3, Real y3, Real x4, Real y4) = 0;

  // The ratio sx / sy of the display that keeps circles round: 1 with
  // square pixels. Texts at a slant lean by it to look right there.
  virtual Real ScaleRatio() const = 0;
};

// The canvas of screen drawings; nullptr: there is none, and a run on the
// screen fails with a message.
void SetScreenCanvas(ScreenCanvas* canvas);
ScreenCanvas* CurrentScreenCanvas();

}  // namespace kv5
