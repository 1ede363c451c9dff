// kv5drawlist: records one entry of a project's drawing list as the screen
// would draw it and saves the display list as a text file, without a window
// and without Qt (the golden outputs of the drawings compare these files).
//
//   kv5drawlist PROJECT ITEM FILE
//
// ITEM is the number of the drawing list entry (1 "Getriebe" … 15). Exit
// code 0 when the file was written, 1 when the project cannot be read or the
// file cannot be written, 2 on bad arguments.
#include <cstdio>
#include <string>

#include "app/core/drawing_commands.h"
#include "app/core/program_state.h"
#include "app/core/project_commands.h"
#include "base/number_format.h"
#include "cad/cad_backend.h"
#include "graphics/drive_drawings.h"
#include "graphics/graphics_window.h"
#include "model/program_flags.h"
#include "platform/headless_platform.h"

namespace {
// The area the list is saved for; the records themselves are in drawing
// units, so it only tells a viewer the window the list was meant for.
constexpr int kAreaWidth = 1600;
constexpr int kAreaHeight = 1200;
}  // namespace

int main(int argc, char** argv) {
  int item = 0;
  if (argc != 4 || !kv5::TryParseInt(argv[2], item) || item < 1 || item > 15) {
    std::fprintf(stderr, "usage: kv5drawlist PROJECT ITEM(1..15) FILE\n");
    return 2;
  }
  kv5::HeadlessPlatform platform;
  kv5::SetPlatform(&platform);
  kv5::ResetProgramState();
  if (!kv5::ReadProjectFile(argv[1])) {
    std::fprintf(stderr, "kv5drawlist: cannot read %s\n", argv[1]);
    return 1;
  }
  kv5::abortFlag = false;
  kv5::DrawDriveMenu(item, kv5::kCadScreen);
  if (!kv5::SaveDisplayList(argv[3], kv5::graphicsWindow.displayList, kAreaWidth, kAreaHeight)) {
    std::fprintf(stderr, "kv5drawlist: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
