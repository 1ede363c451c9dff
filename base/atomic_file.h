// Writing a file so that it appears complete or not at all.
//
// The bytes go to a temporary file beside the target (same folder, so the
// final rename stays on one file system and is atomic), which is synced and
// renamed over the target only after the complete write; any failure removes
// it and leaves an existing target as it was.
//
// Temporary names carry the host name and the process id
// (".kv5tmp.<host>.<pid>.XXXXXX"), so that a run killed half-way can be
// recognised later: every new temporary file first removes the leftovers in
// its folder (RemoveStaleTemporaries).
#pragma once

#include <string>
#include <string_view>

namespace kv5 {

// Where writing a file failed, with the system's error number.
enum class WriteStage { None, Create, Write, Close };

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();  // an uncommitted file is discarded; the target stays

  // Creates the temporary file for `target`. It gets the permissions of an
  // existing target, otherwise those a new file would get. False (stage
  // Create) when it cannot be made.
  bool Open(const std::string& target);
  // Appends bytes (buffered). False once anything failed.
  bool Write(std::string_view bytes);
  // Overwrites bytes already written, from `offset` on (a count known only
  // at the end); later writes still go to the end. False once anything
  // failed.
  bool RewriteAt(long offset, std::string_view bytes);
  // Flushes, syncs and closes the file and renames it over the target.
  // False when anything failed; the temporary file is then removed.
  bool Commit();
  // Gives up: removes the temporary file, keeps the target.
  void Discard();

  bool IsOpen() const { return fd_ >= 0; }
  bool Failed() const { return stage_ != WriteStage::None; }
  WriteStage FailedStage() const { return stage_; }
  int ErrorNumber() const { return errorNumber_; }  // errno of the first failure
  const std::string& TemporaryName() const { return temporary_; }

 private:
  bool Flush();
  void Fail(WriteStage stage, int errorNumber);

  int fd_ = -1;
  std::string target_;
  std::string temporary_;
  std::string buffer_;
  WriteStage stage_ = WriteStage::None;
  int errorNumber_ = 0;
};

// A pattern for mkstemp or mkdtemp: folder + stem + ".<host>.<pid>.XXXXXX".
// `folder` is empty or ends in "/".
std::string TemporaryNamePattern(const std::string& folder, const std::string& stem);

// Removes from `folder` the temporary files (".kv5tmp.*", ".kv5out.*") and
// private block folders ("kv5blocks.*") that earlier runs left behind:
// those of this host whose process no longer runs, and any older than a
// day, except the block folder of a process of this host that still runs. `folder` is empty (the
// working folder) or ends in "/". Failures are ignored: another run may remove the same leftovers.
void RemoveStaleTemporaries(const std::string& folder);

// The folder part of a file name, ending in "/" ("" for a bare name).
std::string FolderOfFile(const std::string& fileName);

}  // namespace kv5
