#include "app/qt/text_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <filesystem>

#include "app/qt/qt_platform.h"
#include "tests/qt/modal_answer.h"
#include "tests/test_support.h"

namespace kv5 {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

// Pages of a PDF file as its page objects count them.
int PdfPages(const std::string& file) {
  const QString pdf = QString::fromLatin1(QByteArray::fromStdString(ReadFileBytes(file)));
  return static_cast<int>(pdf.count(QRegularExpression("/Type\\s*/Page[^s]")));
}

class TextWindowTest : public testing::ProgramTest {
 protected:
  TempFolder folder_;
};

// The report window is not modal: the main window stays usable while it is
// open, and it keeps its text when the next report rewrites the file.
TEST_F(TextWindowTest, QtPlatformShowsTheFileAsUtf8InANonModalTextWindow) {
  const std::string file = folder_.File("outwin.txt");
  WriteFileBytes(file, "Zähnezahl z1    15\r\nTeilung p    12.7 mm\r\n");
  QtPlatform qt;
  SetPlatform(&qt);
  QWidget main;
  qt.dialogParent = &main;
  qt.ShowTextFile(file, "KV5    example.kv5");
  QPointer<TForm_showtextfile> window = main.findChild<TForm_showtextfile*>();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(window->windowModality(), Qt::NonModal);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(window->windowTitle().toStdString(), "KV5    example.kv5");
  auto* memo = window->findChild<QPlainTextEdit*>("Memo1");
  EXPECT_EQ(memo->toPlainText(), "Zähnezahl z1    15\nTeilung p    12.7 mm\n");
  EXPECT_TRUE(QFontInfo(memo->font()).fixedPitch()) << "report columns need a fixed-pitch font";
  WriteFileBytes(file, "neu\r\n");
  EXPECT_EQ(memo->toPlainText(), "Zähnezahl z1    15\nTeilung p    12.7 mm\n");
  // Closing deletes it.
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window);
  SetPlatform(nullptr);
}

// The report window goes beside the main window: right of it where the
// screen has room, else left, else at the screen's right edge.
TEST(PlaceBesideTest, RightLeftOrAtTheScreensEdge) {
  const QRect screen(0, 0, 1600, 1000);
  const struct {
    QRect main;
    QPoint expected;
  } cases[] = {
      {QRect(0, 0, 900, 700), QPoint(900, 0)},       // room on the right
      {QRect(700, 50, 900, 700), QPoint(70, 50)},    // room on the left only
      {QRect(0, 0, 1600, 1000), QPoint(970, 0)},     // full screen: right edge
      {QRect(100, 20, 1200, 700), QPoint(970, 20)},  // no room either side
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlaceBeside(c.main, QSize(630, 520), screen), c.expected)
        << c.main.x() << "," << c.main.width();
  EXPECT_EQ(PlaceBeside(QRect(0, 0, 900, 700), QSize(630, 520), QRect()), QPoint(900, 0));
}

TEST_F(TextWindowTest, FilesThatCannotBeShownGiveNotFound) {
  const std::string fifo = folder_.File("fifo.txt");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string names[] = {folder_.File("missing.txt"), folder_.path(), fifo};
  for (const std::string& name : names) {
    platform_.ClearLog();
    TForm_showtextfile window(name, "KV5");
    EXPECT_FALSE(window.Load()) << name;
    ASSERT_EQ(platform_.Messages().size(), 1u) << name;
    EXPECT_EQ(platform_.Messages()[0].text, name + " not found !");
  }
}

TEST_F(TextWindowTest, PrintsThePagesOfTheRangeBetweenFormFeeds) {
  // Three pages: each ends with a form feed line, as the report writes them.
  std::string text;
  for (int page = 1; page <= 3; ++page) {
    for (int line = 1; line <= 5; ++line)
      text += "Seite " + std::to_string(page) + " Zeile " + std::to_string(line) + "\n";
    text += "\f\n";
  }
  const std::string file = folder_.File("outwin.txt");
  WriteFileBytes(file, text);
  TForm_showtextfile window(file, "KV5");
  ASSERT_TRUE(window.Load());
  EXPECT_EQ(CountTextPages(window.lines()), 3);

  struct Case {
    int from, to, linesPerPage, sheets;
  };
  const Case cases[] = {
      {1, 3, 66, 3},  // a form feed after the last page opens no empty sheet
      {2, 2, 66, 1},
      {2, 3, 66, 2},
      {1, 3, 3, 6},  // five lines on sheets of three: every page takes two
  };
  for (const Case& c : cases) {
    linesPerPage = c.linesPerPage;
    const std::string pdf = folder_.File("print.pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    EXPECT_EQ(window.PrintTo(printer, c.from, c.to), c.sheets) << c.from << ".." << c.to;
    EXPECT_EQ(PdfPages(pdf), c.sheets) << c.from << ".." << c.to;
  }
}

TEST_F(TextWindowTest, RemembersItsBoundsForTheNextWindow) {
  const std::string file = folder_.File("outwin.txt");
  WriteFileBytes(file, "x\n");
  WindowBounds bounds;
  {
    TForm_showtextfile first(file, "KV5", &bounds);
    EXPECT_EQ(first.size(), QSize(630, 520));  // nothing remembered yet
    first.show();
    first.setGeometry(40, 50, 700, 400);
    first.reject();
  }
  EXPECT_EQ(bounds, (WindowBounds{40, 50, 700, 400}));
  TForm_showtextfile second(file, "KV5", &bounds);
  EXPECT_EQ(second.geometry(), QRect(40, 50, 700, 400));
}

TEST_F(TextWindowTest, ExportsToTheTextProgramAndCopiesTheText) {
  const std::string file = folder_.File("outwin.txt");
  WriteFileBytes(file, "erste Zeile\nzweite Zeile\n");
  platform_.SetRecordOnlyStarts(true);
  textProgram = "/usr/bin/editor";
  TForm_showtextfile window(file, "KV5");
  ASSERT_TRUE(window.Load());
  window.ExportNotepad();
  window.ExportAssociated();
  ASSERT_EQ(platform_.StartedPrograms().size(), 2u);
  EXPECT_EQ(platform_.StartedPrograms()[0], "/usr/bin/editor \"" + file + "\"");
  EXPECT_EQ(platform_.StartedPrograms()[1], "open " + file);

  window.MarkAll();
  window.Copy();
  EXPECT_EQ(QApplication::clipboard()->text(), "erste Zeile\nzweite Zeile\n");

  // A later report rewrote the shared file: the editor gets this window's
  // text in a file of its own (once), the later report stays as it is.
  WriteFileBytes(file, "spaeterer Bericht\n");
  platform_.ClearLog();
  window.ExportAssociated();
  window.ExportAssociated();
  const std::string own = folder_.File("outwin-1.txt");
  EXPECT_EQ(platform_.StartedPrograms(), (std::vector<std::string>{"open " + own, "open " + own}));
  EXPECT_EQ(ReadFileBytes(own), "erste Zeile\nzweite Zeile\n");
  EXPECT_EQ(ReadFileBytes(file), "spaeterer Bericht\n");
  EXPECT_FALSE(std::filesystem::exists(folder_.File("outwin-2.txt")));
}

}  // namespace
}  // namespace kv5
