#include "cad/linplot.h"

#include <vector>

#include "base/string_routines.h"
#include "cad/block_files.h"
#include "model/program_flags.h"
#include "platform/platform.h"
#include "text/configuration.h"

namespace kv5 {

std::string linplotCommandLine;

void InitLinplot() {
  linplotCommandLine.clear();
}

std::string BuildLinplotCommandLine(const LinplotParameters& p) {
  std::string line = p.program + " " + TemporaryFolder() + "linplot" + " /C" + p.outputCode;
  if (p.interfaceNumber != 0) line += " /D" + std::to_string(p.interfaceNumber);
  if (p.port != 0) line += " /P" + std::to_string(p.port);
  if (!p.outputFile.empty()) line += " /F" + p.outputFile;
  if (!p.scale.empty()) line += " /M" + p.scale;
  if (!p.xOffset.empty()) line += " /X" + p.xOffset;
  if (!p.yOffset.empty()) line += " /Y" + p.yOffset;
  if (!p.textWidthFactor.empty()) line += " /B" + p.textWidthFactor;
  if (p.rotate) line += " /R";
  if (!p.postScriptFont.empty()) line += " /T" + p.postScriptFont;
  return line;
}

std::string LinplotFileName(const std::string& extension) {
  return TemporaryFolder() + "linplot." + extension;
}

std::string LinplotCommandLineForRun() {
  if (!TrimBlanks(linplotCommandLine).empty()) return linplotCommandLine;
  const std::vector<std::string>& lines = storedSettings.linplotCommandLines;
  if (!lines.empty() && !TrimBlanks(lines.front()).empty()) return lines.front();
  return BuildLinplotCommandLine(LinplotParameters{});
}

bool StartLinplot(const std::string& commandLine) {
  return !TrimBlanks(commandLine).empty() && CurrentPlatform().StartProgram(commandLine);
}

}  // namespace kv5
