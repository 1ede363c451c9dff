// A companion program run with a time limit: its exit code and output, a
// program that does not end in time stopped, one that cannot start said.
#include "app/core/companion_program.h"

#include <gtest/gtest.h>

namespace kv5 {
namespace {

TEST(CompanionProgramTest, RunEndsWithTheExitCodeOutputOrTimeLimit) {
  const CompanionRun failed =
      RunCompanion("/bin/sh", {"-c", "echo 'Zahnrad 1: Fehler'; echo zwei >&2; exit 3"}, 30);
  EXPECT_TRUE(failed.started);
  EXPECT_FALSE(failed.timedOut);
  EXPECT_EQ(failed.exitCode, 3);
  EXPECT_EQ(failed.output, "Zahnrad 1: Fehler\nzwei\n");

  const CompanionRun ok = RunCompanion("/bin/sh", {"-c", "exit 0"}, 30);
  EXPECT_TRUE(ok.started);
  EXPECT_EQ(ok.exitCode, 0);
  EXPECT_EQ(ok.output, "");

  // Output closed but still running: the time limit holds all the same.
  const CompanionRun silent = RunCompanion("/bin/sh", {"-c", "exec sleep 30 >&- 2>&-"}, 1);
  EXPECT_TRUE(silent.started);
  EXPECT_TRUE(silent.timedOut);

  const CompanionRun hanging = RunCompanion("/bin/sleep", {"30"}, 1);
  EXPECT_TRUE(hanging.started);
  EXPECT_TRUE(hanging.timedOut);

  const CompanionRun missing = RunCompanion("/nonexistent/kv5solid", {}, 30);
  EXPECT_FALSE(missing.started);
}

}  // namespace
}  // namespace kv5
