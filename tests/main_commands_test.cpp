#include "app/core/main_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/project_commands.h"
#include "app/core/project_table.h"
#include "app/core/recent_files.h"
#include "dialogs/file_checks.h"
#include "dialogs/load_dialog.h"
#include "graphics/graphics_window.h"
#include "model/drive_calculation.h"
#include "model/drive_model.h"
#include "model/messages.h"
#include "tests/drive_fixtures.h"
#include "tests/recording_platform.h"
#include "tests/test_support.h"
#include "text/configuration.h"
#include "text/project_file.h"

namespace kv5 {
namespace {

class MainCommandsTest : public testing::RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    projectFolder = folder_.path();
  }
  // Model defaults; the project stays in the test's folder.
  void FreshModel() {
    InitDriveModel();
    projectFolder = folder_.path();
  }
  // Writes the rack drive as a project file of the folder.
  std::string SaveRackProject(const std::string& name) {
    testing::SetUpRackDrive();
    EXPECT_TRUE(WriteProjectFile(folder_.File(name + ".kv5")));
    return folder_.File(name + ".kv5");
  }
  // Dialog hooks that record their calls and cancel where told.
  MainWindowHooks RecordingHooks(std::vector<std::string>& calls, const std::string& cancelAt) {
    auto dialog = [&calls, cancelAt](const char* name) {
      return [&calls, cancelAt, name] {
        calls.push_back(name);
        if (cancelAt == name) abortFlag = true;
      };
    };
    MainWindowHooks h;
    h.documentTexts = dialog("texts");
    h.preDesign = dialog("predesign");
    h.geometry = dialog("geometry");
    h.load = dialog("load");
    return h;
  }
  testing::TempFolder folder_;
};

// One question everywhere a modified project would be left: Yes saves
// (an unnamed project through Save As), No discards, Cancel returns; a Save
// As that is cancelled returns too.
TEST_F(MainCommandsTest, SaveQuestionBeforeDiscarding) {
  struct Case {
    const char* name;  // projectName
    bool fromCommandLineInArchive;
    ScriptedAnswer answer;
    const char* saveAs;    // answer of the Save As dialog; "": cancelled
    const char* question;  // empty: none asked
    bool modifiedAfter, abortAfter;
    const char* savedFile;  // "": nothing written
  };
  const Case cases[] = {
      {"p", false, YesNoCancel::Yes, "", "Änderungen an p.kv5 speichern ?", false, false, "p.kv5"},
      {"p", false, YesNoCancel::No, "", "Änderungen an p.kv5 speichern ?", false, false, ""},
      {"p", false, YesNoCancel::Cancel, "", "Änderungen an p.kv5 speichern ?", true, true, ""},
      {"", false, YesNoCancel::Yes, "neu.kv5", "Änderungen an Unbenannt speichern ?", false, false,
       "neu.kv5"},
      {"", false, YesNoCancel::Yes, "", "Änderungen an Unbenannt speichern ?", true, true, ""},
      {"", false, YesNoCancel::No, "", "Änderungen an Unbenannt speichern ?", false, false, ""},
      {"", false, YesNoCancel::Cancel, "", "Änderungen an Unbenannt speichern ?", true, true, ""},
      {"p", true, YesNoCancel::Yes, "", "", false, false, ""},  // archive: no question
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.question + " " + c.saveAs);
    std::filesystem::remove(folder_.File("p.kv5"));
    std::filesystem::remove(folder_.File("neu.kv5"));
    recorder_.questions.clear();
    recorder_.ClearAnswers();
    projectName = c.name;
    projectFolder = folder_.path();
    openedFromCommandLine = archiveMode = c.fromCommandLineInArchive;
    modified = true;
    abortFlag = false;
    recorder_.QueueAnswer(c.answer);
    if (*c.saveAs) recorder_.QueueAnswer(folder_.File(c.saveAs));
    ConfirmDiscardOrSave();
    if (*c.question)
      EXPECT_EQ(recorder_.questions, std::vector<std::string>{c.question});
    else
      EXPECT_TRUE(recorder_.questions.empty());
    EXPECT_EQ(modified, c.modifiedAfter);
    EXPECT_EQ(abortFlag, c.abortAfter);
    EXPECT_EQ(std::filesystem::exists(folder_.File("p.kv5")), std::string(c.savedFile) == "p.kv5");
    EXPECT_EQ(std::filesystem::exists(folder_.File("neu.kv5")),
              std::string(c.savedFile) == "neu.kv5");
  }
  // Nothing modified: nothing asked.
  recorder_.questions.clear();
  modified = false;
  openedFromCommandLine = archiveMode = false;
  ConfirmDiscardOrSave();
  EXPECT_TRUE(recorder_.questions.empty());
}

