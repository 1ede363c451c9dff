// The drawing list of a drive (assembly, views of both wheels, production
// drawings, the two summary sheets and the loose parts): its rows and what
// each drawing writes into a CAD run, on screen or into a CAD file. The
// drawing menu that asks and runs them is app/core/drawing_commands.h.
#pragma once

#include <span>

#include "base/real.h"
#include "cad/cad_backend.h"

namespace kv5 {

// The result drawing chosen in the configuration dialog
// ("RadioGroup_ergebnisgrafik"): 0 "egal", 1 "Quick 1", 2 "Quick 3",
// 3 "Fertigungszeichnung", 4 "Diagramm", 5 "Zeichnung", 6 "Quick 4".
extern int resultDrawing;

// Items of the drawing list (1-based), as the menus and the batch runs
// number them.
enum DrawingItem : int {
  kDrawAssembly = 1,
  kDrawWheel1Front = 2,
  kDrawWheel2Front = 3,
  kDrawWheel1Side = 4,
  kDrawWheel2Side = 5,
  kDrawWheel1Production = 6,
  kDrawWheel2Production = 7,
  kDrawBothProduction = 8,
  kDrawQuick = 9,
  kDrawQuick3 = 10,
  kDrawBearingPlate = 11,
  kDrawYokePlate = 12,
  kDrawSpacerSleeve = 13,
  kDrawRoller = 14,
  kDrawSpacerDisc = 15,
  kDrawBack = 16,
};

// The number of drawings in the list (1..kDrawingCount); "zurück" follows.
inline constexpr int kDrawingCount = 15;

// One drawing of the list as the menus, the batch runs and the tests see it.
// Its limits, blocks and entities are in the same row of drive_drawings.cpp:
// a new drawing is one row there plus its drawing code.
struct DrawingEntry {
  int number = 0;
  const char* menuText = "";
  bool isPart = false;  // a part with a thickness, which a solid (STL) can hold
  int layerScheme = 0;  // the layer tables it writes (CadTables)
  // Its entry in the window's CAD menu: the object name (the caption comes
  // from text/menu_texts.cpp) and the place in the menu from 1; nullptr and
  // 0 when the menu has none (the parts behind the yoke's parts menu).
  const char* cadMenuName = nullptr;
  int cadMenuPosition = 0;
};

// Every drawing, in the order of its numbers.
std::span<const DrawingEntry> DrawingList();
// The drawing `number`; nullptr outside 1..kDrawingCount.
const DrawingEntry* FindDrawing(int number);

// Start-up state (result drawing "egal").
void InitDriveDrawings();

// What one call of the drawing menu keeps between its drawings: the chosen
// item and the answers that shape it (asked by the drawing command).
struct DrawingMenuState {
  int item = 1;
  bool rollersHidden = true;
  bool spoked = true;
  int pegs = 1;  // 1 holes, 2 pegs
  Real plateThickness = 0;
  Real play = 0;
  Real centreDistance = 0;  // of the bearing plate
};

// The limits of a drawing (drawing units) and the height of its part (0:
// no part).
struct ItemLimits {
  CadLimits sheet;
  Real height = 0;
};
ItemLimits DrawingLimits(int item);

// The layer tables, blocks and entities of drawing state.item into the CAD
// run begun and limited by the caller (every pass of the channel); the
// caller ends the run.
void WriteDrawing(const DrawingMenuState& state);

// Entity and block bodies used by the drawing list.
void DrawAssembly();  // body of "CHDRIVE"
// which: 0 both wheels, 1 wheel 1, 2 wheel 2; spoked: the pin wheel's
// view has spoke cut-outs (its table then gives their sizes).
void DrawProductionSheet(int which, bool spoked = true);
void DrawQuickSheet();   // "Quick", also the block "quick"
void DrawQuick3Sheet();  // "Quick 3" entities

}  // namespace kv5
