// The solid of wheel 1: the front outline of the drawings extruded to the
// tooth width, the ISO 606 side relief cut by the revolved side section,
// and the bore.
#pragma once

#include <TopoDS_Shape.hxx>

#include "model/drive_model.h"

namespace kv5 {

// The side section's sizes, as the side view draws them: tooth width bf1,
// body width bf1 + 2·ra below the relief diameter dg, fillet ra, chamfer
// ba from the pitch circle to the mean tip circle.
struct Wheel1Section {
  double toothWidth = 0;
  double bodyWidth = 0;
  double filletRadius = 0;
  double reliefDiameter = 0;
  double pitchDiameter = 0;
  double chamferTipDiameter = 0;
  double chamfer = 0;
  double chamferAngle = 0;  // included angle of the chamfer arc, rad
};
Wheel1Section Wheel1SectionOf(const DriveModel& m);

// Centred on z = 0, the first tooth gap on the positive x axis as in the
// front view. Throws SolidModelError for inputs that make no solid.
TopoDS_Shape BuildWheel1Solid(const DriveModel& m);

}  // namespace kv5
