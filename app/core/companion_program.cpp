#include "app/core/companion_program.h"

#include <unistd.h>

#include <filesystem>

namespace kv5 {

std::string FindCompanionProgram(const std::string& programPath, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(programPath).parent_path();
  for (const fs::path& candidate :
       {folder / name, folder.parent_path() / "libexec" / "kv5" / name}) {
    std::error_code error;
    if (fs::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
  }
  return "";
}

std::string RunningProgramPath() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

}  // namespace kv5
