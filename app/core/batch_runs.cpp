#include "app/core/batch_runs.h"

#include <algorithm>
#include <cstdio>

#include "app/core/drawing_commands.h"
#include "app/core/project_commands.h"
#include "app/core/report_commands.h"
#include "base/number_format.h"
#include "base/scoped_value.h"
#include "cad/cad_backend.h"
#include "cad/cad_channel.h"
#include "cad/cad_formats.h"
#include "dialogs/message_boxes.h"
#include "graphics/drive_drawings.h"
#include "model/program_flags.h"
#include "platform/command_line.h"
#include "text/configuration.h"
#include "text/output_channel.h"
#include "text/report.h"

namespace kv5 {

namespace {
CadBatchDrawer cadBatchDrawer;
}

void SetCadBatchDrawer(CadBatchDrawer drawer) {
  cadBatchDrawer = std::move(drawer);
}

std::string BatchProjectName(const std::string& parameter) {
  size_t cut = parameter.find_last_of("\\/:");
  std::string name = cut == std::string::npos ? parameter : parameter.substr(cut + 1);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

namespace {

// The digits of the kind: from position 5 up to the first character that
// is not a digit.
size_t KindDigits(const std::string& option) {
  size_t end = 4;
  while (end < option.size() && option[end] >= '0' && option[end] <= '9') ++end;
  return end - 4;
}

}  // namespace

int CadOptionKind(const std::string& option) {
  const size_t digits = KindDigits(option);
  if (digits == 0 || digits > kMaxCadKindDigits) return 0;
  return ParseInt(option.substr(4, digits));
}

int CadOptionDrawing(const std::string& option) {
  // One separator character follows the kind (":"); a kind that is not a
  // number still takes its one position.
  const size_t start = 4 + std::max<size_t>(KindDigits(option), 1) + 1;
  return option.size() <= start ? 0 : ParseInt(option.substr(start));
}

bool ReadBatchProject(const std::string& parameter) {
  showErrorBoxes = true;
  projectName = parameter;
  projectFolder.clear();
  abortFlag = false;
  if (!ReadProjectFile(parameter)) return false;
  // A calculation finding (such as an undefined ISO size range) may have
  // set abortFlag; the file itself was read.
  abortFlag = false;
  projectName = BatchProjectName(parameter);
  return true;
}

int RunTextBatch(const std::string& projectParameter) {
  if (!ReadBatchProject(projectParameter)) return kExitUnreadableProject;
  ScopedValue noChannelQuestion(askChannel, false);
  return WriteReport(kChannelBatchTabFile) ? kExitOk : kExitOutputFailed;
}

bool DrawingMakesParts(int drawing) {
  const DrawingEntry* entry = FindDrawing(drawing);
  return entry != nullptr && entry->isPart;
}

std::string NoStlPartsText(int drawing) {
  std::string parts;
  for (int d = kBatchFirstDrawing; d <= kBatchLastDrawing; ++d)
    if (DrawingMakesParts(d)) parts += (parts.empty() ? "" : ", ") + std::to_string(d);
  return "STL: Zeichnung " + std::to_string(drawing) +
         " hat keine Teiledicke, keine Datei geschrieben. Teile: " + parts;
}

int RunCadBatch(const std::string& projectParameter, const std::string& given) {
  if (!ReadBatchProject(projectParameter)) return kExitUnreadableProject;
  const std::string option = CadBatchOptionOf(given);
  int drawing = CadOptionDrawing(option);
  int kind = CadOptionKind(option);
  if (CadKindHas(kind, kCadSolidParts) && drawing >= kBatchFirstDrawing &&
      drawing <= kBatchLastDrawing && !DrawingMakesParts(drawing)) {
    std::printf("%s\n", NoStlPartsText(drawing).c_str());
    return kExitOk;
  }
  batchCad = true;
  bool failed = false;
  if (drawing >= kBatchFirstDrawing && drawing <= kBatchLastDrawing) {
    CadForgetRun();  // failures of an earlier run of this process are not this run's
    if (cadBatchDrawer) {
      cadBatchDrawer(drawing, kind);
      // The boxes the drawing command shows after its run.
      for (const std::string& text : CadRunFailures()) ShowError(text);
    } else
      DrawDriveMenu(drawing, kind);
    // Nobody is asked in a batch run, so a stopped run is a failure (a file
    // name refused, a file not written or drawn in part); a failed
    // calculation only shows its messages, as the report run does.
    failed = !CadRunFailures().empty() || (abortFlag && !calcFailed);
  }
  batchCad = false;
  return failed ? kExitOutputFailed : kExitOk;
}

}  // namespace kv5
