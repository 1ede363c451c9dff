// The drawing menu of a drive and the commands that start it: the choice
// of the drawing, the questions that shape it (pegs, plate thickness,
// bearing play, the height of a solid part), one CAD run per drawing and
// the boxes of the run's failures.
#pragma once

namespace kv5 {

// presetItem 0 lets the user choose (and offers the list again after each
// drawing); outputKind as CadBegin (0 = ask). Returns the abort flag.
bool DrawDriveMenu(int presetItem, int outputKind);
// After a calculation: the configured result drawing on the screen.
void DrawDefaultResult();
// The parts of a pin rack drive (items 12 to 15); in a CAD batch run the
// yoke plate (item 12) without asking.
void DrawPartsMenu(int outputKind);

}  // namespace kv5
