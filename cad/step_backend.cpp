#include "cad/step_backend.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/numeric.h"
#include "base/string_routines.h"
#include "dialogs/file_checks.h"
#include "dialogs/message_boxes.h"
#include "platform/platform.h"

namespace kv5 {

namespace {

// Lengths at or below the file's distance accuracy (the uncertainty
// measure of its contexts) are no lengths for a reader.
constexpr Real kShortest = 1e-7L;

// The number of the shape representation of the drawing's segments.
constexpr long kShapeRepresentation = 25;

// The preamble of every pass: the assembly product #7 with its placement
// representation #10, the representation context #19 and its units.
const char* const kPreamble[] = {
    "APPLICATION_PROTOCOL_DEFINITION('committee draft','automotive_design',1997,#2);",
    "APPLICATION_CONTEXT('core data for automotive mechanical design processes');",
    "SHAPE_DEFINITION_REPRESENTATION(#4,#10);",
    "PRODUCT_DEFINITION_SHAPE('','',#5);",
    "PRODUCT_DEFINITION('design','',#6,#9);",
    "PRODUCT_DEFINITION_FORMATION('','',#7);",
    "PRODUCT('ASSEMBLY','ASSEMBLY','',(#8));",
    "MECHANICAL_CONTEXT('',#2,'mechanical');",
    "PRODUCT_DEFINITION_CONTEXT('part definition',#2,'design');",
    "SHAPE_REPRESENTATION('',(#11,#15),#19);",
    "AXIS2_PLACEMENT_3D('',#12,#13,#14);",
    "CARTESIAN_POINT('',(0.E+000,0.E+000,0.E+000));",
    "DIRECTION('',(0.E+000,0.E+000,1.));",
    "DIRECTION('',(1.,0.E+000,-0.E+000));",
    "AXIS2_PLACEMENT_3D('',#16,#17,#18);",
    "CARTESIAN_POINT('',(0.E+000,0.E+000,0.E+000));",
    "DIRECTION('',(0.E+000,0.E+000,1.));",
    "DIRECTION('',(1.,0.E+000,0.E+000));",
    "( GEOMETRIC_REPRESENTATION_CONTEXT(3) GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((#23)) "
    "GLOBAL_UNIT_ASSIGNED_CONTEXT((#20,#21,#22)) REPRESENTATION_CONTEXT('Context #1', '3D Context "
    "with UNIT and UNCERTAINTY') );",
    "( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.) );",
    "( NAMED_UNIT(*) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.) );",
    "( NAMED_UNIT(*) SI_UNIT($,.STERADIAN.) SOLID_ANGLE_UNIT() );",
    "UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-007),#20,'distance_accuracy_value',"
    "'confusion accuracy');",
    "PRODUCT_TYPE('part',$,(#7));",
};

// The author named in the file: the user of the session.
std::string Author() {
  std::string name = EnvironmentVariable("USERNAME");
  if (name.empty()) name = EnvironmentVariable("USER");
  return name;
}

}  // namespace

void StepBackend::Header() {
  writer_.Header(file_.FileName(), LocalNow(), Author());
  headerWritten_ = true;
  curveSets_.clear();
  curves_ = 0;
  runLength_ = 0;
}

void StepBackend::Limits(const CadLimits& /*limits*/) {
  // Once per file, however often the drawing sets its limits.
  if (!headerWritten_) Header();
}

void StepBackend::BeginEntities() {
  if (!headerWritten_) Header();
  ++passesBegun_;
  inPass_ = true;
  runLength_ = 0;
  writer_.RestartNumbering();
  writer_.Plain("DATA;");
  for (const char* entity : kPreamble) writer_.Entity(entity);
  curves_ = 0;
}

void StepBackend::AppendPoint(std::string& text, Real x, Real y) {
  char buffer[32];
  text.append(buffer, FormatStepReal(static_cast<double>(x), buffer));
  text += ',';
  text.append(buffer, FormatStepReal(static_cast<double>(y), buffer));
}

// Points farther apart than a unit of the sixth digit cannot be written
// alike; only closer ones are compared as the file holds them.
bool StepBackend::SameInFile(const RunPoint& a, const RunPoint& b) {
  const Real dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
  if (std::hypot(dx, dy) <= kShortest) return true;
  const Real unit =
      2e-5L * std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
  if (dx > unit || dy > unit) return false;
  pointA_.clear();
  AppendPoint(pointA_, a.x, a.y);
  pointB_.clear();
  AppendPoint(pointB_, b.x, b.y);
  return pointA_ == pointB_;
}

void StepBackend::AddRunPoint(Real x, Real y) {
  runEndX_ = x;
  runEndY_ = y;
  const RunPoint point{x, y};
  if (runLength_ > 0 && SameInFile(run_[runLength_ - 1], point)) return;
  if (runLength_ == run_.size())
    run_.push_back(point);
  else
    run_[runLength_] = point;
  ++runLength_;
}

void StepBackend::Line(Real x1, Real y1, Real x2, Real y2) {
  if (!inPass_) return;
  // A curve needs ends that the file can hold.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  if (!(runLength_ > 0 && runEndX_ == x1 && runEndY_ == y1)) {
    FlushRun();
    AddRunPoint(x1, y1);
  }
  AddRunPoint(x2, y2);
}

