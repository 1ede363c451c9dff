#include "graphics/view_fit.h"

#include <algorithm>

namespace kv5 {

ViewFit FitAreaIntoView(int areaWidth, int areaHeight, int viewWidth, int viewHeight) {
  ViewFit fit;
  if (areaWidth <= 0 || areaHeight <= 0 || viewWidth <= 0 || viewHeight <= 0) return fit;
  fit.factor = std::min(static_cast<double>(viewWidth) / areaWidth,
                        static_cast<double>(viewHeight) / areaHeight);
  // The replay maps an area pixel p to viewWidth · p · scaleX / W.
  fit.scale.pageWidth = viewWidth;
  fit.scale.pageHeight = viewHeight;
  fit.scale.scaleX = fit.factor * areaWidth / viewWidth;
  fit.scale.scaleY = fit.factor * areaHeight / viewHeight;
  return fit;
}

}  // namespace kv5
