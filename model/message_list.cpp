#include "model/message_list.h"

#include <iterator>
#include <utility>

namespace kv5 {

namespace {
const std::string kEmpty;
}  // namespace

void MessageList::Add(std::string text) {
  for (int i = 0; i < count_; ++i)
    if (texts_[static_cast<size_t>(i)] == text) return;
  if (count_ >= kMaxMessages) return;
  texts_[static_cast<size_t>(count_)] = std::move(text);
  ++count_;
}

void MessageList::Clear() {
  count_ = 0;
  for (std::string& t : texts_) t.clear();
}

const std::string& MessageList::Text(int index) const {
  if (index < 1 || index > kMaxMessages) return kEmpty;
  return texts_[static_cast<size_t>(index - 1)];
}

std::vector<std::string> MessageList::Texts() const {
  return {texts_.begin(), texts_.begin() + count_};
}

std::vector<std::string> MessageList::TakeTexts() && {
  return {std::make_move_iterator(texts_.begin()),
          std::make_move_iterator(texts_.begin() + count_)};
}

}  // namespace kv5
