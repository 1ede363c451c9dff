#include "dialogs/output_destination.h"

#include "base/file_names.h"
#include "base/identity.h"
#include "base/scoped_value.h"
#include "dialogs/choice_dialogs.h"
#include "dialogs/file_checks.h"
#include "dialogs/message_boxes.h"
#include "model/program_flags.h"
#include "text/configuration.h"
#include "text/output_channel.h"

namespace kv5 {

namespace {

// A save dialog for `extension` proposing `proposal`; the project's name
// and folder are the same afterwards, whatever the dialog chose.
bool AskOutputFileName(const std::string& proposal, const std::string& extension,
                       std::string& result) {
  bool ok = false;
  {
    ScopedValue sameFolder(projectFolder, projectFolder);
    ScopedValue proposedName(projectName, BaseNamePart(proposal));
    ok = AskSaveFileName("", result, extension);
  }
  if (!ok) abortFlag = true;
  return ok;
}

}  // namespace

void ShowOutputFailures() {
  for (const std::string& text : TakeOutputFailures()) ShowError(text);
}

void OpenOutput(int kind, const std::string& fileName) {
  OutputChannelState& c = outputChannel;
  std::string proposal = fileName.empty() ? projectName : fileName;
  if (FilePart(proposal).find('.') == std::string::npos) proposal += ".txt";
  const auto& names = OutputChannelNames();
  for (size_t i = 0; i < names.size(); ++i) choiceItems[static_cast<int>(i) + 1] = names[i];
  if (kind == kChannelListOnly) return;

  DiscardOutput();  // an output its writer left unfinished
  c.channel = static_cast<short>(defaultChannel);
  SetHelpTopic(1050);
  if (kind == 0) {
    if (askChannel) {
      int index = c.channel;
      AskChoice("Ausgabe auf ..", static_cast<int>(names.size()), index);
      if (abortFlag) return;
      c.channel = static_cast<short>(index);
    }
  } else {
    c.channel = static_cast<short>(kind);
  }
  ResetOutputOptions();

  switch (c.channel) {
    case kChannelScreen:
    case kChannelPrinter:
    case kChannelTextProgram:
      ReserveOutputFile();
      c.outputFile = c.workingFile;
      break;
    case kChannelTextPrinter: {
      c.outputFile = PrinterDeviceName();
      SetHelpTopic(1060);
      c.pausePerPage = AskYesNo("Pause nach jeder Seite ?");
      if (abortFlag) return;
      if (!LoadPrinterSetupCodes()) {
        ShowOutputFailures();
        return;
      }
      ReserveOutputFile();
      break;
    }
    case kChannelTextFile: {
      SetHelpTopic(1070);
      std::string chosen;
      if (!AskOutputFileName(proposal, "txt", chosen)) return;
      c.outputFile = chosen;
      ReserveOutputFile();
      break;
    }
    case kChannelTabFile:
    case kChannelBatchTabFile:
      SetHelpTopic(1070);
      if (askChannel) {
        std::string chosen;
        if (!AskOutputFileName(proposal, "txt", chosen)) return;
        c.outputFile = chosen;
      } else {
        c.outputFile = TabFileName(c.tabFileCounter + 1);
      }
      ReserveOutputFile();
      break;
    case kChannelHtml:
      SetHelpTopic(1070);
      if (htmlBrowser.empty()) {
        std::string chosen;
        if (!AskOutputFileName(proposal, "htm", chosen)) return;
        c.outputFile = chosen;
      } else {
        c.outputFile = TempFolderFile(std::string(programFileBase) + ".htm");
        if (!CheckNewFileName(c.outputFile)) {
          abortFlag = true;
          return;
        }
      }
      ReserveOutputFile();
      break;
    case kChannelDosFile:
      c.outputFile = TempFolderFile("OUTDOS.TXT");
      ReserveOutputFile();
      break;
    default:
      break;  // no destination
  }
  c.lineCount = 0;
  c.pageCount = 0;
  ShowOutputFailures();
}

}  // namespace kv5
