// Options of the sanitizer runtimes built into the test programs of the
// sanitizer build. The test discovery hands ctest only the first entry of a
// test's ENVIRONMENT list, so options set there reached some test programs
// and not others; built in, they hold for every test. LSAN_OPTIONS and
// UBSAN_OPTIONS in the environment still add to or override them.

#ifndef KV5_LSAN_SUPPRESSIONS
#error "KV5_LSAN_SUPPRESSIONS names the leak suppression file"
#endif

extern "C" {

// The leaks that third-party libraries keep for the whole process.
__attribute__((used)) const char* __lsan_default_options() {
  return "suppressions=" KV5_LSAN_SUPPRESSIONS;
}

// A report of undefined behaviour names where it happened.
__attribute__((used)) const char* __ubsan_default_options() {
  return "print_stacktrace=1";
}

}  // extern "C"
