// The main window driven through its menu off-screen, with the dialogs
// answered as a person would.
#include "app/qt/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/core/project_commands.h"
#include "app/core/recent_files.h"
#include "app/qt/geometry_form.h"
#include "app/qt/graphics_view.h"
#include "app/qt/load_form.h"
#include "app/qt/project_table_window.h"
#include "app/qt/qt_platform.h"
#include "app/qt/results_dock.h"
#include "app/qt/settings_form.h"
#include "base/number_format.h"
#include "graphics/paper_background.h"
#include "model/drive_calculation.h"
#include "model/drive_model.h"
#include "model/messages.h"
#include "tests/drive_fixtures.h"
#include "tests/qt/modal_answer.h"
#include "tests/test_support.h"
#include "text/configuration.h"
#include "text/message_explanations.h"

namespace kv5 {
namespace {

using testing::AnswerNextModal;

class MainWindowTest : public testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetPlatform(&qt_);
    projectFolder = folder_.path();
    configFolder = folder_.path();
    window_ = std::make_unique<MainWindow>();
    window_->show();
  }
  void TearDown() override {
    window_.reset();
    ProgramTest::TearDown();
  }
  void Trigger(const char* name) {
    QAction* item = window_->action(name);
    ASSERT_NE(item, nullptr) << name;
    ASSERT_TRUE(item->isEnabled()) << name;
    item->trigger();
  }
  std::string Caption(const char* name) { return window_->action(name)->text().toStdString(); }
  std::string WriteRack(const std::string& name) {
    testing::SetUpRackDrive();
    EXPECT_TRUE(WriteProjectFile(folder_.File(name)));
    InitDriveModel();
    projectFolder = folder_.path();
    return folder_.File(name);
  }
  // Answers the next message box or question with the button of this text
  // (a file dialog still closing is waited for).
  static void AnswerBox(const QString& button, QString* text = nullptr) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, button, text] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        if ((*waited += 10) < 5000) return;
        timer->stop();
        timer->deleteLater();
        ADD_FAILURE() << "no message box appeared";
        return;
      }
      timer->stop();
      timer->deleteLater();
      if (text) *text = box->text();
      for (QAbstractButton* b : box->buttons())
        if (b->text().remove('&') == button) {
          b->click();
          return;
        }
      ADD_FAILURE() << "no button " << button.toStdString();
      box->reject();
    });
    timer->start();
  }
  // Chooses the file in the next file dialog; `then` prepares the answer
  // of the dialog that follows it.
  static void ChooseFile(const std::string& file, std::function<void()> then = {}) {
    AnswerNextModal([file, then](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      // Typed into the name field as a person does (selectFile leaves a
      // focused field alone).
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(file));
      QMetaObject::invokeMethod(dialog, "accept");
      if (then) then();
    });
  }
  testing::TempFolder folder_;
  QtPlatform qt_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, OpenAProjectShowsItInTheCaptionAndTheRecentFiles) {
  const std::string file = WriteRack("band.kv5");
  ChooseFile(file);
  Trigger("mi_fileOpen");
  EXPECT_EQ(projectName, "band");
  EXPECT_EQ(model.z2, 41);
  EXPECT_EQ(window_->windowTitle().toStdString(), "KV5   Triebstockverzahnung  -  band.kv5");
  QAction* first = window_->action("mi_file1");
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->text().toStdString(), "&1 " + file);
  EXPECT_TRUE(window_->action("mi_cadjoch")->isVisible()) << "a pin rack has a yoke";
  EXPECT_FALSE(window_->action("mi_cadcarrier")->isVisible());
}

// A project given on the command line is read before the window exists;
// the window's status line then says what the reading said.
TEST_F(MainWindowTest, StatusOfTheStartShowsOnceTheWindowExists) {
  window_.reset();
  const std::string text = "Datei example.kv5 gelesen: 2 Fehler, 1 Warnungen";
  qt_.SetStatusText(text);
  window_ = std::make_unique<MainWindow>();
  window_->show();
  EXPECT_EQ(window_->statusBar()->currentMessage().toStdString(), text);
  // A window that is gone takes no more status texts.
  window_.reset();
  qt_.SetStatusText("nach dem Fenster");
  EXPECT_EQ(qt_.statusText(), "nach dem Fenster");
}