TEST_F(MainCommandsTest, CaptionMarksAModifiedProject) {
  projectName = "p";
  modified = false;
  const std::string clean = MainWindowCaption();
  modified = true;
  EXPECT_EQ(MainWindowCaption(), clean + " *");
  projectName.clear();
  EXPECT_EQ(MainWindowCaption().back(), '*');
}

TEST_F(MainCommandsTest, FailedSaveStopsTheCommandInsteadOfDiscarding) {
  // The project's folder is a file: the save must fail.
  testing::WriteFileBytes(folder_.File("blocker"), "x");
  projectFolder = folder_.File("blocker/");
  projectName = "p";
  modified = true;
  model.z1 = 23;
  recorder_.QueueAnswer(YesNoCancel::Yes);
  FileNew();
  EXPECT_TRUE(abortFlag);
  EXPECT_TRUE(modified) << "the next exit asks again";
  EXPECT_EQ(model.z1, 23) << "nothing discarded";
  EXPECT_EQ(projectName, "p");
}

TEST_F(MainCommandsTest, ExitAsksForAnUnnamedModifiedProject) {
  modified = true;
  recorder_.QueueAnswer(YesNoCancel::Cancel);
  EXPECT_FALSE(MainWindowMayClose()) << "Abbrechen keeps the window open";
  recorder_.QueueAnswer(YesNoCancel::Yes);  // Save As, cancelled: stays too
  EXPECT_FALSE(MainWindowMayClose());
  EXPECT_EQ(recorder_.saveRequests.size(), 1u);
  recorder_.QueueAnswer(YesNoCancel::No);  // discards
  EXPECT_TRUE(MainWindowMayClose());
  EXPECT_EQ(recorder_.statusTexts.front(), "Lösche temporäre Dateien ...");
  modified = false;
  recorder_.questions.clear();
  EXPECT_TRUE(MainWindowMayClose());
  EXPECT_TRUE(recorder_.questions.empty());
}

TEST_F(MainCommandsTest, SaveOfAnUnnamedProjectAsksForANameButNotToOverwrite) {
  const std::string existing = folder_.File("alt.kv5");
  testing::WriteFileBytes(existing, "alt");
  modified = true;
  recorder_.QueueAnswer(existing);
  FileSave();
  EXPECT_EQ(recorder_.saveRequests.size(), 1u);
  EXPECT_TRUE(recorder_.questions.empty());
  EXPECT_FALSE(modified);
  EXPECT_EQ(projectName, "alt");
  EXPECT_NE(testing::ReadFileBytes(existing), "alt");

  // Save As asks before replacing; No keeps the file and the flag.
  modified = true;
  const std::string before = testing::ReadFileBytes(existing);
  model.z1 = 31;
  recorder_.QueueAnswer(existing);
  recorder_.QueueAnswer(YesNoCancel::No);
  FileSaveAs();
  EXPECT_EQ(recorder_.questions.size(), 1u);
  EXPECT_TRUE(modified);
  EXPECT_EQ(testing::ReadFileBytes(existing), before);
}

TEST_F(MainCommandsTest, RecentFiles) {
  const std::string path = SaveRackProject("rack");
  FreshModel();
  recentFiles = {folder_.File("gone.kv5"), path, "", ""};
  FileOpenRecent(0);
  ASSERT_FALSE(recorder_.Messages().empty());
  EXPECT_EQ(recorder_.Messages().back().text, "File " + folder_.File("gone.kv5") + " not found !");
  EXPECT_EQ(recentFiles[0], path) << "the missing file left the list";
  EXPECT_EQ(recentFiles[1], "");

  projectFolder = "/";
  modified = false;
  FileOpenRecent(0);
  EXPECT_EQ(projectName, "rack");
  EXPECT_EQ(projectFolder, folder_.path());
  EXPECT_EQ(model.z2, 41);  // read and calculated
  EXPECT_FALSE(modified);
  EXPECT_EQ(ProjectFileName(), path);
  EXPECT_EQ(recentFiles[0], path);
  EXPECT_EQ(recentFiles[1], "") << "no duplicate entry";
}

