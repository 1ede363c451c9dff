#include "model/messages.h"

#include <utility>

#include "model/program_flags.h"

namespace kv5 {

bool hideWarnings = false;

namespace {
MessageList messageList;
}  // namespace

void AddMessage(std::string text) {
  messageList.Add(std::move(text));
}

void ResetMessages() {
  messageList.Reset();
  calcFailed = false;
  abortFlag = false;
}

void ClearMessages() {
  messageList.Clear();
}

int MessageCount() {
  return messageList.Count();
}

SavedMessages SaveMessages() {
  return messageList;
}

void RestoreMessages(const SavedMessages& saved) {
  messageList = saved;
}

const std::string& MessageText(int index) {
  return messageList.Text(index);
}

}  // namespace kv5
