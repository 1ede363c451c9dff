#include "base/check.h"

#include <cstdio>
#include <cstdlib>

namespace kv5 {

void CheckFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "kv5: internal check failed: %s (%s) at %s:%d\n", message, condition, file,
               line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace kv5
