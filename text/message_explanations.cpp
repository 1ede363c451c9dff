#include "text/message_explanations.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/codepage.h"
#include "base/identity.h"
#include "base/string_routines.h"
#include "base/text_conversion.h"
#include "model/line_file.h"
#include "model/messages.h"
#include "model/program_flags.h"
#include "text/configuration.h"

namespace kv5 {

namespace {

bool SameKey(const std::string& line, const std::string& message) {
  return Utf8Left(line, kExplanationKeyLength) == Utf8Left(message, kExplanationKeyLength);
}

}  // namespace

std::optional<std::string> ListedMessage(int index) {
  if (index < 1 || index > MessageCount()) return std::nullopt;
  return MessageText(index);
}

std::optional<std::vector<std::string>> ReadExplanationLines() {
  LineReader reader;
  if (!reader.Open(ExplanationFileName())) return std::nullopt;
  std::vector<std::string> lines;
  lines.reserve(reader.LineCount());
  std::string line;
  while (reader.ReadTextLine(line)) lines.push_back(line);
  return lines;
}

std::optional<size_t> FindExplanationRecord(const std::vector<std::string>& lines,
                                            const std::string& message) {
  if (message.empty()) return std::nullopt;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!SameKey(lines[i], message)) continue;
    if (i + 1 >= lines.size()) return std::nullopt;
    return i;
  }
  return std::nullopt;
}

std::optional<Explanation> ExplanationAt(const std::vector<std::string>& lines, size_t first) {
  Explanation found;
  found.cause = lines[first + 1];
  if (first + 2 < lines.size()) found.remedy = lines[first + 2];
  return found;
}

namespace {

// Cause and remedy for MessageCause and MessageRemedy.
struct LookUp {
  bool fileRead = false;
  std::optional<Explanation> record;
};

LookUp LookUpMessage(int index) {
  LookUp result;
  std::optional<std::string> message = ListedMessage(index);
  if (!message) return result;
  std::optional<std::vector<std::string>> lines = ReadExplanationLines();
  if (!lines) return result;
  result.fileRead = true;
  if (std::optional<size_t> first = FindExplanationRecord(*lines, *message))
    result.record = ExplanationAt(*lines, *first);
  return result;
}

}  // namespace

bool ExplanationFileAsUtf8(const std::string& fileName, const std::vector<std::string>& lines) {
  std::string bytes;
  if (ReadWholeFile(fileName, bytes) && IsValidUtf8(bytes) &&
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; }))
    return true;
  return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return Cp850ToUtf8(Utf8ToCp850(line)) != line;
  });
}

std::string ExplanationLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += ' ';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ExplanationFileName() {
  return AddBackslash(pltFolder) + programFileBase + ".err";
}

std::string MessageCause(int index) {
  LookUp found = LookUpMessage(index);
  if (!found.fileRead) return "";
  return found.record ? found.record->cause : kNoExplanation;
}

std::string MessageRemedy(int index) {
  LookUp found = LookUpMessage(index);
  return found.record ? found.record->remedy : "";
}

}  // namespace kv5
