#include "graphics/sheet_layout.h"

#include <algorithm>

#include "graphics/drawing_frame.h"
#include "graphics/drawing_scale.h"
#include "graphics/drive_tables.h"
#include "graphics/wheel1_views.h"
#include "graphics/wheel2_views.h"
#include "model/drive_model.h"

namespace kv5 {

namespace {

// Character height of the tables of the production sheets.
constexpr Real kTableTextHeight = 2.5L;
// Left edge of the tables and the views' centres, from the field's left
// edge.
constexpr Real kTableX = 50, kFrontX = 80, kSideX = 90;  // side: right of the front view

// Wheel 1: views centred at y 225 in a field 100 mm square; its table
// begins at y 150.
constexpr Real kWheel1Centre = 225, kWheel1Field = 100, kWheel1TableTop = 150;
// Pin wheel: views centred at y 200 in a field 120 mm square, its table
// (up to 15 rows) at y 132. Rack: the field runs 150 mm along the rack, the
// table (9 rows) begins at y 110.
constexpr Real kWheel2Centre = 200, kPinWheelField = 120, kPinWheelTableTop = 132;
constexpr Real kRackTableTop = 110;

}  // namespace

FieldPlan PlanField(const FieldRequest& r) {
  FieldPlan plan;
  plan.tableTop = std::max(r.tableTop, r.titleTop + kTitleAreaClearance + r.tableHeight);
  plan.viewBottom = r.viewBottom + (plan.tableTop - r.tableTop);
  return plan;
}

Real ViewCentre(Real usualCentre, Real drawn, Real bottom, Real top) {
  const Real centre = std::max(usualCentre, bottom + drawn / 2);
  // A view taller than its field stays centred in it.
  return drawn > top - bottom ? (bottom + top) / 2 : centre;
}

PartSheet Wheel1Sheet(Real fieldX) {
  const DriveModel& m = model;
  FieldRequest request;
  request.titleTop = TitleAreaTop(m.wheel1Material);
  request.tableTop = kWheel1TableTop;
  request.tableHeight = Wheel1TableHeight(kTableTextHeight, true);
  request.viewBottom = kWheel1Centre - kWheel1Field / 2;
  request.viewTop = kWheel1Centre + kWheel1Field / 2;
  const FieldPlan plan = PlanField(request);
  const Real field = std::min(kWheel1Field, request.viewTop - plan.viewBottom);
  const Real k = IsoDrawingScale(m.daMax[1], field);
  const Real y = ViewCentre(kWheel1Centre, m.daMax[1] * k, plan.viewBottom, request.viewTop);
  PartSheet sheet;
  sheet.front = {fieldX + kFrontX, y, 0, k};
  sheet.side = {fieldX + kFrontX + kSideX, y, 0, k};
  sheet.tableX = fieldX + kTableX;
  sheet.tableTop = plan.tableTop;
  return sheet;
}

PartSheet Wheel2Sheet(Real fieldX, bool spoked) {
  const DriveModel& m = model;
  FieldRequest request;
  request.titleTop = TitleAreaTop(m.plateMaterial);
  request.tableTop = m.pinRack ? kRackTableTop : kPinWheelTableTop;
  request.tableHeight = Wheel2TableHeight(kTableTextHeight, true, spoked);
  const Real usualField = m.pinRack ? kRackFieldLength : kPinWheelField;
  request.viewBottom = kWheel2Centre - usualField / 2;
  request.viewTop = kWheel2Centre + usualField / 2;
  const FieldPlan plan = PlanField(request);
  const Real field = std::min(usualField, request.viewTop - plan.viewBottom);
  PartSheet sheet;
  Real k = 1, drawn = 0;
  if (m.pinRack) {
    sheet.rack = SheetRackView(field);
    k = sheet.rack.scale;
    drawn = sheet.rack.DrawnLength(RackPinCount(m.z2), m.chain.p);
  } else {
    k = IsoDrawingScale(m.daMax[2], field);
    drawn = m.daMax[2] * k;
  }
  const Real y = ViewCentre(kWheel2Centre, drawn, plan.viewBottom, request.viewTop);
  // The front view is turned by 180° so that its first pin faces wheel 1.
  sheet.front = {fieldX + kFrontX, y, 180, k};
  sheet.side = {fieldX + kFrontX + kSideX, y, 0, k};
  sheet.tableX = fieldX + kTableX;
  sheet.tableTop = plan.tableTop;
  return sheet;
}

}  // namespace kv5
