// The STL file of the CAD output: a solid of triangle facets, written as
// ASCII STL or binary STL.
//
// ASCII: "solid <name>", per facet the seven lines "facet normal" …
// "endfacet", "endsolid <name>", lines ended by CR LF, numbers in exponent
// format with "." as decimal mark whatever the locale and as many
// significant digits as the single-precision floats of binary STL hold. Binary (little-endian): an
// 80-byte header of blanks after the program's identification, the facet count as unsigned 32-bit,
// then one 50-byte record per facet (12 single-precision floats: normal, vertex 1, vertex 2, vertex
// 3, and the attribute word 0x58 0x58). The binary facets are streamed to the new file in
// large pieces as they come, and the count is filled in at the end; only a target that is no
// regular file (a device, a pipe) gets the whole file at once from memory.
//
// Both forms put the file in place only when it is complete: a failed run
// shows one error box naming the I/O error, sets abortFlag and leaves an
// older file of that name as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/real.h"
#include "cad/cad_output_file.h"

namespace kv5 {

struct StlVector {
  Real x = 0;
  Real y = 0;
  Real z = 0;
};

enum class StlFormat { Binary, Ascii };

inline constexpr size_t kStlHeaderBytes = 80;
inline constexpr size_t kStlCountBytes = 4;
inline constexpr size_t kStlRecordBytes = 50;
inline constexpr std::uint16_t kStlAttributeWord = 22616;  // the bytes 0x58 0x58

class StlWriter {
 public:
  // Begins the solid `solidName`. An empty file name keeps the failure
  // "invalid File name", sets abortFlag and gives false; so does an ASCII
  // file that cannot be created (its I/O error).
  bool Start(const std::string& fileName, const std::string& solidName, StlFormat format);
  // Writes one facet; with `inverted` ("STL Dir invers") its vertices 2 and
  // 3 change places and the normal turns with them, so that normal and
  // vertex order still agree. Nothing happens unless the solid is open. A
  // value beyond the single-precision range (or not finite) fails the run
  // with the I/O error box of ERANGE: no file, an older one stays.
  void Facet(const StlVector& normal, const StlVector& v1, const StlVector& v2,
             const StlVector& v3);
  // Ends the solid and puts the file in place. False (error box, abortFlag)
  // when anything failed.
  bool Finish();
  // Gives up: nothing is written, an older file stays.
  void Abandon();

  // The two facets of the wall from (x1, y1) to (x2, y2) between z0 and
  // z1, as two Facet calls would write them: (P1 z0, P2 z0, P1 z1) and
  // (P1 z1, P2 z0, P2 z1) with the normal. Binary files convert each
  // coordinate to single precision once for both facets.
  void Wall(const StlVector& normal, Real x1, Real y1, Real x2, Real y2, Real z0, Real z1);
  void SetInverted(bool inverted) { inverted_ = inverted; }
  bool IsOpen() const { return open_; }
  bool Failed() const { return failed_; }
  // The text of the error box for the first failure; empty without one.
  const std::string& FailureText() const {
    return failureText_.empty() ? asciiFile_.FailureText() : failureText_;
  }
  std::uint64_t FacetCount() const { return facetCount_; }
  const std::string& FileName() const { return fileName_; }
  const std::string& SolidName() const { return solidName_; }

 private:
  void AsciiFacet(const StlVector& normal, const StlVector& v1, const StlVector& v2,
                  const StlVector& v3);
  // A record of 12 single-precision values (normal, three vertices).
  void BinaryRecord(const float (&values)[12]);
  void BinaryFacet(const StlVector& normal, const StlVector& v1, const StlVector& v2,
                   const StlVector& v3);
  bool FinishBinary();
  // Writes the records gathered so far to the new file (streaming).
  void FlushPiece();
  void Fail(int errorNumber);

  StlFormat format_ = StlFormat::Binary;
  bool inverted_ = false;
  bool open_ = false;
  bool failed_ = false;
  std::string failureText_;
  std::string fileName_;
  std::string solidName_ = "MYSOLID";
  std::uint64_t facetCount_ = 0;
  CadOutputFile asciiFile_;
  // Binary: the records not yet written (streaming), or the whole file with
  // header and count (a target that is no regular file).
  std::string binary_;
  bool streaming_ = false;
  LineWriter binaryFile_;
};

// Significant digits of the ASCII numbers. Three digits would put the
// corners of a 0.1 mm chord on a 100 mm circle onto a 1 mm grid: chords
// collapse into zero-area facets and walls move by up to half a millimetre.
inline constexpr int kStlAsciiSignificantDigits = 7;

// A number as ASCII STL writes it: 1.5 → "1.500000E+00",
// 123.456 → "1.234560E+02", at least two exponent digits.
std::string FormatStlNumber(Real x);

// The 80 header bytes of a binary STL file.
std::string StlBinaryHeader();

}  // namespace kv5
