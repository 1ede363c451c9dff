#include "dialogs/cad_run_questions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/check.h"
#include "base/scoped_value.h"
#include "base/string_routines.h"
#include "cad/cad_formats.h"
#include "cad/export_names.h"
#include "cad/linplot.h"
#include "dialogs/choice_dialogs.h"
#include "dialogs/file_checks.h"
#include "dialogs/message_boxes.h"
#include "model/program_flags.h"
#include "platform/platform.h"
#include "text/configuration.h"

namespace kv5 {

namespace {

// The "CAD-Code" choice among the offered kinds; kCadAsk when cancelled.
CadKind AskCadCode() {
  std::vector<CadKind> offered;
  for (const CadFormat& format : CadFormats()) {
    if (!format.choiceText) continue;
    offered.push_back(format.kind);
    choiceItems[offered.size()] = format.choiceText;
  }
  int index = 1;
  AskChoice("CAD-Code", static_cast<int>(offered.size()), index);
  if (abortFlag) return kCadAsk;
  KV5_CHECK(index >= 1 && index <= static_cast<int>(offered.size()),
            "CAD-Code choice inside the offered kinds");
  return offered[static_cast<size_t>(index - 1)];
}

// The file name of a run that writes a file. False (abortFlag) when the
// user cancels or the name is refused.
bool ChooseFileName(CadKind kind, std::string& fileName) {
  const CadFormat* format = FindCadFormat(kind);
  const std::string extension = format ? format->extension : "";
  if (batchCad) {
    if (TrimBlanks(projectName).empty()) {
      abortFlag = true;
      return false;
    }
    fileName = CurrentFolder() + projectName + "." + extension;
    // Nobody is there to answer the overwrite question of a batch run.
    ScopedValue noQuestion(confirmOverwrite, false);
    return CheckNewFileName(fileName);
  }
  FileDialogRequest request;
  request.filter = "*." + extension + "|*." + extension + "|*.*|*.*";
  request.initialFolder = ExportFolder();
  request.initialName = ProposedExportName();
  request.defaultExtension = extension;
  std::optional<std::string> chosen = CurrentPlatform().AskSaveFile(request);
  std::string name = chosen ? TrimBlanks(*chosen) : std::string();
  std::string base = BaseNamePart(name);
  if (base.empty()) {
    abortFlag = true;
    return false;
  }
  fileName = FolderPart(name) + base + "." + extension;
  return CheckNewFileName(fileName);
}

}  // namespace

std::optional<CadRunTarget> AskCadRun(CadKind kind) {
  if (kind == kCadAsk) {
    kind = AskCadCode();
    if (!abortFlag && CadKindHas(kind, kCadPlotterHandOff)) ChooseLinplotCommandLine();
  }
  if (abortFlag) return std::nullopt;
  CadRunTarget target(kind);
  const CadFormat* format = FindCadFormat(kind);
  if (!format) return target;
  if (format->Has(kCadPlotterHandOff)) {
    target.fileName = LinplotFileName(format->extension);
    ShowInfo(target.fileName + " wird geplottet..");
  } else if (format->Has(kCadNamedFile)) {
    if (!ChooseFileName(kind, target.fileName)) return std::nullopt;
  }
  return target;
}

bool AskAndBeginCadRun(CadKind kind) {
  const std::optional<CadRunTarget> target = AskCadRun(kind);
  if (!target) {
    CadForgetRun();
    return false;
  }
  CadBegin(*target);
  return !abortFlag;
}

void ChooseLinplotCommandLine() {
  const std::vector<std::string>& lines = storedSettings.linplotCommandLines;
  std::string current = lines.empty() ? std::string() : lines.front();
  if (lines.size() > 1) {
    const int count = static_cast<int>(std::min<size_t>(lines.size(), kChoiceItemCount));
    for (int i = 1; i <= count; ++i) choiceItems[i] = lines[static_cast<size_t>(i - 1)];
    int index = 1;
    AskChoice("LINPLOT Command Line", count, index);
    if (abortFlag) return;
    current = lines[static_cast<size_t>(index - 1)];
  }
  std::optional<std::string> answer =
      CurrentPlatform().AskText("LINPLOT-Kommandozeile (0=Parameter)", 60, current);
  if (!answer) {
    abortFlag = true;
    return;
  }
  std::string line = TrimBlanks(*answer);
  linplotCommandLine =
      line.empty() || line == "0" ? BuildLinplotCommandLine(LinplotParameters{}) : line;
}

}  // namespace kv5
