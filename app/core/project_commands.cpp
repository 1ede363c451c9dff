#include "app/core/project_commands.h"

#include "base/string_routines.h"
#include "dialogs/file_checks.h"
#include "dialogs/message_boxes.h"
#include "model/drive_calculation.h"
#include "model/drive_model.h"
#include "model/messages.h"
#include "platform/platform.h"
#include "text/configuration.h"
#include "text/project_file.h"

namespace kv5 {

namespace {

// The first command-line write (archive mode off) turns the file name
// given on the command line into folder and name, so that the project is
// named like any other from then on.
void EndCommandLineState() {
  openedFromCommandLine = false;
  if (projectName.find_first_of("./\\") == std::string::npos) return;
  projectFolder = FolderPart(projectName);
  projectName = BaseNamePart(projectName);
}

// The status line once a project is read: the file, and how many errors
// and warnings its calculation left and where to see them.
std::string ReadStatusText(const std::string& file) {
  int errors = 0, warnings = 0;
  for (int i = 1; i <= MessageCount(); ++i) {
    const std::string& text = MessageText(i);
    if (text.rfind(kWarningTag, 0) == 0)
      ++warnings;
    else
      ++errors;
  }
  std::string status = "Datei " + file + " gelesen";
  if (errors + warnings > 0)
    status += ": " + std::to_string(errors) + " Fehler, " + std::to_string(warnings) +
              " Warnungen (Ansicht > Fehlermeldungen)";
  return status;
}

}  // namespace

bool WriteProjectFile(const std::string& name) {
  std::string file;
  if (!AskSaveFileName(name, file)) return false;
  std::string error;
  if (!WriteProjectCopy(file, error)) {
    ReportError(error);
    abortFlag = true;
    return false;
  }
  if (openedFromCommandLine && !archiveMode) EndCommandLineState();
  return true;
}

bool ReadProjectFile(const std::string& name) {
  enum class Naming { Chosen, Bare, AsGiven };
  Naming naming = Naming::AsGiven;
  std::string file = name;
  if (name.empty()) {
    if (!AskOpenFileName(projectFolder, std::string("*.") + kProjectExtension, file)) return false;
    naming = Naming::Chosen;
  } else if (name.find('.') == std::string::npos) {
    file = AddBackslash(projectFolder) + name + "." + kProjectExtension;
    naming = Naming::Bare;
  }
  if (!CheckFileReadable(file)) return false;
  CurrentPlatform().SetStatusText("Datei " + file + " wird eingelesen");

  std::string error, notice;
  if (!ReadProjectData(file, error, notice)) {
    ReportError(error);
    abortFlag = true;
    return false;
  }
  if (!notice.empty()) ReportError(notice);

  if (naming == Naming::Chosen) {
    projectFolder = FolderPart(file);
    projectName = BaseNamePart(file);
  } else if (naming == Naming::Bare) {
    projectName = name;
  }
  CalculateDrive();
  CurrentPlatform().SetStatusText(ReadStatusText(file));
  return true;
}

}  // namespace kv5
