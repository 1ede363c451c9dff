#include "app/core/solid_menu.h"

#include <unistd.h>

#include <cstdio>

#include "app/core/companion_program.h"
#include "app/core/solid_program.h"
#include "base/string_routines.h"
#include "cad/cad_formats.h"
#include "dialogs/file_checks.h"
#include "dialogs/message_boxes.h"
#include "model/drive_model.h"
#include "platform/platform.h"
#include "text/configuration.h"
#include "text/project_file.h"

namespace kv5 {

namespace {

// The save dialog of the output kinds, proposing `proposal` in the
// project's folder; the project keeps its name and folder whatever the
// dialog chose.
bool AskSolidFileName(const std::string& folder, const std::string& proposal,
                      const std::string& extension, std::string& file) {
  const std::string savedName = projectName;
  const std::string savedFolder = projectFolder;
  projectFolder = folder;
  projectName = proposal;
  const bool ok = AskSaveFileName("", file, extension);
  projectName = savedName;
  projectFolder = savedFolder;
  return ok;
}

// kv5solid's message: the lines it wrote, without blank ones.
std::string CompanionMessage(const std::string& output) {
  std::string message;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = TrimBlanks(output.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    if (!message.empty()) message += "\n";
    message += line;
  }
  return message;
}

}  // namespace

void MenuSolidModel(int choice, int kind, int timeoutSeconds) {
  abortFlag = false;
  const std::string extension = SolidKindExtension(kind);
  if (extension.empty() || choice < 1 || choice > 3) return;
  if (calcFailed) {
    ReportError("3D-Modell: die Berechnung des Getriebes ist fehlgeschlagen");
    return;
  }
  const std::string program = FindCompanionProgram(RunningProgramPath(), "kv5solid");
  if (program.empty()) {
    ReportError("3D-Modelle brauchen das Programm kv5solid neben " + RunningProgramPath());
    return;
  }
  // A project opened from the command line is named by the file name as
  // given: the proposal takes its folder and its name without extension.
  const std::string project = ProjectFileName();
  const std::string folder = project.empty() ? projectFolder : FolderPart(project);
  const std::string base = project.empty() ? std::string("kv5") : BaseNamePart(project);
  std::string file;
  if (!AskSolidFileName(folder, base + "-3d" + std::to_string(choice), extension, file)) return;

  // The drive as it is in the window, saved or not.
  const std::string copy =
      AddBackslash(tempFolder) + "kv5solid" + std::to_string(getpid()) + ".kv5";
  std::string error;
  if (!WriteProjectCopy(copy, error)) {
    std::remove(copy.c_str());
    ReportError("3D-Modell: " + error);
    return;
  }
  CurrentPlatform().SetStatusText("3D-Modell " + file + " wird erstellt ...");
  const CompanionRun run = RunCompanion(
      program,
      {copy, "/3D" + std::to_string(kind) + ":" + std::to_string(choice), "--output", file},
      timeoutSeconds);
  std::remove(copy.c_str());
  if (run.started && !run.timedOut && run.exitCode == 0) {
    CurrentPlatform().SetStatusText("3D-Modell " + file + " geschrieben");
    return;
  }
  CurrentPlatform().SetStatusText("");
  abortFlag = true;
  if (!run.started) {
    ReportError("3D-Modell: " + program + " ließ sich nicht starten");
  } else if (run.timedOut) {
    ReportError("3D-Modell: kv5solid war nach " + std::to_string(timeoutSeconds) +
                " s nicht fertig und wurde beendet; keine Datei geschrieben");
  } else {
    const std::string message = CompanionMessage(run.output);
    ReportError(message.empty() ? "3D-Modell: kv5solid endete mit Code " +
                                      std::to_string(run.exitCode) + "; keine Datei geschrieben"
                                : message);
  }
}

}  // namespace kv5
