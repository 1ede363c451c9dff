// The table of CAD output kinds: its rows are consistent, the "CAD-Code"
// choice offers exactly its rows, and every kind that writes a file writes
// project name plus its extension in a batch run.
#include "cad/cad_formats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cad/cad_channel.h"
#include "dialogs/cad_run_questions.h"
#include "dialogs/choice_dialogs.h"
#include "tests/cad_test_support.h"

namespace kv5 {
namespace {

using testing::CadTest;
using testing::ReadFileBytes;

// A drawing every back end can take: limits with a height, one closed
// contour, one circle.
void DrawSquare() {
  CadSetLimits(0, 0, 100, 80, 5);
  CadTables(0);
  CadBeginBlocks();
  CadEndSection();
  do {
    CadBeginEntities();
    CadSetPen(1);
    CadRectangle(10, 10, 40, 30);
    CadCircle(60, 40, 8);
    CadEndSection();
  } while (!CadPassDone());
  CadEnd();
}

TEST(CadFormatsTableTest, RowsAreConsistent) {
  std::set<CadKind> kinds;
  for (const CadFormat& format : CadFormats()) {
    SCOPED_TRACE(format.name);
    EXPECT_GT(format.kind, kCadAsk);
    EXPECT_TRUE(kinds.insert(format.kind).second) << "kind twice: " << format.kind;
    EXPECT_EQ(FindCadFormat(format.kind), &format);
    EXPECT_NE(format.makeBackend, nullptr);
    const bool writesFile = format.Has(kCadNamedFile) || format.Has(kCadPlotterHandOff);
    EXPECT_EQ(std::string(format.extension).empty(), !writesFile);
    EXPECT_TRUE(!format.Has(kCadOpensAfterExport) || format.Has(kCadNamedFile));
    EXPECT_TRUE(!format.Has(kCadOnScreen) || !writesFile);
  }
  EXPECT_EQ(FindCadFormat(kCadAsk), nullptr);
  EXPECT_EQ(FindCadFormat(9999), nullptr);
  EXPECT_FALSE(CadKindHas(9999, kCadNamedFile));
  EXPECT_TRUE(CadKindHas(kCadStl, kCadSolidParts));
  EXPECT_FALSE(CadKindHas(kCadDxf, kCadSolidParts));
}

class CadFormatsTest : public CadTest {};

// The first six entries are the kinds 1..6 under their long-standing texts;
// every row with a choice text is offered, in table order, and choosing it
// starts a run of its kind.
TEST_F(CadFormatsTest, CadCodeChoiceOffersTheRowsAndTakesTheChosenKind) {
  std::vector<const CadFormat*> offered;
  for (const CadFormat& format : CadFormats())
    if (format.choiceText) offered.push_back(&format);
  const char* const kLongStanding[] = {"DXF",
                                       "IGES",
                                       "Kontrollausgabe auf Bildschirm",
                                       "Ausgabe auf Laserprinter/Plotter mit LINPLOT",
                                       "TXT",
                                       "STL"};
  ASSERT_GE(offered.size(), std::size(kLongStanding));
  for (size_t i = 0; i < std::size(kLongStanding); ++i) {
    EXPECT_STREQ(offered[i]->choiceText, kLongStanding[i]);
    EXPECT_EQ(offered[i]->kind, static_cast<CadKind>(i + 1));
  }
  for (size_t i = 0; i < offered.size(); ++i) {
    const CadFormat& format = *offered[i];
    if (format.Has(kCadPlotterHandOff)) continue;  // goes on into the LINPLOT settings
    SCOPED_TRACE(format.name);
    abortFlag = false;
    recorder_.QueueAnswer(static_cast<int>(i));
    if (format.Has(kCadNamedFile)) AnswerSaveDialog(folder_.File("chosen"));
    AskAndBeginCadRun(kCadAsk);
    EXPECT_FALSE(abortFlag);
    EXPECT_EQ(cadKind, format.kind);
    for (size_t k = 0; k < offered.size(); ++k)
      EXPECT_EQ(choiceItems[static_cast<int>(k + 1)], offered[k]->choiceText);
    DrawSquare();
    if (format.Has(kCadNamedFile)) {
      EXPECT_FALSE(ReadFileBytes(folder_.File("chosen.") + format.extension).empty());
    }
  }
}

TEST_F(CadFormatsTest, EveryFileKindWritesProjectNamePlusItsExtensionInABatchRun) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_.path());
  batchCad = true;
  int files = 0;
  for (const CadFormat& format : CadFormats()) {
    if (!format.Has(kCadNamedFile)) continue;
    SCOPED_TRACE(format.name);
    abortFlag = false;
    AskAndBeginCadRun(format.kind);
    EXPECT_FALSE(abortFlag);
    DrawSquare();
    EXPECT_FALSE(abortFlag);
    EXPECT_FALSE(ReadFileBytes(folder_.File("test.") + format.extension).empty());
    ++files;
  }
  batchCad = false;
  std::filesystem::current_path(before);
  EXPECT_GE(files, 6);
  EXPECT_TRUE(recorder_.saveRequests.empty());
}

}  // namespace
}  // namespace kv5
