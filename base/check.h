// KV5_CHECK(condition, message): a condition the program relies on. When it
// does not hold, the message, the condition and the place go to stderr and
// the process stops, in every build (NDEBUG does not remove it): a wrong
// index must never write into a neighbouring value of the drive.
#pragma once

namespace kv5 {

[[noreturn]] void CheckFailed(const char* condition, const char* message, const char* file,
                              int line);

}  // namespace kv5

#define KV5_CHECK(condition, message)     \
  (static_cast<bool>(condition) ? void(0) \
                                : ::kv5::CheckFailed(#condition, message, __FILE__, __LINE__))
