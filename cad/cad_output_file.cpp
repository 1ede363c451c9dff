#include "cad/cad_output_file.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/program_flags.h"

namespace kv5 {

std::string CadIoErrorText(const std::string& fileName, int errorNumber) {
  return "I/O-Error " + std::to_string(errorNumber) + " (" + std::strerror(errorNumber) +
         "): " + fileName;
}

void CadLineSink::PutLines(const std::string& bytes) {
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    PutLine(bytes.substr(start, end - start));
    start = end + 2;
  }
}

void CadOutputFile::ReportFailure(int errorNumber) {
  if (!failed_) failureText_ = CadIoErrorText(fileName_, errorNumber ? errorNumber : EIO);
  failed_ = true;
  abortFlag = true;
}

bool CadOutputFile::Create(const std::string& fileName) {
  Discard();
  fileName_ = fileName;
  failed_ = false;
  failureText_.clear();
  if (!writer_.Open(fileName)) {
    ReportFailure(writer_.ErrorNumber());
    return false;
  }
  open_ = true;
  return true;
}

void CadOutputFile::PutLine(const std::string& bytes) {
  if (!open_ || failed_) return;
  writer_.WriteUtf8Line(bytes);  // writes the bytes as they are
  if (writer_.Failed()) ReportFailure(writer_.ErrorNumber());
}

void CadOutputFile::PutLines(const std::string& bytes) {
  if (!open_ || failed_) return;
  writer_.WriteBytes(bytes);
  if (writer_.Failed()) ReportFailure(writer_.ErrorNumber());
}

bool CadOutputFile::Close() {
  if (!open_) return false;
  open_ = false;
  if (failed_) {
    writer_.Discard();
    abortFlag = true;
    return false;
  }
  if (!writer_.Close()) {
    ReportFailure(writer_.ErrorNumber());
    return false;
  }
  return true;
}

void CadOutputFile::Discard() {
  if (open_) writer_.Discard();
  open_ = false;
}

std::string FormatCadFixed(Real x, int decimals) {
  if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x < 0 ? "-Inf" : "Inf");
  if (decimals < 0) decimals = 0;
  // Double precision holds every digit a drawing needs; its conversion
  // does without the long-double printf path.
  const double value = static_cast<double>(x);
  char fixed[400];
  std::string text;
  auto result =
      std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed, decimals);
  if (result.ec == std::errc()) {
    text.assign(fixed, result.ptr);
  } else {
    std::vector<char> buffer(static_cast<size_t>(decimals) + 400);
    result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                           std::chars_format::fixed, decimals);
    text.assign(buffer.data(), result.ptr);
  }
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace kv5