TEST_F(MainWindowTest, RecentFileThatIsGoneIsReportedAndDropped) {
  const std::string rack = WriteRack("rack.kv5");
  recentFiles = {folder_.File("weg.kv5"), rack, "", ""};
  window_->RefreshWindow();
  EXPECT_TRUE(window_->action("mi_file2")->isVisible());
  QString text;
  AnswerBox("OK", &text);
  Trigger("mi_file1");
  EXPECT_EQ(text.toStdString(), "File " + folder_.File("weg.kv5") + " not found !");
  EXPECT_EQ(recentFiles[0], rack);
  EXPECT_FALSE(window_->action("mi_file2")->isVisible());
  Trigger("mi_file1");
  EXPECT_EQ(projectName, "rack");
}

TEST_F(MainWindowTest, LanguageSwitchesTheMenuAndBack) {
  const std::string german = Caption("mi_file");
  EXPECT_EQ(german, "&Datei");
  EXPECT_EQ(window_->results()->windowTitle(), "Ergebnisse");
  Trigger("mi_helplanguageEnglish");
  EXPECT_EQ(Caption("mi_file"), "&File");
  EXPECT_EQ(Caption("mi_fileexit"), "E&xit");
  // The results panel and its menu item follow the language.
  EXPECT_EQ(Caption("mi_viewResults"), "&Results");
  EXPECT_EQ(window_->results()->windowTitle(), "Results");
  Trigger("mi_helplanguageKorea");
  EXPECT_EQ(Caption("mi_file"), "파일(&F)");
  EXPECT_EQ(window_->results()->windowTitle(), "결과");
  Trigger("mi_helplanguageChinese");
  EXPECT_EQ(Caption("mi_file"), "文件");
  Trigger("mi_helplanguageDeutsch");
  EXPECT_EQ(Caption("mi_file"), german);
  EXPECT_EQ(Caption("mi_fileexit"), "&Beenden");
  EXPECT_EQ(Caption("mi_viewResults"), "&Ergebnisse");
  EXPECT_EQ(window_->results()->windowTitle(), "Ergebnisse");
  EXPECT_EQ(menuLanguage, 1);
}

TEST_F(MainWindowTest, SaveAsAsksBeforeReplacingAFile) {
  const std::string file = folder_.File("alt.kv5");
  testing::WriteFileBytes(file, "alt\r\n");
  modified = true;
  ChooseFile(file, [] { AnswerBox("Nein"); });  // do not replace
  Trigger("mi_FileSaveAs");
  EXPECT_EQ(testing::ReadFileBytes(file), "alt\r\n");
  EXPECT_TRUE(modified);

  ChooseFile(file, [] { AnswerBox("Ja"); });
  Trigger("mi_FileSaveAs");
  EXPECT_NE(testing::ReadFileBytes(file), "alt\r\n");
  EXPECT_FALSE(modified);
  EXPECT_EQ(projectName, "alt");
  // Save writes the named project again without any question.
  modified = true;
  Trigger("mi_FileSave");
  EXPECT_FALSE(modified);
}

TEST_F(MainWindowTest, ProjectTableOverAFolderOpensTheChosenProject) {
  WriteRack("a.kv5");
  testing::SetUpWheelDrive();
  ASSERT_TRUE(WriteProjectFile(folder_.File("b.kv5")));
  InitDriveModel();
  projectFolder = folder_.path();
  int rows = 0;
  AnswerNextModal([&](QWidget* modal) {
    auto* table = qobject_cast<ProjectTableWindow*>(modal);
    ASSERT_NE(table, nullptr);
    rows = table->grid()->rowCount();
    EXPECT_EQ(table->grid()->columnCount(), 20);
    EXPECT_EQ(table->grid()->item(1, 5)->text().toStdString(), "Triebstockrad");
    table->grid()->selectRow(1);
    table->accept();
  });
  Trigger("mi_fileOpentable");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the table does not come back";
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(projectName, "b");
  EXPECT_FALSE(model.pinRack);
  EXPECT_TRUE(window_->action("mi_cadcarrier")->isVisible());
  EXPECT_FALSE(window_->action("mi_stljoch")->isVisible());
}

