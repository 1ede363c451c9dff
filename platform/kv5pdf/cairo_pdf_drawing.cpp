// The PDF module kv5pdf.so: platform/pdf_drawing.h drawn with cairo. It
// holds no state of the program and links nothing of it, so loading it
// duplicates no global.
#include <cairo-pdf.h>
#include <cairo.h>

#include <vector>

#include "platform/pdf_drawing.h"

namespace kv5 {

namespace {

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

class CairoCanvas : public PdfCanvas {
 public:
  // Takes over the surface.
  explicit CairoCanvas(cairo_surface_t* surface) : surface_(surface), cr_(cairo_create(surface)) {}
  ~CairoCanvas() override {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  cairo_surface_t* Surface() const { return surface_; }

  void Save() override { cairo_save(cr_); }
  void Restore() override { cairo_restore(cr_); }
  void Translate(double x, double y) override { cairo_translate(cr_, x, y); }
  void Scale(double sx, double sy) override { cairo_scale(cr_, sx, sy); }
  void Rotate(double radians) override { cairo_rotate(cr_, radians); }

  void SetColour(double red, double green, double blue) override {
    cairo_set_source_rgb(cr_, red, green, blue);
  }
  void SetLineWidth(double width) override { cairo_set_line_width(cr_, width); }
  void SetDash(std::span<const double> lengths) override {
    cairo_set_dash(cr_, lengths.empty() ? nullptr : lengths.data(),
                   static_cast<int>(lengths.size()), 0);
  }
  void SetRoundCapsAndJoins() override {
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  }
  void SelectFont(const std::string& family, bool italic, bool bold) override {
    cairo_select_font_face(cr_, family.c_str(),
                           italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
  void SetFontSize(double size) override { cairo_set_font_size(cr_, size); }
  double FontAscent() override {
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    return font.ascent;
  }

  void MoveTo(double x, double y) override { cairo_move_to(cr_, x, y); }
  void LineTo(double x, double y) override { cairo_line_to(cr_, x, y); }
  void NewSubPath() override { cairo_new_sub_path(cr_); }
  void NewPath() override { cairo_new_path(cr_); }
  void ClosePath() override { cairo_close_path(cr_); }
  void Arc(double xc, double yc, double r, double a1, double a2) override {
    cairo_arc(cr_, xc, yc, r, a1, a2);
  }
  void ArcNegative(double xc, double yc, double r, double a1, double a2) override {
    cairo_arc_negative(cr_, xc, yc, r, a1, a2);
  }
  void Stroke() override { cairo_stroke(cr_); }
  void Fill() override { cairo_fill(cr_); }
  void Paint() override { cairo_paint(cr_); }
  void ShowText(const std::string& text) override { cairo_show_text(cr_, text.c_str()); }
  void ShowPage() override { cairo_show_page(cr_); }
  void PaintRecording(PdfCanvas& recording) override {
    // Every canvas of this module is a CairoCanvas.
    cairo_set_source_surface(cr_, static_cast<CairoCanvas&>(recording).Surface(), 0, 0);
    cairo_paint(cr_);
  }

  std::string Error() const override {
    cairo_status_t status = cairo_status(cr_);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
    return status == CAIRO_STATUS_SUCCESS ? std::string() : cairo_status_to_string(status);
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

class CairoPdfDocument : public PdfDocument {
 public:
  CairoPdfDocument(double widthPt, double heightPt, const std::optional<std::string>& title)
      : bytes_(std::make_unique<std::string>()) {
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(AppendToString, bytes_.get(), widthPt, heightPt);
    if (title) cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title->c_str());
    canvas_ = std::make_unique<CairoCanvas>(surface);
  }

  PdfCanvas& Canvas() override { return *canvas_; }

  bool Finish(std::string& bytes, std::string& error) override {
    if (!canvas_) {
      error = "PDF document finished twice";
      return false;
    }
    // The context ends before the surface, as the page's last drawing
    // reaches the stream only then.
    const std::string drawingError = canvas_->Error();
    cairo_surface_t* surface = canvas_->Surface();
    cairo_surface_reference(surface);
    canvas_.reset();
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
      error = cairo_status_to_string(status);
      return false;
    }
    if (!drawingError.empty()) {
      error = drawingError;
      return false;
    }
    bytes = std::move(*bytes_);
    return true;
  }

 private:
  // Where the stream writes; it outlives the surface.
  std::unique_ptr<std::string> bytes_;
  std::unique_ptr<CairoCanvas> canvas_;
};

class CairoPdfDrawing : public PdfDrawing {
 public:
  std::unique_ptr<PdfCanvas> NewRecording() override {
    return std::make_unique<CairoCanvas>(
        cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
  }
  std::unique_ptr<PdfDocument> NewDocument(double widthPt, double heightPt,
                                           const std::optional<std::string>& title) override {
    return std::make_unique<CairoPdfDocument>(widthPt, heightPt, title);
  }
};

}  // namespace

}  // namespace kv5

extern "C" __attribute__((visibility("default"))) kv5::PdfDrawing* kv5_pdf_drawing(int version) {
  // The services have no state: one object for every caller.
  static kv5::CairoPdfDrawing drawing;
  return version == kv5::kPdfDrawingVersion ? &drawing : nullptr;
}
