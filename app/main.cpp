// wkv5: the program entry. Batch runs (/I, /CADi:j) and the help screen run
// here without any window library loaded; an interactive run hands over to
// the window program wkv5-window, which lies beside this one. Solid models
// (/3Dk:j) are handed to kv5solid, the only program that loads Open CASCADE.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/core/program_state.h"
#include "app/core/solid_program.h"
#include "app/core/startup.h"
#include "app/window_program.h"
#include "platform/command_line.h"
#include "platform/platform.h"

namespace {

void ExplainHeadlessUse(const char* reason) {
  std::fprintf(stderr,
               "wkv5: %s\n"
               "Without a window, run a batch job in the folder of the project:\n"
               "  wkv5 test.kv5 /I        writes the report test.txt\n"
               "  wkv5 test.kv5 /CAD1:01  writes drawing 1 as test.dxf\n"
               "  wkv5 test.kv5 /PDF:6    writes drawing 6 as test.pdf\n"
               "  wkv5 /?                 shows the command line\n"
               "or open the window off-screen: QT_QPA_PLATFORM=offscreen wkv5 ...\n",
               reason);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> parameters(argv + 1, argv + argc);
  if (parameters.size() > 1 && kv5::IsSolidBatchOption(parameters[1]))
    return kv5::RunSolidProgram(parameters);
  if (kv5::NeedsWindow(parameters)) {
    if (!kv5::WindowSystemAvailable()) {
      ExplainHeadlessUse(
          "the window needs a display, and none was found (DISPLAY, "
          "WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset).");
      return kv5::kExitNoDisplay;
    }
    // argv[0] stays as the user typed it: the window system names the
    // program's windows after it.
    const std::string window = kv5::WindowProgramPath();
    execv(window.c_str(), argv);
    const std::string reason =
        "the window program " + window + " cannot be started: " + std::strerror(errno) + ".";
    ExplainHeadlessUse(reason.c_str());
    return kv5::kExitNoDisplay;
  }
  kv5::ResetProgramState();
  kv5::StartOutcome outcome = kv5::StartProgram(parameters);
  kv5::FinishProgram();
  return outcome.exitCode;
}