// The "3D-Modell" menu: every choice in every kind; the save dialog
// proposes <project>-3d<j> beside the project, kv5solid writes the file and
// the status bar says so; a drive that makes no solid shows the German
// message in an error box.
TEST_F(MainWindowTest, SolidModelMenuWritesTheChosenFile) {
  for (const char* item : {"mi_3d1_7", "mi_3d1_2", "mi_3d1_6", "mi_3d2_7", "mi_3d2_2", "mi_3d2_6",
                           "mi_3d3_7", "mi_3d3_2", "mi_3d3_6"})
    EXPECT_NE(window_->action(item), nullptr) << item;
  EXPECT_EQ(Caption("mi_3d"), "&3D-Modell");
#ifndef KV5_HAVE_SOLIDS
  GTEST_SKIP() << "built without the solid models (KV5_SOLIDS=OFF)";
#endif
  testing::SetUpRackDrive();
  model.dB[1] = 20;
  CalculateDrive();
  projectName = "p";
  projectFolder = folder_.path();
  std::string proposed, folder;
  const std::string file = folder_.File("p-3d2.stp");
  AnswerNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    proposed = name->text().toStdString();
    folder = dialog->directory().absolutePath().toStdString();
    name->setText(QString::fromStdString(file));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  Trigger("mi_3d2_7");
  // The dialog adds the extension of its filter, as for the CAD kinds.
  EXPECT_EQ(proposed, "p-3d2");
  EXPECT_TRUE(std::filesystem::equivalent(folder, folder_.path())) << folder;
  EXPECT_EQ(testing::ReadFileBytes(file).rfind("ISO-10303-21;", 0), 0u);
  EXPECT_EQ(window_->statusBar()->currentMessage().toStdString(),
            "3D-Modell " + file + " geschrieben");

  model.keyway[1] = true;
  model.dB[1] = 5;
  QString message;
  ChooseFile(folder_.File("bad.stl"), [&] { AnswerBox("OK", &message); });
  Trigger("mi_3d2_6");
  EXPECT_TRUE(message.contains("keine Passfeder nach DIN 6885-1")) << message.toStdString();
  EXPECT_FALSE(std::filesystem::exists(folder_.File("bad.stl")));
}

// Beenden, Ctrl+Q and the window's close button end the program, asking
// first when the project is modified: Abbrechen stays, Nein discards, Ja
// saves (a named project under its name).
TEST_F(MainWindowTest, ExitWithAModifiedProjectAsks) {
  auto closedBy = [&](const std::function<void()>& exit) {
    exit();
    QTest::qWait(50);  // Beenden closes once its command has ended
    return !window_->isVisible();
  };
  // Ctrl+Q is Beenden's shortcut (the off-screen platform delivers no
  // shortcuts; scripts/window_session.sh presses the keys on a real X server).
  auto byMenu = [&] { Trigger("mi_fileexit"); };
  auto byClose = [&] { window_->close(); };
  EXPECT_EQ(window_->action("mi_fileexit")->shortcut(), QKeySequence("Ctrl+Q"));
  for (const auto& exit : {std::function<void()>(byMenu), std::function<void()>(byClose)}) {
    window_->show();
    modified = true;
    projectName.clear();
    window_->RefreshWindow();
    EXPECT_TRUE(window_->windowTitle().endsWith(" *"));
    QString question;
    AnswerBox("Abbrechen", &question);
    EXPECT_FALSE(closedBy(exit));
    EXPECT_EQ(question.toStdString(), "Änderungen an Unbenannt speichern ?");
    EXPECT_TRUE(modified);
    AnswerBox("Nein");
    EXPECT_TRUE(closedBy(exit));
    // Unmodified: no question at all.
    window_->show();
    modified = false;
    EXPECT_TRUE(closedBy(exit));
  }
  // Ja saves a named project, then the window closes.
  window_->show();
  WriteRack("ende.kv5");
  projectName = "ende";
  modified = true;
  std::filesystem::remove(folder_.File("ende.kv5"));
  QString question;
  AnswerBox("Ja", &question);
  EXPECT_TRUE(closedBy(byMenu));
  EXPECT_EQ(question.toStdString(), "Änderungen an ende.kv5 speichern ?");
  EXPECT_TRUE(std::filesystem::exists(folder_.File("ende.kv5")));
}

