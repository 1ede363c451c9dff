// Vector drawing into PDF pages, done by the PDF module kv5pdf.so (a
// shared module beside the program that links the 2D graphics library and
// holds no state of the program). The module is loaded only when a PDF is
// written or a text file printed, so batch runs and the entry program link
// no graphics, font or X libraries.
//
// The calls mirror a 2D vector drawing context: a current transformation,
// a path, a pen (colour, width, dashes) and a font. Lengths are in the
// units of the current transformation; angles in radians.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace kv5 {

// Raised whenever the classes below change, so that a module of another
// build is refused instead of called wrongly.
inline constexpr int kPdfDrawingVersion = 1;

class PdfCanvas {
 public:
  virtual ~PdfCanvas() = default;

  virtual void Save() = 0;
  virtual void Restore() = 0;
  virtual void Translate(double x, double y) = 0;
  virtual void Scale(double sx, double sy) = 0;
  virtual void Rotate(double radians) = 0;

  virtual void SetColour(double red, double green, double blue) = 0;
  virtual void SetLineWidth(double width) = 0;
  // On and off lengths in turn; empty draws solid lines.
  virtual void SetDash(std::span<const double> lengths) = 0;
  virtual void SetRoundCapsAndJoins() = 0;
  virtual void SelectFont(const std::string& family, bool italic, bool bold) = 0;
  virtual void SetFontSize(double size) = 0;
  // Of the current font above its base line.
  virtual double FontAscent() = 0;

  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  virtual void NewSubPath() = 0;
  virtual void NewPath() = 0;
  virtual void ClosePath() = 0;
  // Rising angles from a1 to a2 (Arc) or falling ones (ArcNegative).
  virtual void Arc(double xc, double yc, double r, double a1, double a2) = 0;
  virtual void ArcNegative(double xc, double yc, double r, double a1, double a2) = 0;
  virtual void Stroke() = 0;
  virtual void Fill() = 0;
  // Covers everything with the current colour.
  virtual void Paint() = 0;
  // UTF-8 text from the current point along the base line.
  virtual void ShowText(const std::string& text) = 0;
  // Ends the page; the next one starts empty.
  virtual void ShowPage() = 0;
  // Draws a recording of the same module with its origin at the current
  // origin.
  virtual void PaintRecording(PdfCanvas& recording) = 0;

  // Empty while every call succeeded; else what went wrong first.
  virtual std::string Error() const = 0;
};

// A PDF document in memory: its canvas draws the pages.
class PdfDocument {
 public:
  virtual ~PdfDocument() = default;
  // Valid until Finish.
  virtual PdfCanvas& Canvas() = 0;
  // Ends the document; false with the error text when it cannot be made.
  virtual bool Finish(std::string& bytes, std::string& error) = 0;
};

// What the module offers.
class PdfDrawing {
 public:
  virtual ~PdfDrawing() = default;
  // An unbounded canvas that records what is drawn, for PaintRecording.
  virtual std::unique_ptr<PdfCanvas> NewRecording() = 0;
  // Pages of width × height points; the title goes into the document's
  // information when given.
  virtual std::unique_ptr<PdfDocument> NewDocument(double widthPt, double heightPt,
                                                   const std::optional<std::string>& title) = 0;
};

// The module's one entry, extern "C" so that it is found by name: the
// drawing services for `version`, nullptr for another version.
using PdfDrawingEntry = PdfDrawing* (*)(int version);
inline constexpr const char* kPdfDrawingEntryName = "kv5_pdf_drawing";
inline constexpr const char* kPdfModuleName = "kv5pdf.so";

// The module beside the running program (a build tree, bin/) or in the
// installation's libexec/kv5; KV5_PDF_MODULE names another. nullptr and an
// error text naming the module when it is missing or cannot be loaded.
PdfDrawing* LoadPdfDrawing(std::string& error);

}  // namespace kv5
