#include "solids/outline_shapes.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeSegment.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>
#include <string>

#include "solids/solid_model.h"

namespace kv5 {

namespace {
// Points closer than this (mm) are one point.
constexpr double kTolerance = 1e-6;
}  // namespace

TopoDS_Shape LineEdge(const gp_Pnt& p1, const gp_Pnt& p2) {
  return BRepBuilderAPI_MakeEdge(GC_MakeSegment(p1, p2).Value()).Edge();
}

TopoDS_Shape ArcEdge(const gp_Pnt& p1, const gp_Pnt& p2, const gp_Pnt& centre) {
  // An edge on the whole circle (not on a trimmed copy of it), so that
  // revolving and extruding it give tori and cylinders, which the
  // intersection algorithms solve in closed form.
  const gp_Vec from(centre, p1), to(centre, p2);
  const gp_Dir normal(from.Crossed(to));
  // Open CASCADE 7.6 turns a circle of the side section (plane y = 0)
  // revolved about z into a torus only when the circle's x direction points
  // away from the axis; from any other start it makes a general surface of
  // revolution, which every later step evaluates point by point (twice the
  // time, and STEP files three times as large). The arc itself is the same.
  const gp_Dir xAxis = std::fabs(normal.X()) < 1e-12 ? gp::DX() : gp_Dir(from);
  const gp_Circ circle(gp_Ax2(centre, normal, xAxis), from.Magnitude());
  return BRepBuilderAPI_MakeEdge(circle, p1, p2).Edge();
}

void OutlineBuilder::Add(double x1, double y1, double x2, double y2, double sweep) {
  const gp_Pnt p1(x1, y1, 0), p2(x2, y2, 0);
  const double chord = p1.Distance(p2);
  if (chord < kTolerance) return;
  if (std::fabs(sweep) < 1e-12) {
    edges_.push_back(LineEdge(p1, p2));
    return;
  }
  // Centre on the left of the chord for a counter-clockwise arc below a
  // half turn, on the right beyond it: the sign of tan(sweep/2) decides.
  const double h = chord / (2 * std::tan(sweep / 2));
  const double cx = (x1 + x2) / 2 - h * (y2 - y1) / chord;
  const double cy = (y1 + y2) / 2 + h * (x2 - x1) / chord;
  const double r = chord / (2 * std::fabs(std::sin(sweep / 2)));
  const gp_Dir axis = sweep > 0 ? gp::DZ() : -gp::DZ();
  const gp_Circ circle(gp_Ax2(gp_Pnt(cx, cy, 0), axis, gp_Dir(x1 - cx, y1 - cy, 0)), r);
  edges_.push_back(BRepBuilderAPI_MakeEdge(circle, p1, p2).Edge());
}

TopoDS_Wire OutlineBuilder::Wire() const {
  BRepBuilderAPI_MakeWire wire;
  for (const TopoDS_Shape& edge : edges_) wire.Add(TopoDS::Edge(edge));
  if (!wire.IsDone() || !wire.Wire().Closed())
    throw SolidModelError("Die Kontur schließt sich nicht (Werkzeugfehler im Umriß)");
  return wire.Wire();
}

TopoDS_Wire CircleWire(double cx, double cy, double r) {
  const gp_Circ circle(gp_Ax2(gp_Pnt(cx, cy, 0), gp::DZ()), r);
  return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire();
}

namespace {

// Twice the area the wire encloses in the plane z = 0, from points along
// its edges in wire order: positive when it runs counter-clockwise.
double SignedArea(const TopoDS_Wire& wire) {
  constexpr int kPointsPerEdge = 8;
  double sum = 0;
  bool started = false;
  gp_Pnt first, previous;
  for (BRepTools_WireExplorer it(wire); it.More(); it.Next()) {
    const BRepAdaptor_Curve curve(it.Current());
    const bool reversed = it.Current().Orientation() == TopAbs_REVERSED;
    const double t0 = curve.FirstParameter(), t1 = curve.LastParameter();
    // The edge's end is the next edge's start.
    for (int k = 0; k < kPointsPerEdge; ++k) {
      const double share = static_cast<double>(reversed ? kPointsPerEdge - k : k) / kPointsPerEdge;
      const gp_Pnt point = curve.Value(t0 + (t1 - t0) * share);
      if (started) sum += previous.X() * point.Y() - point.X() * previous.Y();
      if (!started) first = point;
      started = true;
      previous = point;
    }
  }
  return sum + previous.X() * first.Y() - first.X() * previous.Y();
}

TopoDS_Wire Turned(const TopoDS_Wire& wire, bool counterClockwise) {
  return (SignedArea(wire) > 0) == counterClockwise ? wire : TopoDS::Wire(wire.Reversed());
}

}  // namespace

TopoDS_Face FaceWithHoles(const TopoDS_Wire& outer, const std::vector<TopoDS_Wire>& holes) {
  // On the plane z = 0 facing +z the outline runs counter-clockwise and the
  // holes clockwise. Each wire is turned by its own area: a general fixer
  // classifies every pair of wires, which for a plate with 200 pin holes
  // took longer than the rest of the model.
  BRepBuilderAPI_MakeFace maker(gp_Pln(gp::XOY()), Turned(outer, true));
  if (!maker.IsDone()) throw SolidModelError("Die Kontur ergibt keine ebene Fläche");
  for (const TopoDS_Wire& hole : holes) maker.Add(Turned(hole, false));
  return maker.Face();
}

TopoDS_Shape Extrude(const TopoDS_Face& face, double z0, double length) {
  // An identity placement is left out: every later step would carry it
  // through each edge and face of the solid.
  if (z0 == 0) return BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, length)).Shape();
  gp_Trsf shift;
  shift.SetTranslation(gp_Vec(0, 0, z0));
  const TopoDS_Shape moved = face.Moved(TopLoc_Location(shift));
  return BRepPrimAPI_MakePrism(moved, gp_Vec(0, 0, length)).Shape();
}

