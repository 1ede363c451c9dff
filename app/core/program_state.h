// The process-wide state of the program (drive model, flags, message list,
// settings, interface texts, document data, channel states, graphics window)
// under one root,
// and its return to the state at program start, so that every test starts
// from the same state.
//
// Each layer keeps its records in its own files, so that a lower library
// never links to a higher one (model/drive_model.h: ModelState; text/:
// the configuration values and the text channel; cad/: the CAD channel;
// graphics/: the graphics window). ProgramState is the one place that
// reaches all of them and resets all of them.
#pragma once

namespace kv5 {

struct ModelState;
struct StoredSettings;
struct OutputChannelState;
struct CadChannelState;
class GraphicsWindow;
struct InterfaceTexts;

struct ProgramState {
  ModelState& model;                // drive, abortFlag and the other flags, project name
  StoredSettings& settings;         // configuration values (text/configuration.h)
  OutputChannelState& textChannel;  // the text output channel (text/output_channel.h)
  CadChannelState& cadChannel;      // the CAD channel (cad/cad_channel.h)
  GraphicsWindow& graphicsWindow;   // the drawing window's state (graphics/graphics_window.h)
  InterfaceTexts& interfaceTexts;   // menu texts of the current language (text/interface_texts.h)

  // Puts every record of every layer back to its value at program start,
  // before any configuration or project file is read (the message list,
  // the text tables, the batch drawer and the other records of the layers
  // included).
  void Reset();
};

// The program's one state root.
ProgramState& CurrentProgramState();

// CurrentProgramState().Reset(), for the program entries.
void ResetProgramState();

}  // namespace kv5
