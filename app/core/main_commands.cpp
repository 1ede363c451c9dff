#include "app/core/main_commands.h"

#include "app/core/drawing_commands.h"
#include "app/core/model_snapshot.h"
#include "app/core/pre_design_summary.h"
#include "app/core/project_commands.h"
#include "app/core/project_snapshot.h"
#include "app/core/recent_files.h"
#include "app/core/report_commands.h"
#include "base/identity.h"
#include "base/scoped_value.h"
#include "base/string_routines.h"
#include "cad/block_files.h"
#include "cad/cad_channel.h"
#include "dialogs/file_checks.h"
#include "dialogs/message_boxes.h"
#include "dialogs/message_list.h"
#include "graphics/drive_drawings.h"
#include "graphics/graphics_window.h"
#include "model/drive_calculation.h"
#include "model/drive_model.h"
#include "model/line_file.h"
#include "model/messages.h"
#include "platform/platform.h"
#include "text/configuration.h"
#include "text/drawing_info.h"
#include "text/message_explanations.h"
#include "text/project_file.h"
#include "text/report.h"

namespace kv5 {

namespace {

MainWindowHooks hooks;

void Run(const std::function<void()>& dialog) {
  if (dialog) dialog();
}

void RefreshWindow() {
  if (hooks.refreshWindow) hooks.refreshWindow();
}

// The recent-files entry of the current project.
std::string CurrentProjectPath() {
  if (projectName.find('.') != std::string::npos) return projectName;
  return AddBackslash(projectFolder) + projectName + "." + kProjectExtension;
}

// Saves under the current name; an existing file is replaced without the
// overwrite question (it is the project's own file).
bool SaveUnderCurrentName() {
  ScopedValue noQuestion(confirmOverwrite, false);
  return WriteProjectFile(projectName);
}

// Save As: the file dialog, the overwrite question, the recent files.
bool SaveUnderNewName() {
  bool saved = false;
  {
    ScopedValue askBeforeOverwriting(confirmOverwrite, true);
    saved = WriteProjectFile("") && !abortFlag;
  }
  if (saved) AddRecentFile(CurrentProjectPath());
  return saved;
}

// Edit commands: the dialog, and on OK the calculation and the new view.
// Cancel puts the drive back as the dialog found it, also after a Calc
// inside the dialog wrote and calculated its values.
void EditWith(const std::function<void()>& dialog) {
  abortFlag = false;
  const ModelSnapshot before;
  Run(dialog);
  if (abortFlag) {
    before.Restore();
    abortFlag = false;
    RefreshView();
    abortFlag = true;
    return;
  }
  CalculateDrive();
  RefreshView();
  modified = true;
  RefreshWindow();
}

}  // namespace

void SetMainWindowHooks(MainWindowHooks newHooks) {
  hooks = std::move(newHooks);
}
const MainWindowHooks& mainWindowHooks() {
  return hooks;
}

MenuState CurrentMenuState() {
  MenuState state;
  const int count = MessageCount();
  state.errorMessagesCaption = "&Fehlermeldungen (" + std::to_string(count) + ")";
  state.errorMessagesEnabled = count > 0;
  state.carrierVisible = !model.pinRack;
  state.yokeVisible = model.pinRack;
  return state;
}

// An absolute path keeps its first folder where a drive letter would stand:
// "/home/.../test.kv5".
std::string ShownRecentPath(const std::string& path) {
  const size_t start = !path.empty() && path[0] == '/' ? 1 : 0;
  const size_t first = path.find('/', start);
  const size_t last = path.rfind('/');
  if (path.size() < 50 || first == std::string::npos || first == last) return path;
  return path.substr(0, first + 1) + "..." + path.substr(last);
}

std::string UnsavedChangesQuestion() {
  return "Änderungen an " + ShownProjectName() + " speichern ?";
}

void ConfirmDiscardOrSave() {
  if (openedFromCommandLine && archiveMode) {
    modified = false;
    return;
  }
  if (!modified) return;
  switch (CurrentPlatform().AskYesNoCancel(programTitle, UnsavedChangesQuestion())) {
    case YesNoCancel::Yes: {
      // A failed or cancelled save stops the command: nothing is discarded.
      const bool saved = projectName.empty() ? SaveUnderNewName() : SaveUnderCurrentName();
      if (saved)
        modified = false;
      else
        abortFlag = true;
      return;
    }
    case YesNoCancel::No:
      modified = false;
      return;
    case YesNoCancel::Cancel:
      abortFlag = true;
      return;
  }
}

namespace {

// The pre-design, then the question that lists what its proposal changes
// (profile, every changed value, SB, SD, Sp): Ja keeps the proposal, Nein
// or Abbrechen put the drive back as it was. A cancelled pre-design sets
// abortFlag and asks nothing.
bool PreDesignTaken() {
  const ModelSnapshot before;
  const DriveModel old = model;
  Run(hooks.preDesign);
  if (abortFlag) {
    before.Restore();
    return false;
  }
  const bool taken = AskYesNo(PreDesignSummary(old, model) + "\n\nVorschlag übernehmen ?");
  abortFlag = false;  // the answer decides about the proposal, not about going on
  if (!taken) before.Restore();
  return taken;
}

}  // namespace

void InputSequence(bool withPreDesign) {
  Run(hooks.documentTexts);
  if (abortFlag) return;
  if (withPreDesign) {
    // The guided input shows the same summary as Bearbeiten > Vorauslegung;
    // a declined proposal goes on with the drive as it was.
    PreDesignTaken();
    if (abortFlag) return;
  }
  Run(hooks.geometry);
  if (abortFlag) return;
  Run(hooks.load);
  if (abortFlag) {
    abortFlag = false;
    CalculateDrive();
    return;
  }
  CalculateDrive();
  modified = true;
  ShowMessageList();
}

void RefreshView() {
  RefreshWindow();  // menu state
  DrawDefaultResult();
  RefreshWindow();
}

void FileNew() {
  abortFlag = false;
  ConfirmDiscardOrSave();
  if (abortFlag) return;
  for (int i = 0; i < 3; ++i) model.infoText[static_cast<size_t>(i)].clear();
  model.chainRecordNo = 0;
  if (FileExists(AddBackslash(projectFolder) + "null." + kProjectExtension))
    ReadProjectFile("null");
  abortFlag = false;
  projectName.clear();
  RefreshWindow();
  ResetDrawingInfo();
  GrClear();
  InputSequence(true);
  abortFlag = false;
  RefreshView();
  modified = true;
  RefreshWindow();
}

void FileOpen() {
  abortFlag = false;
  ConfirmDiscardOrSave();
  if (abortFlag) return;
  if (!ReadProjectFile("") || abortFlag) return;
  CalculateDrive();
  modified = false;
  AddRecentFile(CurrentProjectPath());
  RefreshView();
}

// The table is shown once: OK opens the chosen project, Cancel (or a file
// that can no longer be read) puts back the project that was open, with
// its drawing, since building the table read every file into the model.
void FileOpenTable() {
  abortFlag = false;
  ConfirmDiscardOrSave();
  if (abortFlag) return;
  const ProjectSnapshot before;
  projectName.clear();
  GrClear();
  const ProjectTable table = BuildProjectTable([](const std::string& file) {
    CurrentPlatform().SetStatusText(std::string(programTitle) + " -> " + file);
  });
  abortFlag = false;
  std::optional<int> chosen = hooks.projectTable ? hooks.projectTable(table) : std::nullopt;
  bool opened = false;
  if (chosen && *chosen >= 0 && *chosen < static_cast<int>(table.files.size())) {
    const std::string& file = table.files[static_cast<size_t>(*chosen)];
    projectName = BaseNamePart(file);
    opened = ReadProjectFile(AddBackslash(projectFolder) + file) && !abortFlag;
  }
  abortFlag = false;
  if (opened) {
    openedFromCommandLine = false;
    modified = false;
    RefreshView();
  } else {
    before.Restore();
    CurrentPlatform().SetStatusText(ShownProjectName() + " bleibt geöffnet");
  }
  RefreshWindow();
}

void FileSave() {
  abortFlag = false;
  if (SaveUnderCurrentName()) modified = false;
  RefreshWindow();
}

void FileSaveAs() {
  abortFlag = false;
  if (SaveUnderNewName()) modified = false;
  RefreshWindow();
}

void FileOpenRecent(int index) {
  abortFlag = false;
  if (index < 0 || index >= kRecentFileCount) return;
  ConfirmDiscardOrSave();
  if (abortFlag) return;
  const std::string path = recentFiles[static_cast<size_t>(index)];
  if (path.empty()) return;
  if (!FileExists(path)) {
    RemoveRecentFile(index);
    RefreshWindow();
    ShowInfo("File " + path + " not found !");
    return;
  }
  // The project keeps its folder and bare name, so that Save writes it
  // back where it came from.
  if (ReadProjectFile(path)) {
    projectFolder = FolderPart(path);
    projectName = BaseNamePart(path);
    AddRecentFile(CurrentProjectPath());
    modified = false;
    RefreshView();
  }
  RefreshWindow();
}

void EditQuick() {
  abortFlag = false;
  InputSequence(false);
  abortFlag = false;
  RefreshView();
  modified = true;
  RefreshWindow();
}

void EditText() {
  abortFlag = false;
  Run(hooks.documentTexts);
  if (!abortFlag) modified = true;
  RefreshWindow();
}

void EditGeometry() {
  EditWith(hooks.geometry);
}

void EditLoad() {
  EditWith(hooks.load);
}

// The proposal is shown with everything it changes and taken only when
// confirmed; cancelled or declined, the drive stays as it was.
void EditPreDesign() {
  abortFlag = false;
  if (PreDesignTaken()) modified = true;
  abortFlag = false;
  CalculateDrive();
  RefreshView();
}

void ViewReport() {
  abortFlag = false;
  WriteReport();
}

void ViewDrawing(int item) {
  abortFlag = false;
  DrawDriveMenu(item, kCadScreen);
  RefreshWindow();
}

void CadDrawing(int item) {
  abortFlag = false;
  DrawDriveMenu(item, 0);
}

void CadYoke() {
  abortFlag = false;
  DrawPartsMenu(0);
}

void ShowMessages() {
  abortFlag = false;
  ShowMessageList();
}

bool MainWindowMayClose() {
  abortFlag = false;
  ConfirmDiscardOrSave();
  if (abortFlag) return false;
  CurrentPlatform().SetStatusText("Lösche temporäre Dateien ...");
  DeleteBlockFiles();
  CurrentPlatform().SetStatusText("");
  return true;
}

void MainWindowDestroyed() {
  WriteRecentFiles();
}

}  // namespace kv5
