// Back end of output kind 7: a STEP file (ISO 10303-21, schema
// AUTOMOTIVE_DESIGN) holding the drawing as 3D wireframe in the plane
// z = 0, each curve in a geometric curve set of its own, one shape
// representation (#25) listing every curve set:
//  - straight segments that follow on one another (a polyline, a contour
//    drawn with CadLineTo) become one POLYLINE, and so does a lone
//    segment (a POLYLINE of two points: half the entities of a trimmed
//    LINE);
//  - a circle a CIRCLE, an arc a CIRCLE trimmed by its angles (radians,
//    counter-clockwise);
//  - nothing of no length: a segment or a radius that the file's six
//    digits cannot tell from zero, a point repeated.
// Texts and filled quadrilaterals are not written. The channel hands the
// arcs of polylines over as arcs (NativeArcs).
//
// Blocks are kept in block files by the channel and replayed at every
// insert, so the back end sees the replayed, transformed segments only;
// nothing drawn while blocks are defined reaches the file.
//
// The shape representation comes before the first segment but lists all
// curve sets and names the representation context that follows the last
// one, so the entities section is made twice: a counting pass with output
// off (PassDone returns false after it) and the writing pass (PassDone
// true). Entity numbers are the same in both passes.
//
// The file is written under a new name and put in place by Finish only
// when it is sound: both passes made and equal in numbering. A run that
// was interrupted (abortFlag) or whose passes differ leaves no file, and an
// older file of that name stays as it was.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/real.h"
#include "cad/cad_backend.h"
#include "cad/cad_output_file.h"
#include "cad/step_writer.h"

namespace kv5 {

class StepBackend : public CadBackend {
 public:
  StepBackend() : writer_(file_) {}
  // Starts the file; false (error box, abortFlag) when it cannot be made.
  bool Create(const std::string& fileName) { return file_.Create(fileName); }

  bool NativeBlocks() const override { return false; }
  bool NativeArcs() const override { return true; }
  void Limits(const CadLimits& limits) override;
  void BeginEntities() override;
  void EndSection() override { FlushRun(); }
  bool PassDone() override;
  bool Finish() override;
  void Abandon() override { file_.Discard(); }
  bool Failed() const override { return file_.Failed() || !failureText_.empty(); }
  std::string FailureText() const override {
    return failureText_.empty() ? file_.FailureText() : failureText_;
  }
  std::string FileName() const override { return file_.FileName(); }

  void Line(Real x1, Real y1, Real x2, Real y2) override;
  void Circle(Real x, Real y, Real r, bool hole) override;
  void Arc(Real x, Real y, Real start, Real end, Real r) override;
  void ArcSweep(Real x, Real y, Real start, Real end, Real r, Real sweep) override;
  // STEP carries the curves of the parts; like texts, dimensions stay out.
  void Dimension(const DimensionDef& /*def*/, const DimensionParts& /*parts*/) override {}

  // Curve sets of the current pass.
  long CurveCount() const { return curves_; }

 private:
  struct RunPoint {
    Real x, y;
  };
  void Header();
  void Trailer();
  // Appends a point to the open run unless the file would hold it at the
  // place of the run's last point.
  void AddRunPoint(Real x, Real y);
  // Writes the open run of segments as a curve, then empties it.
  void FlushRun();
  void WritePolyline();
  // The circle (sweep 0: whole) about (x, y), from `start` (rad)
  // counter-clockwise through `sweep` (rad).
  void WriteCircle(Real x, Real y, Real r, Real start, Real sweep);
  // Lists the curve set that is written next (and writes #25 before the
  // first of a pass); returns the entity number c before it (set = c + 1).
  long BeginCurve();
  // After the curve: the context follows it.
  void EndCurve();
  // Whether the file holds the two points at one place.
  bool SameInFile(const RunPoint& a, const RunPoint& b);
  // Appends "x,y" as the file holds them to `text`.
  static void AppendPoint(std::string& text, Real x, Real y);

  CadOutputFile file_;
  std::string failureText_;  // a drawing that did not come in two equal passes
  StepWriter writer_;
  bool headerWritten_ = false;
  int passesBegun_ = 0;
  bool inPass_ = false;
  // One ",#n" per curve set; kept from the counting pass for #25 of the
  // writing pass.
  std::string curveSets_;
  long contextNumber_ = 0;  // the entity after the last curve
  long curves_ = 0;
  long firstCurveSet_ = 0;
  // The open run of connected segments; its points keep their storage
  // from run to run.
  std::vector<RunPoint> run_;
  size_t runLength_ = 0;
  Real runEndX_ = 0, runEndY_ = 0;  // where the last segment ended
  std::string text_;                // entity text being built, reused
  std::string pointA_, pointB_;     // points' texts, reused
  // Where the counting pass ended.
  long countedEntities_ = -1;
  long countedCurves_ = -1;
};

}  // namespace kv5
