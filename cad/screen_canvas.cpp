#include "cad/screen_canvas.h"

namespace kv5 {

namespace {
// Wiring, not state of a run: set once by the graphics window's set-up.
ScreenCanvas* screenCanvas = nullptr;
}  // namespace

void SetScreenCanvas(ScreenCanvas* canvas) {
  screenCanvas = canvas;
}

ScreenCanvas* CurrentScreenCanvas() {
  return screenCanvas;
}

}  // namespace kv5