long StepBackend::BeginCurve() {
  if (curves_ == 0) {
    writer_.Entity("SHAPE_REPRESENTATION('',(#11" + curveSets_ + ")," + StepRef(contextNumber_) +
                   ");");
    curveSets_.clear();
  }
  const long set = writer_.LastNumber() + 1;
  if (curves_ == 0) firstCurveSet_ = set;
  curveSets_ += ',';
  curveSets_ += StepRef(set);
  ++curves_;
  return set - 1;
}

void StepBackend::EndCurve() {
  contextNumber_ = writer_.LastNumber() + 1;
}

void StepBackend::FlushRun() {
  if (runLength_ >= 2) WritePolyline();
  runLength_ = 0;
}

// Connected segments: one POLYLINE (#c+2) through their points (#c+3 on);
// a run that comes back to its first point names that point again. The
// counting pass only counts.
void StepBackend::WritePolyline() {
  const long c = BeginCurve();
  const bool closed = runLength_ > 2 && SameInFile(run_[runLength_ - 1], run_[0]);
  const size_t points = closed ? runLength_ - 1 : runLength_;
  if (!writer_.Output()) {
    writer_.Skip(2 + static_cast<long>(points));
    EndCurve();
    return;
  }
  char number[24];
  const auto ref = [&](std::string& text, long n) {
    text += '#';
    text.append(number, std::to_chars(number, number + sizeof number, n).ptr);
  };
  text_.assign("GEOMETRIC_CURVE_SET('',(");
  ref(text_, c + 2);
  text_ += "));";
  writer_.Entity(text_);
  text_.assign("POLYLINE('',(");
  for (size_t k = 0; k < runLength_; ++k) {
    if (k > 0) text_ += ',';
    ref(text_, c + 3 + static_cast<long>(k < points ? k : 0));
  }
  text_ += "));";
  writer_.Entity(text_);
  for (size_t k = 0; k < points; ++k) {
    text_.assign("CARTESIAN_POINT('',(");
    AppendPoint(text_, run_[k].x, run_[k].y);
    text_ += ",0.E+000));";
    writer_.Entity(text_);
  }
  EndCurve();
}

