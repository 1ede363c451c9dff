#include "platform/command_line.h"

#include <algorithm>
#include <cctype>

namespace kv5 {

std::vector<std::string> commandLineParameters;

bool NoGuiRequested() {
  return std::any_of(commandLineParameters.begin(), commandLineParameters.end(),
                     [](const std::string& p) {
                       if (p.size() != 6) return false;
                       std::string upper = p;
                       for (char& c : upper) c = static_cast<char>(std::toupper(c));
                       return upper == "/NOGUI";
                     });
}

bool IsTextBatchOption(const std::string& p) {
  return p == "/I" || p == "/i" || p == "-I" || p == "-i";
}

namespace {
bool IsPdfBatchOption(const std::string& p) {
  std::string head = p.substr(0, 5);
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return head == "/PDF:" || head == "-PDF:";
}
}  // namespace

bool IsCadBatchOption(const std::string& p) {
  std::string head = p.substr(0, 4);
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return head == "/CAD" || head == "-CAD" || IsPdfBatchOption(p);
}

std::string CadBatchOptionOf(const std::string& p) {
  return IsPdfBatchOption(p) ? "/CAD8:" + p.substr(5) : p;
}

bool IsSolidBatchOption(const std::string& p) {
  std::string head = p.substr(0, 3);
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return head == "/3D" || head == "-3D";
}

bool NeedsWindow(const std::vector<std::string>& parameters) {
  if (parameters.empty()) return true;
  if (parameters[0] == "?" || parameters[0] == "/?") return false;
  if (parameters.size() < 2) return true;
  return !IsTextBatchOption(parameters[1]) && !IsCadBatchOption(parameters[1]) &&
         !IsSolidBatchOption(parameters[1]);
}

}  // namespace kv5
