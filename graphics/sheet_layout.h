// Where a production sheet puts the views and the table of a part. The
// title area (title block, revision table, scale and general notes) grows
// with the title block style, the revision rows and the notes; the table
// stands above it, and the views above the table. What the title area
// takes from the views' field is taken from below: the views move up as far
// as their field allows and are drawn at the next smaller ISO 5455 scale
// when they no longer fit.
#pragma once

#include "base/real.h"
#include "graphics/rack_view.h"
#include "graphics/view_dimensions.h"

namespace kv5 {

// One part's field, vertical sizes on the sheet (mm).
struct FieldRequest {
  Real titleTop = 0;     // top of the title area
  Real tableTop = 0;     // the table's top where nothing pushes it
  Real tableHeight = 0;  // header and rows
  Real viewBottom = 0;   // lower edge of the views' field where nothing pushes it
  Real viewTop = 0;      // upper edge of the views' field (fixed)
};

struct FieldPlan {
  Real tableTop = 0;
  Real viewBottom = 0;  // the field of the views is [viewBottom, viewTop]
};

// Clearance between the title area and the table's lowest row.
inline constexpr Real kTitleAreaClearance = 1;

// The table at its usual place unless its lowest row would come closer to
// the title area than kTitleAreaClearance; then it rises by that much, and
// the lower edge of the views' field with it (keeping the room for the
// dimensions below the views).
FieldPlan PlanField(const FieldRequest& request);

// The centre (sheet y) of a view `drawn` high in the field [bottom, top]:
// its usual centre unless that would put it below the field's lower edge.
Real ViewCentre(Real usualCentre, Real drawn, Real bottom, Real top);

// The views and the table of one part on its production sheet.
struct PartSheet {
  ViewPlacement front, side;
  Real tableX = 0, tableTop = 0;
  RackView rack;  // a rack's views (wheel 2 of a rack drive)
};

// Wheel 1 and wheel 2 in the A4 field that begins at fieldX, for the
// current drive, title block settings and drawing information.
PartSheet Wheel1Sheet(Real fieldX);
PartSheet Wheel2Sheet(Real fieldX, bool spoked);

}  // namespace kv5
