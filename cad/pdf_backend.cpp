#include "cad/pdf_backend.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "base/codepage.h"
#include "cad/cad_output_file.h"
#include "cad/cad_settings.h"
#include "platform/platform.h"
#include "text/output_files.h"

namespace kv5 {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
// Cap height of the sans-serif face as a share of its em: a CAD text
// height is the height of its capitals.
constexpr double kCapHeightPerEm = 0.73;
constexpr double kPi = 3.14159265358979323846;

// The channel's error box ("Fehler : ", as the CAD files show theirs).
void ShowError(const std::string& text) {
  CurrentPlatform().MessageBox("Fehler : ", text);
}

double Rad(Real degrees) {
  return static_cast<double>(degrees) * kPi / 180.0;
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string FolderOf(const std::string& fileName) {
  const size_t slash = fileName.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : fileName.substr(0, slash + 1);
}

}  // namespace

// The drawing is recorded in drawing millimetres with y turned downwards;
// Finish places the recording on the paper.
struct PdfBackend::Page {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  Page() {
    surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cr = cairo_create(surface);
    cairo_scale(cr, 1, -1);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  }
  ~Page() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

PdfBackend::PdfBackend() : page_(std::make_unique<Page>()) {}
PdfBackend::~PdfBackend() = default;

bool PdfBackend::Create(const std::string& fileName) {
  fileName_ = fileName;
  failed_ = false;
  // The page is written at the end; a folder that cannot take the file is
  // told now, before the drawing is made for nothing.
  if (access(FolderOf(fileName).c_str(), W_OK) != 0) {
    ShowError(CadIoErrorText(fileName, errno ? errno : EACCES));
    failed_ = true;
    abortFlag = true;
    return false;
  }
  return true;
}

void PdfBackend::Abandon() {
  page_ = std::make_unique<Page>();
}

void PdfBackend::SetPen(int pen, const std::string& /*layer*/) {
  // Pens of width 1 are the thin lines (centre, dimension, hatching);
  // wider pens draw the visible edges.
  lineWidthMm_ = CadPenLineWidth(pen) > 1 ? 0.5 : 0.25;
}

void PdfBackend::Stroke() {
  cairo_t* cr = page_->cr;
  cairo_set_line_width(cr, lineWidthMm_);
  switch (lineStyle_) {
    case 1: {  // dotted
      const double dots[] = {0.0, 1.5};
      cairo_set_dash(cr, dots, 2, 0);
      break;
    }
    case 2: {  // dash-dot
      const double dashDot[] = {8.0, 2.0, 0.0, 2.0};
      cairo_set_dash(cr, dashDot, 4, 0);
      break;
    }
    case 3: {  // dashed
      const double dashes[] = {4.0, 2.0};
      cairo_set_dash(cr, dashes, 2, 0);
      break;
    }
    default:
      cairo_set_dash(cr, nullptr, 0, 0);
  }
  cairo_stroke(cr);
}

void PdfBackend::Line(Real x1, Real y1, Real x2, Real y2) {
  cairo_move_to(page_->cr, x1, y1);
  cairo_line_to(page_->cr, x2, y2);
  Stroke();
}

void PdfBackend::Circle(Real x, Real y, Real r, bool /*hole*/) {
  if (!(r > 0)) return;
  cairo_new_sub_path(page_->cr);
  cairo_arc(page_->cr, x, y, r, 0, 2 * kPi);
  Stroke();
}

void PdfBackend::Arc(Real x, Real y, Real start, Real end, Real r) {
  if (!(r > 0)) return;
  // Counter-clockwise in drawing coordinates (y up), as cairo draws
  // rising angles in the recording's user space.
  cairo_new_sub_path(page_->cr);
  cairo_arc(page_->cr, x, y, r, Rad(start), Rad(end));
  Stroke();
}

void PdfBackend::ArcSweep(Real x, Real y, Real start, Real /*end*/, Real r, Real sweep) {
  if (!(r > 0)) return;
  cairo_new_sub_path(page_->cr);
  if (sweep >= 0)
    cairo_arc(page_->cr, x, y, r, Rad(start), Rad(start + sweep));
  else
    cairo_arc_negative(page_->cr, x, y, r, Rad(start), Rad(start + sweep));
  Stroke();
}

void PdfBackend::Text(const std::string& text, Real x, Real y) {
  if (text.empty() || !(text_.height > 0)) return;
  // cairo refuses a string that is not UTF-8 and stays refused.
  const std::string utf8 = IsValidUtf8(text) ? text : Cp850ToUtf8(text);
  cairo_t* cr = page_->cr;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, Rad(text_.angle));
  const double width = text_.widthFactor > 0 ? static_cast<double>(text_.widthFactor) : 1.0;
  cairo_scale(cr, width, -1);  // glyphs upright again
  cairo_set_font_size(cr, static_cast<double>(text_.height) / kCapHeightPerEm);
  cairo_move_to(cr, 0, 0);
  cairo_show_text(cr, utf8.c_str());
  cairo_new_path(cr);
  cairo_restore(cr);
}

void PdfBackend::Solid(Real x1, Real y1, Real x2, Real y2, Real x3, Real y3, Real x4, Real y4) {
  // DXF order: the last two corners go the other way round.
  cairo_t* cr = page_->cr;
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_line_to(cr, x4, y4);
  cairo_line_to(cr, x3, y3);
  cairo_close_path(cr);
  cairo_fill(cr);
}

bool PdfBackend::Finish() {
  if (failed_ || fileName_.empty()) return false;
  if (abortFlag) {  // an interrupted drawing is not written
    Abandon();
    return false;
  }
  const double sheetWidth = static_cast<double>(limits_.Width());
  const double sheetHeight = static_cast<double>(limits_.Height());
  paper_ = PaperForSheet(sheetWidth, sheetHeight);
  placement_ = PlaceSheet(sheetWidth, sheetHeight, paper_);

  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      AppendToString, &pdf, paper_.widthMm * kPointsPerMm, paper_.heightMm * kPointsPerMm);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);  // paper is white
  cairo_paint(cr);
  cairo_scale(cr, kPointsPerMm, kPointsPerMm);
  cairo_translate(cr, placement_.leftMm, placement_.topMm);
  cairo_scale(cr, placement_.scale, placement_.scale);
  cairo_translate(cr, -static_cast<double>(limits_.xmin), static_cast<double>(limits_.ymax));
  cairo_set_source_surface(cr, page_->surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_status(page_->cr);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    ShowError(std::string("PDF: ") + cairo_status_to_string(status) + ": " + fileName_);
    failed_ = true;
    abortFlag = true;
    return false;
  }
  const FileFailure failure = ReplaceFile(fileName_, pdf);
  if (failure.Failed()) {
    ShowError(CadIoErrorText(fileName_, failure.errorNumber ? failure.errorNumber : EIO));
    failed_ = true;
    abortFlag = true;
    return false;
  }
  return true;
}

}  // namespace kv5
