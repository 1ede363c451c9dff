// Complete-or-nothing file writing, the removal of what killed runs left
// behind, and the always-on check.
#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "base/check.h"
#include "model/drive_model.h"
#include "model/line_file.h"
#include "tests/test_support.h"
#include "text/output_files.h"

namespace kv5 {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// The host part of this host's temporary names.
std::string ThisHost() {
  const std::string pattern = TemporaryNamePattern("", "s");  // "s.<host>.<pid>.XXXXXX"
  const size_t hostEnd = pattern.find('.', 2);
  return pattern.substr(2, hostEnd - 2);
}

// The id of a process that has ended.
long EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

void MakeOld(const std::string& name) {
  fs::last_write_time(name, fs::file_time_type::clock::now() - std::chrono::hours(49));
}

TEST(AtomicFileTest, CommitPutsTheCompleteFileInPlaceAndLeavesNothingElse) {
  TempFolder folder;
  const std::string target = folder.File("out.txt");
  WriteFileBytes(target, "old");
  AtomicFile file;
  ASSERT_TRUE(file.Open(target));
  // The temporary name tells which host and process wrote it.
  const std::string temporary = fs::path(file.TemporaryName()).filename().string();
  EXPECT_EQ(temporary.rfind(".kv5tmp." + ThisHost() + "." + std::to_string(getpid()) + ".", 0), 0u)
      << temporary;
  const std::string big(200000, 'x');  // more than the buffer holds
  ASSERT_TRUE(file.Write("new "));
  ASSERT_TRUE(file.Write(big));
  EXPECT_EQ(ReadFileBytes(target), "old");  // nothing visible before the commit
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadFileBytes(target), "new " + big);
  EXPECT_EQ(NamesIn(folder.path()), std::set<std::string>{"out.txt"});
}

// A count known only at the end is written over its place; the bytes
// after it stay, and later writes still go to the end.
TEST(AtomicFileTest, RewriteAtOverwritesInPlaceAndKeepsAppending) {
  TempFolder folder;
  const std::string target = folder.File("counted.bin");
  AtomicFile file;
  ASSERT_TRUE(file.Open(target));
  ASSERT_TRUE(file.Write("head____tail"));
  ASSERT_TRUE(file.RewriteAt(4, "0042"));
  ASSERT_TRUE(file.Write("+more"));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadFileBytes(target), "head0042tail+more");
  AtomicFile closed;
  EXPECT_FALSE(closed.RewriteAt(0, "x"));
  EXPECT_EQ(closed.ErrorNumber(), EBADF);
}

TEST(AtomicFileTest, FailuresAndDiscardKeepTheEarlierFile) {
  TempFolder folder;
  const std::string target = folder.File("out.txt");
  WriteFileBytes(target, "old");
  {
    AtomicFile discarded;
    ASSERT_TRUE(discarded.Open(target));
    discarded.Write("half");
  }  // destroyed without a commit
  EXPECT_EQ(ReadFileBytes(target), "old");

  AtomicFile missingFolder;
  EXPECT_FALSE(missingFolder.Open(folder.File("no/such/out.txt")));
  EXPECT_EQ(missingFolder.FailedStage(), WriteStage::Create);
  EXPECT_EQ(missingFolder.ErrorNumber(), ENOENT);

  // A folder in the target's place: the rename fails at the end.
  fs::create_directory(folder.File("dir"));
  WriteFileBytes(folder.File("dir/inside"), "kept");
  AtomicFile overFolder;
  ASSERT_TRUE(overFolder.Open(folder.File("dir")));
  overFolder.Write("bytes");
  EXPECT_FALSE(overFolder.Commit());
  EXPECT_EQ(overFolder.FailedStage(), WriteStage::Close);
  EXPECT_EQ(ReadFileBytes(folder.File("dir/inside")), "kept");
  EXPECT_EQ(NamesIn(folder.path()), (std::set<std::string>{"dir", "out.txt"}));
}

TEST(AtomicFileTest, NextWriteRemovesWhatEndedRunsLeftAndOldLeftovers) {
  TempFolder folder;
  const std::string host = ThisHost();
  const std::string ended = std::to_string(EndedProcess());
  const std::string own = std::to_string(getpid());
  const std::string parent = std::to_string(getppid());  // runs while the test runs
  struct Case {
    std::string name;
    bool old;
    bool folder;
    bool removed;
  };
  const Case cases[] = {
      {".kv5tmp." + host + "." + ended + ".aB3dE9", false, false, true},
      {".kv5tmp." + host + "." + own + ".aB3dE9", false, false, false},  // this very process
      {".kv5tmp." + host + "." + parent + ".aB3dE9", false, false, false},
      {".kv5tmp." + host + "." + parent + ".zZ3dE9", true, false, true},    // no write lasts a day
      {"kv5blocks." + host + "." + parent + ".aB3dE9", true, true, false},  // a long session
      {".kv5tmp.other-host." + ended + ".aB3dE9", false, false, false},
      {".kv5tmp.other-host." + ended + ".zZ3dE9", true, false, true},
      {".kv5out.Qw12er", false, false, false},  // an older version's name
      {".kv5out.Qw12es", true, false, true},
      {"kv5blocks." + host + "." + ended + ".aB3dE9", false, true, true},
      {"kv5blocks.Xy34zu", true, true, true},
      {"kv5blocks.Xy34zv", false, true, false},
      {"project.kv5", true, false, false},  // never a file of the person
      {".kv5tmp", true, false, false},
  };
  for (const Case& c : cases) {
    const std::string full = folder.File(c.name);
    if (c.folder) {
      fs::create_directory(full);
      WriteFileBytes(full + "/$block.dx$", "0\r\nEOF\r\n");
    } else {
      WriteFileBytes(full, "left");
    }
    if (c.old) MakeOld(full);
  }
  ASSERT_EQ(ReplaceFile(folder.File("report.txt"), "report").stage, FileFailure::Stage::None);
  const std::set<std::string> names = NamesIn(folder.path());
  for (const Case& c : cases) EXPECT_EQ(names.count(c.name), c.removed ? 0u : 1u) << c.name;
  EXPECT_EQ(ReadFileBytes(folder.File("report.txt")), "report");
}

TEST(AtomicFileTest, ProjectFileWritingRemovesTheLeftoverOfAKilledSave) {
  TempFolder folder;
  const std::string leftover =
      folder.File(".kv5tmp." + ThisHost() + "." + std::to_string(EndedProcess()) + ".k1LLed");
  WriteFileBytes(leftover, "half a project");
  LineWriter writer;
  ASSERT_TRUE(writer.Open(folder.File("p.kv5")));
  writer.WriteIntegerLine(17);
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(NamesIn(folder.path()), std::set<std::string>{"p.kv5"});
  EXPECT_EQ(ReadFileBytes(folder.File("p.kv5")), "17\r\n");
}

TEST(CheckDeathTest, StopsInEveryBuildWithTheMessage) {
  EXPECT_DEATH(KV5_CHECK(1 + 1 == 3, "arithmetic holds"),
               "internal check failed: arithmetic holds \\(1 \\+ 1 == 3\\)");
  PerWheel<int> perWheel;
  EXPECT_DEATH(perWheel[0] = 1, "wheel number 1 or 2");
  EXPECT_DEATH(perWheel[3] = 1, "wheel number 1 or 2");
  perWheel[2] = 5;
  EXPECT_EQ(perWheel.values[1], 5);
}

}  // namespace
}  // namespace kv5
