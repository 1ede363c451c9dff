#include "cad/pdf_backend.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>

#include "base/codepage.h"
#include "cad/cad_output_file.h"
#include "cad/cad_settings.h"
#include "model/program_flags.h"
#include "platform/pdf_drawing.h"
#include "platform/platform.h"
#include "text/output_files.h"

namespace kv5 {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
// Cap height of the sans-serif face as a share of its em: a CAD text
// height is the height of its capitals.
constexpr double kCapHeightPerEm = 0.73;
constexpr double kPi = 3.14159265358979323846;

double Rad(Real degrees) {
  return static_cast<double>(degrees) * kPi / 180.0;
}

std::string FolderOf(const std::string& fileName) {
  const size_t slash = fileName.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : fileName.substr(0, slash + 1);
}

}  // namespace

PdfBackend::PdfBackend() = default;
PdfBackend::~PdfBackend() = default;

// The drawing is recorded in drawing millimetres with y turned downwards;
// Finish places the recording on the paper.
void PdfBackend::NewPage() {
  page_ = drawing_->NewRecording();
  page_->Scale(1, -1);
  page_->SetColour(0, 0, 0);
  page_->SetRoundCapsAndJoins();
  page_->SelectFont("DejaVu Sans", false, false);
}

bool PdfBackend::Create(const std::string& fileName) {
  fileName_ = fileName;
  failed_ = false;
  failureText_.clear();
  // The page is written at the end; a folder that cannot take the file is
  // told now, before the drawing is made for nothing.
  if (access(FolderOf(fileName).c_str(), W_OK) != 0) {
    failureText_ = CadIoErrorText(fileName, errno ? errno : EACCES);
    failed_ = true;
    abortFlag = true;
    return false;
  }
  std::string moduleError;
  drawing_ = LoadPdfDrawing(moduleError);
  if (!drawing_) {
    failureText_ = moduleError + ": " + fileName;
    failed_ = true;
    abortFlag = true;
    return false;
  }
  NewPage();
  return true;
}

void PdfBackend::Abandon() {
  if (drawing_) NewPage();
}

void PdfBackend::SetPen(int pen, const std::string& /*layer*/) {
  // Pens of width 1 are the thin lines (centre, dimension, hatching);
  // wider pens draw the visible edges.
  lineWidthMm_ = CadPenLineWidth(pen) > 1 ? 0.5 : 0.25;
}

void PdfBackend::Stroke() {
  static constexpr std::array<double, 2> kDots = {0.0, 1.5};
  static constexpr std::array<double, 4> kDashDot = {8.0, 2.0, 0.0, 2.0};
  static constexpr std::array<double, 2> kDashes = {4.0, 2.0};
  page_->SetLineWidth(lineWidthMm_);
  switch (lineStyle_) {
    case 1:
      page_->SetDash(kDots);
      break;
    case 2:
      page_->SetDash(kDashDot);
      break;
    case 3:
      page_->SetDash(kDashes);
      break;
    default:
      page_->SetDash({});
  }
  page_->Stroke();
}

void PdfBackend::Line(Real x1, Real y1, Real x2, Real y2) {
  if (!page_) return;
  page_->MoveTo(x1, y1);
  page_->LineTo(x2, y2);
  Stroke();
}

void PdfBackend::Circle(Real x, Real y, Real r, bool /*hole*/) {
  if (!page_ || !(r > 0)) return;
  page_->NewSubPath();
  page_->Arc(x, y, r, 0, 2 * kPi);
  Stroke();
}

void PdfBackend::Arc(Real x, Real y, Real start, Real end, Real r) {
  if (!page_ || !(r > 0)) return;
  // Counter-clockwise in drawing coordinates (y up): rising angles in the
  // recording's user space.
  page_->NewSubPath();
  page_->Arc(x, y, r, Rad(start), Rad(end));
  Stroke();
}

void PdfBackend::ArcSweep(Real x, Real y, Real start, Real /*end*/, Real r, Real sweep) {
  if (!page_ || !(r > 0)) return;
  page_->NewSubPath();
  if (sweep >= 0)
    page_->Arc(x, y, r, Rad(start), Rad(start + sweep));
  else
    page_->ArcNegative(x, y, r, Rad(start), Rad(start + sweep));
  Stroke();
}

void PdfBackend::Text(const std::string& text, Real x, Real y) {
  if (!page_ || text.empty() || !(text_.height > 0)) return;
  // The drawing refuses a string that is not UTF-8 and stays refused.
  const std::string utf8 = IsValidUtf8(text) ? text : Cp850ToUtf8(text);
  page_->Save();
  page_->Translate(x, y);
  page_->Rotate(Rad(text_.angle));
  const double width = text_.widthFactor > 0 ? static_cast<double>(text_.widthFactor) : 1.0;
  page_->Scale(width, -1);  // glyphs upright again
  page_->SetFontSize(static_cast<double>(text_.height) / kCapHeightPerEm);
  page_->MoveTo(0, 0);
  page_->ShowText(utf8);
  page_->NewPath();
  page_->Restore();
}

void PdfBackend::Solid(Real x1, Real y1, Real x2, Real y2, Real x3, Real y3, Real x4, Real y4) {
  if (!page_) return;
  // DXF order: the last two corners go the other way round.
  page_->MoveTo(x1, y1);
  page_->LineTo(x2, y2);
  page_->LineTo(x4, y4);
  page_->LineTo(x3, y3);
  page_->ClosePath();
  page_->Fill();
}

bool PdfBackend::Finish() {
  if (failed_ || fileName_.empty() || !page_) return false;
  if (abortFlag) {  // an interrupted drawing is not written
    Abandon();
    return false;
  }
  const double sheetWidth = static_cast<double>(limits_.Width());
  const double sheetHeight = static_cast<double>(limits_.Height());
  paper_ = PaperForSheet(sheetWidth, sheetHeight);
  placement_ = PlaceSheet(sheetWidth, sheetHeight, paper_);

  const std::string drawingError = page_->Error();
  std::unique_ptr<PdfDocument> document = drawing_->NewDocument(
      paper_.widthMm * kPointsPerMm, paper_.heightMm * kPointsPerMm, std::nullopt);
  PdfCanvas& paper = document->Canvas();
  paper.SetColour(1, 1, 1);  // paper is white
  paper.Paint();
  paper.Scale(kPointsPerMm, kPointsPerMm);
  paper.Translate(placement_.leftMm, placement_.topMm);
  paper.Scale(placement_.scale, placement_.scale);
  paper.Translate(-static_cast<double>(limits_.xmin), static_cast<double>(limits_.ymax));
  paper.PaintRecording(*page_);
  std::string pdf, error;
  if (!document->Finish(pdf, error) || !drawingError.empty()) {
    failureText_ = "PDF: " + (error.empty() ? drawingError : error) + ": " + fileName_;
    failed_ = true;
    abortFlag = true;
    return false;
  }
  const FileFailure failure = ReplaceFile(fileName_, pdf);
  if (failure.Failed()) {
    failureText_ = CadIoErrorText(fileName_, failure.errorNumber ? failure.errorNumber : EIO);
    failed_ = true;
    abortFlag = true;
    return false;
  }
  return true;
}

}  // namespace kv5
