// ScopedValue: gives a variable a value for the lifetime of the guard and
// puts the earlier value back when the guard goes, on every path out of
// the scope (return, exception).
#pragma once

#include <utility>

namespace kv5 {

template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value) : variable_(variable), saved_(variable) {
    variable_ = std::move(value);
  }
  ~ScopedValue() { variable_ = std::move(saved_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& variable_;
  T saved_;
};

}  // namespace kv5
