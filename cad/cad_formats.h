// The output kinds of the CAD channel, one row each: its number (the
// "CAD-Code" choice and /CADi:j), name, file extension, the text it is
// offered under, what it can do and the back end that writes it.
//
// Adding a kind is one row in cad_formats.cpp plus its back end; the
// channel, the "CAD-Code" choice, the batch runs and the tests iterate the
// rows and ask for capabilities, never for kind numbers.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "cad/cad_backend.h"

namespace kv5 {

// What an output kind does, as the channel and the drawings ask it.
enum CadCapability : unsigned {
  // Draws into the graphics window: footer line, screen line styles,
  // pauses of the animation; block files are removed after each drawing.
  kCadOnScreen = 1u << 0,
  // A sheet for viewing or plotting: the frame around the limits, the logo
  // and the hand-made snippets of the title block are drawn.
  kCadFramedSheet = 1u << 1,
  // Writes a file the user names (or the batch run: project name plus
  // extension in the current folder).
  kCadNamedFile = 1u << 2,
  // The file is opened with its associated program after the export.
  kCadOpensAfterExport = 1u << 3,
  // Writes the temporary file "linplot.dxf" and hands it to LINPLOT.
  kCadPlotterHandOff = 1u << 4,
  // A solid with thickness: only parts are drawn, with their heights; the
  // Z range and text style carry over from earlier runs.
  kCadSolidParts = 1u << 5,
  // Polylines are always written as such (the contour listing lists them).
  kCadListsPolylines = 1u << 6,
  // Polylines are replayed as lines and arcs (the polyline mode is off).
  kCadNoPolylineMode = 1u << 7,
  // The solid models of the 3D command (/3Dk:j) come in this kind too.
  kCadSolidModels = 1u << 8,
};

struct CadFormat {
  CadKind kind;
  const char* name;
  const char* extension;   // "" when no file of its own is written
  const char* choiceText;  // in the "CAD-Code" choice; nullptr: reached by number only
  unsigned capabilities;
  // A new back end for `fileName` (ignored by the screen); nullptr when the
  // file could not be created, with the text of its error box in `failure`.
  std::unique_ptr<CadBackend> (*makeBackend)(const std::string& fileName, std::string& failure);

  bool Has(CadCapability capability) const { return (capabilities & capability) != 0; }
};

// Every output kind, the offered ones in the order of the "CAD-Code" choice.
std::span<const CadFormat> CadFormats();
// The row of `kind`; nullptr for a number that is no kind.
const CadFormat* FindCadFormat(CadKind kind);
// Whether `kind` has `capability` (false for a number that is no kind).
bool CadKindHas(CadKind kind, CadCapability capability);
// The file extension of a solid model file of `kind` ("stp", "igs",
// "stl"); empty for a kind without solid models.
std::string SolidKindExtension(int kind);

}  // namespace kv5
