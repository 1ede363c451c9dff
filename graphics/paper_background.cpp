#include "graphics/paper_background.h"

#include "text/configuration.h"

namespace kv5 {

namespace {
constexpr int kWhite = 0xFFFFFF;  // 0x00BBGGRR as the configuration keeps it
}

bool WhitePaperShown() {
  return storedSettings.backgroundColour == kWhite && !storedSettings.colourGraphics;
}

void ShowWhitePaper(bool on) {
  storedSettings.backgroundColour = on ? kWhite : 0;
  storedSettings.colourGraphics = !on;
}

}  // namespace kv5
