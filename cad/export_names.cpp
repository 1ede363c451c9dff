#include "cad/export_names.h"

#include "dialogs/file_checks.h"
#include "model/drive_model.h"
#include "platform/platform.h"
#include "text/configuration.h"
#include "text/string_routines.h"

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
  std::string project = BaseNamePart(projectName);
  if (project.empty()) project = "kv5";
  const std::string shortName = DrawingShortName(exportDrawing);
  return shortName.empty() ? project : project + "_" + shortName;
}

}  // namespace kv5
