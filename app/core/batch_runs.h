// Batch runs: calculate a saved project and write one output file without
// any window (/I: the report as a text file, /CADi:j: one drawing as a CAD
// file).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "base/exit_codes.h"
#include "graphics/drive_drawings.h"

namespace kv5 {

// The drawings a batch run writes: the drawing list 1..11 and the parts
// 12..15 (yoke plate, spacer sleeve, roller, spacer disc).
inline constexpr int kBatchFirstDrawing = 1;
inline constexpr int kBatchLastDrawing = kDrawingCount;

// True when drawing `drawing` is a part with a thickness, which an STL
// file (kind 6) can hold: the assembly, wheel 1, wheel 2, the bearing
// plate and the parts 12..15. Sheets and side views (4..10) are not.
bool DrawingMakesParts(int drawing);

// The line a batch run prints when it writes no STL file of a drawing.
std::string NoStlPartsText(int drawing);

// Draws entry `drawing` (1..15) of the drawing list with output kind
// `kind`. Without one set, the batch run uses the drawing list itself
// (DrawDriveMenu); tests set their own to watch the calls.
using CadBatchDrawer = std::function<void(int drawing, int kind)>;
void SetCadBatchDrawer(CadBatchDrawer drawer);

// Common first steps of a batch run: read (and calculate) the project.
// False when the file could not be read.
bool ReadBatchProject(const std::string& parameter);

// Both take parameter 1 (the project file) and return the exit code.
int RunTextBatch(const std::string& projectParameter);
int RunCadBatch(const std::string& projectParameter, const std::string& option);

// projectName of a batch run: the parameter without folder (after the
// last "\", "/" or ":") and without extension (from the last ".").
std::string BatchProjectName(const std::string& parameter);

// The kind number (the digits from position 5 on, any number of them up to
// kMaxCadKindDigits) and the drawing number (after the one separator that
// follows the kind) of a "/CADi:j" option; a kind that is not a number
// gives 0.
inline constexpr size_t kMaxCadKindDigits = 4;
int CadOptionKind(const std::string& option);
int CadOptionDrawing(const std::string& option);

}  // namespace kv5
