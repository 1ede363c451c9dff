// Exports are proposed where the project is, under a name per drawing, and
// the status line says what was written.
#include "cad/export_names.h"

#include <gtest/gtest.h>

#include <set>

#include "app/core/drawing_commands.h"
#include "cad/cad_channel.h"
#include "graphics/drive_drawings.h"
#include "model/drive_calculation.h"
#include "tests/cad_test_support.h"
#include "tests/drive_fixtures.h"

namespace kv5 {
namespace {

TEST(ExportNamesTest, EveryDrawingHasItsOwnLowercaseAsciiShortName) {
  std::set<std::string> names;
  for (int item = kDrawAssembly; item <= kDrawSpacerDisc; ++item) {
    const std::string name = DrawingShortName(item);
    EXPECT_FALSE(name.empty()) << item;
    for (char c : name)
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 15u) << "no two drawings share a file name";
  EXPECT_EQ(DrawingShortName(kDrawWheel1Production), "zahnrad1_fertigung");
  EXPECT_EQ(DrawingShortName(0), "");
  EXPECT_EQ(DrawingShortName(kDrawBack), "");
}

class ExportProposalTest : public testing::CadTest {
 protected:
  void SetUp() override {
    CadTest::SetUp();
    testing::SetUpRackDrive();
    CalculateDrive();
    projectName = "antrieb";
  }
  // The save dialog of a drawing's DXF export (cancelled).
  FileDialogRequest Proposal(int item) {
    abortFlag = false;
    recorder_.saveRequests.clear();
    DrawDriveMenu(item, kCadDxf);
    EXPECT_EQ(recorder_.saveRequests.size(), 1u);
    return recorder_.saveRequests.empty() ? FileDialogRequest{} : recorder_.saveRequests[0];
  }
  testing::TempFolder project_;
};

TEST_F(ExportProposalTest, TheProjectFolderUnlessACadFolderIsConfigured) {
  // The CAD folder at its default (the temporary folder): the project's.
  tempFolder = cadFolder = folder_.path();
  projectFolder = project_.path();
  FileDialogRequest request = Proposal(kDrawWheel1Production);
  EXPECT_EQ(request.initialFolder, project_.path());
  EXPECT_EQ(request.initialName, "antrieb_zahnrad1_fertigung");
  EXPECT_EQ(Proposal(kDrawBothProduction).initialName, "antrieb_fertigung_1_2");

  // A configured CAD folder wins.
  testing::TempFolder cad;
  cadFolder = cad.path();
  EXPECT_EQ(Proposal(kDrawQuick3).initialFolder, cad.path());
}

TEST_F(ExportProposalTest, TheStatusLineNamesTheWrittenFile) {
  tempFolder = cadFolder = folder_.path();
  projectFolder = project_.path();
  const std::string file = project_.File("antrieb_quick3.dxf");
  AnswerSaveDialog(file);
  DrawDriveMenu(kDrawQuick3, kCadDxf);
  ASSERT_FALSE(abortFlag);
  ASSERT_FALSE(recorder_.statusTexts.empty());
  EXPECT_EQ(recorder_.statusTexts.back(), file + " geschrieben");
  EXPECT_FALSE(testing::ReadFileBytes(file).empty());
}

}  // namespace
}  // namespace kv5
