// The programs wkv5 hands runs to (the window program wkv5-window, the
// solid-model program kv5solid), so that wkv5 itself loads neither the
// window libraries nor Open CASCADE.
#pragma once

#include <string>
#include <vector>

namespace kv5 {

// The program `name` for a wkv5 at `programPath`: beside it (build tree,
// bin/) or in the installation's libexec/kv5. Empty when neither exists.
std::string FindCompanionProgram(const std::string& programPath, const std::string& name);

// The path of the running program.
std::string RunningProgramPath();

// How a companion run ended.
struct CompanionRun {
  bool started = false;   // false: the program could not be started
  bool timedOut = false;  // stopped after the time allowed
  int exitCode = -1;      // when it ended by itself
  std::string output;     // what it wrote to stdout and stderr
};

// Runs `program` with `arguments` and waits at most `timeoutSeconds` for it
// to end; a program that takes longer is killed, so the caller never waits
// for ever.
CompanionRun RunCompanion(const std::string& program, const std::vector<std::string>& arguments,
                          int timeoutSeconds);

}  // namespace kv5
