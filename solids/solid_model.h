// Solid models of the drive's parts (Open CASCADE B-rep), built from the
// outlines the drawings use. The wheel axis is z; the front views lie in
// the xy plane, as in the drawings.
#pragma once

#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/drive_model.h"

namespace kv5 {

// A drive whose inputs make no valid solid, or a modelling failure of Open
// CASCADE; what() is the German message for the user.
class SolidModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One product of the model: a solid in its own coordinates, placed once per
// instance (a pin wheel has one pin product with z2 instances).
struct SolidPart {
  std::string name;
  double red = 0.7, green = 0.7, blue = 0.7;
  TopoDS_Shape shape;
  std::vector<gp_Trsf> placements;
};

// The parts of one choice (drive, wheel 1 or wheel 2) and its name.
struct SolidModel {
  std::string name;
  std::vector<SolidPart> parts;
};

// The choices of the 3D output, numbered as the drawing list numbers them.
enum SolidChoice : int {
  kSolidDrive = 1,
  kSolidWheel1 = 2,
  kSolidWheel2 = 3,
};

// The model of `choice` for the calculated drive. Throws SolidModelError.
SolidModel BuildSolidModel(const DriveModel& m, int choice);

// Every solid of the model at its place (one entry per instance).
std::vector<TopoDS_Shape> PlacedSolids(const SolidModel& model);

}  // namespace kv5
