// The hub keyway of a bore after DIN 6885-1, cut on the +x side of the
// bore through the whole length of the part.
#pragma once

#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <string>

#include "model/drive_model.h"

namespace kv5 {

struct HubKeyway {
  double boreRadius = 0;
  double width = 0;  // key width b
  double depth = 0;  // hub keyway depth t2, from the bore
  // Distance of the keyway's bottom from the axis.
  double Bottom() const { return boreRadius + depth; }
  // Distance of the keyway's outer corners from the axis: the material
  // around them must hold.
  double CornerRadius() const;
};

// The keyway of the bore diameter `bore` of `part` ("Zahnrad 1"), whose
// bore is called `boreSymbol` ("dB1"). Throws SolidModelError when there is
// no bore, the key table cannot be read or has no key for the bore.
HubKeyway KeywayForBore(Real bore, const std::string& part, const std::string& boreSymbol);

// The outline of the bore with its keyway, in the plane z = 0.
TopoDS_Wire BoreWithKeywayWire(const HubKeyway& keyway);

// The space of the keyway from z0 along +z by `length`: the rectangle of
// width b from the axis to the keyway's bottom, extruded.
TopoDS_Shape KeywayPrism(const HubKeyway& keyway, double z0, double length);

}  // namespace kv5
