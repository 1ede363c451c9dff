// Writes a solid model as STEP AP214 (one product per part, the assembly
// with its instances, names and colours), IGES 5.3 B-rep solids or binary
// STL (closed, oriented meshes of every placed solid). A file is written
// under a new name beside the target and takes its place only when
// complete, so an earlier file stays intact when anything fails.
#pragma once

#include <string>

#include "solids/solid_model.h"

namespace kv5 {

// The output kinds, numbered as the CAD kinds of the command line.
enum SolidFileKind : int {
  kSolidIges = 2,
  kSolidStl = 6,
  kSolidStep = 7,
};

// Largest distance (mm) of the STL facets from the exact surfaces, and the
// largest angle (rad) between neighbouring facets of one curved face.
inline constexpr double kStlChordTolerance = 0.01;
inline constexpr double kStlAngleTolerance = 0.1;

// The file extension of the kind ("stp", "igs", "stl"); empty for others.
std::string SolidFileExtension(int kind);

// Throws SolidModelError with the German cause (also for I/O errors and
// Open CASCADE exceptions); no file is left behind then.
void WriteSolidFile(const SolidModel& model, int kind, const std::string& fileName);

}  // namespace kv5
