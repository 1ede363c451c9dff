#include "app/core/solid_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace kv5 {

std::string FindSolidProgram(const std::string& programPath) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(programPath).parent_path();
  for (const fs::path& candidate :
       {folder / "kv5solid", folder.parent_path() / "libexec" / "kv5" / "kv5solid"}) {
    std::error_code error;
    if (fs::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
  }
  return "";
}

int RunSolidProgram(const std::vector<std::string>& parameters) {
  std::error_code error;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
  const std::string program = FindSolidProgram(self);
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
