// Where a drawing sheet goes on a paper page: one uniform scale for both
// directions (circles stay round), true scale wherever the sheet fits the
// page, the sheet centred. Used by the PDF file of a drawing and by the
// printer of the window, so that both give the same page.
#pragma once

namespace kv5 {

struct PaperSize {
  double widthMm = 210;
  double heightMm = 297;
  bool Landscape() const { return widthMm > heightMm; }
  bool operator==(const PaperSize&) const = default;
};

inline constexpr PaperSize kA4Portrait{210, 297};
inline constexpr PaperSize kA4Landscape{297, 210};
inline constexpr PaperSize kA3Landscape{420, 297};
inline constexpr PaperSize kA3Portrait{297, 420};

// The paper that follows the sheet: A4 or A3, turned as the sheet is
// (landscape when wider than high); A4 where the sheet fits it at true
// scale or reduced to no less than 90 % (a standard sheet with its margin
// and footer, as the drawings set their limits), else A3 (fitted where
// still too large). A sheet without width or height gets A4 portrait.
PaperSize PaperForSheet(double sheetWidthMm, double sheetHeightMm);

struct SheetPlacement {
  double scale = 1;   // paper mm per sheet mm, the same in x and y
  double leftMm = 0;  // left edge of the sheet from the left of the paper
  double topMm = 0;   // top edge of the sheet from the top of the paper
  bool operator==(const SheetPlacement&) const = default;
};

// The sheet on a given paper: scale 1 where it fits, else the largest
// uniform scale that fits; centred. A sheet without width or height (or a
// paper without area) gets scale 1 at the top left.
SheetPlacement PlaceSheet(double sheetWidthMm, double sheetHeightMm, const PaperSize& paper);

}  // namespace kv5
