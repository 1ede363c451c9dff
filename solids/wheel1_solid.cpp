#include "solids/wheel1_solid.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <ShapeFix_Solid.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <cmath>
#include <functional>
#include <gp_Pln.hxx>

#include "graphics/dimension_table.h"
#include "graphics/tooth_outline.h"
#include "graphics/wheel1_views.h"
#include "model/geometry.h"
#include "solids/keyway.h"
#include "solids/outline_shapes.h"
#include "solids/solid_model.h"

namespace kv5 {

namespace {

std::string Mm(Real value) {
  return FormatShortLength(value) + " mm";
}

// One pitch of the front outline as the drawings insert it (tooth block
// "TOOTH1": the seat on the positive y axis, from tip middle to tip
// middle), closed along the two radial lines through the tip middles and
// the bore arc (or the centre).
TopoDS_Wire PitchOutline(const DriveModel& m) {
  const ToothOutline tooth =
      ComputeToothOutline(m.z1, m.alphaMean[1], m.riMean[1], m.reMean[1], m.dfMean[1], m.daMin[1]);
  OutlineBuilder outline;
  for (int k = 0; k + 1 < 6; ++k) {
    const ToothOutlineVertex& a = tooth.vertex[k];
    const ToothOutlineVertex& b = tooth.vertex[k + 1];
    outline.Add(static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(b.x),
                static_cast<double>(b.y), static_cast<double>(a.sweep));
  }
  const double tau = 2 * M_PI / m.z1;
  const double left = M_PI / 2 + tau / 2, right = M_PI / 2 - tau / 2;
  const double rB = static_cast<double>(m.dB[1]) / 2;
  const double x5 = static_cast<double>(tooth.vertex[5].x),
               y5 = static_cast<double>(tooth.vertex[5].y);
  const double x0 = static_cast<double>(tooth.vertex[0].x),
               y0 = static_cast<double>(tooth.vertex[0].y);
  if (rB > 0) {
    outline.Add(x5, y5, rB * std::cos(left), rB * std::sin(left), 0);
    outline.Add(rB * std::cos(left), rB * std::sin(left), rB * std::cos(right),
                rB * std::sin(right), -tau);
    outline.Add(rB * std::cos(right), rB * std::sin(right), x0, y0, 0);
  } else {
    outline.Add(x5, y5, 0, 0, 0);
    outline.Add(0, 0, x0, y0, 0);
  }
  return outline.Wire();
}

// A plane through the wheel axis: the radial cut between two pitches.
bool IsRadialCut(const TopoDS_Face& face) {
  const Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face));
  if (plane.IsNull()) return false;
  const gp_Pln pln = plane->Pln();
  return std::fabs(pln.Axis().Direction().Z()) < 1e-9 && pln.Distance(gp::Origin()) < 1e-7;
}

// A plane through the origin with the normal ±`normal`.
bool IsPlaneThroughOrigin(const TopoDS_Face& face, const gp_Dir& normal) {
  const Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face));
  if (plane.IsNull()) return false;
  const gp_Pln pln = plane->Pln();
  return pln.Distance(gp::Origin()) < 1e-7 &&
         std::fabs(std::fabs(pln.Axis().Direction().Dot(normal)) - 1) < 1e-9;
}

// The faces of `shape` but those `leaveOut` picks, as one shell: they keep
// the edges they share, so that sewing has only the open borders to join.
TopoDS_Shell ShellWithout(const TopoDS_Shape& shape,
                          const std::function<bool(const TopoDS_Face&)>& leaveOut) {
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next())
    if (!leaveOut(TopoDS::Face(it.Current()))) builder.Add(shell, it.Current());
  return shell;
}

// The shells given to `sewing` joined into one closed solid whose faces of
// one plane, cylinder or torus are one face again.
TopoDS_Shape SewnSolid(BRepBuilderAPI_Sewing& sewing, const char* failure) {
  sewing.Perform();
  TopoDS_Shell shell;
  int shells = 0;
  for (TopExp_Explorer it(sewing.SewedShape(), TopAbs_SHELL); it.More(); it.Next(), ++shells)
    shell = TopoDS::Shell(it.Current());
  if (shells != 1 || !BRep_Tool::IsClosed(shell)) throw SolidModelError(failure);
  ShapeFix_Solid fix;
  fix.LimitTolerance(1e-6);
  ShapeUpgrade_UnifySameDomain unify(fix.SolidFromShell(shell), true, true, true);
  // The sewn solid is a fresh copy, which unification may change in place
  // instead of copying it once more.
  unify.SetSafeInputMode(false);
  unify.Build();
  return unify.Shape();
}

// A point of the side section: radius r in x, axial position in z.
gp_Pnt SectionPoint(double radius, double axial) {
  return gp_Pnt(radius, 0, axial);
}

