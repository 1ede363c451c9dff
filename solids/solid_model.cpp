#include "solids/solid_model.h"

#include <Standard_Failure.hxx>

#include "solids/outline_shapes.h"
#include "solids/wheel1_solid.h"
#include "solids/wheel2_solids.h"

namespace kv5 {

namespace {

SolidPart Wheel1Part(const DriveModel& m, const gp_Trsf& place) {
  return SolidPart{"Zahnrad 1", 0.62, 0.64, 0.68, BuildWheel1Solid(m), {place}};
}

std::string Wheel2Name(const DriveModel& m) {
  return m.pinRack ? "Triebstock 2" : "Triebstockrad 2";
}

SolidModel BuildModel(const DriveModel& m, int choice) {
  SolidModel model;
  switch (choice) {
    case kSolidWheel1:
      model.name = "Zahnrad 1";
      model.parts.push_back(Wheel1Part(m, gp_Trsf()));
      return model;
    case kSolidWheel2:
      model.name = Wheel2Name(m);
      model.parts = BuildWheel2Parts(m);
      return model;
    case kSolidDrive:
      break;
    default:
      throw SolidModelError("3D-Modell " + std::to_string(choice) +
                            " gibt es nicht (1 Getriebe, 2 Zahnrad 1, 3 Rad 2)");
  }
  // As the assembly drawing places them: a pin wheel at the centre
  // distance on the x axis; a rack turned to run along x on the pitch
  // circle of wheel 1, which turns with it.
  model.name = "Getriebe";
  const gp_Trsf wheel1Place = m.pinRack ? Placement(M_PI / 2, 0, 0) : gp_Trsf();
  const gp_Trsf wheel2Place = m.pinRack ? Placement(M_PI / 2, 0, static_cast<double>(m.d[1]) / 2)
                                        : Placement(0, static_cast<double>(m.a), 0);
  model.parts.push_back(Wheel1Part(m, wheel1Place));
  for (SolidPart& part : BuildWheel2Parts(m)) {
    for (gp_Trsf& place : part.placements) place = wheel2Place * place;
    model.parts.push_back(std::move(part));
  }
  return model;
}

}  // namespace

SolidModel BuildSolidModel(const DriveModel& m, int choice) {
  try {
    return BuildModel(m, choice);
  } catch (const SolidModelError&) {
    throw;
  } catch (const Standard_Failure& failure) {
    throw SolidModelError(std::string("Open CASCADE meldet beim Modellieren: ") +
                          (failure.GetMessageString() ? failure.GetMessageString() : "") + " (" +
                          failure.DynamicType()->Name() + ")");
  }
}

std::vector<TopoDS_Shape> PlacedSolids(const SolidModel& model) {
  std::vector<TopoDS_Shape> solids;
  for (const SolidPart& part : model.parts)
    for (const gp_Trsf& place : part.placements) solids.push_back(part.shape.Moved(place));
  return solids;
}

}  // namespace kv5
