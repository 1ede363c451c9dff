// The PDF page of a drawing (output kind 8) and the page layout it shares
// with the window's printer.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>

#include "cad/cad_channel.h"
#include "cad/pdf_backend.h"
#include "cad/pdf_page_layout.h"
#include "dialogs/cad_run_questions.h"
#include "dialogs/file_checks.h"
#include "graphics/print_page.h"
#include "platform/pdf_drawing.h"
#include "tests/cad_test_support.h"

namespace kv5 {
namespace {

using testing::CadTest;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

TEST(PdfPageLayoutTest, PaperFollowsTheSheetAndTheScaleIsUniform) {
  struct Case {
    double sheetWidth, sheetHeight;
    PaperSize paper;
    double scale, left, top;
  };
  const Case cases[] = {
      {210, 297, kA4Portrait, 1, 0, 0},             // A4 sheet on A4 at true scale
      {190, 277, kA4Portrait, 1, 10, 10},           // smaller: centred
      {210.4, 297.3, kA4Portrait, 1, -0.2, -0.15},  // rounding noise still fits
      {297, 210, kA4Landscape, 1, 0, 0},            // the paper turns with the sheet
      {160, 120, kA4Landscape, 1, 68.5, 45},
      {420, 297, kA3Landscape, 1, 0, 0},  // wider than A4: A3 landscape
      {400, 250, kA3Landscape, 1, 10, 23.5},
      {250, 400, kA3Portrait, 1, 23.5, 10},                                     // tall
      {594, 420, kA3Landscape, 420.0 / 594, 0, (297 - 420 * 420.0 / 594) / 2},  // A2: fitted
      {300, 600, kA3Portrait, 0.7, (297 - 210) / 2.0, 0},
      // The drawings' A4 and A3 sheets with margin and footer: reduced a
      // little onto their paper.
      {220, 312, kA4Portrait, 297.0 / 312, (210 - 220 * 297.0 / 312) / 2, 0},
      {437, 315, kA3Landscape, 297.0 / 315, (420 - 437 * 297.0 / 315) / 2, 0},
      {0, 100, kA4Portrait, 1, 0, 0},  // no width: nothing to place
      {-5, 100, kA4Portrait, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const PaperSize paper = PaperForSheet(c.sheetWidth, c.sheetHeight);
    EXPECT_EQ(paper, c.paper) << c.sheetWidth << " x " << c.sheetHeight;
    const SheetPlacement placed = PlaceSheet(c.sheetWidth, c.sheetHeight, paper);
    EXPECT_NEAR(placed.scale, c.scale, 1e-9) << c.sheetWidth << " x " << c.sheetHeight;
    EXPECT_NEAR(placed.leftMm, c.left, 1e-9) << c.sheetWidth << " x " << c.sheetHeight;
    EXPECT_NEAR(placed.topMm, c.top, 1e-9) << c.sheetWidth << " x " << c.sheetHeight;
  }
  // A paper chosen elsewhere (the print dialog): fitted, never enlarged.
  const SheetPlacement onA4 = PlaceSheet(420, 297, kA4Landscape);
  EXPECT_NEAR(onA4.scale, 210.0 / 297, 1e-9);
  EXPECT_NEAR(PlaceSheet(100, 50, kA3Landscape).scale, 1, 1e-12);
}

// The printer target of a replay: area pixels reach the page at k / sx and
// k / sy page pixels, which must be one scale in mm for x and y, and the
// sheet's corners land where the placement puts them.
TEST(PdfPageLayoutTest, PrinterMappingPutsTheSheetCornersOnThePlacement) {
  WindowMapping m;
  m.areaWidth = 800;
  m.areaHeight = 600;
  m.viewport = {4, 4, 796, 596};
  m.limits = {-10, 20, 410, 317};  // 420 × 297 mm
  ASSERT_TRUE(m.SetScale({4, 4, 796, 596}));
  const double pxPerMm = 10;
  // A4 landscape paper: the A3 sheet is fitted (210 / 297 < 297 / 420).
  const PrintPageMapping page = MapSheetOntoPage(m, 800, 600, 2970, 2100, pxPerMm);
  ASSERT_TRUE(page.valid);
  const double k = 210.0 / 297 * pxPerMm;
  auto pageX = [&](Real x) {
    return page.scale.pageWidth * static_cast<double>(m.ExactX(x)) * page.scale.scaleX / 800 +
           page.shiftX;
  };
  auto pageY = [&](Real y) {
    return page.scale.pageHeight * static_cast<double>(m.ExactY(y)) * page.scale.scaleY / 600 +
           page.shiftY;
  };
  EXPECT_NEAR(pageX(-10), (2970 - 420 * k) / 2, 1e-6);
  EXPECT_NEAR(pageX(410), (2970 + 420 * k) / 2, 1e-6);
  EXPECT_NEAR(pageY(317), (2100 - 297 * k) / 2, 1e-6);
  EXPECT_NEAR(pageY(20), (2100 + 297 * k) / 2, 1e-6);
  EXPECT_NEAR(pageX(110) - pageX(10), 100 * k, 1e-6);   // 100 mm across …
  EXPECT_NEAR(pageY(100) - pageY(200), 100 * k, 1e-6);  // … and upright
  EXPECT_FALSE(MapSheetOntoPage(m, 800, 600, 0, 2100, pxPerMm).valid);
  EXPECT_FALSE(MapSheetOntoPage(m, 800, 600, 2970, 2100, 0).valid);
}

class PdfOutputTest : public CadTest {
 protected:
  void SetUp() override {
    CadTest::SetUp();
    confirmOverwrite = false;
  }
  void Export(const std::string& file, Real width, Real height) {
    AnswerSaveDialog(folder_.File(file));
    AskAndBeginCadRun(kCadPdf);
    if (abortFlag) return;
    CadSetLimits(0, 0, width, height, 0);
    CadTables(0);
    CadBeginBlocks();
    CadBeginBlock("RING");
    CadCircle(0, 0, 10);
    CadEndBlock();
    CadEndSection();
    CadBeginEntities();
    CadRectangle(5, 5, width - 5, height - 5);
    CadInsert("RING", width / 2, height / 2, 0, 2, 2);
    CadSetTextStyle(0, 0, 3.5L, 3.5L);
    CadText("Zähnezahl z1", 20, 20);
    CadText(std::string("Ma\xe1"), 20, 30);  // code page 850: not UTF-8
    CadArc(50, 50, 0, 90, 20);
    CadSolid(60, 60, 70, 60, 60, 70, 70, 70);
    CadEndSection();
    CadPassDone();
    CadEnd();
  }
  static std::string MediaBox(const std::string& pdf) {
    std::smatch match;
    static const std::regex box(R"(/MediaBox \[ *0 0 ([0-9.]+) ([0-9.]+) *\])");
    return std::regex_search(pdf, match, box)
               ? std::to_string(std::lround(std::stod(match[1]))) + " x " +
                     std::to_string(std::lround(std::stod(match[2])))
               : "none";
  }
};

TEST_F(PdfOutputTest, OneVectorPageOnThePaperOfTheSheet) {
  struct Case {
    Real width, height;
    const char* mediaBox;  // points
  };
  const Case cases[] = {{210, 297, "595 x 842"},
                        {297, 210, "842 x 595"},
                        {420, 297, "1191 x 842"},
                        {841, 594, "1191 x 842"}};
  for (const Case& c : cases) {
    Export("sheet.pdf", c.width, c.height);
    ASSERT_FALSE(abortFlag) << c.width;
    EXPECT_TRUE(recorder_.Messages().empty());
    const std::string pdf = ReadFileBytes(folder_.File("sheet.pdf"));
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(MediaBox(pdf), c.mediaBox) << c.width << " x " << c.height;
    static const std::regex page(R"(/Type\s*/Page[^s])");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()),
        1);
  }
}

TEST_F(PdfOutputTest, FailuresKeepTheOlderFileAndSayWhy) {
  WriteFileBytes(folder_.File("old.pdf"), "older page");
  // An interrupted drawing writes nothing.
  AnswerSaveDialog(folder_.File("old.pdf"));
  AskAndBeginCadRun(kCadPdf);
  ASSERT_FALSE(abortFlag);
  CadSetLimits(0, 0, 210, 297, 0);
  CadBeginEntities();
  CadLine(0, 0, 10, 10);
  abortFlag = true;
  CadEnd();
  EXPECT_EQ(ReadFileBytes(folder_.File("old.pdf")), "older page");

  // A folder that does not exist: an error box naming the file, no run.
  abortFlag = false;
  const std::string missing = folder_.File("no such folder/x.pdf");
  AnswerSaveDialog(missing);
  AskAndBeginCadRun(kCadPdf);
  EXPECT_TRUE(abortFlag);
  ASSERT_FALSE(recorder_.Messages().empty());
  EXPECT_NE(recorder_.Messages().back().text.find(missing), std::string::npos)
      << recorder_.Messages().back().text;
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// "STEP" (7) and "PDF" (8) follow "STL" in the "CAD-Code" choice.
TEST_F(PdfOutputTest, TheCadCodeChoiceReachesStepAndPdf) {
  struct Case {
    int answer;  // index of the chosen item
    CadKind kind;
    const char* file;
  };
  for (const Case& c :
       {Case{5, kCadStl, "c.stl"}, Case{6, kCadStep, "c.stp"}, Case{7, kCadPdf, "c.pdf"}}) {
    abortFlag = false;
    recorder_.QueueAnswer(c.answer);
    AnswerSaveDialog(folder_.File(c.file));
    AskAndBeginCadRun(kCadAsk);
    ASSERT_FALSE(abortFlag) << c.file;
    EXPECT_EQ(cadKind, c.kind);
    EXPECT_EQ(cadState.fileName, folder_.File(c.file));
    abortFlag = true;  // leave no file
    CadEnd();
  }
}

// The page is drawn by the PDF module: one that is missing, is no shared
// object, or lacks the module's entry ends the run with a text naming it,
// and the older file of that name stays as it was.
TEST_F(PdfOutputTest, AModuleThatCannotBeLoadedIsNamedAndTheOlderFileStays) {
  Dl_info library{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::terminate), &library), 0);
  const std::string notAModule = folder_.File("kein_modul.so");
  WriteFileBytes(notAModule, "no shared object");
  struct Case {
    std::string module;
    const char* says;
  };
  const Case cases[] = {
      {folder_.File("fehlt/kv5pdf.so"), "kann nicht geladen werden"},
      {notAModule, "kann nicht geladen werden"},
      {library.dli_fname, "ist kein KV5-PDF-Modul (kv5_pdf_drawing fehlt)"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(setenv("KV5_PDF_MODULE", c.module.c_str(), 1), 0);
    abortFlag = false;
    const std::string file = folder_.File("alt.pdf");
    WriteFileBytes(file, "older page");
    PdfBackend backend;
    EXPECT_FALSE(backend.Create(file)) << c.module;
    EXPECT_TRUE(abortFlag);
    EXPECT_TRUE(backend.Failed());
    EXPECT_EQ(backend.FailureText().rfind("PDF-Modul " + c.module + " ", 0), 0u)
        << backend.FailureText();
    EXPECT_NE(backend.FailureText().find(c.says), std::string::npos) << backend.FailureText();
    EXPECT_NE(backend.FailureText().find(file), std::string::npos) << backend.FailureText();
    // Drawing into the failed back end and finishing it writes nothing.
    backend.Line(0, 0, 10, 10);
    backend.Text("x", 0, 0);
    EXPECT_FALSE(backend.Finish());
    EXPECT_EQ(ReadFileBytes(file), "older page");
  }
  unsetenv("KV5_PDF_MODULE");
  std::string error;
  EXPECT_NE(LoadPdfDrawing(error), nullptr) << error;
}

}  // namespace
}  // namespace kv5
