// Where an export of a drawing is proposed and under which name: the
// configured CAD folder, or, without one, the project's folder (never the
// temporary folder); `<project>_<drawing short name>` so that the exports
// of different drawings do not overwrite each other. Batch runs keep their
// names `<project>.<ext>`.
#pragma once

#include <string>

namespace kv5 {

// The short name of a drawing list entry (1..15): a lowercase ASCII form
// of its name ("zahnrad1_fertigung"); empty for any other number.
std::string DrawingShortName(int item);

// The drawing list entry the next output run draws (0: none, such as the
// carrier or the animation); set by the drawing list before CadBegin.
void SetExportDrawing(int item);
int ExportDrawing();

// The folder proposed for export files, ending with "/": the configured
// CAD folder; the project's folder (else the current folder) where the CAD
// folder is left at its default, the temporary folder.
std::string ExportFolder();

// The proposed file name without folder and extension:
// "<project>_<short name>", the project name alone without a drawing,
// "kv5" without a project.
std::string ProposedExportName();

}  // namespace kv5