void TypeInto(QWidget* form, const char* field, const QString& text) {
  auto* edit = form->findChild<QLineEdit*>(field);
  ASSERT_NE(edit, nullptr) << field;
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}
void Click(QWidget* form, const char* button) {
  auto* b = form->findChild<QPushButton*>(button);
  ASSERT_NE(b, nullptr) << button;
  b->click();
}

// Calc then Cancel in the real dialog: the project file written before and
// after is the same byte for byte. A field that is not a number is marked
// and refuses OK until it is corrected.
TEST_F(MainWindowTest, CalcThenCancelAndInvalidFieldsInTheGeometryDialog) {
  testing::SetUpRackDrive();
  CalculateDrive();
  ASSERT_TRUE(WriteProjectFile(folder_.File("vorher.kv5")));
  modified = false;
  AnswerNextModal([](QWidget* modal) {
    TypeInto(modal, "Edit_z1", "23");
    Click(modal, "Button_calc");
    EXPECT_EQ(model.z1, 23) << "Calc wrote the model";
    Click(modal, "Button_cancel");
  });
  Trigger("mi_editabmessungen");
  EXPECT_FALSE(modified);
  ASSERT_TRUE(WriteProjectFile(folder_.File("nachher.kv5")));
  EXPECT_EQ(testing::ReadFileBytes(folder_.File("nachher.kv5")),
            testing::ReadFileBytes(folder_.File("vorher.kv5")));

  bool refused = false, marked = false, markCleared = false;
  QString status;
  AnswerNextModal([&](QWidget* modal) {
    TypeInto(modal, "Edit_z1", "zwoelf");
    Click(modal, "Button_ok");
    refused = modal->isVisible();
    auto* edit = modal->findChild<QLineEdit*>("Edit_z1");
    marked = !edit->styleSheet().isEmpty();
    status = modal->findChild<QLabel*>("Label_status")->text();
    TypeInto(modal, "Edit_z1", "19");
    Click(modal, "Button_calc");
    markCleared = edit->styleSheet().isEmpty();
    Click(modal, "Button_ok");
  });
  Trigger("mi_editabmessungen");
  EXPECT_TRUE(refused);
  EXPECT_TRUE(marked);
  EXPECT_EQ(status.toStdString(), "Keine gültige Zahl: Zähnezahl z1");
  EXPECT_TRUE(markCleared);
  EXPECT_TRUE(modified);
}

// Datei > Einstellungen: the configuration entries with their labels; a
// value the configuration would not keep is refused and named, OK applies
// and saves, Cancel changes nothing.
TEST_F(MainWindowTest, SettingsDialogChecksAppliesAndSaves) {
  decimalsSetting = 3;
  bool refused = false;
  QString status;
  AnswerNextModal([&](QWidget* modal) {
    auto* form = qobject_cast<TForm_settings*>(modal);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->field("Dezimalstellen"), nullptr);
    EXPECT_EQ(form->field("Dezimalstellen")->text(), "3");
    form->field("Dezimalstellen")->setText("10");
    Click(modal, "Button_ok");
    refused = modal->isVisible();
    status = modal->findChild<QLabel*>("Label_status")->text();
    form->field("Dezimalstellen")->setText("5");
    Click(modal, "Button_ok");
    EXPECT_FALSE(modal->isVisible())
        << modal->findChild<QLabel*>("Label_status")->text().toStdString();
  });
  Trigger("mi_fileConfig");
  EXPECT_TRUE(refused);
  EXPECT_TRUE(status.startsWith("Dezimalstellen: \"10\" ist nicht zulässig"))
      << status.toStdString();
  EXPECT_EQ(decimalsSetting, 5);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("kv5.cfg")));

  AnswerNextModal([](QWidget* modal) {
    qobject_cast<TForm_settings*>(modal)->field("Dezimalstellen")->setText("7");
    Click(modal, "Button_cancel");
  });
  Trigger("mi_fileConfig");
  EXPECT_EQ(decimalsSetting, 5);
}

