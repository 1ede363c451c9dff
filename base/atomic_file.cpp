#include "base/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

namespace kv5 {

namespace {

constexpr size_t kBufferBytes = 1 << 16;
constexpr std::time_t kStaleSeconds = 24 * 60 * 60;
constexpr const char* kFileStem = ".kv5tmp";
// Stems of the leftovers a run may leave: its temporary files (".kv5out"
// is the name older versions gave the report files) and the private folder
// of its CAD blocks.
constexpr const char* kLeftoverStems[] = {".kv5tmp.", ".kv5out.", "kv5blocks."};

// The host name as one name part: dots would make the parts ambiguous.
std::string HostPart() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
  std::string host = name;
  for (char& c : host) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (!plain) c = '_';
  }
  return host;
}

bool ProcessRuns(long pid) {
  if (pid <= 0) return true;  // not a process id: leave it to the age rule
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The process id of a leftover of this host: the rest of its name after
// the stem is "<host>.<pid>.<random>". 0 for a name of another host or of
// an older version.
long ProcessOfThisHost(const std::string& rest, const std::string& host) {
  const size_t hostEnd = rest.find('.');
  if (hostEnd == std::string::npos || rest.compare(0, hostEnd, host) != 0) return 0;
  const size_t pidEnd = rest.find('.', hostEnd + 1);
  if (pidEnd == std::string::npos || pidEnd == hostEnd + 1) return 0;
  long pid = 0;
  for (size_t i = hostEnd + 1; i < pidEnd; ++i) {
    if (rest[i] < '0' || rest[i] > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (rest[i] - '0');
  }
  return pid;
}

// A leftover of this host is stale once its process has ended, any other
// once it is older than a day. A temporary file is also stale after a day
// whoever made it (no write takes that long, and its process id may have
// gone to another program); the block folder of a running process stays,
// as a window session keeps it for as long as it runs.
bool Stale(const std::string& rest, const std::string& host, std::time_t age, bool folder) {
  const long pid = ProcessOfThisHost(rest, host);
  if (pid > 0 && pid != static_cast<long>(getpid()) && !ProcessRuns(pid)) return true;
  if (pid > 0 && folder) return false;
  return age > kStaleSeconds;
}

}  // namespace

std::string FolderOfFile(const std::string& fileName) {
  const size_t slash = fileName.find_last_of('/');
  return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

std::string TemporaryNamePattern(const std::string& folder, const std::string& stem) {
  return folder + stem + "." + HostPart() + "." + std::to_string(getpid()) + ".XXXXXX";
}

void RemoveStaleTemporaries(const std::string& folder) {
  const std::string path = folder.empty() ? std::string(".") : folder;
  DIR* dir = opendir(path.c_str());
  if (!dir) return;
  const std::string host = HostPart();
  const std::time_t now = std::time(nullptr);
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    for (const char* stem : kLeftoverStems) {
      const std::string prefix = stem;
      if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
      struct stat info;
      const std::string full = folder + name;
      if (lstat(full.c_str(), &info) != 0) break;
      if (Stale(name.substr(prefix.size()), host, now - info.st_mtime, S_ISDIR(info.st_mode)))
        stale.push_back(full);
      break;
    }
  }
  closedir(dir);
  for (const std::string& name : stale) {
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
  }
}

AtomicFile::~AtomicFile() {
  Discard();
}

void AtomicFile::Fail(WriteStage stage, int errorNumber) {
  if (stage_ == WriteStage::None) {
    stage_ = stage;
    errorNumber_ = errorNumber ? errorNumber : EIO;
  }
}

bool AtomicFile::Open(const std::string& target) {
  Discard();
  stage_ = WriteStage::None;
  errorNumber_ = 0;
  target_ = target;
  const std::string folder = FolderOfFile(target);
  RemoveStaleTemporaries(folder);
  std::string pattern = TemporaryNamePattern(folder, kFileStem);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    Fail(WriteStage::Create, errno);
    return false;
  }
  // Keep the permissions of the file it replaces, or those a new file gets.
  struct stat existing;
  if (stat(target.c_str(), &existing) == 0) {
    fchmod(fd, existing.st_mode & 07777);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  fd_ = fd;
  temporary_ = name.data();
  return true;
}

bool AtomicFile::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(WriteStage::Write, errno);
      break;
    }
    done += static_cast<size_t>(n);
  }
  buffer_.clear();
  return !Failed();
}

bool AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) {
    Fail(WriteStage::Write, EBADF);
    return false;
  }
  if (Failed()) return false;
  buffer_.append(bytes);
  return buffer_.size() < kBufferBytes || Flush();
}

bool AtomicFile::RewriteAt(long offset, std::string_view bytes) {
  if (fd_ < 0) {
    Fail(WriteStage::Write, EBADF);
    return false;
  }
  if (Failed() || !Flush()) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd_, bytes.data() + done, bytes.size() - done,
                             static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(WriteStage::Write, errno);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool AtomicFile::Commit() {
  if (fd_ < 0) {
    Fail(WriteStage::Write, EBADF);
    return false;
  }
  if (!Failed()) Flush();
  // A file system that cannot sync (EINVAL) still gets the rename.
  if (!Failed() && fsync(fd_) != 0 && errno != EINVAL) Fail(WriteStage::Close, errno);
  if (close(fd_) != 0) Fail(WriteStage::Close, errno);
  fd_ = -1;
  if (!Failed() && std::rename(temporary_.c_str(), target_.c_str()) != 0)
    Fail(WriteStage::Close, errno);
  if (Failed()) unlink(temporary_.c_str());
  temporary_.clear();
  return !Failed();
}

void AtomicFile::Discard() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
  buffer_.clear();
}

}  // namespace kv5