// The chamfer arc from the tooth side at the pitch circle to the tip, with
// the included angle the side view gives it; straight when that is 0.
TopoDS_Shape ChamferEdge(double axial1, double radius1, double axial2, double radius2, double phi) {
  Real cx = 0, cy = 0, r = 0;
  const bool arc = phi != 0 && ArcFromChord(axial1, radius1, axial2, radius2, phi, cx, cy, r);
  const gp_Pnt p1 = SectionPoint(radius1, axial1), p2 = SectionPoint(radius2, axial2);
  if (!arc) return LineEdge(p1, p2);
  return ArcEdge(p1, p2, SectionPoint(static_cast<double>(cy), static_cast<double>(cx)));
}

// The side section revolved about the axis from the angle `start` through
// `sweep`: body, fillets, tooth sides and chamfers, closed beyond the tip.
TopoDS_Shape RevolvedSection(const Wheel1Section& s, double outerRadius, double start,
                             double sweep) {
  const double w = s.toothWidth / 2, body = s.bodyWidth / 2, ra = s.filletRadius;
  const double rg = s.reliefDiameter / 2, rp = s.pitchDiameter / 2, rt = s.chamferTipDiameter / 2;
  const double inset = w - s.chamfer;
  BRepBuilderAPI_MakeWire wire;
  auto add = [&wire](const TopoDS_Shape& edge) { wire.Add(TopoDS::Edge(edge)); };
  const double phi = s.chamferAngle;
  // Left side (negative z) outward, then the right side inward.
  add(LineEdge(SectionPoint(0, -body), SectionPoint(rg, -body)));
  // Without a fillet the body is as wide as the tooth: no step at rg.
  if (ra > 0)
    add(ArcEdge(SectionPoint(rg, -body), SectionPoint(rg + ra, -w), SectionPoint(rg + ra, -body)));
  add(LineEdge(SectionPoint(rg + ra, -w), SectionPoint(rp, -w)));
  add(ChamferEdge(-w, rp, -inset, rt, -phi));
  add(LineEdge(SectionPoint(rt, -inset), SectionPoint(outerRadius, -inset)));
  add(LineEdge(SectionPoint(outerRadius, -inset), SectionPoint(outerRadius, inset)));
  add(LineEdge(SectionPoint(outerRadius, inset), SectionPoint(rt, inset)));
  add(ChamferEdge(inset, rt, w, rp, -phi));
  add(LineEdge(SectionPoint(rp, w), SectionPoint(rg + ra, w)));
  if (ra > 0)
    add(ArcEdge(SectionPoint(rg + ra, w), SectionPoint(rg, body), SectionPoint(rg + ra, body)));
  add(LineEdge(SectionPoint(rg, body), SectionPoint(0, body)));
  add(LineEdge(SectionPoint(0, body), SectionPoint(0, -body)));
  if (!wire.IsDone() || !wire.Wire().Closed())
    throw SolidModelError("Zahnrad 1: die Seitenansicht ergibt keinen geschlossenen Schnitt");
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(wire.Wire(), true).Face();
  const TopoDS_Shape turned = BRepBuilderAPI_Transform(face, Placement(start, 0, 0), true).Shape();
  return BRepPrimAPI_MakeRevol(turned, gp::OZ(), sweep).Shape();
}

void CheckInputs(const DriveModel& m, const Wheel1Section& s) {
  const Real df = m.dfMean[1], da = m.daMin[1], dB = m.dB[1];
  if (m.z1 < 3) throw SolidModelError("Zahnrad 1: Zähnezahl z1 = " + std::to_string(m.z1) + " < 3");
  if (!(s.toothWidth > 0))
    throw SolidModelError("Zahnrad 1: Zahnbreite bf1 = " + Mm(m.bf1) + " ist nicht größer als 0");
  if (!(df > 0) || !(da > df))
    throw SolidModelError("Zahnrad 1: Kopfkreis da = " + Mm(da) +
                          " nicht größer als Fußkreis df = " + Mm(df));
  if (!(dB >= 0)) throw SolidModelError("Zahnrad 1: Bohrung dB1 = " + Mm(dB) + " ist negativ");
  if (dB >= df)
    throw SolidModelError("Zahnrad 1: Bohrung dB1 = " + Mm(dB) +
                          " ist nicht kleiner als der Fußkreis df = " + Mm(df));
  if (!(s.reliefDiameter > dB) || !(s.reliefDiameter / 2 + s.filletRadius < s.pitchDiameter / 2))
    throw SolidModelError("Zahnrad 1: Freidrehung dg = " + Mm(s.reliefDiameter) +
                          " liegt nicht zwischen Bohrung und Teilkreis");
  if (!(s.chamfer >= 0) || !(2 * s.chamfer < s.toothWidth))
    throw SolidModelError("Zahnrad 1: Abfasung ba = " + Mm(m.ba) +
                          " ist größer als die halbe Zahnbreite");
}

