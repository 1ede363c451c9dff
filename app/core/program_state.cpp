#include "app/core/program_state.h"

#include "app/core/batch_runs.h"
#include "app/core/main_commands.h"
#include "app/core/recent_files.h"
#include "base/number_format.h"
#include "base/string_routines.h"
#include "base/text_conversion.h"
#include "cad/block_files.h"
#include "cad/cad_channel.h"
#include "cad/cad_settings.h"
#include "cad/linplot.h"
#include "dialogs/chain_tables.h"
#include "dialogs/choice_dialogs.h"
#include "dialogs/file_checks.h"
#include "graphics/drive_drawings.h"
#include "graphics/frame_settings.h"
#include "graphics/graphics_window.h"
#include "graphics/hatching.h"
#include "graphics/help_picture.h"
#include "model/drive_calculation.h"
#include "model/drive_model.h"
#include "model/material_table.h"
#include "model/messages.h"
#include "platform/command_line.h"
#include "text/configuration.h"
#include "text/data_files.h"
#include "text/drawing_info.h"
#include "text/interface_texts.h"
#include "text/key_table.h"
#include "text/output_channel.h"
#include "text/units.h"

namespace kv5 {

ProgramState& CurrentProgramState() {
  static ProgramState state{modelState, storedSettings, outputChannel,
                            cadState,   graphicsWindow, interfaceTexts};
  return state;
}

void ResetProgramState() {
  CurrentProgramState().Reset();
}

void ProgramState::Reset() {
  InitDriveModel();
  stlFitClearanceBore = 0;
  commandLineParameters.clear();
  batchCad = false;
  SetCadBatchDrawer(nullptr);
  InitRecentFiles();
  ClearMessages();
  hideWarnings = false;
  decimalsSetting = 3;
  InitUnits();
  InitTextConversion();
  InitStringRoutines();
  InitConfiguration();
  InitInterfaceTexts();
  InitFileChecks();
  InitDrawingInfo();
  InitFrameSettings();
  InitChoiceDialogs();
  InitOutputChannel();
  InitGraphicsWindow();
  InitHelpPicture();
  InitHatching();
  InitCadSettings();
  InitCadChannel();
  InitBlockFiles();
  InitLinplot();
  InitDriveDrawings();
  InitChainTables();
  InitMaterialTable();
  SetMaterialTableSearch(FindDataFile);
  SetKeyTableFile("");
  ClearCalculationNotes();
  SetMainWindowHooks({});
}

}  // namespace kv5
