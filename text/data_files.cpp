#include "text/data_files.h"

#include <unistd.h>

#include <climits>
#include <vector>

#include "base/atomic_file.h"
#include "base/string_routines.h"
#include "model/line_file.h"
#include "platform/platform.h"
#include "text/configuration.h"

namespace kv5 {

namespace {

std::string ExecutableFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  path[length] = '\0';
  return FolderOfFile(path);
}

}  // namespace

std::string FindDataFile(const std::string& name) {
  const std::string exe = ExecutableFolder();
  std::vector<std::string> folders = {pltFolder, tableFolder};
  if (!exe.empty()) {
    folders.push_back(AddBackslash(exe) + "data/");
    folders.push_back(AddBackslash(exe) + "../share/kv5/");
  }
  folders.push_back(DeliveredDataFolder());
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    const std::string file = AddBackslash(folder) + name;
    if (FileExists(file)) return file;
  }
  return {};
}

}  // namespace kv5
