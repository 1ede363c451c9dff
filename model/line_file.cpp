#include "model/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "base/codepage.h"
#include "base/number_format.h"
#include "base/scoped_value.h"
#include "model/drive_model.h"

namespace kv5 {

LineWriter::~LineWriter() {
  Discard();
}

bool LineWriter::Open(const std::string& fileName) {
  Discard();
  failed_ = false;
  error_.clear();
  errorNumber_ = 0;
  if (!file_.Open(fileName)) {
    errorNumber_ = file_.ErrorNumber();
    error_ = std::strerror(errorNumber_);
    failed_ = true;
    return false;
  }
  return true;
}

void LineWriter::Fail(int errorNumber) {
  if (!failed_) {
    error_ = std::strerror(errorNumber);
    errorNumber_ = errorNumber;
  }
  failed_ = true;
  abortFlag = true;
}

void LineWriter::WriteRaw(const std::string& bytes) {
  if (!file_.Write(bytes) || !file_.Write("\r\n")) Fail(file_.ErrorNumber());
}

void LineWriter::WriteBytes(const std::string& bytes) {
  if (!file_.Write(bytes)) Fail(file_.ErrorNumber());
}

void LineWriter::RewriteBytes(long offset, const std::string& bytes) {
  if (file_.IsOpen() && failed_) return;
  if (!file_.RewriteAt(offset, bytes)) Fail(file_.ErrorNumber());
}

// A line break inside a text would shift every later line of a positional
// file, so it is stored as "|".
void LineWriter::WriteTextLine(const std::string& text) {
  WriteRaw(Utf8ToCp850(SingleLineText(text)));
}
void LineWriter::WriteIntegerLine(long long value) {
  WriteRaw(std::to_string(value));
}
void LineWriter::WriteRealLine(Real value) {
  WriteRaw(RealLineText(value));
}
void LineWriter::WriteBoolLine(bool value) {
  WriteRaw(value ? "TRUE" : "FALSE");
}
void LineWriter::WriteAutoRealLine(Real value) {
  WriteRaw(AutoRealLineText(value));
}
void LineWriter::WriteUtf8Line(const std::string& text) {
  WriteRaw(text);
}

bool LineWriter::Close() {
  if (!file_.IsOpen()) {
    abortFlag = true;
    return false;
  }
  // A line that failed already left its error; the temporary file goes.
  if (failed_) {
    file_.Discard();
    abortFlag = true;
    return false;
  }
  if (!file_.Commit()) {
    Fail(file_.ErrorNumber());
    return false;
  }
  return true;
}

void LineWriter::Discard() {
  file_.Discard();
}

std::string SingleLineText(const std::string& text) {
  std::string line;
  line.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      line += '|';
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  return line;
}

bool ReadWholeFile(const std::string& name, std::string& bytes) {
  bytes.clear();
  // Only regular files: a FIFO would block the open, a device such as
  // /dev/zero would never end.
  struct stat info;
  if (stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  bytes = buffer.str();
  return true;
}

std::string RealLineText(Real value) {
  // Formats with the unshifted number of decimals.
  ScopedValue unshifted(decimalsSetting, 3);
  if (value < 1 && std::fabs(value - std::nearbyint(value)) < 1e-10L) return FormatAuto(value);
  std::string text = FormatFixed(1, 7, value);
  size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text : text.substr(first);
}

std::string AutoRealLineText(Real value) {
  // Formats with the unshifted number of decimals.
  ScopedValue unshifted(decimalsSetting, 3);
  return FormatAuto(value);
}

bool LineReader::Open(const std::string& fileName) {
  lines_.clear();
  next_ = 0;
  error_.clear();
  // Only regular files: a FIFO would block the open, a device such as
  // /dev/zero would never end.
  struct stat info;
  if (stat(fileName.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error_ = std::strerror(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    return false;
  }
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    error_ = std::strerror(errno);
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    error_ = std::strerror(errno ? errno : EIO);
    return false;
  }
  OpenText(buffer.str());
  return true;
}

void LineReader::OpenText(const std::string& bytes) {
  lines_.clear();
  next_ = 0;
  // Editors on this platform may put a byte order mark in front of UTF-8.
  // In front of code page 850 the same three bytes are text ("´╗┐"): the
  // program writes them back so, and they must read back the same.
  std::string_view body(bytes);
  if (body.substr(0, 3) == "\xEF\xBB\xBF" && IsValidUtf8(std::string(body.substr(3))))
    body.remove_prefix(3);
  // Files written by the program are code page 850; a file that is valid
  // UTF-8 throughout (edited on this platform) is taken as it is.
  bool utf8 = IsValidUtf8(std::string(body));
  std::string line;
  auto push = [&] {
    lines_.push_back(utf8 ? line : Cp850ToUtf8(line));
    line.clear();
  };
  for (size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '\r') {
      push();
      if (i + 1 < body.size() && body[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      push();
    } else {
      line += c;
    }
  }
  if (!line.empty()) push();
}

bool LineReader::ReadTextLine(std::string& value) {
  if (AtEnd()) return false;
  value = lines_[next_++];
  return true;
}

bool LineReader::ReadIntegerLine(int& value) {
  if (AtEnd()) return false;
  value = ParseInt(lines_[next_++]);
  return true;
}

bool LineReader::ReadIntegerLine(short& value) {
  int wide = 0;
  if (!ReadIntegerLine(wide)) return false;
  value = (wide > 32767 || wide < -32768) ? 0 : static_cast<short>(wide);
  return true;
}

bool LineReader::ReadRealLine(Real& value) {
  if (AtEnd()) return false;
  std::string text = lines_[next_++];
  for (char& c : text)
    if (c == ',') c = '.';
  value = ParseNumber(text);
  return true;
}

bool LineReader::ReadRealLine(double& value) {
  Real wide = 0;
  if (!ReadRealLine(wide)) return false;
  // A value beyond the range of the table's 64-bit reals reads as 0.
  value = std::isfinite(static_cast<double>(wide)) ? static_cast<double>(wide) : 0.0;
  return true;
}

bool LineReader::ReadBoolLine(bool& value) {
  if (AtEnd()) return false;
  std::string text = lines_[next_++];
  value = text.size() == 4 && (text[0] | 0x20) == 't' && (text[1] | 0x20) == 'r' &&
          (text[2] | 0x20) == 'u' && (text[3] | 0x20) == 'e';
  return true;
}

std::string LineReader::PeekLine() const {
  return AtEnd() ? std::string() : lines_[next_];
}

void LineReader::SkipLines(size_t count) {
  next_ = next_ + count > lines_.size() ? lines_.size() : next_ + count;
}

void LineReader::RewindTo(size_t lineNumber) {
  next_ = lineNumber > lines_.size() ? lines_.size() : lineNumber;
}

bool FileReadable(const std::string& fileName) {
  struct stat info;
  if (stat(fileName.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return access(fileName.c_str(), R_OK) == 0;
}

bool FileExists(const std::string& fileName) {
  struct stat info;
  return stat(fileName.c_str(), &info) == 0;
}

}  // namespace kv5