// Ansicht > Weißes Papier: the drawing on white, in black; again: black.
TEST_F(MainWindowTest, WhitePaperBesideTheBlackScreen) {
  ShowWhitePaper(false);
  window_->RefreshWindow();
  QAction* paper = window_->action("mi_viewWhitePaper");
  ASSERT_NE(paper, nullptr);
  EXPECT_FALSE(paper->isChecked());
  paper->trigger();
  EXPECT_TRUE(WhitePaperShown());
  EXPECT_EQ(storedSettings.backgroundColour, 0xFFFFFF);
  QImage shown = window_->view()->grab().toImage();
  EXPECT_EQ(shown.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
  paper->trigger();
  EXPECT_FALSE(WhitePaperShown());
  shown = window_->view()->grab().toImage();
  EXPECT_EQ(shown.pixel(2, 2) & 0xFFFFFF, 0x000000u);
}

// The results panel beside the drawing: the main results of the drive,
// the messages with errors red and warnings amber, a message that opens its
// explanation; refreshed after each command.
TEST_F(MainWindowTest, ResultsPanelShowsResultsAndOpensExplanations) {
  pltFolder = folder_.path();
  testing::WriteFileBytes(folder_.File("kv5.err"),
                          "Fehler : SB < 7 !\r\nDie Kette ist zu schwach.\r\n"
                          "Größere Teilung wählen.\r\n");
  testing::SetUpRackDrive();
  model.P = 40;
  CalculateDrive();
  window_->RefreshWindow();
  ResultsDock* dock = window_->results();
  ASSERT_NE(dock, nullptr);
  EXPECT_TRUE(dock->isVisible());
  QTableWidget* table = dock->results();
  ASSERT_EQ(table->rowCount(), 14);
  EXPECT_EQ(table->item(0, 0)->text(), "Profil");
  EXPECT_EQ(table->item(1, 1)->text(), "17");
  int sbRow = -1;
  for (int r = 0; r < table->rowCount(); ++r)
    if (table->item(r, 0)->text() == "SB") sbRow = r;
  ASSERT_GE(sbRow, 0);
  EXPECT_EQ(table->item(sbRow, 1)->foreground().color(), ResultsDock::ErrorColour());

  QListWidget* list = dock->messages();
  ASSERT_EQ(list->count(), MessageCount());
  QListWidgetItem* sbMessage = nullptr;
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    const std::string text = item->text().toStdString();
    const QColor expected =
        text.rfind("Warnung", 0) == 0 ? ResultsDock::WarningColour() : ResultsDock::ErrorColour();
    EXPECT_EQ(item->foreground().color(), expected) << text;
    if (text.find("SB < 7") != std::string::npos) sbMessage = item;
  }
  ASSERT_NE(sbMessage, nullptr);
  QString kind, cause;
  AnswerNextModal([&](QWidget* modal) {
    kind = modal->objectName();
    if (auto* memo = modal->findChild<QPlainTextEdit*>("Memo_ursache")) cause = memo->toPlainText();
    qobject_cast<QDialog*>(modal)->reject();
  });
  emit list->itemActivated(sbMessage);
  for (int waited = 0; kind.isEmpty() && waited < 5000; waited += 10) QTest::qWait(10);
  EXPECT_EQ(kind, "Thelperr");
  EXPECT_EQ(cause, "Die Kette ist zu schwach.");

  // A sound drive: no messages, said in the list.
  model.P = 0.1L;
  CalculateDrive();
  window_->RefreshWindow();
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text().toStdString(), kNoMessagesText);
  EXPECT_EQ(table->item(sbRow, 1)->foreground().color() == ResultsDock::ErrorColour(), false);
}

// A damaged settings file leaves the window as on a first start: the
// results panel shown, no crash.
TEST_F(MainWindowTest, DamagedWindowSettingsAreIgnored) {
  const std::string ini = folder_.File("wkv5-window.ini");
  for (const char* content : {"", "[General]\nstate=@ByteArray(kaputt)\ngeometry=12\n",
                              "\x01\x02\xff\xfe nonsense", "[General]\nstate=\n"}) {
    testing::WriteFileBytes(ini, content);
    window_.reset();
    window_ = std::make_unique<MainWindow>();
    QSettings settings(QString::fromStdString(ini), QSettings::IniFormat);
    window_->RestoreWindowSettings(settings);
    window_->show();
    EXPECT_TRUE(window_->results()->isVisible()) << content;
    EXPECT_TRUE(window_->view()->isVisible()) << content;
  }
}

