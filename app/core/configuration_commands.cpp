#include "app/core/configuration_commands.h"

#include <string>

#include "base/identity.h"
#include "dialogs/file_checks.h"
#include "dialogs/message_boxes.h"
#include "dialogs/text_dialogs.h"
#include "model/program_flags.h"
#include "platform/platform.h"
#include "text/configuration.h"
#include "text/output_files.h"

namespace kv5 {

namespace {

// A file that cannot be created may be tried again when the person asks.
void SaveConfigurationAs(const std::string& folder, const std::string& base) {
  if (abortFlag) return;
  for (;;) {
    const FileFailure failure = WriteConfigurationFile(folder, base);
    if (failure.stage == FileFailure::Stage::Create) {
      if (OfferRetryAfterCreateError(failure.errorNumber)) continue;
      abortFlag = true;
      return;
    }
    if (failure.Failed()) ReportError("Fehler bei Zugriff auf Diskette/Platte");
    return;
  }
}

// Folder (with "/") and name without extension of a chosen file.
void SplitFileName(const std::string& fileName, std::string& folder, std::string& base) {
  size_t slash = fileName.find_last_of('/');
  folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
  base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  if (dot != std::string::npos && dot > 0) base.erase(dot);
}

FileDialogRequest ConfigurationDialog() {
  FileDialogRequest request;
  request.filter = "*.cfg|*.cfg";
  request.initialFolder = configFolder;
  request.initialName = std::string(programFileBase) + ".cfg";
  request.defaultExtension = "cfg";
  return request;
}

}  // namespace

void SaveConfiguration() {
  SaveConfigurationAs(configFolder, programFileBase);
}

void ExportConfiguration() {
  if (abortFlag) return;
  auto chosen = CurrentPlatform().AskSaveFile(ConfigurationDialog());
  if (!chosen || chosen->empty()) {
    abortFlag = true;
    return;
  }
  std::string folder, base;
  SplitFileName(*chosen, folder, base);
  SaveConfigurationAs(folder, base);
}

void ImportConfiguration() {
  auto chosen = CurrentPlatform().AskOpenFile(ConfigurationDialog());
  if (!chosen || chosen->empty()) {
    abortFlag = true;
    return;
  }
  if (!ReadConfigurationFile(*chosen)) {
    ReportError("Datei " + *chosen + " nicht gefunden oder kein Zugriffsrecht !");
    abortFlag = true;
  }
}

void CheckFolders() {
  for (const std::string& text : CompleteFolders()) ReportError(text);
  for (const FolderProblem& problem : InvalidFolders()) {
    ReportError(problem.text);
    if (!problem.tempFolder) continue;
    std::string answer = tempFolder;
    AskText("Ordner für temporäre Dateien", 60, answer);
    if (!abortFlag) tempFolder = NormalFolder(answer);
  }
  if (storedSettings.unlabelled.workOnTableCopies) CopyTablesToTempFolder();
}

}  // namespace kv5
