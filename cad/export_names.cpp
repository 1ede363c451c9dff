#include "cad/export_names.h"

#include "base/string_routines.h"
#include "model/drive_model.h"
#include "platform/platform.h"
#include "text/configuration.h"

namespace kv5 {

namespace {

int exportDrawing = 0;

// Index = drawing list entry; the README lists them.
const char* const kShortNames[] = {
    "",
    "getriebe",
    "zahnrad1_vorderansicht",
    "triebstockrad2_vorderansicht",
    "zahnrad1_seitenansicht",
    "triebstockrad2_seitenansicht",
    "zahnrad1_fertigung",
    "triebstockrad2_fertigung",
    "fertigung_1_2",
    "quick",
    "quick3",
    "lagerplatte",
    "jochblech",
    "distanzhuelse",
    "rolle",
    "distanzscheibe",
};
constexpr int kShortNameCount = static_cast<int>(sizeof(kShortNames) / sizeof(kShortNames[0]));

}  // namespace

std::string DrawingShortName(int item) {
  return item > 0 && item < kShortNameCount ? kShortNames[item] : "";
}

void SetExportDrawing(int item) {
  exportDrawing = item;
}

int ExportDrawing() {
  return exportDrawing;
}

std::string ExportFolder() {
  if (!cadFolder.empty() && AddBackslash(cadFolder) != AddBackslash(tempFolder))
    return AddBackslash(cadFolder);
  return projectFolder.empty() ? CurrentFolder() : AddBackslash(projectFolder);
}

std::string ProposedExportName() {
  // The project's name without folder and extension (a project opened
  // from the command line keeps both in its name).
  std::string project = projectName.substr(projectName.find_last_of("/\\") + 1);
  const size_t dot = project.find_last_of('.');
  if (dot != std::string::npos && dot > 0) project.erase(dot);
  if (project.empty()) project = "kv5";
  const std::string shortName = DrawingShortName(exportDrawing);
  return shortName.empty() ? project : project + "_" + shortName;
}

}  // namespace kv5
