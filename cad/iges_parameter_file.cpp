#include "cad/iges_parameter_file.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "cad/block_files.h"
#include "model/program_flags.h"

namespace kv5 {

void IgesParameterFile::Fail(int errorNumber) {
  if (!failed_) failureText_ = CadIoErrorText(name_, errorNumber ? errorNumber : EIO);
  failed_ = true;
  abortFlag = true;
}

bool IgesParameterFile::Create() {
  Remove();
  failed_ = false;
  failureText_.clear();
  std::string folder = BlockFolder();
  name_ = (folder.empty() ? TemporaryFolder() : folder) + "RUVAVIRO.$$$";
  if (folder.empty()) {
    Fail(errno);
    return false;
  }
  file_ = std::fopen(name_.c_str(), "w+b");
  if (!file_) {
    Fail(errno);
    return false;
  }
  return true;
}

void IgesParameterFile::PutRecord(const std::string& record) {
  if (!file_ || failed_) return;
  // Kept with the file's own line ends, so the copy passes whole pieces on.
  if (std::fwrite(record.data(), 1, record.size(), file_) != record.size() ||
      std::fwrite("\r\n", 1, 2, file_) != 2)
    Fail(errno);
}

bool IgesParameterFile::CopyTo(CadLineSink& sink) {
  if (!file_ || failed_) {
    Remove();
    return false;
  }
  if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) {
    Fail(errno);
    Remove();
    return false;
  }
  // Large pieces, each cut after its last line end; the rest of a line goes
  // with the next piece.
  constexpr size_t kPiece = size_t{1} << 18;
  std::string piece;
  std::vector<char> buffer(kPiece);
  size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), file_)) > 0) {
    piece.append(buffer.data(), got);
    const size_t lastEnd = piece.rfind("\r\n");
    if (lastEnd == std::string::npos) continue;
    if (lastEnd + 2 == piece.size()) {
      sink.PutLines(piece);
      piece.clear();
    } else {
      sink.PutLines(piece.substr(0, lastEnd + 2));
      piece.erase(0, lastEnd + 2);
    }
  }
  if (!piece.empty()) sink.PutLine(piece);  // a last line without its end
  if (std::ferror(file_)) Fail(errno);
  const bool ok = !failed_;
  Remove();
  return ok;
}

void IgesParameterFile::Remove() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!name_.empty()) std::remove(name_.c_str());
  name_.clear();
}

}  // namespace kv5
