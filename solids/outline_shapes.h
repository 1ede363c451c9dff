// Planar outlines of lines and circular arcs turned into Open CASCADE
// wires, faces and prisms; exact geometry, no chords.
#pragma once

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <vector>

namespace kv5 {

// Collects the segments of one closed outline in the plane z = 0. A sweep
// of 0 is a straight segment; otherwise the arc from start to end with that
// signed included angle (rad, positive counter-clockwise). Segments shorter
// than the modelling tolerance are left out (an outline whose flank ends
// where the seat does repeats that point).
class OutlineBuilder {
 public:
  void Add(double x1, double y1, double x2, double y2, double sweep);
  // The closed wire; throws SolidModelError when the segments do not close.
  TopoDS_Wire Wire() const;
  bool Empty() const { return edges_.empty(); }

 private:
  std::vector<TopoDS_Shape> edges_;
};

// A circle of radius r about (cx, cy) in the plane z = 0.
TopoDS_Wire CircleWire(double cx, double cy, double r);

// The planar face inside `outer` without the areas inside `holes`.
TopoDS_Face FaceWithHoles(const TopoDS_Wire& outer, const std::vector<TopoDS_Wire>& holes);

// The face moved to z = z0 and extruded along +z by `length`.
TopoDS_Shape Extrude(const TopoDS_Face& face, double z0, double length);

// An arc edge through p1 and p2 about `centre` (the shorter way).
TopoDS_Shape ArcEdge(const gp_Pnt& p1, const gp_Pnt& p2, const gp_Pnt& centre);
TopoDS_Shape LineEdge(const gp_Pnt& p1, const gp_Pnt& p2);

// The rotation about the z axis by `angle` (rad) followed by the shift
// (dx, dy, dz).
gp_Trsf Placement(double angle, double dx, double dy, double dz = 0);

// The face extruded along +z by `length` after a full check of the face
// (the outlines of its holes against each other). A prism of a valid face
// is a valid solid, and checking it would check both end faces: a plate
// with 200 pin holes spent two thirds of its time there. Throws
// SolidModelError naming `what`.
TopoDS_Shape ValidPrism(const TopoDS_Face& face, double length, const char* what);

// Parameter curves on the plane faces, stored once: without them every
// later step (unification, the check, the STEP transfer) projects the
// edges onto the planes again, and a plate's check of its hole outlines
// against each other does so for every pair.
void StorePlaneCurves(const TopoDS_Shape& shape);

// The single solid of a shape after a modelling step; throws
// SolidModelError naming `what` when the shape is not one valid solid.
// Stores the plane parameter curves of the solid.
TopoDS_Shape SingleValidSolid(const TopoDS_Shape& shape, const char* what);

}  // namespace kv5
