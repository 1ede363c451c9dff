#include "dialogs/checked_files.h"

#include <cerrno>

#include "dialogs/message_boxes.h"
#include "model/program_flags.h"

namespace kv5 {

namespace {

bool Fail(const std::string& text) {
  ReportError(text);
  abortFlag = true;
  return false;
}

}  // namespace

bool CreateChecked(LineWriter& writer, const std::string& fileName) {
  if (writer.Open(fileName)) return true;
  return Fail(CreateFailureText(writer.ErrorNumber()));
}

bool WriteChecked(LineWriter& writer, const std::string& line, bool utf8) {
  const bool failedBefore = writer.Failed();
  if (utf8)
    writer.WriteUtf8Line(line);
  else
    writer.WriteTextLine(line);
  if (!writer.Failed()) return true;
  if (failedBefore) {
    abortFlag = true;
    return false;
  }
  return Fail(WriteFailureText(writer.ErrorNumber()));
}

bool CloseChecked(LineWriter& writer) {
  const bool failedBefore = writer.Failed();
  if (writer.Close()) return true;
  if (failedBefore) {
    abortFlag = true;
    return false;
  }
  return Fail(CloseFailureText(writer.ErrorNumber()));
}

}  // namespace kv5
