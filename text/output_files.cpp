#include "text/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/atomic_file.h"
#include "base/codepage.h"
#include "base/text_conversion.h"

namespace kv5 {

namespace {

bool WriteAll(int fd, const std::string& bytes, int& errorNumber) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      errorNumber = errno;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool DiskFull(int errorNumber) {
  return errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG;
}

constexpr const char* kDiskFull = "Diskette/Platte voll";

FileFailure Failure(FileFailure::Stage stage, int errorNumber) {
  return FileFailure{stage, errorNumber ? errorNumber : EIO};
}

// Devices and pipes (a printer) cannot be replaced; they are written as
// they are.
FileFailure WriteInPlace(const std::string& destination, const std::string& bytes) {
  int fd = open(destination.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return Failure(FileFailure::Stage::Create, errno);
  int error = 0;
  if (!WriteAll(fd, bytes, error)) {
    close(fd);
    return Failure(FileFailure::Stage::Write, error);
  }
  if (close(fd) != 0) return Failure(FileFailure::Stage::Close, errno);
  return {};
}

}  // namespace

std::string WriteFailureText(int errorNumber) {
  return DiskFull(errorNumber) ? kDiskFull : "Fehler bei Zugriff auf Diskette/Platte";
}

std::string CloseFailureText(int errorNumber) {
  return DiskFull(errorNumber) ? kDiskFull : "Fehler beim Schließen einer Datei";
}

std::string CreateFailureText(int errorNumber) {
  return DiskFull(errorNumber) ? kDiskFull : "file write error";
}

std::string FileFailureText(const FileFailure& failure) {
  switch (failure.stage) {
    case FileFailure::Stage::Create:
      return CreateFailureText(failure.errorNumber);
    case FileFailure::Stage::Write:
      return WriteFailureText(failure.errorNumber);
    case FileFailure::Stage::Close:
      return CloseFailureText(failure.errorNumber);
    case FileFailure::Stage::None:
      break;
  }
  return "";
}

bool CreateExclusive(const std::string& name, int& errorNumber) {
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    errorNumber = errno;
    return false;
  }
  close(fd);
  return true;
}

FileFailure ReplaceFile(const std::string& destination, const std::string& bytes) {
  struct stat existing;
  bool exists = stat(destination.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode))
    return WriteInPlace(destination, bytes);
  if (exists && S_ISDIR(existing.st_mode)) return Failure(FileFailure::Stage::Create, EISDIR);

  AtomicFile file;
  const bool written = file.Open(destination) && file.Write(bytes) && file.Commit();
  if (written) return {};
  switch (file.FailedStage()) {
    case WriteStage::Create:
      return Failure(FileFailure::Stage::Create, file.ErrorNumber());
    case WriteStage::Write:
      return Failure(FileFailure::Stage::Write, file.ErrorNumber());
    case WriteStage::Close:
    case WriteStage::None:
      break;
  }
  return Failure(FileFailure::Stage::Close, file.ErrorNumber());
}

std::string DisplayLine(const std::string& line) {
  constexpr size_t kPiece = 200;  // characters, safely below the conversion limit
  if (Utf8Length(line) < kMaxConvertedTextLength) return DosToDisplay(line);
  std::string result;
  size_t offset = 0;
  while (offset < line.size()) {
    size_t end = offset;
    for (size_t k = 0; k < kPiece && end < line.size(); ++k) end += Utf8CharBytes(line, end);
    result += DosToDisplay(line.substr(offset, end - offset));
    offset = end;
  }
  return result;
}

}  // namespace kv5