TEST_F(MainCommandsTest, RecentPathsLongerThanTheMenuAreShortened) {
  const std::string longPath = "/home/ingenieur/projekte/antriebe/foerderband/test.kv5";
  ASSERT_GE(longPath.size(), 50u);
  EXPECT_EQ(ShownRecentPath(longPath), "/home/.../test.kv5");
  EXPECT_EQ(ShownRecentPath("/tmp/test.kv5"), "/tmp/test.kv5");
  const std::string flat = "/" + std::string(60, 'a') + ".kv5";
  EXPECT_EQ(ShownRecentPath(flat), flat) << "only one separator: nothing to leave out";
}

TEST_F(MainCommandsTest, CaptionAndMenuStateFollowTheDrive) {
  EXPECT_EQ(MainWindowCaption(), "KV5   Triebstockverzahnung   V 1.1");
  projectName = "band";
  EXPECT_EQ(MainWindowCaption(), "KV5   Triebstockverzahnung  -  band.kv5");
  projectName = "test.kv5";
  EXPECT_EQ(MainWindowCaption(), "KV5   Triebstockverzahnung  -  test.kv5");

  // The geometry dialog switches to a pin wheel: carrier in, yoke out.
  int refreshes = 0;
  MainWindowHooks h;
  h.geometry = [] { model.pinRack = false; };
  h.refreshWindow = [&] { ++refreshes; };
  SetMainWindowHooks(h);
  model.pinRack = true;
  EXPECT_TRUE(CurrentMenuState().yokeVisible);
  EditGeometry();
  EXPECT_TRUE(modified);
  EXPECT_GT(refreshes, 0);
  const MenuState state = CurrentMenuState();
  EXPECT_TRUE(state.carrierVisible);
  EXPECT_FALSE(state.yokeVisible);
  EXPECT_EQ(state.errorMessagesCaption,
            "&Fehlermeldungen (" + std::to_string(MessageCount()) + ")");
  EXPECT_EQ(state.errorMessagesEnabled, MessageCount() > 0);
}

TEST_F(MainCommandsTest, CancelledEditLeavesTheProjectUnmodified) {
  std::vector<std::string> calls;
  SetMainWindowHooks(RecordingHooks(calls, "geometry"));
  EditGeometry();
  EXPECT_FALSE(modified);
  EditLoad();
  EXPECT_TRUE(modified);
  EXPECT_EQ(calls, (std::vector<std::string>{"geometry", "load"}));
}

