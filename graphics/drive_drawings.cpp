#include "graphics/drive_drawings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "base/check.h"
#include "cad/cad_channel.h"
#include "cad/cad_formats.h"
#include "cad/cad_settings.h"
#include "cad/export_names.h"
#include "graphics/dimension_table.h"
#include "graphics/drawing_frame.h"
#include "graphics/drawing_scale.h"
#include "graphics/drive_parts.h"
#include "graphics/drive_tables.h"
#include "graphics/hub_keyway.h"
#include "graphics/rack_view.h"
#include "graphics/sheet_layout.h"
#include "graphics/tooth_outline.h"
#include "graphics/view_dimensions.h"
#include "graphics/wheel1_views.h"
#include "graphics/wheel2_views.h"
#include "model/drive_model.h"
#include "text/configuration.h"

namespace kv5 {

int resultDrawing = 0;

namespace {

// Where the second A4 field of a sheet with two parts begins: right beside
// the first, so that both make one A3 sheet 420 mm wide.
constexpr Real kSecondFieldX = 210;

ItemLimits Square(Real half, Real height) {
  return {{-half, -half, half, half}, height};
}

ItemLimits AssemblyLimits() {
  const DriveModel& m = model;
  const Real da1 = m.daMax[1];
  const Real da2 = m.daMax[2];
  if (m.pinRack) return {{-0.6L * da1, -0.6L * da1, 0.6L * da1, 0.8L * da1}, 0};
  return {{-0.6L * da1, -0.6L * std::max(da1, da2), m.a + 0.6L * da2, 0.6L * std::max(da1, da2)},
          0};
}

ItemLimits Wheel1FrontLimits() {
  return Square(0.6L * model.daMax[1], model.bf1);
}

ItemLimits Wheel1SideLimits() {
  return Square(0.6L * model.daMax[1], 0);
}

ItemLimits Wheel2SideLimits() {
  return Square(0.6L * model.daMax[2], 0);
}

ItemLimits Wheel2FrontLimits() {
  const DriveModel& m = model;
  if (!m.pinRack) return Wheel2SideLimits();
  const Real p = m.chain.p;
  return {{-2 * p, -0.55L * p * m.z2, 2 * p, 0.55L * p * m.z2}, 0};
}

ItemLimits ProductionSheetLimits() {
  return {SheetLimits(4), 0};  // the A4 sheet of the frame
}

// Two A4 fields side by side make one A3 landscape sheet (ISO 5457),
// 420 × 297, with the margins of the A4 sheet around it.
ItemLimits BothProductionLimits() {
  const CadLimits a4 = SheetLimits(4);
  return {{a4.xmin, a4.ymin, a4.xmax + kSecondFieldX, a4.ymax}, 0};
}

// The sheet of the quick drawings: the channel's default limits, height 1.
ItemLimits QuickSheetLimits() {
  return {CadLimits{}, 1};
}

ItemLimits BearingPlateLimits() {
  const DriveModel& m = model;
  const Real r = std::max(m.dB[1], m.dB[2]) / 2 + m.s;
  return {{-r, -r, std::fabs(m.a) + r, r}, m.s};
}

ItemLimits YokePlateLimits() {
  const DriveModel& m = model;
  return {{-m.a, -0.2L * m.a, m.a, 2 * m.a}, m.s};
}

ItemLimits RingPartLimits() {
  return Square(3 * model.d2, 0);
}

// The production sheets draw a long rack broken (see rack_view.h); every
// other drawing shows it whole.
RackBreak SheetRackBreak(const DrawingMenuState& state) {
  if (!model.pinRack || (state.item != kDrawWheel2Production && state.item != kDrawBothProduction))
    return {};
  return Wheel2Sheet(0, state.spoked).rack.cut;
}

void DrawWheel2FrontView(const DrawingMenuState& state) {
  const DriveModel& m = model;
  if (m.pinRack)
    DrawRackFront(state.pegs, state.rollersHidden, 0, 0, m.chain.b1, state.plateThickness,
                  SheetRackBreak(state));
  else
    DrawPinWheelFront(state.pegs, state.spoked, m.chain.b1, state.plateThickness);
}

void DrawWheel2SideView(const DrawingMenuState& state) {
  if (model.pinRack)
    DrawRackSide(SheetRackBreak(state));
  else
    DrawPinWheelSide();
}

// The blocks a drawing can define, in the order they are defined.
enum DrawingBlock : unsigned {
  kBlockTooth1 = 1u << 0,       // "TOOTH1", the tooth outline of wheel 1
  kBlockWheel1Front = 1u << 1,  // "RAD1VA"
  kBlockWheel1Side = 1u << 2,   // "RAD1SA"
  kBlockWheel2Front = 1u << 3,  // "RAD2VA"
  kBlockWheel2Side = 1u << 4,   // "RAD2SA"
  kBlockFrame1 = 1u << 5,       // "FRAME_1", the frame of a production sheet
  kBlockFrame2 = 1u << 6,       // "FRAME_2", the second frame of the double sheet
  kBlockQuickSheet = 1u << 7,   // "CHDRIVE", "tab1", "tab2" and "quick"
};

// The blocks a drawing defines before its entities, in this order.
void DefineBlocks(const DrawingMenuState& state, unsigned blocks) {
  const DriveModel& m = model;
  if (blocks & kBlockTooth1) {
    CadBeginBlock("TOOTH1");
    DrawToothOutline(m.z1, m.alphaMean[1], m.riMean[1], m.reMean[1], m.dfMean[1], m.daMin[1]);
    CadEndBlock();
  }
  if (blocks & kBlockWheel1Front) {
    CadBeginBlock("RAD1VA");
    // The production sheets show the hub keyway of the bore.
    const bool sheet = state.item == kDrawWheel1Production || state.item == kDrawBothProduction;
    const std::optional<ParallelKey> key = sheet ? Wheel1HubKey() : std::nullopt;
    DrawWheel1Front(1, m.z1, m.d[1], m.daMax[1], key ? 0 : m.dB[1]);
    if (key) DrawBoreWithKeyway(m.dB[1], key->b, key->t2);
    CadEndBlock();
  }
  if (blocks & kBlockWheel1Side) {
    CadBeginBlock("RAD1SA");
    DrawWheel1Side(1);
    CadEndBlock();
  }
  if (blocks & kBlockWheel2Front) {
    CadBeginBlock("RAD2VA");
    DrawWheel2FrontView(state);
    CadEndBlock();
  }
  if (blocks & kBlockWheel2Side) {
    CadBeginBlock("RAD2SA");
    DrawWheel2SideView(state);
    CadEndBlock();
  }
  if (blocks & kBlockFrame1) {
    // The sheet of wheel 2 carries its texts; the others those of wheel 1.
    const int w = state.item == kDrawWheel2Production ? 2 : 1;
    CadBeginBlock("FRAME_1");
    DrawFrame(4, m.drawingName[w], m.drawingName2[w], m.drawingNumber[w]);
    CadEndBlock();
  }
  if (blocks & kBlockFrame2) {
    CadBeginBlock("FRAME_2");
    DrawFrame(4, m.drawingName[2], m.drawingName2[2], m.drawingNumber[2]);
    CadEndBlock();
  }
  if (blocks & kBlockQuickSheet) {
    CadBeginBlock("CHDRIVE");
    DrawAssembly();
    CadEndBlock();
    CadBeginBlock("tab1");
    DrawWheel1Table(1, 0, 0, 2.5L);
    CadEndBlock();
    CadBeginBlock("tab2");
    DrawWheel2Table(2, 0, 0, 2.5L);
    CadEndBlock();
    CadBeginBlock("quick");
    DrawQuickSheet();
    CadEndBlock();
  }
}

// The entities of the drawings that are not whole sheets or views.
void DrawBothProductionEntities(const DrawingMenuState& state) {
  DrawProductionSheet(0, state.spoked);
  CadSetLogoMode(3);
}

void DrawBearingPlateEntities(const DrawingMenuState& state) {
  DrawBearingPlate(state.play, state.centreDistance);
}

// The yoke between the rack bars, wider by the bore fit clearance of the
// STL parts on each side.
Real YokeWidthWithClearance() {
  return model.yokeWidth + 2 * stlFitClearanceBore;
}

// The rings of a pin rack's rollers, with the fit clearances of STL parts.
void DrawSpacerSleeveEntities(const DrawingMenuState& /*state*/) {
  const DriveModel& m = model;
  const Real cb = stlFitClearanceBore;
  const Real cs = stlFitClearanceShaft;
  DrawRingPart(m.chain.d1 - 0.1L - 2 * cs, m.d2 + cb, YokeWidthWithClearance() + 2 * cs);
}

void DrawRollerEntities(const DrawingMenuState& /*state*/) {
  const DriveModel& m = model;
  const Real cb = stlFitClearanceBore;
  const Real cs = stlFitClearanceShaft;
  DrawRingPart(m.rollerD, m.chain.d1 + 0.1L + 2 * cb, YokeWidthWithClearance() - 0.3L - 2 * cs);
}

void DrawSpacerDiscEntities(const DrawingMenuState& /*state*/) {
  const DriveModel& m = model;
  const Real cb = stlFitClearanceBore;
  const Real cs = stlFitClearanceShaft;
  DrawRingPart(1.8L * m.dB[1] + 0.5L, m.dB[1] + 0.3L + 2 * cb,
               (YokeWidthWithClearance() - m.bf1Min) / 2 - 0.1L - 2 * cs);
}

struct DrawingRow {
  DrawingEntry entry;
  ItemLimits (*limits)();
  unsigned blocks;  // DrawingBlock bits
  void (*drawEntities)(const DrawingMenuState& state);
};

constexpr unsigned kBothWheelViews =
    kBlockTooth1 | kBlockWheel1Front | kBlockWheel1Side | kBlockWheel2Front | kBlockWheel2Side;

// The drawing list, in the order of its numbers. A drawing that is a part
// has a thickness and can be written as a solid (STL).
const DrawingRow kDrawingRows[] = {
    {{kDrawAssembly, "Getriebe", true, 0, "mi_cadkettentrieb", 1},
     AssemblyLimits,
     kBlockTooth1 | kBlockWheel1Front | kBlockWheel2Front,
     [](const DrawingMenuState&) { DrawAssembly(); }},
    {{kDrawWheel1Front, "Zahnrad 1 (Vorderansicht)", true, 0, "mi_cadrad1", 2},
     Wheel1FrontLimits,
     kBlockTooth1,
     [](const DrawingMenuState&) {
       const DriveModel& m = model;
       DrawWheel1Front(1, m.z1, m.d[1], m.daMax[1], m.dB[1]);
     }},
    {{kDrawWheel2Front, "Triebstockrad 2 (Vorderansicht)", true, 0, "mi_cadrad2", 3},
     Wheel2FrontLimits,
     0,
     DrawWheel2FrontView},
    {{kDrawWheel1Side, "Zahnrad 1 (Seitenansicht)", false, 0, "mi_cadrad1SA", 4},
     Wheel1SideLimits,
     0,
     [](const DrawingMenuState&) { DrawWheel1Side(1); }},
    {{kDrawWheel2Side, "Triebstockrad 2 (Seitenansicht)", false, 0, "mi_cadrad2sa", 5},
     Wheel2SideLimits,
     0,
     DrawWheel2SideView},
    {{kDrawWheel1Production, "Zahnrad 1 (Fertigungszeichnung)", false, 0, "mi_cadRad1Fert", 6},
     ProductionSheetLimits,
     kBlockTooth1 | kBlockWheel1Front | kBlockWheel1Side | kBlockFrame1,
     [](const DrawingMenuState&) { DrawProductionSheet(1); }},
    {{kDrawWheel2Production, "Triebstockrad 2 (Fertigungszeichnung)", false, 0, "mi_CadRad2Fert",
      7},
     ProductionSheetLimits,
     kBlockWheel2Front | kBlockWheel2Side | kBlockFrame1,
     [](const DrawingMenuState& state) { DrawProductionSheet(2, state.spoked); }},
    {{kDrawBothProduction, "1+2 (Fertigungszeichnung)", false, 0, "mi_cadrad12fert", 8},
     BothProductionLimits,
     kBothWheelViews | kBlockFrame1 | kBlockFrame2,
     DrawBothProductionEntities},
    {{kDrawQuick, "Quick", false, 2, "mi_cadquick", 10},
     QuickSheetLimits,
     0,
     [](const DrawingMenuState&) { DrawQuickSheet(); }},
    {{kDrawQuick3, "Quick 3", false, 2, "mi_cadquick3", 11},
     QuickSheetLimits,
     kBothWheelViews | kBlockQuickSheet,
     [](const DrawingMenuState&) { DrawQuick3Sheet(); }},
    {{kDrawBearingPlate, "Lagerplatte", true, 0, "mi_cadcarrier", 9},
     BearingPlateLimits,
     0,
     DrawBearingPlateEntities},
    {{kDrawYokePlate, "Jochblech", true, 0},
     YokePlateLimits,
     0,
     [](const DrawingMenuState&) { DrawYokePlate(); }},
    {{kDrawSpacerSleeve, "Distanzhülse", true, 0}, RingPartLimits, 0, DrawSpacerSleeveEntities},
    {{kDrawRoller, "Rolle", true, 0}, RingPartLimits, 0, DrawRollerEntities},
    {{kDrawSpacerDisc, "Distanzscheibe di= ", true, 0}, RingPartLimits, 0, DrawSpacerDiscEntities},
};
static_assert(std::size(kDrawingRows) == kDrawingCount);

std::array<DrawingEntry, kDrawingCount> Entries() {
  std::array<DrawingEntry, kDrawingCount> entries{};
  for (size_t i = 0; i < kDrawingCount; ++i) entries[i] = kDrawingRows[i].entry;
  return entries;
}

const DrawingRow* FindRow(int number) {
  if (number < kDrawAssembly || number > kDrawingCount) return nullptr;
  const DrawingRow& row = kDrawingRows[number - 1];
  KV5_CHECK(row.entry.number == number, "drawing rows in the order of their numbers");
  return &row;
}

}  // namespace

ItemLimits DrawingLimits(int item) {
  const DrawingRow* row = FindRow(item);
  KV5_CHECK(row != nullptr, "a drawing of the list");
  return row->limits();
}

void WriteDrawing(const DrawingMenuState& state) {
  const DrawingRow* row = FindRow(state.item);
  KV5_CHECK(row != nullptr, "a drawing of the list");
  CadTables(row->entry.layerScheme);
  CadBeginBlocks();
  DefineBlocks(state, row->blocks);
  CadEndSection();
  do {
    CadBeginEntities();
    row->drawEntities(state);
    CadEndSection();
  } while (!CadPassDone());
}

std::span<const DrawingEntry> DrawingList() {
  static const std::array<DrawingEntry, kDrawingCount> entries = Entries();
  return entries;
}

const DrawingEntry* FindDrawing(int number) {
  if (!FindRow(number)) return nullptr;
  return &DrawingList()[static_cast<size_t>(number - 1)];
}

void InitDriveDrawings() {
  resultDrawing = 0;
}

void DrawAssembly() {
  const DriveModel& m = model;
  if (m.pinRack) {
    // The rack runs horizontally above wheel 1.
    CadInsert("RAD1VA", 0, 0, 90, 1, 1);
    CadInsert("RAD2VA", 0, m.d[1] / 2, 90, 1, 1);
  } else {
    CadInsert("RAD1VA", 0, 0, 0, 1, 1);
    CadInsert("RAD2VA", m.a, 0, 0, 1, 1);
  }
}

void DrawProductionSheet(int which, bool spoked) {
  const DriveModel& m = model;
  CadInsert("FRAME_1", 0, 0, 0, 1, 1);
  if (which == 0) CadInsert("FRAME_2", kSecondFieldX, 0, 0, 1, 1);
  // Each part's views at an ISO 5455 scale in its field, its table between
  // them and the title area (see sheet_layout.h).
  const bool wheel1 = which == 0 || which == 1, wheel2 = which == 0 || which == 2;
  const Real field2 = which == 0 ? kSecondFieldX : 0;
  const PartSheet part1 = wheel1 ? Wheel1Sheet(0) : PartSheet{};
  const PartSheet part2 = wheel2 ? Wheel2Sheet(field2, spoked) : PartSheet{};
  auto insert = [](const char* block, const ViewPlacement& view) {
    CadInsert(block, view.x, view.y, view.angle, view.scale, view.scale);
  };
  if (wheel1) {
    insert("RAD1VA", part1.front);
    insert("RAD1SA", part1.side);
  }
  if (wheel2) {
    insert("RAD2VA", part2.front);
    insert("RAD2SA", part2.side);
  }
  if (wheel1) DrawWheel1Table(1, part1.tableX, part1.tableTop, 2.5L, true);
  if (wheel2) DrawWheel2Table(2, part2.tableX, part2.tableTop, 2.5L, true, spoked);
  if (wheel1) {
    DimensionWheel1Front(part1.front);
    DimensionWheel1Side(part1.side);
  }
  if (wheel2) {
    DimensionWheel2Front(part2.front, part2.rack.cut);
    if (!m.pinRack && spoked) DimensionSpokeCutouts(part2.front);
    DimensionWheel2Side(part2.side, part2.rack.cut);
  }
  // The scale just above the title block of each part's field; on a sheet
  // with two parts each field states the scale of its own views.
  if (wheel1) DrawScaleAboveTitleBlock("Maßstab " + ScaleText(part1.front.scale), 0);
  if (wheel2) DrawScaleAboveTitleBlock("Maßstab " + ScaleText(part2.front.scale), field2);
  // Material (the rating's: wheel 1, and the plates of wheel 2), general
  // tolerances and edges above the left of each title block.
  if (wheel1) DrawGeneralNotes(m.wheel1Material, 0);
  if (wheel2) DrawGeneralNotes(m.plateMaterial, field2);
}

void DrawQuickSheet() {
  const DriveModel& m = model;
  CadSetTextStyle(0, 0, 1.75L, 0);
  CadSetPen(19);
  CadMoveTo(2, 117);
  CadTextLine(m.infoText[0]);
  CadTextLine(m.infoText[1]);
  DrawWheel1Table(1, 2, 112, 2);
  DrawWheel2Table(2, 2, 42, 2);
  DrawDriveTable(100, 112, 2);
  DrawMessageTable(100, 36, 2, 28, 28);
}

void DrawQuick3Sheet() {
  const DriveModel& m = model;
  const Real da1 = m.daMax[1];
  const Real da2 = m.daMax[2];
  Real g = std::min(160 / (0.6L * da1 + m.a + 0.6L * da2), 58 / std::max(da1, da2));
  // A rack lies across the sheet, centred on x = 80: its whole length
  // within the sheet's 160 mm.
  const Real rack = RackPinCount(m.z2) * m.chain.p;
  if (m.pinRack && rack > 0) g = std::min(g, 160 / rack);
  CadInsert("chdrive", m.pinRack ? 80 : 50, 85, 0, g, g);
  CadSetTextStyle(0, 0, 1.6L, 1.2L);
  CadSetPen(19);
  CadMoveTo(2, 60);
  CadTextLine(m.infoText[0]);
  CadTextLine(m.infoText[1]);
  CadInsert("tab1", 2, 50, 0, 0.4L, 0.5L);
  CadInsert("tab2", 52, 50, 0, 0.4L, 0.5L);
  DrawDriveTable(104, 50, 1.2L);
  // Right of the drive table (28 characters of 1.08 at h 1.2 from x 104 to
  // 134.24), its 31 characters of 0.765 at h 0.85 inside the sheet's 160.
  DrawExtendedRatingTable(135.5L, 50, 0.85L);
  DrawMessageTable(52, 18, 1.2L, 38, 16);
}

}  // namespace kv5
