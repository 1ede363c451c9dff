// Destinations of the text output channel: the working file the lines are
// collected in, what CloseOutput does with it for each kind, and the
// failures recorded for the command. The questions (channel, file names)
// are in dialogs/output_destination.cpp.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "base/codepage.h"
#include "base/file_names.h"
#include "base/identity.h"
#include "base/string_routines.h"
#include "model/line_file.h"
#include "model/program_flags.h"
#include "platform/platform.h"
#include "text/configuration.h"
#include "text/output_channel.h"
#include "text/output_files.h"
#include "text/project_file.h"

namespace kv5 {

namespace {

// The open working file, and whether this output created it (only then is
// it ours to write and remove).
std::FILE* workingHandle = nullptr;
bool workingReserved = false;
// Printer set-up codes ("TEXT.HXP") sent before the text printer output.
std::string printerSetupCodes;

constexpr int kTempNameTries = 11;
constexpr const char* kLineEnd = "\r\n";

}  // namespace

std::string ProcessTag() {
  return "_" + std::to_string(static_cast<long>(getpid()));
}

std::string TempFolderFile(const std::string& name) {
  return AddBackslash(tempFolder) + name;
}

std::string TabFileName(int counter) {
  return TempFolderFile("$$$" + std::to_string(counter) + ProcessTag() + ".txt");
}

std::string OutputFileForDisplay() {
  // The process tag only keeps parallel runs apart; listings name the file
  // as the program always has, so that equal runs give equal listings.
  std::string name = outputChannel.outputFile;
  const std::string tag = ProcessTag();
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot >= tag.size() &&
      name.compare(dot - tag.size(), tag.size(), tag) == 0)
    name.erase(dot - tag.size(), tag.size());
  return name;
}