TEST_F(MainCommandsTest, InputSequenceStopsAtACancelledDialog) {
  struct Case {
    bool withPreDesign;
    const char* cancelAt;
    std::vector<std::string> calls;
    bool modifiedAfter;
  };
  const Case cases[] = {
      {true, "", {"texts", "predesign", "geometry", "load"}, true},
      {false, "", {"texts", "geometry", "load"}, true},
      {true, "texts", {"texts"}, false},
      {true, "predesign", {"texts", "predesign"}, false},
      {false, "geometry", {"texts", "geometry"}, false},
      // A cancelled load dialog still calculates with the inputs so far.
      {false, "load", {"texts", "geometry", "load"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cancelAt);
    std::vector<std::string> calls;
    SetMainWindowHooks(RecordingHooks(calls, c.cancelAt));
    modified = false;
    abortFlag = false;
    testing::SetUpRackDrive();
    model.d[1] = 0;
    InputSequence(c.withPreDesign);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(modified, c.modifiedAfter);
    const bool calculated = model.d[1] > 0;
    EXPECT_EQ(calculated, std::string(c.cancelAt).empty() || std::string(c.cancelAt) == "load");
    if (std::string(c.cancelAt) == "load") {
      EXPECT_FALSE(abortFlag);
    }
  }
}

TEST_F(MainCommandsTest, NewProjectStartsFromTheNullProject) {
  SaveRackProject("null");
  FreshModel();
  model.infoText[0] = "alt";
  model.chainRecordNo = 5;
  projectName = "vorher";
  std::vector<std::string> calls;
  SetMainWindowHooks(RecordingHooks(calls, ""));
  FileNew();
  EXPECT_EQ(calls, (std::vector<std::string>{"texts", "predesign", "geometry", "load"}));
  EXPECT_EQ(projectName, "");
  EXPECT_EQ(model.z1, 17);
  EXPECT_EQ(model.chain.p, 12.7) << "the inputs of null.kv5";
  EXPECT_TRUE(modified);
}

TEST_F(MainCommandsTest, ProjectTableHasARowPerProjectUnderItsTitles) {
  SaveRackProject("b_rack");
  testing::SetUpWheelDrive();
  model.infoText[0] = "Förderband";
  ASSERT_TRUE(WriteProjectFile(folder_.File("a_wheel.kv5")));
  testing::WriteFileBytes(folder_.File("c_bad.kv5"), "kein Projekt\r\n");
  testing::WriteFileBytes(folder_.File("notes.txt"), "x");
  FreshModel();

  std::vector<std::string> progress;
  const ProjectTable table =
      BuildProjectTable([&](const std::string& f) { progress.push_back(f); });
  ASSERT_EQ(table.titles.size(), 20u);
  EXPECT_EQ(table.files, (std::vector<std::string>{"a_wheel.kv5", "b_rack.kv5", "c_bad.kv5"}));
  EXPECT_EQ(progress, table.files);
  ASSERT_EQ(table.rows.size(), 3u);
  auto column = [&](const std::string& title) {
    for (size_t i = 0; i < table.titles.size(); ++i)
      if (table.titles[i] == title) return i;
    ADD_FAILURE() << "no column " << title;
    return size_t{0};
  };
  const auto& wheel = table.rows[0];
  const auto& rack = table.rows[1];
  ASSERT_EQ(wheel.size(), 20u);
  EXPECT_EQ(wheel[column("No.1")], "TR-1");
  EXPECT_EQ(wheel[column("Type")], "Triebstockrad");
  EXPECT_EQ(rack[column("Type")], "Triebstock");
  EXPECT_EQ(wheel[column("P mm")], "15.88");
  EXPECT_EQ(wheel[column("DRmm")], "10.16");
  EXPECT_EQ(wheel[column("z1")], "9");
  EXPECT_EQ(rack[column("z1")], "17");
  EXPECT_EQ(wheel[column("P  W")], "2000");
  EXPECT_EQ(wheel[column("n1 /min")], "200.0");
  EXPECT_EQ(wheel[column("Text 1")], "Förderband");
  EXPECT_EQ(wheel[column("Date  y/m/d")].size(), 10u);
  // d1 is the pitch diameter: 15.875 / sin(180°/9) = 46.42 mm
  EXPECT_EQ(wheel[column("d1 mm")], "46.4");
  const auto& bad = table.rows[2];
  EXPECT_EQ(bad[0], "c_bad.kv5");
  for (size_t i = 2; i < bad.size(); ++i) EXPECT_EQ(bad[i], "") << table.titles[i];
  EXPECT_TRUE(recorder_.Messages().empty()) << "no box per unreadable file";
}

TEST_F(MainCommandsTest, ProjectTableOpensTheChosenRowOnce) {
  SaveRackProject("b_rack");
  testing::SetUpWheelDrive();
  ASSERT_TRUE(WriteProjectFile(folder_.File("a_wheel.kv5")));
  FreshModel();
  projectFolder = folder_.path();
  int shown = 0;
  MainWindowHooks h;
  h.projectTable = [&](const ProjectTable& table) -> std::optional<int> {
    EXPECT_EQ(table.rows.size(), 2u);
    ++shown;
    return 1;  // the rack
  };
  SetMainWindowHooks(h);
  modified = true;
  recorder_.QueueAnswer(YesNoCancel::No);  // discard the unnamed inputs
  FileOpenTable();
  EXPECT_EQ(shown, 1) << "OK opens the project; the table does not come back";
  EXPECT_EQ(projectName, "b_rack");
  EXPECT_TRUE(model.pinRack);
  EXPECT_FALSE(modified);
}

// Cancel, or a chosen file that can no longer be read, keeps the project
// that was open: its inputs and results (the project file written again is
// byte for byte the same), name, modified mark, messages and the drawing
// on the screen, although building the table read every file.
TEST_F(MainCommandsTest, ProjectTableCancelKeepsTheOpenProjectAndItsDrawing) {
  SaveRackProject("b_rack");
  testing::SetUpWheelDrive();
  ASSERT_TRUE(WriteProjectFile(folder_.File("a_wheel.kv5")));
  const struct {
    const char* name;
    bool removeChosenFile;
    std::optional<int> answer;
  } cases[] = {
      {"cancel", false, std::nullopt}, {"row out of range", false, 7}, {"file gone", true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::SetUpWheelDrive();
    model.P = 40000;  // overloaded: messages to keep
    model.infoText[0] = "offen";
    CalculateDrive();
    projectName = "offen";
    projectFolder = folder_.path();
    modified = false;
    const int messages = MessageCount();
    ASSERT_GT(messages, 0);
    testing::TempFolder elsewhere;  // outside the table's folder
    ASSERT_TRUE(WriteProjectFile(elsewhere.File("vorher.kv5")));
    GrClear();
    GrHeader(0, 0, 100, 80);
    GrLine(1, 2, 3, 4);
    const DisplayList drawing = graphicsWindow.displayList;
    ASSERT_FALSE(drawing.empty());
    MainWindowHooks h;
    h.projectTable = [&](const ProjectTable& table) -> std::optional<int> {
      EXPECT_EQ(table.rows.size(), 2u);
      EXPECT_TRUE(graphicsWindow.displayList.empty()) << "the table is shown on a clear window";
      if (c.removeChosenFile) std::filesystem::remove(folder_.File(table.files[0]));
      return c.answer;
    };
    SetMainWindowHooks(h);
    FileOpenTable();
    EXPECT_EQ(projectName, "offen");
    EXPECT_FALSE(modified);
    EXPECT_EQ(model.infoText[0], "offen");
    EXPECT_EQ(MessageCount(), messages);
    EXPECT_EQ(graphicsWindow.displayList, drawing);
    ASSERT_TRUE(WriteProjectFile(elsewhere.File("nachher.kv5")));
    EXPECT_EQ(testing::ReadFileBytes(elsewhere.File("nachher.kv5")),
              testing::ReadFileBytes(elsewhere.File("vorher.kv5")));
    if (c.removeChosenFile) {
      testing::SetUpWheelDrive();
      ASSERT_TRUE(WriteProjectFile(folder_.File("a_wheel.kv5")));
    }
  }
}

}  // namespace
}  // namespace kv5

