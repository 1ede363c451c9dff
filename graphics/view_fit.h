// The drawing area (W × H pixels, the size the drawings are laid out for)
// shown in a window of another size: one scale for x and y, the whole area
// inside the window (nothing of a sheet cut off), top left. The replay
// draws through it; mouse positions go back through it.
#pragma once

#include "graphics/graphics_window.h"

namespace kv5 {

struct ViewFit {
  TargetScale scale;  // screenScale of the replay (page width 0: none)
  double factor = 1;  // view pixels per area pixel
};

// Area and view sizes in pixels; an empty view or area gives no scaling.
ViewFit FitAreaIntoView(int areaWidth, int areaHeight, int viewWidth, int viewHeight);

}  // namespace kv5
