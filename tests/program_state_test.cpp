// The one state root: it reaches the records the program's names refer to,
// and its Reset puts every layer's records back to their start values.
#include "app/core/program_state.h"

#include <gtest/gtest.h>

#include "cad/cad_channel.h"
#include "graphics/graphics_window.h"
#include "model/drive_model.h"
#include "model/messages.h"
#include "text/configuration.h"
#include "text/interface_texts.h"
#include "text/output_channel.h"

namespace kv5 {
namespace {

TEST(ProgramStateTest, NamesAreTheRecordsOfTheRoot) {
  ProgramState& state = CurrentProgramState();
  EXPECT_EQ(&state.model.model, &model);
  EXPECT_EQ(&state.model.abortFlag, &abortFlag);
  EXPECT_EQ(&state.model.calcFailed, &calcFailed);
  EXPECT_EQ(&state.model.showErrorBoxes, &showErrorBoxes);
  EXPECT_EQ(&state.model.modified, &modified);
  EXPECT_EQ(&state.model.projectName, &projectName);
  EXPECT_EQ(&state.model.projectFolder, &projectFolder);
  EXPECT_EQ(&state.settings, &storedSettings);
  EXPECT_EQ(&state.textChannel, &outputChannel);
  EXPECT_EQ(&state.cadChannel, &cadState);
  EXPECT_EQ(&state.graphicsWindow, &graphicsWindow);
  EXPECT_EQ(&state.interfaceTexts.textFile, &textFile);
  EXPECT_EQ(&state.interfaceTexts.textYoke, &textYoke);
}

TEST(ProgramStateTest, ResetPutsEveryLayerBack) {
  ProgramState& state = CurrentProgramState();
  state.Reset();
  const int startTeeth = model.z1;
  const int startBackground = storedSettings.backgroundColour;
  model.z1 = startTeeth + 7;
  abortFlag = true;
  calcFailed = true;
  showErrorBoxes = false;
  modified = true;
  projectName = "Antrieb";
  projectFolder = "/tmp/";
  AddMessage("Warnung: vor dem Zurücksetzen");
  storedSettings.backgroundColour = startBackground + 1;
  outputChannel.pageCount = 12;
  cadState.pen = 7;
  graphicsWindow.singleStep = !graphicsWindow.singleStep;
  const bool startStep = !graphicsWindow.singleStep;
  const std::string startFile = textFile;
  SwitchInterfaceLanguage(kLanguageEnglish);
  ASSERT_NE(textFile, startFile);

  state.Reset();
  EXPECT_EQ(model.z1, startTeeth);
  EXPECT_FALSE(abortFlag);
  EXPECT_FALSE(calcFailed);
  EXPECT_TRUE(showErrorBoxes);
  EXPECT_FALSE(modified);
  EXPECT_EQ(projectName, "");
  EXPECT_EQ(projectFolder, "");
  EXPECT_EQ(MessageCount(), 0);
  EXPECT_EQ(storedSettings.backgroundColour, startBackground);
  EXPECT_EQ(outputChannel.pageCount, 0);
  EXPECT_EQ(cadState.pen, 0);
  EXPECT_EQ(graphicsWindow.singleStep, startStep);
  EXPECT_EQ(textFile, startFile) << "German menus again";
  EXPECT_EQ(menuLanguage, 0);
  EXPECT_EQ(model.drawingName[1], "Kettenrad") << "the drive's own start values, not zeros";
}

}  // namespace
}  // namespace kv5