bool HasHub(const DriveModel& m) {
  return m.hubDiameter > 0 && m.hubLength > 0;
}

// The hub stands beside the body, between the bore and the relief
// diameter; the keyway's corners stay inside the root circle and the hub.
void CheckHubAndKeyway(const DriveModel& m, const Wheel1Section& s) {
  const Real D = m.hubDiameter, L = m.hubLength, dB = m.dB[1];
  if (!(D >= 0) || !(L >= 0))
    throw SolidModelError("Zahnrad 1: Nabe D = " + Mm(D) + ", L = " + Mm(L) + " ist negativ");
  if ((D > 0) != (L > 0))
    throw SolidModelError("Zahnrad 1: die Nabe braucht Durchmesser und Länge (D = " + Mm(D) +
                          ", L = " + Mm(L) + ")");
  if (HasHub(m) && !(D > dB))
    throw SolidModelError("Zahnrad 1: Nabe D = " + Mm(D) +
                          " ist nicht größer als die Bohrung dB1 = " + Mm(dB));
  if (HasHub(m) && !(D < s.reliefDiameter))
    throw SolidModelError(
        "Zahnrad 1: Nabe D = " + Mm(D) +
        " ist nicht kleiner als der Freidrehdurchmesser dg = " + Mm(s.reliefDiameter));
  if (!m.keyway[1]) return;
  const HubKeyway keyway = KeywayForBore(dB, "Zahnrad 1", "dB1");
  const std::string groove = "Zahnrad 1: die Passfedernut (b = " + Mm(keyway.width) +
                             ", t2 = " + Mm(keyway.depth) + ") schneidet durch ";
  if (!(keyway.CornerRadius() < static_cast<double>(m.dfMean[1]) / 2))
    throw SolidModelError(groove + "den Fußkreis df = " + Mm(m.dfMean[1]));
  if (HasHub(m) && !(keyway.CornerRadius() < static_cast<double>(D) / 2))
    throw SolidModelError(groove + "die Nabe D = " + Mm(D));
}

// The hub fused on the +z side of the body, then the keyway cut through
// body and hub.
TopoDS_Shape AddHubAndKeyway(const DriveModel& m, const Wheel1Section& s, TopoDS_Shape wheel) {
  const double body = s.bodyWidth / 2, rB = static_cast<double>(m.dB[1]) / 2;
  const double hubLength = HasHub(m) ? static_cast<double>(m.hubLength) : 0;
  if (HasHub(m)) {
    std::vector<TopoDS_Wire> bore;
    if (rB > 0) bore.push_back(CircleWire(0, 0, rB));
    const TopoDS_Face ring =
        FaceWithHoles(CircleWire(0, 0, static_cast<double>(m.hubDiameter) / 2), bore);
    BRepAlgoAPI_Fuse fuse(wheel, Extrude(ring, body, hubLength));
    if (!fuse.IsDone()) throw SolidModelError("Zahnrad 1: die Nabe ließ sich nicht anfügen");
    wheel = fuse.Shape();
  }
  if (m.keyway[1]) {
    const HubKeyway keyway = KeywayForBore(m.dB[1], "Zahnrad 1", "dB1");
    BRepAlgoAPI_Cut cut(wheel, KeywayPrism(keyway, -body - 1, 2 * body + hubLength + 2));
    if (!cut.IsDone())
      throw SolidModelError("Zahnrad 1: die Passfedernut ließ sich nicht schneiden");
    wheel = cut.Shape();
  }
  // Not unified again: Open CASCADE 7.6 fails on the fused faces, and the
  // bore split where the hub meets the body is a valid model all the same.
  return SingleValidSolid(wheel, "Zahnrad 1 mit Nabe und Passfedernut");
}

// A quarter of one pitch: from the seat middle (x = 0) to the tip middle,
// from the middle plane (z = 0) to the side. The front outline's prism is
// cut by the side section revolved through a little more than that angle;
// the numerically traced curves where the side relief meets the flanks are
// the cost of this step, and a quarter has a quarter of them.
TopoDS_Shape PitchQuarter(const DriveModel& m, const Wheel1Section& section) {
  const TopoDS_Face front = FaceWithHoles(PitchOutline(m), {});
  // The prism reaches beyond the side of the section so that no faces of
  // the two solids coincide; its face z = 0 lies inside the section, the
  // section's end face x = 0 inside the prism.
  const TopoDS_Shape prism = Extrude(front, 0, section.bodyWidth / 2 + 1);
  const double outerRadius = static_cast<double>(m.daMax[1]) / 2 + static_cast<double>(m.chain.p);
  const double sweep = 0.6 * 2 * M_PI / m.z1;
  BRepAlgoAPI_Common common(prism, RevolvedSection(section, outerRadius, M_PI / 2 - sweep, sweep));
  if (!common.IsDone())
    throw SolidModelError("Zahnrad 1: der Schnitt mit der Seitenansicht schlug fehl");
  return SingleValidSolid(common.Shape(), "Zahnrad 1 (eine Viertelteilung)");
}