void StepBackend::WriteCircle(Real x, Real y, Real r, Real start, Real sweep) {
  FlushRun();
  if (!inPass_) return;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r) || !std::isfinite(start) ||
      !std::isfinite(sweep))
    return;
  r = std::fabs(r);
  const std::string radius = FormatStepReal(r);
  // No radius, or no length of arc, that a reader could tell from none.
  if (r <= kShortest) return;
  const bool whole = sweep == 0 || std::fabs(sweep) >= 2 * kPi;
  if (!whole &&
      (r * std::fabs(sweep) <= kShortest || FormatStepReal(std::fabs(sweep)) == FormatStepReal(0)))
    return;
  const long c = BeginCurve();
  const long circle = whole ? c + 2 : c + 3;
  if (!writer_.Output()) {
    writer_.Skip(whole ? 4 : 5);
    EndCurve();
    return;
  }
  writer_.Entity("GEOMETRIC_CURVE_SET('',(" + StepRef(c + 2) + "));");
  if (!whole) {
    Real from = std::fmod(start, 2 * kPi);
    if (from < 0) from += 2 * kPi;
    writer_.Entity("TRIMMED_CURVE(''," + StepRef(circle) + ",(PARAMETER_VALUE(" +
                   FormatStepReal(from) + ")),(PARAMETER_VALUE(" + FormatStepReal(from + sweep) +
                   ")),.T.,.PARAMETER.);");
  }
  // The circle lies in the plane of the drawing, axis +z, angles from +x
  // (the directions #17 and #18 of the preamble).
  writer_.Entity("CIRCLE(''," + StepRef(circle + 1) + "," + radius + ");");
  writer_.Entity("AXIS2_PLACEMENT_3D(''," + StepRef(circle + 2) + ",#17,#18);");
  text_.assign("CARTESIAN_POINT('',(");
  AppendPoint(text_, x, y);
  text_ += ",0.E+000));";
  writer_.Entity(text_);
  EndCurve();
}

void StepBackend::Circle(Real x, Real y, Real r, bool /*hole*/) {
  WriteCircle(x, y, r, 0, 0);
}

void StepBackend::Arc(Real x, Real y, Real start, Real end, Real r) {
  Real sweep = end - start;
  while (sweep <= 0) sweep += 360;
  if (!std::isfinite(sweep)) return;
  WriteCircle(x, y, r, DegToRad(start), DegToRad(std::min<Real>(sweep, 360)));
}

// A clockwise arc is the same arc counter-clockwise from its end.
void StepBackend::ArcSweep(Real x, Real y, Real start, Real end, Real r, Real sweep) {
  if (!std::isfinite(sweep) || sweep == 0) return;
  if (sweep < 0)
    WriteCircle(x, y, r, DegToRad(end), DegToRad(std::min<Real>(-sweep, 360)));
  else
    WriteCircle(x, y, r, DegToRad(start), DegToRad(std::min<Real>(sweep, 360)));
}

bool StepBackend::PassDone() {
  FlushRun();
  inPass_ = false;
  const bool wasWriting = writer_.Output();
  if (!wasWriting) {
    countedEntities_ = writer_.LastNumber();
    countedCurves_ = curves_;
  }
  writer_.SetOutput(true);
  return wasWriting;
}

