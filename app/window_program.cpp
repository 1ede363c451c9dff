#include "app/window_program.h"

#include <cstdlib>

#include "app/core/companion_program.h"

namespace kv5 {

std::string WindowProgramPath() {
  if (const char* named = std::getenv("KV5_WINDOW_PROGRAM"); named && *named) return named;
  const std::string self = RunningProgramPath();
  const std::string found = FindCompanionProgram(self, "wkv5-window");
  if (!found.empty()) return found;
  // Named in the message when it is missing.
  return self.substr(0, self.find_last_of('/') + 1) + "wkv5-window";
}

}  // namespace kv5
