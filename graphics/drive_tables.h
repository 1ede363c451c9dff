// The text tables of the drawings beside the wheel 1 table: the wheel 2
// (pin wheel or pin rack) table, the drive table (load and safety) and the
// table of the calculation messages.
#pragma once

#include "base/real.h"

namespace kv5 {

// production: a pin wheel's table gains the plate's outer diameter, the
// bore with its fit and, when `spoked`, the sizes of the spoke cut-outs
// (their outer and inner diameter and the width of the spokes), as the
// production sheet needs them.
void DrawWheel2Table(int wheel, Real x0, Real y0, Real h, bool production = false,
                     bool spoked = false);
// The height of that table at character height h.
Real Wheel2TableHeight(Real h, bool production, bool spoked);
void DrawDriveTable(Real x0, Real y0, Real h);
// The extended strength rating of the Quick 3 sheet beside its drive table:
// the pin force and, per check, the symbol, stress unit, stress and safety.
void DrawExtendedRatingTable(Real x0, Real y0, Real h);
// Nothing when the message list is empty. h 0 means 2, widthChars 0 means
// 42; with more than one message and maxHeight > 0.1 the character height
// becomes min(maxHeight / count / 2, h).
void DrawMessageTable(Real x0, Real y0, Real h, int widthChars, Real maxHeight);

}  // namespace kv5