// One tooth, from seat middle to seat middle, from the quarter mirrored in
// the radial plane through the tip middle and in the middle plane z = 0
// (the tooth outline and the side section are symmetric in both). The
// curves where the chamfers meet the tip are joined here, once, instead of
// at every tooth of the wheel.
TopoDS_Shape ToothFromQuarter(const TopoDS_Shape& quarter, int z1) {
  const double tipMiddle = M_PI / 2 - M_PI / z1;
  const gp_Dir acrossTip(-std::sin(tipMiddle), std::cos(tipMiddle), 0);
  gp_Trsf mirrorTip, mirrorZ;
  mirrorTip.SetMirror(gp_Ax2(gp::Origin(), acrossTip));
  mirrorZ.SetMirror(gp_Ax2(gp::Origin(), gp::DZ()));
  const auto onMirrorPlane = [&acrossTip](const TopoDS_Face& face) {
    return IsPlaneThroughOrigin(face, acrossTip) || IsPlaneThroughOrigin(face, gp::DZ());
  };
  BRepBuilderAPI_Sewing sewing(1e-6);
  for (const gp_Trsf& mirror : {gp_Trsf(), mirrorTip, mirrorZ, mirrorTip * mirrorZ}) {
    const TopoDS_Shape copy = BRepBuilderAPI_Transform(quarter, mirror, true).Shape();
    sewing.Add(ShellWithout(copy, onMirrorPlane));
  }
  return SewnSolid(sewing, "Zahnrad 1: die Viertel eines Zahns schließen sich nicht");
}

}  // namespace

Wheel1Section Wheel1SectionOf(const DriveModel& m) {
  Wheel1Section s;
  s.toothWidth = static_cast<double>(m.bf1);
  s.filletRadius = static_cast<double>((m.raMin + m.raMax) / 2);
  s.bodyWidth = s.toothWidth + 2 * s.filletRadius;
  s.reliefDiameter = static_cast<double>((m.dgMin[1] + m.dgMax[1]) / 2);
  s.pitchDiameter = static_cast<double>(m.d[1]);
  s.chamferTipDiameter = static_cast<double>((m.daMin[1] + m.daMax[1]) / 2);
  s.chamfer = static_cast<double>(m.ba);
  // The side view's chamfer: an arc of radius 1.5·p with the sagitta ba.
  s.chamferAngle = s.chamfer > 0 ? static_cast<double>(ChordAngle(1.5L * m.chain.p, m.ba)) : 0;
  return s;
}

// One tooth is modelled from a quarter (the side relief meets the flanks in
// curves that Open CASCADE has to trace numerically, which costs as much
// again for every quarter), then its faces without the two radial cuts
// through the seat middles are turned into the z places of the front view
// and sewn into the closed wheel.
TopoDS_Shape BuildWheel1Solid(const DriveModel& m) {
  const Wheel1Section section = Wheel1SectionOf(m);
  CheckInputs(m, section);
  CheckHubAndKeyway(m, section);
  const TopoDS_Shape tooth = ToothFromQuarter(PitchQuarter(m, section), m.z1);
  // The teeth's copies share the shape of its faces; sewing joins the
  // shells of whole teeth along their radial borders only.
  const TopoDS_Shell toothShell = ShellWithout(tooth, IsRadialCut);
  BRepBuilderAPI_Sewing sewing(1e-6);
  for (int i = 0; i < m.z1; ++i) {
    const gp_Trsf place = Placement(2 * M_PI * i / m.z1 - M_PI / 2, 0, 0);
    sewing.Add(BRepBuilderAPI_Transform(toothShell, place, true).Shape());
  }
  const TopoDS_Shape wheel =
      SewnSolid(sewing, "Zahnrad 1: die Zähne schließen sich nicht zu einem Körper");
  StorePlaneCurves(wheel);
  // The quarter was checked in full (geometry and topology); mirrored and
  // turned copies are congruent, so the wheel needs the check of its
  // topology only.
  if (!BRepCheck_Analyzer(wheel, false).IsValid())
    throw SolidModelError("Zahnrad 1: die zusammengefügten Teilungen sind kein gültiger Körper");
  if (!HasHub(m) && !m.keyway[1]) return wheel;
  return AddHubAndKeyway(m, section, wheel);
}

}  // namespace kv5
