#include "app/core/drawing_commands.h"

#include "cad/cad_channel.h"
#include "cad/cad_formats.h"
#include "cad/export_names.h"
#include "dialogs/cad_run_questions.h"
#include "dialogs/choice_dialogs.h"
#include "dialogs/message_boxes.h"
#include "dialogs/message_list.h"
#include "dialogs/value_dialogs.h"
#include "graphics/dimension_table.h"
#include "graphics/drive_drawings.h"
#include "model/drive_model.h"
#include "text/configuration.h"

namespace kv5 {

namespace {

void FillMenuItems() {
  for (const DrawingEntry& drawing : DrawingList()) choiceItems[drawing.number] = drawing.menuText;
  choiceItems[kDrawSpacerDisc] += FormatShortLength(model.dB[1]);
  choiceItems[kDrawBack] = "zurück";
}

// The questions of STL pin wheel front views and of the bearing plate. A
// batch run has nobody to answer them and draws with the defaults. False
// when the user cancelled.
bool AskItemQuestions(DrawingMenuState& state, int outputKind) {
  const DriveModel& m = model;
  if (batchCad) return true;
  if (state.item == kDrawWheel2Front && CadKindHas(outputKind, kCadSolidParts)) {
    if (!m.pinRack) {
      AskYesNoChoice("Speichenrad", state.spoked);
      if (abortFlag) return false;
    }
    choiceItems[1] = "Bohrungen";
    choiceItems[2] = "Zapfen";
    int choice = state.pegs;
    AskChoice("Bitte wählen ..", 2, choice);
    if (abortFlag) return false;
    state.pegs = choice == 2 ? 2 : 1;
    if (!AskReal("Blechdicke Triebstock", state.plateThickness, 0, 1e10)) return false;
  }
  if (state.item == kDrawBearingPlate) {
    if (!AskReal("Lagerspiel", state.play, 0, 1e10)) return false;
    state.centreDistance = m.a + state.play;
    if (!AskReal("Achsabstand", state.centreDistance, -1e10, 1e10)) return false;
  }
  return !abortFlag;
}

// The height of a solid part is asked when a person is there; a batch run
// keeps the drawing's own height. Cancelling keeps it too, but the file is
// then not opened afterwards.
void AskSolidHeight(Real& height) {
  if (height <= 0 || !CadIsSolidOpen() || batchCad) return;
  if (!AskLength("Höhe", height, 0, 1000)) {
    abortFlag = false;
    cadState.doNotOpen = true;
  }
}

// The boxes of the run's file failures (the channel only keeps their texts).
void ShowRunFailures() {
  for (const std::string& text : CadRunFailures()) ShowError(text);
}

// One complete output run of the chosen item.
void DrawItem(DrawingMenuState& state, int outputKind) {
  SetExportDrawing(state.item);  // names the export file
  // The questions of the run (CAD-Code, file name) come first; the channel
  // asks nothing.
  const bool begun = AskAndBeginCadRun(static_cast<CadKind>(outputKind));
  SetExportDrawing(0);
  if (!begun) {
    ShowRunFailures();
    return;
  }
  CadSetPen(0);
  const ItemLimits limits = DrawingLimits(state.item);
  Real height = limits.height;
  AskSolidHeight(height);
  CadSetLimits(limits.sheet.xmin, limits.sheet.ymin, limits.sheet.xmax, limits.sheet.ymax, height);
  WriteDrawing(state);
  CadEnd();
  ShowRunFailures();
}

}  // namespace

bool DrawDriveMenu(int presetItem, int outputKind) {
  if (calcFailed) {
    ShowMessageList();
    return abortFlag;
  }
  DrawingMenuState state;
  state.plateThickness = model.s;
  state.centreDistance = model.a;
  if (presetItem > 0) state.item = presetItem;
  while (true) {
    if (presetItem <= 0) {
      FillMenuItems();
      AskChoice("Bitte wählen ..", kDrawBack, state.item);
      if (abortFlag) return true;
    }
    if (state.item < kDrawAssembly || state.item >= kDrawBack) return abortFlag;
    state.rollersHidden = state.item != kDrawAssembly && state.item != kDrawQuick3;
    if (!AskItemQuestions(state, outputKind)) return true;
    DrawItem(state, outputKind);
    if (presetItem > 0 || abortFlag) return abortFlag;
  }
}

void DrawDefaultResult() {
  if (helpLevel == 0) return;
  if (calcFailed) {
    ShowMessageList();
    return;
  }
  // "egal", "Quick 1", "Quick 3", "Fertigungszeichnung", "Diagramm",
  // "Zeichnung", "Quick 4".
  int item = kDrawQuick3;
  switch (resultDrawing) {
    case 1:
      item = kDrawQuick;
      break;
    case 3:
      item = kDrawBothProduction;
      break;
    case 5:
      item = kDrawAssembly;
      break;
    default:  // "Quick 3" shows item 10 like "egal", "Diagramm" and "Quick 4"
      item = kDrawQuick3;
      break;
  }
  DrawDriveMenu(item, kCadScreen);
}

void DrawPartsMenu(int outputKind) {
  if (model.dB[1] == 0) {
    ShowError("dB1 = 0 !");
    return;
  }
  // A batch run has nobody to choose: it draws the yoke plate, the part
  // the menu entry is named after.
  if (batchCad) {
    DrawDriveMenu(kDrawYokePlate, outputKind);
    return;
  }
  int index = 1;
  while (true) {
    choiceItems[1] = "Jochblech";
    choiceItems[2] = "Distanzhülse";
    choiceItems[3] = "Rolle";
    choiceItems[4] = "Distanzscheibe di= " + FormatShortLength(model.dB[1]);
    AskChoice("Select", 4, index);
    if (abortFlag || index < 1 || index > 4) return;
    DrawDriveMenu(index + 11, outputKind);
    if (abortFlag) return;
  }
}

}  // namespace kv5
