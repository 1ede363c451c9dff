#include "cad/cad_formats.h"

#include <array>

#include "cad/contour_listing.h"
#include "cad/dxf_writer.h"
#include "cad/iges_backend.h"
#include "cad/pdf_backend.h"
#include "cad/plot_file.h"
#include "cad/screen_backend.h"
#include "cad/step_backend.h"
#include "cad/stl_backend.h"

namespace kv5 {

namespace {

template <typename Backend>
std::unique_ptr<CadBackend> MakeFileBackend(const std::string& fileName, std::string& failure) {
  auto backend = std::make_unique<Backend>();
  if (backend->Create(fileName)) return backend;
  failure = backend->FailureText();
  return nullptr;
}

std::unique_ptr<CadBackend> MakeScreenBackend(const std::string& /*fileName*/,
                                              std::string& failure) {
  ScreenCanvas* canvas = CurrentScreenCanvas();
  if (canvas) return std::make_unique<ScreenBackend>(*canvas);
  failure = "Kontrollausgabe auf Bildschirm: kein Grafikfenster";
  return nullptr;
}

constexpr unsigned kFileExport = kCadNamedFile | kCadOpensAfterExport;

// Offered kinds first, in the order of the "CAD-Code" choice (their
// numbers 1..8 are the choice indexes).
const std::array kFormats = {
    CadFormat{kCadDxf, "DXF", "dxf", "DXF", kFileExport, MakeFileBackend<DxfBackend>},
    CadFormat{kCadIges, "IGES", "igs", "IGES", kFileExport | kCadSolidModels,
              MakeFileBackend<IgesBackend>},
    CadFormat{kCadScreen, "Bildschirm", "", "Kontrollausgabe auf Bildschirm",
              kCadOnScreen | kCadFramedSheet, MakeScreenBackend},
    CadFormat{kCadLinplot, "LINPLOT", "dxf", "Ausgabe auf Laserprinter/Plotter mit LINPLOT",
              kCadFramedSheet | kCadPlotterHandOff, MakeFileBackend<DxfBackend>},
    CadFormat{kCadPlotFile, "TXT", "txt", "TXT", kFileExport, MakeFileBackend<PlotFileBackend>},
    CadFormat{kCadStl, "STL", "stl", "STL", kFileExport | kCadSolidParts | kCadSolidModels,
              MakeFileBackend<StlBackend>},
    CadFormat{kCadStep, "STEP", "stp", "STEP", kFileExport | kCadNoPolylineMode | kCadSolidModels,
              MakeFileBackend<StepBackend>},
    // One vector page of the sheet, as printed (cad/pdf_backend.h).
    CadFormat{kCadPdf, "PDF", "pdf", "PDF", kFileExport, MakeFileBackend<PdfBackend>},
    CadFormat{kCadContourList, "Konturliste", "pas", nullptr, kCadNamedFile | kCadListsPolylines,
              MakeFileBackend<ContourListingBackend>},
};

}  // namespace

std::span<const CadFormat> CadFormats() {
  return kFormats;
}

const CadFormat* FindCadFormat(CadKind kind) {
  for (const CadFormat& format : kFormats)
    if (format.kind == kind) return &format;
  return nullptr;
}

bool CadKindHas(CadKind kind, CadCapability capability) {
  const CadFormat* format = FindCadFormat(kind);
  return format != nullptr && format->Has(capability);
}

std::string SolidKindExtension(int kind) {
  if (kind < 0 || kind > 9999) return "";
  const CadFormat* format = FindCadFormat(static_cast<CadKind>(kind));
  return format && format->Has(kCadSolidModels) ? format->extension : "";
}

}  // namespace kv5
