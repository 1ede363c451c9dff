#include "model/calculate_drive_model.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/number_format.h"
#include "base/scoped_value.h"
#include "model/drive_calculation.h"
#include "model/drive_model.h"
#include "model/material_table.h"
#include "model/messages.h"
#include "tests/drive_fixtures.h"
#include "tests/test_support.h"

namespace kv5 {
namespace {

using CalculateDriveModelTest = testing::ProgramTest;

std::vector<std::string> ProgramMessages() {
  std::vector<std::string> texts;
  for (int i = 1; i <= MessageCount(); ++i) texts.push_back(MessageText(i));
  return texts;
}

// A drive of tests/drive_fixtures.h as a value, set up on a fresh model;
// the program's model stays as it was.
DriveModel DriveOf(void (*setUp)()) {
  const DriveModel saved = model;
  InitDriveModel();
  setUp();
  const DriveModel drive = model;
  model = saved;
  return drive;
}
DriveModel RackDrive() {
  return DriveOf(testing::SetUpRackDrive);
}
// The pin wheel has messages of its own ("z < 11", "SB < 7", ...).
DriveModel WheelDrive() {
  return DriveOf(testing::SetUpWheelDrive);
}

CalculationOptions ProgramTableOptions() {
  CalculationOptions options;
  options.materials = ProgramMaterialTable();
  return options;
}

// The program's drive, list and flags as they stood, to see that a pure
// calculation leaves them alone.
struct ProgramRecords {
  DriveModel drive;
  SavedMessages messages;
  bool failed, aborted;
  static ProgramRecords Now() { return {model, SaveMessages(), calcFailed, abortFlag}; }
  bool operator==(const ProgramRecords&) const = default;
};

TEST_F(CalculateDriveModelTest, TwoDrivesInOneProcessDoNotSeeEachOther) {
  ASSERT_NE(ProgramMaterialTable(), nullptr) << MaterialTableError();
  const CalculationOptions options = ProgramTableOptions();
  const DriveModel rack = RackDrive();
  const DriveModel wheel = WheelDrive();

  // The program holds a third drive, failed, with its own messages, a
  // pending note and abortFlag set: none of it may reach the pure calls.
  model.z1 = 0;
  CalculateDrive();
  ASSERT_TRUE(calcFailed);
  abortFlag = true;
  NoteForNextCalculation("Warnung: Notiz");
  const ProgramRecords program = ProgramRecords::Now();

  const DriveCalculation rack1 = CalculateDriveModel(rack, options);
  const DriveCalculation wheel1 = CalculateDriveModel(wheel, options);
  const DriveCalculation rack2 = CalculateDriveModel(rack, options);
  const DriveCalculation wheel2 = CalculateDriveModel(wheel, options);

  EXPECT_TRUE(ProgramRecords::Now() == program);
  EXPECT_TRUE(rack1.model == rack2.model);
  EXPECT_EQ(rack1.messages, rack2.messages);
  EXPECT_TRUE(wheel1.model == wheel2.model);
  EXPECT_EQ(wheel1.messages, wheel2.messages);
  EXPECT_FALSE(rack1.failed || rack1.aborted || wheel1.failed || wheel1.aborted);
  // The fixture shows a leak: the drives differ in every result and message.
  EXPECT_EQ(rack1.messages, std::vector<std::string>{});
  ASSERT_FALSE(wheel1.messages.empty());
  EXPECT_EQ(wheel1.messages[0], "Fehler : z < 11 !");
  EXPECT_EQ(rack1.model.z2, 41);  // the rack's odd pin count
  EXPECT_NE(rack1.model.d[1], wheel1.model.d[1]);

  // The program's calculation of either drive gives the same: drive,
  // messages (after the pending note, said once) and flags.
  model = wheel;
  CalculateDrive();
  EXPECT_TRUE(model == wheel1.model);
  std::vector<std::string> withNote = {"Warnung: Notiz"};
  withNote.insert(withNote.end(), wheel1.messages.begin(), wheel1.messages.end());
  EXPECT_EQ(ProgramMessages(), withNote);
  EXPECT_FALSE(calcFailed);
  EXPECT_FALSE(abortFlag);
  model = rack;
  CalculateDrive();
  EXPECT_TRUE(model == rack1.model);
  EXPECT_EQ(ProgramMessages(), rack1.messages);
}

TEST_F(CalculateDriveModelTest, SettingsComeFromTheOptionsNotFromTheProgram) {
  // The wheel drive's safeties are below their limits: "SB < 7 ! (<v>)"
  // with 1 decimal shifted by the decimals setting.
  const DriveModel wheel = WheelDrive();
  const ScopedValue programDecimals(decimalsSetting, 6);
  CalculationOptions options = ProgramTableOptions();
  const DriveCalculation three = CalculateDriveModel(wheel, options);
  options.decimalsSetting = 5;
  const DriveCalculation five = CalculateDriveModel(wheel, options);
  ASSERT_GE(three.messages.size(), 2u);
  const std::string sb = "Fehler : SB < 7 ! (";
  ASSERT_EQ(three.messages[1].rfind(sb, 0), 0u) << three.messages[1];
  const std::string shown3 = three.messages[1].substr(sb.size());
  const std::string shown5 = five.messages[1].substr(sb.size());
  // 1 and 3 decimals before the ")", whatever the program's setting.
  EXPECT_EQ(shown3.find('.') + 3, shown3.size()) << shown3;
  EXPECT_EQ(shown5.find('.') + 5, shown5.size()) << shown5;
  EXPECT_TRUE(three.model == five.model);
}

TEST_F(CalculateDriveModelTest, NotesAndTableComeFromTheOptions) {
  const DriveModel rack = RackDrive();
  CalculationOptions options;
  options.notes = {"Warnung: erste Notiz", "Warnung: zweite Notiz"};
  options.materialTableError = "werkstoffe.csv nicht gefunden";
  // The program's table is there, the options have none.
  ASSERT_NE(ProgramMaterialTable(), nullptr);
  const DriveCalculation noTable = CalculateDriveModel(rack, options);
  EXPECT_EQ(noTable.messages,
            (std::vector<std::string>{"Warnung: erste Notiz", "Warnung: zweite Notiz",
                                      "Fehler : Tabelle werkstoffe.csv nicht gefunden !"}));
  EXPECT_FALSE(noTable.model.rating.valid);
  EXPECT_FALSE(noTable.failed);

  // A table of the options that lacks the pin material.
  MaterialTable table;
  std::string error;
  ASSERT_TRUE(
      table.Parse("name,from_mm,to_mm,Re,Rm,tauB,sigmaHlim\n"
                  "S355J2,0,1000,355,470,,330\n"
                  "16MnCr5 einsatzgehärtet,0,1000,590,780,,1500\n"
                  "C45+N,0,1000,340,620,,370\n",
                  error))
      << error;
  options.notes.clear();
  options.materials = &table;
  const DriveCalculation ownTable = CalculateDriveModel(rack, options);
  EXPECT_EQ(ownTable.messages,
            std::vector<std::string>{"Fehler : Werkstoff C45+QT nicht in der Werkstofftabelle !"});
  EXPECT_FALSE(ownTable.model.rating.valid);
}

TEST_F(CalculateDriveModelTest, FailedAndAbortedAreReturnedNotSet) {
  struct Case {
    const char* name;
    void (*change)(DriveModel&);
    std::vector<std::string> messages;
    bool failed, aborted;
  };
  const Case cases[] = {
      {"fatal input", [](DriveModel& m) { m.chain.p = 0; }, {"Fatal  : p = 0 !"}, true, false},
      // A tooth width beyond the ISO 286 sizes: the look-up's text, and the
      // calculation goes on.
      {"tolerance look-up",
       [](DriveModel& m) { m.bf1 = 4000; },
       {"Undefinierter Nennmassbereich"},
       false,
       true},
      {"overflow",
       [](DriveModel& m) { m.P = 1e4900L; },
       {"Fatal  : Ergebnis nicht darstellbar !"},
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveModel drive = RackDrive();
    c.change(drive);
    const ProgramRecords program = ProgramRecords::Now();
    CalculationOptions options = ProgramTableOptions();
    options.notes = {"Warnung: Notiz"};
    const DriveCalculation result = CalculateDriveModel(drive, options);
    EXPECT_TRUE(ProgramRecords::Now() == program);
    EXPECT_EQ(result.failed, c.failed);
    EXPECT_EQ(result.aborted, c.aborted);
    ASSERT_FALSE(result.messages.empty());
    // The note comes first, except where the overflow replaces every message.
    std::vector<std::string> expected = c.messages;
    if (std::string(c.name) != "overflow") expected.insert(expected.begin(), "Warnung: Notiz");
    const std::vector<std::string> firstMessages(
        result.messages.begin(),
        result.messages.begin() +
            static_cast<long>(std::min(expected.size(), result.messages.size())));
    EXPECT_EQ(firstMessages, expected);
    if (c.failed) {
      // Nothing of the stopped or overflowing run is in the result.
      EXPECT_EQ(result.model.d[1], drive.d[1]);
      EXPECT_EQ(result.model.SB, drive.SB);
    }
  }
}

}  // namespace
}  // namespace kv5
