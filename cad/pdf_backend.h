// Back end of output kind 8: the drawing as one vector PDF page, black on
// white. The sheet (the limits of the run) is placed on its paper by
// cad/pdf_page_layout.h: true scale where it fits, else uniformly fitted,
// so circles stay round and lengths can be measured on the print.
//
// Blocks are kept in block files by the channel and replayed at every
// insert; the back end sees the replayed, transformed primitives only.
// The page is drawn into memory and the file written by Finish in one
// step, under a new name that takes the old file's place only when it is
// complete: an interrupted run (abortFlag) or a failed write leaves an older
// file of that name as it was.
#pragma once

#include <memory>
#include <string>

#include "cad/cad_backend.h"
#include "cad/pdf_page_layout.h"

namespace kv5 {

class PdfCanvas;
class PdfDrawing;

class PdfBackend : public CadBackend {
 public:
  PdfBackend();
  ~PdfBackend() override;
  PdfBackend(const PdfBackend&) = delete;
  PdfBackend& operator=(const PdfBackend&) = delete;

  // Names the file and loads the PDF module (platform/pdf_drawing.h); false
  // (FailureText(), abortFlag) when its folder cannot take a file or the
  // module is missing.
  bool Create(const std::string& fileName);

  bool NativeBlocks() const override { return false; }
  bool NativeArcs() const override { return true; }
  void Limits(const CadLimits& limits) override { limits_ = limits; }
  bool Finish() override;
  void Abandon() override;
  bool Failed() const override { return failed_; }
  std::string FailureText() const override { return failureText_; }
  std::string FileName() const override { return fileName_; }

  void SetPen(int pen, const std::string& layer) override;
  void SetTextStyle(const CadTextStyle& style) override { text_ = style; }
  void SetLineStyle(int style) override { lineStyle_ = style; }

  void Line(Real x1, Real y1, Real x2, Real y2) override;
  void Circle(Real x, Real y, Real r, bool hole) override;
  void Arc(Real x, Real y, Real start, Real end, Real r) override;
  void ArcSweep(Real x, Real y, Real start, Real end, Real r, Real sweep) override;
  void Text(const std::string& text, Real x, Real y) override;
  void Solid(Real x1, Real y1, Real x2, Real y2, Real x3, Real y3, Real x4, Real y4) override;

  // The paper and placement Finish used (for tests and the status line).
  const PaperSize& Paper() const { return paper_; }
  const SheetPlacement& Placement() const { return placement_; }

 private:
  void NewPage();
  void Stroke();

  PdfDrawing* drawing_ = nullptr;    // the module's services
  std::unique_ptr<PdfCanvas> page_;  // the recording of the drawing
  std::string fileName_;
  bool failed_ = false;
  std::string failureText_;
  CadLimits limits_;
  CadTextStyle text_;
  int lineStyle_ = 0;
  double lineWidthMm_ = 0.25;
  PaperSize paper_;
  SheetPlacement placement_;
};

}  // namespace kv5
