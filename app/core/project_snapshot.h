// The open project as a command that reads other project files found it:
// the drive with its results and messages, the drawing information, the
// project's name and folder, whether it was modified, and the drawing on
// the screen. The project table reads every file of a folder into the
// model; its Cancel puts all of this back.
#pragma once

#include <string>

#include "app/core/model_snapshot.h"
#include "graphics/graphics_window.h"
#include "text/drawing_info.h"

namespace kv5 {

class ProjectSnapshot {
 public:
  ProjectSnapshot();  // takes the current state
  // Puts everything back and shows the drawing as it stood.
  void Restore() const;

 private:
  ModelSnapshot drive_;
  DocumentData document_;
  int titleBlockStyle_ = 0;
  std::string projectName_;
  std::string projectFolder_;
  bool modified_ = false;
  bool openedFromCommandLine_ = false;
  DisplayList drawing_;
  WindowMapping mapping_;
  WorldRect savedLimits_;
  int colour_ = -1, lineStyle_ = 99, lineWidth_ = 1;
};

}  // namespace kv5