namespace kv5 {
namespace {

// Calc inside the load dialog writes and calculates its values; Cancel
// afterwards puts the drive back exactly: the project file is written
// byte for byte as before, results and messages are those of before.
TEST_F(MainCommandsTest, CalcThenCancelLeavesTheDriveAsItWas) {
  testing::SetUpRackDrive();
  model.P = 4000;  // overloaded: the calculation leaves messages
  CalculateDrive();
  projectFolder = folder_.path();
  ASSERT_TRUE(WriteProjectFile(folder_.File("before.kv5")));
  const std::string before = testing::ReadFileBytes(folder_.File("before.kv5"));
  const Real sbBefore = model.SB, ftBefore = model.Ft;
  const int messagesBefore = MessageCount();
  ASSERT_GT(messagesBefore, 0);
  const std::string firstMessage = MessageText(1);
  modified = false;

  MainWindowHooks h;
  h.load = [] {
    LoadDialog dialog;
    dialog.FillFromModel();
    dialog.SetPower("0.5");
    dialog.SetSpeed("12");
    dialog.Calc();
    ASSERT_NE(model.P, 4000) << "Calc wrote the model";
    dialog.Cancel();
  };
  SetMainWindowHooks(h);
  EditLoad();
  EXPECT_TRUE(abortFlag);
  EXPECT_FALSE(modified);
  ASSERT_TRUE(WriteProjectFile(folder_.File("after.kv5")));
  EXPECT_EQ(testing::ReadFileBytes(folder_.File("after.kv5")), before);
  EXPECT_EQ(model.SB, sbBefore);
  EXPECT_EQ(model.Ft, ftBefore);
  EXPECT_EQ(MessageCount(), messagesBefore);
  EXPECT_EQ(MessageText(1), firstMessage);

  // OK keeps what the dialog wrote.
  h.load = [] {
    LoadDialog dialog;
    dialog.FillFromModel();
    dialog.SetPower("0.5");
    EXPECT_TRUE(dialog.Ok());
  };
  SetMainWindowHooks(h);
  EditLoad();
  EXPECT_FALSE(abortFlag);
  EXPECT_TRUE(modified);
  EXPECT_NEAR(static_cast<double>(model.P), 0.5, 1e-12);
}

}  // namespace
}  // namespace kv5