void StepBackend::Trailer() {
  const long c = writer_.LastNumber();
  const auto ref = [c](long k) { return StepRef(c + k); };
  const std::string product = StepString(BaseNamePart(file_.FileName()));
  writer_.Entity("( GEOMETRIC_REPRESENTATION_CONTEXT(3)  GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((" +
                 ref(5) + ")) GLOBAL_UNIT_ASSIGNED_CONTEXT((" + ref(2) + "," + ref(3) + "," +
                 ref(4) +
                 ")) REPRESENTATION_CONTEXT('Context #1','3D Context with UNIT and "
                 "UNCERTAINTY') );");
  writer_.Entity("( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.) );");
  writer_.Entity("( NAMED_UNIT(*) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.) );");
  writer_.Entity("( NAMED_UNIT(*) SI_UNIT($,.STERADIAN.) SOLID_ANGLE_UNIT() );");
  writer_.Entity("UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-007)," + ref(2) +
                 ",'distance_accuracy_value','confusion accuracy');");
  writer_.Entity("SHAPE_DEFINITION_REPRESENTATION(" + ref(7) + "," + StepRef(kShapeRepresentation) +
                 ");");
  writer_.Entity("PRODUCT_DEFINITION_SHAPE(''," + std::string("''") + "," + ref(8) + ");");
  writer_.Entity("PRODUCT_DEFINITION('design',''," + ref(9) + "," + ref(12) + ");");
  writer_.Entity("PRODUCT_DEFINITION_FORMATION(''," + std::string("''") + "," + ref(10) + ");");
  writer_.Entity("PRODUCT(" + product + "," + product + ",'',(" + ref(11) + "));");
  writer_.Entity("MECHANICAL_CONTEXT('',#2,'mechanical');");
  writer_.Entity("PRODUCT_DEFINITION_CONTEXT('part definition',#2,'design');");
  writer_.Entity("CONTEXT_DEPENDENT_SHAPE_REPRESENTATION(" + ref(14) + "," + ref(16) + ");");
  writer_.Entity("( REPRESENTATION_RELATIONSHIP(''," + std::string("''") + "," +
                 StepRef(kShapeRepresentation) + ",#10)");
  writer_.Plain("REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(" + ref(15) + ")");
  writer_.Plain("SHAPE_REPRESENTATION_RELATIONSHIP() );");
  writer_.Entity("ITEM_DEFINED_TRANSFORMATION('','',#11,#15);");
  writer_.Entity("PRODUCT_DEFINITION_SHAPE('Placement','Placement of an item'," + ref(17) + ");");
  writer_.Entity("NEXT_ASSEMBLY_USAGE_OCCURRENCE('2','=>[0:1:1:2]','',#5," + ref(8) + ",$);");
  writer_.Entity("PRODUCT_TYPE('part',$,(" + ref(10) + "));");
  // The colour of the curves; it styles the first curve set, so a drawing
  // without curves has none.
  if (curves_ == 0) return;
  writer_.Entity("MECHANICAL_DESIGN_GEOMETRIC_PRESENTATION_REPRESENTATION('',(" + ref(20) + ")," +
                 ref(1) + ");");
  writer_.Entity("STYLED_ITEM('color',(" + ref(21) + ")," + StepRef(firstCurveSet_) + ");");
  writer_.Entity("PRESENTATION_STYLE_ASSIGNMENT((" + ref(22) + "," + ref(28) + "));");
  writer_.Entity("SURFACE_STYLE_USAGE(.BOTH.," + ref(23) + ");");
  writer_.Entity("SURFACE_SIDE_STYLE('',(" + ref(24) + "));");
  writer_.Entity("SURFACE_STYLE_FILL_AREA(" + ref(25) + ");");
  writer_.Entity("FILL_AREA_STYLE('',(" + ref(26) + "));");
  writer_.Entity("FILL_AREA_STYLE_COLOUR(''," + ref(27) + ");");
  writer_.Entity("COLOUR_RGB('',0.800000011921,0.800000011921,0.800000011921);");
  writer_.Entity("CURVE_STYLE(''," + ref(29) + ",POSITIVE_LENGTH_MEASURE(0.1)," + ref(27) + ");");
  writer_.Entity("DRAUGHTING_PRE_DEFINED_CURVE_FONT('continuous');");
}

bool StepBackend::Finish() {
  if (!file_.IsOpen()) return !file_.Failed();  // finished before
  FlushRun();
  if (file_.Failed()) return file_.Close();  // removes the new file
  // The shape representation of the writing pass lists the curve sets the
  // counting pass found; a writing pass that was not made, was cut short
  // or drew something else would leave references to nothing.
  const bool sound = writer_.Output() && passesBegun_ == 2 &&
                     writer_.LastNumber() == countedEntities_ && curves_ == countedCurves_;
  if (!sound) {
    file_.Discard();
    if (!abortFlag)
      ShowError(
          "STEP-Ausgabe abgebrochen: die Zeichnung kam nicht in zwei gleichen "
          "Durchgängen: " +
          file_.FileName());
    return false;
  }
  // Without curves #25 is still the shape representation the trailer
  // names, empty, in the context that follows it.
  if (curves_ == 0)
    writer_.Entity("SHAPE_REPRESENTATION('',(#11)," + StepRef(kShapeRepresentation + 1) + ");");
  Trailer();
  writer_.Plain("ENDSEC;");
  writer_.Plain("END-ISO-10303-21;");
  return file_.Close();
}

}  // namespace kv5
