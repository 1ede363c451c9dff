#include "graphics/print_page.h"

#include <cmath>

namespace kv5 {

PrintPageMapping MapSheetOntoPage(const WindowMapping& m, int areaWidth, int areaHeight,
                                  int pageWidth, int pageHeight, double pixelsPerMm) {
  PrintPageMapping page;
  const double sx = static_cast<double>(m.sx), sy = static_cast<double>(m.sy);
  if (areaWidth <= 0 || areaHeight <= 0 || pageWidth <= 0 || pageHeight <= 0 ||
      !(pixelsPerMm > 0) || !(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy))
    return page;
  const WorldRect& sheet = m.limits;
  const double sheetWidth = static_cast<double>(sheet.xmax - sheet.xmin);
  const double sheetHeight = static_cast<double>(sheet.ymax - sheet.ymin);
  page.paper = {pageWidth / pixelsPerMm, pageHeight / pixelsPerMm};
  page.placement = PlaceSheet(sheetWidth, sheetHeight, page.paper);
  const double k = page.placement.scale * pixelsPerMm;  // page pixels per world unit

  // The replay maps an area pixel p to pageWidth · p · scaleX / W; these
  // scales make that k / sx and k / sy page pixels per area pixel, which is
  // k per world unit in both directions.
  page.scale.pageWidth = pageWidth;
  page.scale.pageHeight = pageHeight;
  page.scale.scaleX = k * areaWidth / (pageWidth * sx);
  page.scale.scaleY = k * areaHeight / (pageHeight * sy);
  // Where the replay puts the sheet's top left corner, moved to the
  // placement's corner.
  const double left = k * (static_cast<double>(m.ExactX(sheet.xmin)) / sx);
  const double top = k * (static_cast<double>(m.ExactY(sheet.ymax)) / sy);
  page.shiftX = page.placement.leftMm * pixelsPerMm - left;
  page.shiftY = page.placement.topMm * pixelsPerMm - top;
  page.valid = true;
  return page;
}

}  // namespace kv5
