// The drawing on white paper instead of the black screen: a white
// background with the drawing in black, as printed (the colours of the
// screen palette, yellow and white among them, cannot be read on white).
// Kept in the configuration ("Hintergrundfarbe", "Farbgrafik").
#pragma once

namespace kv5 {

bool WhitePaperShown();
// On: white background, drawing black; off: black background, colours.
void ShowWhitePaper(bool on);

}  // namespace kv5
