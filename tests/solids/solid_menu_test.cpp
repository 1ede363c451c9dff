// The "3D-Modell" menu command: the save dialog's proposal beside the
// project, kv5solid writing the drive as it stands in the window, its
// German message on failure, the time limit, and Cancel.
#include "app/core/solid_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <filesystem>
#include <fstream>

#include "app/core/batch_runs.h"
#include "app/core/configuration_commands.h"
#include "app/core/program_state.h"
#include "build_paths.h"
#include "dialogs/file_checks.h"
#include "model/drive_model.h"
#include "platform/headless_platform.h"
#include "platform/platform.h"
#include "solids/wheel1_solid.h"
#include "text/configuration.h"
#include "text/project_file.h"

namespace kv5 {
namespace {

namespace fs = std::filesystem;

class SolidMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    platform_.SetEcho(false);
    SetPlatform(&platform_);
    LoadConfiguration();
    CheckFolders();
    folder_ = fs::temp_directory_path() / ("kv5solidmenu." + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const fs::path project = folder_ / "p.kv5";
    fs::copy_file(std::string(KV5_TEST_DATA_DIR) + "/projects/rack_iso_bore.kv5", project);
    ASSERT_TRUE(ReadBatchProject(project.string()));
    ASSERT_FALSE(calcFailed);
    projectName = "p";
    projectFolder = folder_.string();
  }
  void TearDown() override {
    SetPlatform(nullptr);
    ResetProgramState();
    fs::remove_all(folder_);
  }
  std::string File(const std::string& name) const { return (folder_ / name).string(); }

  HeadlessPlatform platform_;
  fs::path folder_;
};

double StepVolume(const std::string& file, int& solids) {
  STEPControl_Reader reader;
  EXPECT_EQ(reader.ReadFile(file.c_str()), IFSelect_RetDone) << file;
  reader.TransferRoots();
  double volume = 0;
  solids = 0;
  for (TopExp_Explorer it(reader.OneShape(), TopAbs_SOLID); it.More(); it.Next(), ++solids) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(it.Current(), props);
    volume += props.Mass();
  }
  return volume;
}

// The unsaved hub and keyway are in the file: kv5solid gets the drive as
// the window holds it, not as last saved.
TEST_F(SolidMenuTest, WritesTheChosenFileFromTheDriveInTheWindow) {
  model.hubDiameter = 36;
  model.hubLength = 12;
  model.keyway[1] = true;
  platform_.QueueAnswer(File("chosen"));
  MenuSolidModel(2, 7);
  EXPECT_TRUE(platform_.Messages().empty()) << platform_.Messages().front().text;
  EXPECT_EQ(platform_.LastFileDialog().initialName, "p-3d2");
  EXPECT_TRUE(fs::equivalent(platform_.LastFileDialog().initialFolder, folder_));
  EXPECT_EQ(platform_.LastFileDialog().defaultExtension, "stp");
  EXPECT_EQ(platform_.StatusText(), "3D-Modell " + File("chosen.stp") + " geschrieben");
  int solids = 0;
  const double volume = StepVolume(File("chosen.stp"), solids);
  EXPECT_EQ(solids, 1);
  GProp_GProps props;
  BRepGProp::VolumeProperties(BuildWheel1Solid(model), props);
  EXPECT_NEAR(volume, props.Mass(), 1e-6 * volume);
  // The project keeps its name and folder; no copy is left behind.
  EXPECT_EQ(projectName, "p");
  EXPECT_EQ(projectFolder, folder_.string());
  EXPECT_FALSE(
      fs::exists(fs::path(tempFolder) / ("kv5solid" + std::to_string(::getpid()) + ".kv5")));
}

// Opened from the command line, the project is named by its file name as
// given: the proposal is still <name>-3d<j> in its folder, never a name
// that ends in the 2D file's.
TEST_F(SolidMenuTest, ProposalForAProjectOpenedFromTheCommandLine) {
  openedFromCommandLine = true;
  projectName = File("p.kv5");
  platform_.QueueAnswer(File("p-3d3"));
  MenuSolidModel(3, 2);
  EXPECT_EQ(platform_.LastFileDialog().initialName, "p-3d3");
  EXPECT_TRUE(fs::equivalent(platform_.LastFileDialog().initialFolder, folder_));
  EXPECT_EQ(platform_.LastFileDialog().defaultExtension, "igs");
  EXPECT_TRUE(fs::exists(File("p-3d3.igs")));
  EXPECT_EQ(projectName, File("p.kv5"));
}

TEST_F(SolidMenuTest, FailureShowsTheGermanMessageAndWritesNothing) {
  model.dB[1] = 5;
  model.keyway[1] = true;
  { std::ofstream(File("old.stl")) << "earlier file"; }
  platform_.QueueAnswer(File("old.stl"));
  platform_.QueueAnswer(YesNoCancel::Yes);  // replace it
  MenuSolidModel(2, 6);
  ASSERT_FALSE(platform_.Messages().empty());
  EXPECT_NE(platform_.Messages().back().text.find(
                "keine Passfeder nach DIN 6885-1 für die Bohrung dB1 = 5 mm"),
            std::string::npos)
      << platform_.Messages().back().text;
  EXPECT_EQ(platform_.StatusText(), "");
  std::ifstream in(File("old.stl"));
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "earlier file");
}

TEST_F(SolidMenuTest, TimeLimitStopsKv5solidAndCancelDoesNothing) {
  platform_.QueueAnswer(File("slow"));
  MenuSolidModel(1, 7, 0);
  ASSERT_EQ(platform_.Messages().size(), 1u);
  EXPECT_NE(platform_.Messages()[0].text.find("nicht fertig und wurde beendet"), std::string::npos);
  EXPECT_FALSE(fs::exists(File("slow.stp")));

  platform_.ClearLog();
  MenuSolidModel(1, 7);  // no answer: the dialog is cancelled
  EXPECT_TRUE(platform_.Messages().empty());
  EXPECT_TRUE(abortFlag);
}

}  // namespace
}  // namespace kv5
