// wkv5-window: the interactive program with the main window. wkv5 starts it
// for every run that needs a window, with its own command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/core/program_state.h"
#include "app/qt/desktop_main.h"
#include "app/window_program.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  if (!kv5::WindowSystemAvailable()) {
    std::fprintf(stderr,
                 "wkv5: the window needs a display, and none was found (DISPLAY, "
                 "WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset).\n");
    return kv5::kExitNoDisplay;
  }
  kv5::ResetProgramState();
  std::vector<std::string> parameters(argv + 1, argv + argc);
  return kv5::RunDesktop(argc, argv, parameters);
}
