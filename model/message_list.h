// A list of at most 12 distinct message lines in the order they were added:
// the program's message list and the list of one calculation run.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kv5 {

inline constexpr int kMaxMessages = 12;

class MessageList {
 public:
  // Adds a text unless it is already listed or the list is full (a 13th
  // distinct text is dropped).
  void Add(std::string text);
  // Count 0; the texts stay behind, unseen, until they are overwritten.
  void Reset() { count_ = 0; }
  // Count 0 and every text emptied.
  void Clear();
  int Count() const { return count_; }
  // 1-based; an index outside 1..12 gives an empty text.
  const std::string& Text(int index) const;
  // The listed texts, 1 to Count().
  std::vector<std::string> Texts() const;
  // The same, moved out of a list that is no longer needed.
  std::vector<std::string> TakeTexts() &&;
  bool operator==(const MessageList&) const = default;

 private:
  int count_ = 0;
  std::array<std::string, kMaxMessages> texts_;
};

}  // namespace kv5
