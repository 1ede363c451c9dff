#include "cad/pdf_page_layout.h"

#include <algorithm>
#include <cmath>

namespace kv5 {

namespace {

// Sheet sizes come from drawing coordinates with rounding noise; a sheet
// this much larger than the paper still counts as fitting it.
constexpr double kFitToleranceMm = 0.5;
// The least scale at which a sheet still goes on the smaller paper.
constexpr double kLeastReduction = 0.9;

bool Usable(double w, double h) {
  return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0;
}

bool Fits(double w, double h, const PaperSize& paper) {
  return w <= paper.widthMm + kFitToleranceMm && h <= paper.heightMm + kFitToleranceMm;
}

}  // namespace

PaperSize PaperForSheet(double sheetWidthMm, double sheetHeightMm) {
  if (!Usable(sheetWidthMm, sheetHeightMm)) return kA4Portrait;
  // The paper turns with the sheet.
  const bool landscape = sheetWidthMm > sheetHeightMm;
  const PaperSize a4 = landscape ? kA4Landscape : kA4Portrait;
  const PaperSize a3 = landscape ? kA3Landscape : kA3Portrait;
  // A sheet a little larger than A4 (a frame with its margin and footer
  // around it) goes on A4 too, slightly reduced.
  if (PlaceSheet(sheetWidthMm, sheetHeightMm, a4).scale >= kLeastReduction) return a4;
  return a3;
}

SheetPlacement PlaceSheet(double sheetWidthMm, double sheetHeightMm, const PaperSize& paper) {
  SheetPlacement placement;
  if (!Usable(sheetWidthMm, sheetHeightMm) || !Usable(paper.widthMm, paper.heightMm))
    return placement;
  if (!Fits(sheetWidthMm, sheetHeightMm, paper))
    placement.scale = std::min(paper.widthMm / sheetWidthMm, paper.heightMm / sheetHeightMm);
  placement.leftMm = (paper.widthMm - placement.scale * sheetWidthMm) / 2;
  placement.topMm = (paper.heightMm - placement.scale * sheetHeightMm) / 2;
  return placement;
}

}  // namespace kv5