namespace kv5 {
namespace {

// The pre-design shows the profile and every value it changes with the
// resulting safeties; declined (or cancelled) nothing changes, confirmed it
// is taken.
TEST_F(MainCommandsTest, PreDesignShowsWhatItChangesBeforeItIsTaken) {
  testing::SetUpRackDrive();
  CalculateDrive();
  modified = false;
  const int z1Before = model.z1;
  MainWindowHooks h;
  h.preDesign = [] {  // a proposal: other tooth number and load, a new FB
    model.z1 = 21;
    model.P = 0.5L;
    model.FB = 30000;
    CalculateDrive();
  };
  SetMainWindowHooks(h);
  struct Case {
    ScriptedAnswer answer;
    bool taken;
  };
  for (const Case& c : {Case{YesNoCancel::No, false}, Case{YesNoCancel::Cancel, false},
                        Case{YesNoCancel::Yes, true}}) {
    recorder_.questions.clear();
    recorder_.QueueAnswer(c.answer);
    EditPreDesign();
    ASSERT_EQ(recorder_.questions.size(), 1u);
    const std::string& q = recorder_.questions[0];
    EXPECT_EQ(q.rfind("Profil " + model.chain.designation, 0), 0u) << q;
    EXPECT_NE(q.find("\nz1: " + std::to_string(z1Before) + " -> 21"), std::string::npos) << q;
    EXPECT_NE(q.find("\nP kW: "), std::string::npos) << q;
    EXPECT_NE(q.find("\nFB N: "), std::string::npos) << q;
    EXPECT_EQ(q.find("\nz2: "), std::string::npos) << "unchanged values are not listed";
    EXPECT_NE(q.find("\nSB "), std::string::npos) << q;
    EXPECT_NE(q.find(", Sp "), std::string::npos) << q;
    EXPECT_EQ(q.substr(q.size() - 25), "\n\nVorschlag übernehmen ?");
    EXPECT_EQ(model.z1, c.taken ? 21 : z1Before);
    EXPECT_EQ(modified, c.taken);
  }
}

// The guided input (Datei > Neu) shows the same summary after its
// pre-design: Ja goes on with the proposal, Nein with the drive as it was;
// the geometry and load dialogs follow either way.
TEST_F(MainCommandsTest, GuidedInputShowsThePreDesignSummary) {
  for (const auto& c : {std::pair{YesNoCancel::Yes, true}, std::pair{YesNoCancel::No, false}}) {
    testing::SetUpRackDrive();
    CalculateDrive();
    const int z1Before = model.z1;
    std::vector<std::string> calls;
    MainWindowHooks h = RecordingHooks(calls, "");
    h.preDesign = [&calls] {
      calls.push_back("predesign");
      model.z1 = 21;
      CalculateDrive();
    };
    int z1InGeometry = 0;
    h.geometry = [&calls, &z1InGeometry] {
      calls.push_back("geometry");
      z1InGeometry = model.z1;
    };
    SetMainWindowHooks(h);
    recorder_.questions.clear();
    recorder_.QueueAnswer(c.first);
    abortFlag = false;
    InputSequence(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"texts", "predesign", "geometry", "load"}));
    ASSERT_GE(recorder_.questions.size(), 1u);
    const std::string& q = recorder_.questions[0];
    EXPECT_NE(q.find("\nz1: " + std::to_string(z1Before) + " -> 21"), std::string::npos) << q;
    EXPECT_EQ(q.substr(q.size() - 25), "\n\nVorschlag übernehmen ?");
    EXPECT_EQ(z1InGeometry, c.second ? 21 : z1Before);
    EXPECT_EQ(model.z1, c.second ? 21 : z1Before);
  }
}

}  // namespace
}  // namespace kv5
