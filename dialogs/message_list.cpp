#include "dialogs/message_list.h"

#include <optional>
#include <vector>

#include "base/codepage.h"
#include "base/string_routines.h"
#include "base/text_conversion.h"
#include "dialogs/checked_files.h"
#include "dialogs/choice_dialogs.h"
#include "dialogs/file_checks.h"
#include "dialogs/message_boxes.h"
#include "model/line_file.h"
#include "model/messages.h"
#include "model/program_flags.h"
#include "platform/command_line.h"
#include "platform/platform.h"
#include "text/configuration.h"
#include "text/message_explanations.h"

namespace kv5 {

namespace {

constexpr int kListHelpTopic = 2070;
constexpr int kChoiceHelpTopic = 1210;
constexpr int kExplanationHelpTopic = 1970;

// Batch runs: nobody can pick from the list, so every message is shown.
void ShowMessagesWithoutList() {
  for (int i = 1; i <= MessageCount(); ++i) ShowInfo(MessageText(i));
}

}  // namespace

void ExplainMessage(int index) {
  std::optional<std::string> message = ListedMessage(index);
  if (!message) return;
  const std::string fileName = ExplanationFileName();
  if (!CheckFileReadable(fileName)) return;
  std::optional<std::vector<std::string>> lines = ReadExplanationLines();
  if (!lines) {
    abortFlag = true;
    return;
  }
  std::optional<size_t> first = FindExplanationRecord(*lines, *message);
  if (!first) {
    ShowTitled("Meldung", kNoExplanation);
    return;
  }
  std::optional<Explanation> record = ExplanationAt(*lines, *first);
  SetHelpTopic(kExplanationHelpTopic);
  std::optional<ExplanationTexts> edited = CurrentPlatform().ShowExplanation(
      DosToDisplay(*message), DosToDisplay(record->cause), DosToDisplay(record->remedy));
  if (!edited) return;
  if (!AskYesNo("Save Changes ?")) return;
  // The message itself goes back as it is listed, not as displayed: a
  // transliterated display text would no longer find its record.
  SaveExplanation(*message, DisplayToDos(edited->cause), DisplayToDos(edited->remedy));
}

void ShowMessageList() {
  if (NoGuiRequested()) return;
  const int count = MessageCount();
  if (count == 0) {
    ShowInfo(kNoMessagesText);
    return;
  }
  if (!CurrentPlatform().Interactive()) {
    ShowMessagesWithoutList();
    return;
  }
  abortFlag = false;
  for (int i = 1; i <= count; ++i) choiceItems[i] = MessageText(i);
  const int leave = count + 1;
  choiceItems[leave] = kMessageListLeave;
  SetHelpTopic(kListHelpTopic);
  // Beginners start on "Weiter/zurück..." so that Enter leaves at once.
  int selection = helpLevel >= 2 ? 1 : leave;
  for (;;) {
    SetHelpTopic(kChoiceHelpTopic);
    AskChoice(kMessageListTitle, leave, selection);
    if (abortFlag || selection == leave) return;
    ExplainMessage(selection);
    if (abortFlag) return;
    ++selection;
    if (selection >= leave) return;
  }
}

void SaveExplanation(const std::string& message, const std::string& cause,
                     const std::string& remedy) {
  const std::string fileName = ExplanationFileName();
  const std::string newCause = ExplanationLine(cause);
  const std::string newRemedy = ExplanationLine(remedy);
  if (Utf8Length(newCause) > static_cast<size_t>(kMaxExplanationLength) ||
      Utf8Length(newRemedy) > static_cast<size_t>(kMaxExplanationLength)) {
    ShowError("Ursache und Abhilfe höchstens " + std::to_string(kMaxExplanationLength) +
              " Zeichen !");
    return;
  }
  if (!CheckFileReadable(fileName)) return;
  std::optional<std::vector<std::string>> lines = ReadExplanationLines();
  if (!lines) {
    abortFlag = true;
    return;
  }
  // The same record that the look-up shows, so that an edit never lands on
  // a neighbour whose message starts alike.
  std::optional<size_t> first = FindExplanationRecord(*lines, message);
  if (!first) {
    ShowError(message + " not found.");
    return;
  }
  (*lines)[*first + 1] = newCause;
  if (*first + 2 < lines->size())
    (*lines)[*first + 2] = newRemedy;
  else
    lines->push_back(newRemedy);
  // The reader skips a byte order mark in front of UTF-8. A first line
  // that starts with those three bytes keeps them only behind a mark of its
  // own, which code page 850 has not: such a file is written as UTF-8.
  const std::string mark = "\xEF\xBB\xBF";
  bool utf8 = ExplanationFileAsUtf8(fileName, *lines);
  if (!utf8 && !lines->empty() && Utf8ToCp850(lines->front()).rfind(mark, 0) == 0) utf8 = true;
  LineWriter writer;
  if (!CreateChecked(writer, fileName)) return;
  if (utf8 && !lines->empty() && lines->front().rfind(mark, 0) == 0) writer.WriteBytes(mark);
  for (const std::string& line : *lines)
    if (!WriteChecked(writer, line, utf8)) break;
  if (writer.Failed()) {
    writer.Discard();
    return;
  }
  CloseChecked(writer);
}

}  // namespace kv5
