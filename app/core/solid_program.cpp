#include "app/core/solid_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/core/companion_program.h"

namespace kv5 {

std::string SolidKindExtension(int kind) {
  switch (kind) {
    case 7:
      return "stp";
    case 2:
      return "igs";
    case 6:
      return "stl";
    default:
      return "";
  }
}

int RunSolidProgram(const std::vector<std::string>& parameters) {
  const std::string self = RunningProgramPath();
  const std::string program = FindCompanionProgram(self, "kv5solid");
  if (program.empty()) {
    std::fprintf(stderr, "wkv5: 3D-Modelle brauchen das Programm kv5solid neben %s\n",
                 self.c_str());
    return kExitNoSolidProgram;
  }
  std::vector<char*> argv;
  std::string name = program;
  argv.push_back(name.data());
  std::vector<std::string> copies = parameters;
  for (std::string& p : copies) argv.push_back(p.data());
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  std::fprintf(stderr, "wkv5: kv5solid ließ sich nicht starten (%s)\n", std::strerror(errno));
  return kExitNoSolidProgram;
}

}  // namespace kv5