gp_Trsf Placement(double angle, double dx, double dy, double dz) {
  gp_Trsf rotation, shift;
  rotation.SetRotation(gp::OZ(), angle);
  shift.SetTranslation(gp_Vec(dx, dy, dz));
  return shift * rotation;
}

void StorePlaneCurves(const TopoDS_Shape& shape) {
  for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face& face = TopoDS::Face(it.Current());
    if (Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face)).IsNull()) continue;
    for (TopExp_Explorer edge(face, TopAbs_EDGE); edge.More(); edge.Next())
      BRepLib::BuildPCurveForEdgeOnPlane(TopoDS::Edge(edge.Current()), face);
  }
}

TopoDS_Shape ValidPrism(const TopoDS_Face& face, double length, const char* what) {
  StorePlaneCurves(face);
  if (!(length > 0) || !BRepCheck_Analyzer(face).IsValid())
    throw SolidModelError(std::string(what) + ": der Körper ist ungültig");
  return Extrude(face, 0, length);
}

TopoDS_Shape SingleValidSolid(const TopoDS_Shape& shape, const char* what) {
  TopoDS_Shape solid;
  int count = 0;
  for (TopExp_Explorer it(shape, TopAbs_SOLID); it.More(); it.Next()) {
    solid = it.Current();
    ++count;
  }
  if (count != 1)
    throw SolidModelError(std::string(what) + ": kein einzelner Körper (" + std::to_string(count) +
                          " Körper)");
  StorePlaneCurves(solid);
  if (!BRepCheck_Analyzer(solid).IsValid())
    throw SolidModelError(std::string(what) + ": der Körper ist ungültig");
  GProp_GProps props;
  BRepGProp::VolumeProperties(solid, props);
  if (!(props.Mass() > 0))
    throw SolidModelError(std::string(what) + ": der Körper hat kein Volumen");
  return solid;
}

}  // namespace kv5
