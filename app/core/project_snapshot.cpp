#include "app/core/project_snapshot.h"

#include "model/drive_model.h"
#include "text/project_file.h"

namespace kv5 {

ProjectSnapshot::ProjectSnapshot()
    : document_(documentData),
      titleBlockStyle_(titleBlockStyle),
      projectName_(projectName),
      projectFolder_(projectFolder),
      modified_(modified),
      openedFromCommandLine_(openedFromCommandLine),
      drawing_(graphicsWindow.displayList),
      mapping_(graphicsWindow.mapping),
      savedLimits_(graphicsWindow.savedLimits),
      colour_(graphicsWindow.currentColour),
      lineStyle_(graphicsWindow.currentLineStyle),
      lineWidth_(graphicsWindow.currentLineWidth) {}

void ProjectSnapshot::Restore() const {
  drive_.Restore();
  documentData = document_;
  titleBlockStyle = titleBlockStyle_;
  projectName = projectName_;
  projectFolder = projectFolder_;
  modified = modified_;
  openedFromCommandLine = openedFromCommandLine_;
  GraphicsWindow& w = graphicsWindow;
  w.displayList = drawing_;
  w.mapping = mapping_;
  w.savedLimits = savedLimits_;
  w.currentColour = colour_;
  w.currentLineStyle = lineStyle_;
  w.currentLineWidth = lineWidth_;
  if (w.view) w.view->RequestRepaint();
}

}  // namespace kv5
