#include "app/core/report_commands.h"

#include <string>

#include "base/identity.h"
#include "dialogs/message_boxes.h"
#include "dialogs/message_list.h"
#include "dialogs/output_destination.h"
#include "model/drive_model.h"
#include "model/messages.h"
#include "model/program_flags.h"
#include "text/message_explanations.h"
#include "text/output_channel.h"
#include "text/report.h"

namespace kv5 {

bool WriteReport(int channelKind) {
  if (calcFailed) {
    ShowMessageList();
    return true;
  }
  SetReportHeader();
  OpenOutput(channelKind, projectName);
  if (!abortFlag) StartOutputFile();
  // A cancelled or failed report delivers nothing: its working file is
  // closed and removed, every destination file stays as it was.
  if (abortFlag || !WriteReportPages()) {
    DiscardOutput();
    ShowOutputFailures();
    return false;
  }
  CloseOutput();  // also sets the normal mouse cursor
  const bool delivered = !abortFlag;
  ShowOutputFailures();
  return delivered;
}

void ShowMessageReport() {
  abortFlag = false;
  if (MessageCount() == 0) {
    ShowInfo(kNoMessagesText);
    return;
  }
  SetPageHeader(std::string(programName) + " V" + programVersion, "Error Messages",
                model.infoText[0], model.infoText[1], model.infoText[2], 1);
  if (calcFailed) {
    ShowMessageList();
    return;
  }
  OpenOutput(kChannelScreen, projectName + ".txt");
  if (!abortFlag) StartOutputFile();
  // The header set above heads the first page too (it asks the page
  // prompt itself), not only the pages after a break.
  if (!abortFlag) WritePageHeader(1, 0);
  if (!abortFlag) {
    EnsureSpace(0);
    WriteMessageSection();
    EndPage();
  }
  CloseOutput();
  ShowOutputFailures();
}

}  // namespace kv5