namespace {

std::string TempFile(const std::string& name) {
  return TempFolderFile(name);
}

std::string ScreenFile() {
  return TempFile("outwin.txt");
}

// The failures of the current output, for the command to show. Only what
// would be shown now is kept (error boxes can be off).
std::vector<std::string> failures;

void Record(const std::string& text) {
  if (showErrorBoxes) failures.push_back(text);
}

void Report(FileFailure::Stage stage, int errorNumber) {
  Record(FileFailureText(FileFailure{stage, errorNumber ? errorNumber : EIO}));
  abortFlag = true;
}

// Creates this output's working file under a name no other output uses.
// 0, or the reason why none could be created.
int ReserveWorkingFile() {
  int error = 0;
  std::string name;
  for (int n = 1; n <= kTempNameTries; ++n) {
    name = TempFile("$OUT" + std::to_string(n) + ProcessTag() + ".TMP");
    if (CreateExclusive(name, error)) {
      outputChannel.workingFile = name;
      workingReserved = true;
      return 0;
    }
    if (error != EEXIST) break;
  }
  outputChannel.workingFile = name;
  workingReserved = false;
  return error;
}

// Whether a configured program exists: a path as it stands; a bare name
// also on the search path.
bool ProgramExists(const std::string& program) {
  std::string name = TrimBlanks(program);
  if (name.empty()) return false;
  if (FileExists(name)) return true;
  if (name.find('/') != std::string::npos) return false;
  std::string path = EnvironmentVariable("PATH");
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string folder = path.substr(start, end - start);
    if (!folder.empty() && access((AddBackslash(folder) + name).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Each step stops the delivery at the first failure.
bool Deliver(const std::string& destination, const std::string& bytes) {
  if (abortFlag) return false;
  FileFailure failure = ReplaceFile(destination, bytes);
  if (!failure.Failed()) return true;
  Report(failure.stage, failure.errorNumber);
  return false;
}

std::string DisplayCopy(const std::string& bytes) {
  return ConvertLines(bytes, DisplayLine);
}

void RemoveWorkingFile() {
  if (workingReserved && !outputChannel.workingFile.empty())
    unlink(outputChannel.workingFile.c_str());
  workingReserved = false;
}

// Flushes the file to the disk; any failure is reported.
bool FinishWorkingFile() {
  if (!workingHandle) return true;
  int error = 0;
  if (std::fflush(workingHandle) != 0) error = errno;
  if (!error && fsync(fileno(workingHandle)) != 0 && errno != EINVAL) error = errno;
  if (std::fclose(workingHandle) != 0 && !error) error = errno;
  workingHandle = nullptr;
  if (error && !abortFlag) Report(FileFailure::Stage::Close, error);
  return !error;
}

void DeliverOutput(const std::string& bytes) {
  OutputChannelState& c = outputChannel;
  switch (c.channel) {
    case kChannelScreen:
      if (Deliver(ScreenFile(), DisplayCopy(bytes)))
        // The window names the project, not the working file it shows.
        CurrentPlatform().ShowTextFile(ScreenFile(),
                                       std::string(programName) + "    " + ShownProjectName());
      break;
    case kChannelTextPrinter:
      Deliver(c.outputFile, printerSetupCodes + Utf8ToCp850(bytes));
      break;
    case kChannelTextFile:
      if (Deliver(c.outputFile, bytes)) Deliver(ScreenFile(), DisplayCopy(bytes));
      showErrorBoxes = true;
      break;
    case kChannelPrinter: {
      if (CurrentPlatform().PrintTextFile(c.workingFile)) break;
      PrintOptions options;
      std::string base =
          TrimBlanks(projectName).empty() ? programFileBase : BaseNamePart(projectName);
      options.pdfFile = TempFile(base + ".pdf");
      if (const std::string failure = PrintTextFile(c.workingFile, options); !failure.empty())
        Record(failure);
      break;
    }
    case kChannelTextProgram:
      if (!ProgramExists(textProgram)) {
        Record(textProgram + " not found");
        abortFlag = true;
      } else if (Deliver(ScreenFile(), DisplayCopy(bytes))) {
        CurrentPlatform().OpenWithAssociatedProgram(ScreenFile());
      }
      break;
    case kChannelTabFile:
      ++c.tabFileCounter;
      if (Deliver(c.outputFile, bytes))
        Deliver(TempFile("$$" + std::to_string(c.tabFileCounter) + ProcessTag() + ".txt"),
                DisplayCopy(bytes));
      break;
    case kChannelBatchTabFile: {
      ++c.tabFileCounter;
      // The generated "$$$" name only names the run; a chosen file is kept.
      bool chosen = c.outputFile != TabFileName(c.tabFileCounter);
      if (!chosen || Deliver(c.outputFile, bytes))
        Deliver(projectName + ".txt", DisplayCopy(bytes));
      break;
    }
    case kChannelHtml:
      if (Deliver(c.outputFile, bytes) && !htmlBrowser.empty()) {
        if (!ProgramExists(htmlBrowser))
          Record(htmlBrowser + " not found");
        else
          CurrentPlatform().OpenWithAssociatedProgram(c.outputFile);
      }
      break;
    case kChannelDosFile:
      if (Deliver(c.outputFile, Utf8ToCp850(bytes))) Deliver(ScreenFile(), DisplayCopy(bytes));
      showErrorBoxes = true;
      break;
    default:
      break;
  }
}

void WriteWorkingBytes(const std::string& bytes) {
  if (abortFlag) return;
  if (!workingHandle) {
    // Channels without a destination write nowhere; the others must have
    // been started.
    if (outputChannel.channel >= 1 && outputChannel.channel <= 9)
      Report(FileFailure::Stage::Write, EBADF);
    return;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), workingHandle) != bytes.size())
    Report(FileFailure::Stage::Write, errno);
}

std::string ForChannel(const std::string& text) {
  return outputChannel.channel == kChannelHtml ? DisplayLine(text) : text;
}

}  // namespace

void InitOutputChannel() {
  DiscardOutput();
  printerSetupCodes.clear();
  failures.clear();
  outputChannel = OutputChannelState{};
}

bool ReserveOutputFile() {
  int error = ReserveWorkingFile();
  if (error == 0) return true;
  Report(FileFailure::Stage::Create, error);
  return false;
}

void ResetOutputOptions() {
  outputChannel.pausePerPage = false;
  outputChannel.htmlTableOpen = false;
  printerSetupCodes.clear();
}

bool LoadPrinterSetupCodes() {
  if (!FileExists("TEXT.HXP") || ReadWholeFile("TEXT.HXP", printerSetupCodes)) return true;
  Report(FileFailure::Stage::Write, EIO);
  return false;
}

std::vector<std::string> TakeOutputFailures() {
  std::vector<std::string> taken;
  taken.swap(failures);
  return taken;
}

void MakeTempOutputName() {
  ReserveWorkingFile();
  outputChannel.outputFile = outputChannel.workingFile;
}

std::string PrinterDeviceName() {
  std::string device = EnvironmentVariable("KV5_PRINTER_DEVICE");
  if (!TrimBlanks(device).empty()) return device;
  return TempFile("LPT" + std::to_string(printerPort) + ".prn");
}

void StartOutputFile() {
  if (abortFlag || workingHandle) return;
  OutputChannelState& c = outputChannel;
  if (c.channel < 1 || c.channel > 9) return;
  if (!workingReserved) {
    Report(FileFailure::Stage::Create, EEXIST);
    return;
  }
  workingHandle = std::fopen(c.workingFile.c_str(), "wb");
  if (!workingHandle) Report(FileFailure::Stage::Create, errno);
}

void WriteRawLine(const std::string& text) {
  WriteWorkingBytes(ForChannel(text) + kLineEnd);
}

void WriteRaw(const std::string& text) {
  WriteWorkingBytes(ForChannel(text));
}

void CloseOutput() {
  OutputChannelState& c = outputChannel;
  if (!abortFlag) {
    bool paged = c.channel == kChannelScreen || c.channel == kChannelTextPrinter ||
                 c.channel == kChannelPrinter;
    if (paged && c.lineCount > 0 && (pageMode == 2 || frameStyle == 4)) WriteRaw("\f");
    if (c.channel == kChannelHtml) {
      CloseHtmlTable();
      WriteRawLine("</BODY>");
      WriteRawLine("</HTML>");
    }
  }
  bool hadFile = workingHandle != nullptr;
  FinishWorkingFile();
  if (hadFile && !abortFlag) {
    std::string bytes;
    if (!ReadWholeFile(c.workingFile, bytes))
      Report(FileFailure::Stage::Close, errno);
    else
      DeliverOutput(bytes);
  }
  RemoveWorkingFile();
  c.htmlTableOpen = false;
  CurrentPlatform().SetBusy(false);
}

void DiscardOutput() {
  if (workingHandle) {
    std::fclose(workingHandle);
    workingHandle = nullptr;
  }
  RemoveWorkingFile();
  outputChannel.workingFile.clear();
}

}  // namespace kv5
