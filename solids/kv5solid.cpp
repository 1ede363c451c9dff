// kv5solid: writes the solid models of a drive ("P.kv5 /3Dk:j"); wkv5
// starts it for its /3D option, so only this program loads Open CASCADE.
#include <cstdio>
#include <string>
#include <vector>

#include "app/core/configuration_commands.h"
#include "app/core/program_state.h"
#include "platform/command_line.h"
#include "solids/solid_batch.h"
#include "text/configuration.h"

int main(int argc, char** argv) {
  std::vector<std::string> parameters(argv + 1, argv + argc);
  if (parameters.size() < 2 || !kv5::IsSolidBatchOption(parameters[1])) {
    std::fprintf(stderr,
                 "kv5solid Datei.kv5 /3Dk:j [--output Ausgabedatei]\n"
                 "  k: 7=STEP, 2=IGES, 6=STL\n"
                 "  j: 1=Getriebe, 2=Zahnrad 1, 3=Rad 2\n"
                 "  schreibt Datei-3dj.stp (.igs, .stl) neben das Projekt\n"
                 "  oder in die Ausgabedatei\n");
    return 2;
  }
  kv5::ResetProgramState();
  kv5::commandLineParameters = parameters;
  kv5::LoadConfiguration();
  kv5::CheckFolders();
  // "--output FILE" names the file to write (the window's menu).
  std::string output;
  for (size_t i = 2; i + 1 < parameters.size(); ++i)
    if (parameters[i] == "--output") output = parameters[i + 1];
  return kv5::RunSolidBatch(parameters[0], parameters[1], output);
}
