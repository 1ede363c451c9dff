// The printer target of a drawing replay: the sheet (the world limits of
// the window) on a printed page at one scale for x and y, true scale where
// it fits the paper (the same placement as the PDF file of a drawing), so
// circles stay round and lengths can be measured on the print.
#pragma once

#include "cad/pdf_page_layout.h"
#include "graphics/graphics_window.h"

namespace kv5 {

struct PrintPageMapping {
  TargetScale scale;  // printScale of the replay (page pixels, uniform)
  double shiftX = 0;  // page pixels to move the replayed picture by
  double shiftY = 0;
  PaperSize paper;  // the page in mm
  SheetPlacement placement;
  bool valid = false;  // false: the mapping or the page has no area
};

// `mapping` shows the whole sheet (zoom reset) in an area of
// areaWidth × areaHeight pixels; the page has pageWidth × pageHeight
// pixels at pixelsPerMm, its top left corner at the paper's corner.
PrintPageMapping MapSheetOntoPage(const WindowMapping& mapping, int areaWidth, int areaHeight,
                                  int pageWidth, int pageHeight, double pixelsPerMm);

}  // namespace kv5
