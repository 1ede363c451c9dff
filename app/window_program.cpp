#include "app/window_program.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace kv5 {

std::string WindowProgramPath() {
  if (const char* named = std::getenv("KV5_WINDOW_PROGRAM"); named && *named) return named;
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string folder;
  if (length > 0) {
    folder.assign(self, static_cast<size_t>(length));
    folder.erase(folder.find_last_of('/') + 1);
  }
  return folder + "wkv5-window";
}

}  // namespace kv5
