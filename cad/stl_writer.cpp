#include "cad/stl_writer.h"

#include <sys/stat.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/identity.h"
#include "model/program_flags.h"
#include "text/output_files.h"

namespace kv5 {

std::string FormatStlNumber(Real x) {
  double value = static_cast<double>(x);
  if (value == 0) value = 0;  // no "-0.00E+00"
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                              kStlAsciiSignificantDigits - 1);
  std::string text(buffer, result.ptr);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string StlBinaryHeader() {
  // Must not begin with "solid", or readers take the file for ASCII.
  std::string header = std::string("KELMARO ") + programName + " V" + programVersion +
                       " - binary STL of a pin rack drive part";
  header.resize(kStlHeaderBytes, ' ');
  return header;
}

namespace {

// Records are written in pieces of this size: large enough that the
// system calls cost nothing, small enough to stay in the caches.
constexpr size_t kStlPieceBytes = size_t{1} << 20;

// Whether `fileName` can take a file written beside it and renamed (it is
// missing or a regular file). A device or a pipe gets its bytes in one go.
bool StreamableTarget(const std::string& fileName) {
  struct stat existing;
  return stat(fileName.c_str(), &existing) != 0 || S_ISREG(existing.st_mode);
}

void PutUint32(std::string& bytes, size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The float in little-endian byte order at p.
void PutFloat(char* p, float value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &bits, 4);
  } else {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
}

// Whether every coordinate survives as a finite single-precision float:
// STL readers take the numbers of both forms as such.
bool FitsSinglePrecision(std::initializer_list<const StlVector*> vectors) {
  constexpr Real kLargest = std::numeric_limits<float>::max();
  for (const StlVector* v : vectors)
    for (Real x : {v->x, v->y, v->z})
      if (!(std::fabs(x) <= kLargest)) return false;
  return true;
}

std::string VectorText(const StlVector& v) {
  return FormatStlNumber(v.x) + " " + FormatStlNumber(v.y) + " " + FormatStlNumber(v.z);
}

}  // namespace

bool StlWriter::Start(const std::string& fileName, const std::string& solidName, StlFormat format) {
  Abandon();
  failed_ = false;
  failureText_.clear();
  if (fileName.empty()) {
    failureText_ = "invalid File name";
    abortFlag = true;
    return false;
  }
  fileName_ = fileName;
  solidName_ = solidName;
  format_ = format;
  facetCount_ = 0;
  if (format_ == StlFormat::Ascii) {
    if (!asciiFile_.Create(fileName)) {
      failed_ = true;
      return false;
    }
    asciiFile_.PutLine("solid " + solidName_);
  } else {
    binary_ = StlBinaryHeader();
    binary_.append(kStlCountBytes, '\0');  // filled in at the end
    streaming_ = StreamableTarget(fileName);
    if (streaming_) {
      if (!binaryFile_.Open(fileName)) {
        Fail(binaryFile_.ErrorNumber());
        std::string().swap(binary_);
        return false;
      }
      binary_.reserve(kStlPieceBytes + kStlRecordBytes);
    }
  }
  open_ = true;
  return true;
}

void StlWriter::Facet(const StlVector& normal, const StlVector& v1, const StlVector& v2,
                      const StlVector& v3) {
  if (!open_ || failed_) return;
  if (format_ == StlFormat::Binary) {
    BinaryFacet(normal, v1, v2, v3);
    return;
  }
  // A drive far beyond any real size would otherwise leave infinities in the
  // file; the run fails like a write error instead.
  if (!FitsSinglePrecision({&normal, &v1, &v2, &v3})) {
    Fail(ERANGE);
    return;
  }
  if (inverted_)
    AsciiFacet({-normal.x, -normal.y, -normal.z}, v1, v3, v2);
  else
    AsciiFacet(normal, v1, v2, v3);
  ++facetCount_;
}

void StlWriter::AsciiFacet(const StlVector& normal, const StlVector& v1, const StlVector& v2,
                           const StlVector& v3) {
  asciiFile_.PutLine("  facet normal " + VectorText(normal));
  asciiFile_.PutLine("    outer loop");
  for (const StlVector* v : {&v1, &v2, &v3}) asciiFile_.PutLine("      vertex " + VectorText(*v));
  asciiFile_.PutLine("    endloop");
  asciiFile_.PutLine("  endfacet");
  if (asciiFile_.Failed()) failed_ = true;
}

// The record in single precision, turned by "STL Dir invers"; a value
// that single precision cannot hold (a drive far beyond any real size)
// fails the run like a write error instead of leaving an infinity.
void StlWriter::BinaryFacet(const StlVector& normal, const StlVector& v1, const StlVector& v2,
                            const StlVector& v3) {
  // The count field has 32 bits; a solid that outgrows it cannot be written.
  if (facetCount_ >= std::numeric_limits<std::uint32_t>::max()) {
    Fail(EFBIG);
    return;
  }
  const float sign = inverted_ ? -1.0f : 1.0f;
  const StlVector& second = inverted_ ? v3 : v2;
  const StlVector& third = inverted_ ? v2 : v3;
  const float values[12] = {sign * static_cast<float>(normal.x),
                            sign * static_cast<float>(normal.y),
                            sign * static_cast<float>(normal.z),
                            static_cast<float>(v1.x),
                            static_cast<float>(v1.y),
                            static_cast<float>(v1.z),
                            static_cast<float>(second.x),
                            static_cast<float>(second.y),
                            static_cast<float>(second.z),
                            static_cast<float>(third.x),
                            static_cast<float>(third.y),
                            static_cast<float>(third.z)};
  BinaryRecord(values);
}

void StlWriter::BinaryRecord(const float (&values)[12]) {
  for (float value : values)
    if (!std::isfinite(value)) {
      Fail(ERANGE);
      return;
    }
  // One record of 50 bytes at once: 12 floats and the attribute word.
  const size_t at = binary_.size();
  binary_.resize(at + 50);
  char* p = binary_.data() + at;
  for (float value : values) {
    PutFloat(p, value);
    p += 4;
  }
  p[0] = static_cast<char>(kStlAttributeWord & 0xFF);
  p[1] = static_cast<char>(kStlAttributeWord >> 8);
  ++facetCount_;
  if (streaming_ && binary_.size() >= kStlPieceBytes) FlushPiece();
}

void StlWriter::FlushPiece() {
  binaryFile_.WriteBytes(binary_);
  binary_.clear();
  if (binaryFile_.Failed()) Fail(binaryFile_.ErrorNumber());
}

void StlWriter::Wall(const StlVector& normal, Real x1, Real y1, Real x2, Real y2, Real z0,
                     Real z1) {
  if (!open_ || failed_) return;
  if (format_ != StlFormat::Binary || facetCount_ + 2 > std::numeric_limits<std::uint32_t>::max()) {
    Facet(normal, {x1, y1, z0}, {x2, y2, z0}, {x1, y1, z1});
    Facet(normal, {x1, y1, z1}, {x2, y2, z0}, {x2, y2, z1});
    return;
  }
  const float sign = inverted_ ? -1.0f : 1.0f;
  const float nx = sign * static_cast<float>(normal.x), ny = sign * static_cast<float>(normal.y),
              nz = sign * static_cast<float>(normal.z);
  const float ax = static_cast<float>(x1), ay = static_cast<float>(y1);
  const float bx = static_cast<float>(x2), by = static_cast<float>(y2);
  const float low = static_cast<float>(z0), high = static_cast<float>(z1);
  // "STL Dir invers" exchanges the second and third vertex of each facet.
  if (inverted_) {
    BinaryRecord({nx, ny, nz, ax, ay, low, ax, ay, high, bx, by, low});
    if (!failed_) BinaryRecord({nx, ny, nz, ax, ay, high, bx, by, high, bx, by, low});
  } else {
    BinaryRecord({nx, ny, nz, ax, ay, low, bx, by, low, ax, ay, high});
    if (!failed_) BinaryRecord({nx, ny, nz, ax, ay, high, bx, by, low, bx, by, high});
  }
}

void StlWriter::Fail(int errorNumber) {
  if (!failed_) failureText_ = CadIoErrorText(fileName_, errorNumber ? errorNumber : EIO);
  failed_ = true;
  abortFlag = true;
}

bool StlWriter::Finish() {
  if (!open_) return false;
  open_ = false;
  if (format_ == StlFormat::Ascii) {
    if (failed_) {
      asciiFile_.Discard();
      abortFlag = true;
      return false;
    }
    asciiFile_.PutLine("endsolid " + solidName_);
    if (!asciiFile_.Close()) failed_ = true;
    return !failed_;
  }
  return FinishBinary();
}

bool StlWriter::FinishBinary() {
  if (streaming_) {
    streaming_ = false;
    if (!failed_) FlushPiece();
    std::string().swap(binary_);
    if (failed_) {
      binaryFile_.Discard();
      abortFlag = true;
      return false;
    }
    std::string count(kStlCountBytes, '\0');
    PutUint32(count, 0, static_cast<std::uint32_t>(facetCount_));
    binaryFile_.RewriteBytes(static_cast<long>(kStlHeaderBytes), count);
    if (!binaryFile_.Close()) {
      Fail(binaryFile_.ErrorNumber());
      return false;
    }
    return true;
  }
  std::string bytes;
  bytes.swap(binary_);  // released whatever happens
  if (failed_) {
    abortFlag = true;
    return false;
  }
  PutUint32(bytes, kStlHeaderBytes, static_cast<std::uint32_t>(facetCount_));
  FileFailure failure = ReplaceFile(fileName_, bytes);
  if (failure.Failed()) {
    Fail(failure.errorNumber);
    return false;
  }
  return true;
}

void StlWriter::Abandon() {
  asciiFile_.Discard();
  binaryFile_.Discard();
  streaming_ = false;
  std::string().swap(binary_);
  open_ = false;
}

}  // namespace kv5