// Hidden through Ansicht > Ergebnisse, the panel stays hidden in the next
// run (the window's settings file keeps it), and comes back the same way.
TEST_F(MainWindowTest, ResultsPanelVisibilityIsRemembered) {
  const QString ini = QString::fromStdString(folder_.File("wkv5-window.ini"));
  QAction* toggle = window_->action("mi_viewResults");
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isChecked());
  toggle->trigger();
  EXPECT_FALSE(window_->results()->isVisible());
  {
    QSettings settings(ini, QSettings::IniFormat);
    window_->SaveWindowSettings(settings);
  }
  for (bool shownBefore : {false, true}) {
    window_.reset();
    window_ = std::make_unique<MainWindow>();
    {
      QSettings settings(ini, QSettings::IniFormat);
      window_->RestoreWindowSettings(settings);
    }
    window_->show();
    EXPECT_EQ(window_->results()->isVisible(), shownBefore);
    EXPECT_EQ(window_->action("mi_viewResults")->isChecked(), shownBefore);
    window_->action("mi_viewResults")->trigger();
    QSettings settings(ini, QSettings::IniFormat);
    window_->SaveWindowSettings(settings);
  }
}

TEST_F(MainWindowTest, GeometryDialogWithOkCancelAndCalc) {
  testing::SetUpRackDrive();
  modified = false;
  // Cancel after typing: nothing changes, nothing is modified.
  AnswerNextModal([](QWidget* modal) {
    ASSERT_NE(qobject_cast<TForm_kv5geo*>(modal), nullptr);
    TypeInto(modal, "Edit_z1", "9");
    Click(modal, "Button_cancel");
  });
  Trigger("mi_editabmessungen");
  EXPECT_EQ(model.z1, 17);
  EXPECT_FALSE(modified);

  // Calc writes and calculates while the dialog stays open; OK closes it.
  bool openAfterCalc = false;
  Real pitchDiameterAfterCalc = 0;
  AnswerNextModal([&](QWidget* modal) {
    TypeInto(modal, "Edit_z1", "19");
    Click(modal, "Button_calc");
    openAfterCalc = modal->isVisible();
    pitchDiameterAfterCalc = model.d[1];
    TypeInto(modal, "Edit_z1", "21");
    Click(modal, "Button_ok");
  });
  Trigger("mi_editabmessungen");
  EXPECT_TRUE(openAfterCalc);
  // d = p / sin(180° / z): 12.7 / sin(180° / 19) = 77.16 mm
  EXPECT_NEAR(static_cast<double>(pitchDiameterAfterCalc), 77.16, 0.01);
  EXPECT_EQ(model.z1, 21);
  EXPECT_TRUE(modified);
}

TEST_F(MainWindowTest, LoadDialogDerivesTheTorqueWhileTyping) {
  testing::SetUpRackDrive();
  model.loadMode = 0;  // T1 from P and n1
  QString torque;
  AnswerNextModal([&](QWidget* modal) {
    ASSERT_NE(qobject_cast<TForm_kv1last*>(modal), nullptr);
    TypeInto(modal, "Edit_p", "4");
    TypeInto(modal, "Edit_n1", "1450");
    torque = modal->findChild<QLineEdit*>("Edit_t")->text();
    Click(modal, "Button_ok");
  });
  Trigger("mi_editLast");
  EXPECT_EQ(torque.toStdString(), "26.34");  // 4 kW · 60000 / (2π · 1450)
  EXPECT_EQ(model.P, 4);
  EXPECT_EQ(model.n[1], 1450);
  EXPECT_TRUE(modified);
}

TEST_F(MainWindowTest, PeripheryIsShownDisabled) {
  for (const char* name : {"mi_oleStartExcel", "mi_oleExportExcel", "mi_oleImportExcel"})
    EXPECT_FALSE(window_->action(name)->isEnabled()) << name;
  EXPECT_FALSE(window_->action("mi_fileprintersetup")->isVisible());
  EXPECT_EQ(window_->action("mi_fileprint")->shortcut(), QKeySequence("Ctrl+P"));
}

}  // namespace
}  // namespace kv5
