#include "app/qt/graphics_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <chrono>
#include <limits>
#include <map>
#include <string>
#include <thread>

#include "tests/test_support.h"
#include "text/configuration.h"

namespace kv5 {
namespace {

constexpr QRgb kRed = 0xFF0000;     // colour 12
constexpr QRgb kYellow = 0xFFFF00;  // colour 14
constexpr QRgb kBlack = 0x000000;

struct Pixels {
  int count = 0;
  int minX = 1 << 30, maxX = -1;
  int minY = 1 << 30, maxY = -1;
  int width() const { return count ? maxX - minX + 1 : 0; }
  int height() const { return count ? maxY - minY + 1 : 0; }
};

Pixels PixelsOf(const QImage& image, QRgb colour) {
  Pixels p;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == colour) {
        ++p.count;
        p.minX = std::min(p.minX, x);
        p.maxX = std::max(p.maxX, x);
        p.minY = std::min(p.minY, y);
        p.maxY = std::max(p.maxY, y);
      }
  return p;
}

void SendMouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(&w, &event);
}

void SendWheel(QWidget& w, int delta, QPointF at = {100, 100},
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWheelEvent event(at, w.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&w, &event);
}

// A 640 × 480 drawing area with a 100 × 75 world: a red line across the
// middle and a yellow square.
class GraphicsViewTest : public testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    storedSettings.mainWindowWidth = 640;
    storedSettings.mainWindowHeight = 480;
    window_.mapping.areaWidth = 640;
    window_.mapping.areaHeight = 480;
    window_.Clear();
    window_.Header(0, 0, 100, 75);
    window_.SetColor(12);
    window_.line(0, 37.5, 100, 37.5);
    window_.SetColor(14);
    window_.Solid(10, 10, 20, 10, 20, 20, 10, 20);
    view_ = std::make_unique<GraphicsView>(window_);
    view_->resize(640, 480);
    initialZoom_ = window_.mapping.zoom;
  }
  void TearDown() override {
    view_.reset();
    ProgramTest::TearDown();
  }
  GraphicsWindow window_;
  std::unique_ptr<GraphicsView> view_;
  ZoomRect initialZoom_;
};

TEST_F(GraphicsViewTest, PaintsTheListInItsColours) {
  const QImage image = view_->grab().toImage();
  const Pixels red = PixelsOf(image, kRed);
  EXPECT_GT(red.count, 600);  // the line runs across the whole area
  EXPECT_LE(red.minX, 2);
  EXPECT_GE(red.maxX, 637);
  EXPECT_GT(PixelsOf(image, kYellow).count, 60 * 60);
  EXPECT_GT(PixelsOf(image, kBlack).count, 640 * 480 / 2);  // background colour 0
  EXPECT_FALSE(view_->replayPending());

  // Colour 0 draws in the background colour: the line is erased again.
  window_.SetColor(0);
  window_.line(0, 37.5, 100, 37.5);
  window_.ClearViewPort();
  EXPECT_TRUE(view_->replayPending());
  EXPECT_EQ(PixelsOf(view_->grab().toImage(), kRed).count, 0);
}

// Each drawing record reaches the screen: circle, arc, text, dashed and
// wide lines, each alone in a fresh list in colour 13 (magenta).
TEST_F(GraphicsViewTest, EveryRecordKindIsPainted) {
  constexpr QRgb kMagenta = 0xFF00FF;
  struct Case {
    const char* name;
    std::function<void(GraphicsWindow&)> draw;
  };
  const Case cases[] = {
      {"solid line", [](GraphicsWindow& w) { w.line(10, 40, 90, 40); }},
      {"dashed line",
       [](GraphicsWindow& w) {
         w.SetLineStyle(3);
         w.line(10, 40, 90, 40);
       }},
      {"wide line",
       [](GraphicsWindow& w) {
         w.SetLineWidth(4);
         w.line(10, 40, 90, 40);
       }},
      {"circle", [](GraphicsWindow& w) { w.circle(50, 37.5, 20); }},
      {"arc", [](GraphicsWindow& w) { w.Arc(50, 37.5, 0, 90, 20, 90); }},
      {"text",
       [](GraphicsWindow& w) {
         w.SetTextStyle(1, 0, 5, 5);
         w.OutTextXY("Teilung", 20, 40);
       }},
      {"rotated text",
       [](GraphicsWindow& w) {
         w.SetTextStyle(1, 90, 5, 5);
         w.OutTextXY("Teilung", 50, 10);
       }},
  };
  std::map<std::string, Pixels> painted;
  for (const Case& c : cases) {
    window_.Clear();
    window_.Header(0, 0, 100, 75);
    window_.SetColor(13);
    c.draw(window_);
    painted[c.name] = PixelsOf(view_->grab().toImage(), kMagenta);
    EXPECT_GT(painted[c.name].count, 20) << c.name;
  }
  const int solid = painted["solid line"].count;
  EXPECT_LT(painted["dashed line"].count, solid * 9 / 10);
  EXPECT_GT(painted["wide line"].count, solid * 3);
  EXPECT_LT(painted["arc"].count, painted["circle"].count / 2);  // a quarter of it
  // Upright text runs along x, rotated text stands on end.
  const Pixels& upright = painted["text"];
  const Pixels& rotated = painted["rotated text"];
  EXPECT_GT(upright.width(), upright.height());
  EXPECT_GT(rotated.height(), rotated.width());
  EXPECT_NEAR(upright.width(), rotated.height(), 2) << "the same text turned by 90°";
}

TEST_F(GraphicsViewTest, KeysZoomAndPanAsTheWindowRules) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::optional<GraphicsKey> expected;  // nothing: the key is not a zoom key
  };
  const Case cases[] = {
      {Qt::Key_Up, Qt::NoModifier, GraphicsKey::Up},
      {Qt::Key_Down, Qt::NoModifier, GraphicsKey::Down},
      {Qt::Key_Left, Qt::NoModifier, GraphicsKey::Left},
      {Qt::Key_Right, Qt::NoModifier, GraphicsKey::Right},
      {Qt::Key_PageUp, Qt::NoModifier, GraphicsKey::PageUp},
      {Qt::Key_PageDown, Qt::NoModifier, GraphicsKey::PageDown},
      {Qt::Key_Plus, Qt::KeypadModifier, GraphicsKey::NumPlus},
      {Qt::Key_Minus, Qt::KeypadModifier, GraphicsKey::NumMinus},
      // The ordinary "+" and "-" keys zoom as the keypad ones do.
      {Qt::Key_Plus, Qt::NoModifier, GraphicsKey::NumPlus},
      {Qt::Key_Minus, Qt::NoModifier, GraphicsKey::NumMinus},
      {Qt::Key_Plus, Qt::ShiftModifier, GraphicsKey::NumPlus},  // "+" is Shift+"=" in the US
      {Qt::Key_A, Qt::NoModifier, std::nullopt},
  };
  for (const Case& c : cases) {
    window_.ResetZoom();
    QTest::keyClick(view_.get(), c.key, c.modifiers);
    const ZoomRect expected =
        c.expected ? ZoomRectAfterKey(initialZoom_, *c.expected, storedSettings.zoomStep,
                                      storedSettings.panStep)
                   : initialZoom_;
    EXPECT_EQ(window_.mapping.zoom, expected) << "key " << c.key;
    EXPECT_NE(c.expected.has_value(), window_.mapping.zoom == initialZoom_) << "key " << c.key;
  }
  for (Qt::Key reset : {Qt::Key_Escape, Qt::Key_F5}) {
    QTest::keyClick(view_.get(), Qt::Key_PageDown);
    QTest::keyClick(view_.get(), reset);
    EXPECT_EQ(window_.mapping.zoom, initialZoom_);
  }
}

// A high-DPI picture (device pixel ratio 2, twice the view's pixels) holds
// the whole drawing at full resolution: the line across the whole width of
// the picture's own pixels, the square twice as large as at ratio 1.
TEST_F(GraphicsViewTest, HighDpiPictureHoldsTheWholeDrawingAtFullResolution) {
  QImage single(640, 480, QImage::Format_RGB32);
  PaintGraphicsWindow(window_, single);
  const Pixels line = PixelsOf(single, kRed);
  const Pixels square = PixelsOf(single, kYellow);
  for (qreal ratio : {2.0, 1.5}) {
    QImage sharp((QSizeF(640, 480) * ratio).toSize(), QImage::Format_RGB32);
    sharp.setDevicePixelRatio(ratio);
    PaintGraphicsWindow(window_, sharp);
    const Pixels red = PixelsOf(sharp, kRed);
    const Pixels yellow = PixelsOf(sharp, kYellow);
    SCOPED_TRACE(ratio);
    EXPECT_NEAR(red.maxX, line.maxX * ratio, 2) << "nothing cut off";
    EXPECT_NEAR(red.minY, line.minY * ratio, 2);
    EXPECT_NEAR(yellow.width(), square.width() * ratio, 2) << "drawn at the picture's pixels";
    EXPECT_NEAR(yellow.minY, square.minY * ratio, 2);
  }
}

// A window of another size than the drawing area shows the whole area at
// one scale (nothing cut off, nothing stretched), and a band drawn in it
// zooms into the part of the drawing under it.
TEST_F(GraphicsViewTest, TheWholeDrawingFitsAnyWindowSize) {
  struct Case {
    int width, height;
    double factor;  // view pixels per area pixel
  };
  // The view at the area's size: the line across the middle, the square.
  const QImage whole = view_->grab().toImage();
  const Pixels line = PixelsOf(whole, kRed);
  const Pixels square = PixelsOf(whole, kYellow);
  ASSERT_GT(line.width(), 600);
  for (const Case& c : {Case{320, 240, 0.5}, Case{800, 400, 400.0 / 480}, Case{1280, 960, 2}}) {
    view_->resize(c.width, c.height);
    const QImage shown = view_->grab().toImage();
    const Pixels red = PixelsOf(shown, kRed);
    const Pixels yellow = PixelsOf(shown, kYellow);
    EXPECT_NEAR(red.minX, line.minX * c.factor, 2) << c.width;
    EXPECT_NEAR(red.maxX, line.maxX * c.factor, 2) << c.width;
    EXPECT_LT(red.maxX, c.width) << "nothing cut off";
    EXPECT_NEAR(yellow.width(), square.width() * c.factor, 2) << c.width;
    EXPECT_NEAR(yellow.height(), square.height() * c.factor, 2) << c.width;
  }
  view_->resize(320, 240);
  view_->grab();
  SendMouse(*view_, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(*view_, QEvent::MouseMove, {150, 125}, Qt::NoButton, Qt::LeftButton);
  SendMouse(*view_, QEvent::MouseButtonRelease, {150, 125}, Qt::LeftButton, Qt::NoButton);
  const std::optional<ZoomRect> expected =
      ZoomRectOfBand(initialZoom_, PixelBand{100, 100, 300, 250}, 640, 480, window_.aspectFactor);
  ASSERT_TRUE(expected);
  EXPECT_EQ(window_.mapping.zoom, *expected) << "the band in pixels of the area";
}

TEST_F(GraphicsViewTest, BandZoomsToTheMarkedAreaAndRightClickResets) {
  view_->grab();  // the picture is current
  SendMouse(*view_, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(*view_, QEvent::MouseMove, {300, 250}, Qt::NoButton, Qt::LeftButton);
  EXPECT_TRUE(window_.dragging);
  EXPECT_FALSE(view_->replayPending()) << "moving the band must not replay the list";
  const QImage during = view_->grab().toImage();
  EXPECT_EQ(during.pixel(200, 100) & 0xFFFFFF, 0xFFFFFFu) << "band edge inverts black";
  SendMouse(*view_, QEvent::MouseButtonRelease, {300, 250}, Qt::LeftButton, Qt::NoButton);
  const std::optional<ZoomRect> expected =
      ZoomRectOfBand(initialZoom_, PixelBand{100, 100, 300, 250}, 640, 480, window_.aspectFactor);
  ASSERT_TRUE(expected);
  EXPECT_EQ(window_.mapping.zoom, *expected);
  EXPECT_TRUE(view_->replayPending());

  SendMouse(*view_, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
  EXPECT_EQ(window_.mapping.zoom, initialZoom_);
}

TEST_F(GraphicsViewTest, BandWithoutWidthKeepsTheZoom) {
  SendMouse(*view_, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(*view_, QEvent::MouseButtonRelease, {100, 300}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(window_.mapping.zoom, initialZoom_);
  EXPECT_FALSE(window_.dragging);
}

TEST_F(GraphicsViewTest, DoubleClickThenLeftButtonReturnsToTheSavedLimits) {
  QTest::keyClick(view_.get(), Qt::Key_Plus, Qt::KeypadModifier);
  ASSERT_NE(window_.mapping.zoom, initialZoom_);
  SendMouse(*view_, QEvent::MouseButtonDblClick, {50, 50}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(*view_, QEvent::MouseButtonRelease, {50, 50}, Qt::LeftButton, Qt::NoButton);
  SendMouse(*view_, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(window_.dragging);
  EXPECT_EQ(window_.mapping.zoom, (ZoomRect{0, 0, 640, 480}));  // the whole area again
  EXPECT_EQ(window_.mapping.limits, (WorldRect{0, 0, 1, 1}));
}

// The wheel turned up (away from the user) zooms in, as desktop programs do.
TEST_F(GraphicsViewTest, WheelZoomsOnlyWhenEnabled) {
  SendWheel(*view_, 240);
  EXPECT_LT(window_.mapping.zoom.x2 - window_.mapping.zoom.x1, initialZoom_.x2 - initialZoom_.x1);
  // Whatever a device reports: no overflow, the drawing stays usable.
  for (int delta : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    window_.ResetZoom();
    SendWheel(*view_, delta);
    EXPECT_GT(window_.mapping.zoom.x2, window_.mapping.zoom.x1);
    EXPECT_GT(window_.mapping.zoom.y2, window_.mapping.zoom.y1);
  }
  window_.ResetZoom();
  window_.mouseWheelZoom = false;
  SendWheel(*view_, 120);
  EXPECT_EQ(window_.mapping.zoom, initialZoom_);
}

// The wheel and Ctrl + wheel zoom about the cursor: the yellow square under
// the mouse stays where it was on the screen and grows (wheel up) or
// shrinks (wheel down) about that point, in a view twice the area's size.
TEST_F(GraphicsViewTest, WheelZoomsAboutTheCursor) {
  view_->resize(1280, 960);
  const Pixels square = PixelsOf(view_->grab().toImage(), kYellow);
  ASSERT_GT(square.count, 100);
  const QPointF centre((square.minX + square.maxX) / 2.0, (square.minY + square.maxY) / 2.0);
  for (Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    window_.ResetZoom();
    for (int delta : {120, 240, -120}) {
      const Pixels before = PixelsOf(view_->grab().toImage(), kYellow);
      SendWheel(*view_, delta, centre, modifiers);
      const Pixels after = PixelsOf(view_->grab().toImage(), kYellow);
      SCOPED_TRACE(::testing::Message() << "delta " << delta << " modifiers " << modifiers);
      EXPECT_NEAR((after.minX + after.maxX) / 2.0, centre.x(), 3);
      EXPECT_NEAR((after.minY + after.maxY) / 2.0, centre.y(), 3);
      if (delta > 0)
        EXPECT_GT(after.width(), before.width() * 1.1);
      else
        EXPECT_LT(after.width(), before.width() * 0.9);
    }
  }
}

// The printed page holds the whole sheet (100 × 75 mm) at one scale: true
// size where it fits the paper, centred; fitted where it does not; the
// zoom on screen does not matter.
TEST_F(GraphicsViewTest, PrintingPutsTheWholeSheetOnThePageAtOneScale) {
  storedSettings.printMode = 2;  // colours on paper
  QTest::keyClick(view_.get(), Qt::Key_Plus, Qt::KeypadModifier);
  ASSERT_NE(window_.mapping.zoom, initialZoom_);
  struct Case {
    int pageWidth, pageHeight;  // pixels at 4 px/mm
    double lineLeft, lineRight, lineY, squareSide;
  };
  const Case cases[] = {
      // A4 portrait: true scale, the sheet centred (55 mm, 111 mm).
      {840, 1188, 220, 620, 594, 40},
      // 50 × 37.5 mm: half scale, filling the page.
      {200, 150, 0, 200, 75, 20},
  };
  for (const Case& c : cases) {
    QImage page(c.pageWidth, c.pageHeight, QImage::Format_RGB32);
    page.setDotsPerMeterX(4000);
    page.setDotsPerMeterY(4000);
    page.fill(Qt::white);
    QPainter painter(&page);
    PrintGraphicsWindow(window_, painter, page.size());
    painter.end();
    const Pixels red = PixelsOf(page, kRed);
    EXPECT_NEAR(red.minX, c.lineLeft, 2) << c.pageWidth;
    EXPECT_NEAR(red.maxX, c.lineRight, 2) << c.pageWidth;
    EXPECT_NEAR((red.minY + red.maxY) / 2.0, c.lineY, 2) << c.pageWidth;
    const Pixels yellow = PixelsOf(page, kYellow);
    EXPECT_NEAR(yellow.width(), c.squareSide, 2) << c.pageWidth;
    EXPECT_NEAR(yellow.height(), c.squareSide, 2) << c.pageWidth;
  }
  EXPECT_FALSE(window_.printing);
  EXPECT_NE(window_.mapping.zoom, initialZoom_) << "the zoom on screen stays";

  testing::TempFolder folder;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(folder.File("grafik.pdf")));
  view_->PrintTo(printer);
  const QString pdf = QString::fromLatin1(
      QByteArray::fromStdString(testing::ReadFileBytes(folder.File("grafik.pdf"))));
  EXPECT_EQ(pdf.count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
}

TEST_F(GraphicsViewTest, LongListsAreDrawnOutsideThePaintAndAnswerEvents) {
  view_->show();
  window_.SetColor(12);
  for (int i = 0; i < 120000; ++i) window_.line(0, 37.5, 100, 37.5);
  window_.ClearViewPort();
  EXPECT_TRUE(view_->replayPending());
  bool answeredWhileDrawing = false;
  // An event posted to the window, as input and paint requests are.
  QMetaObject::invokeMethod(
      view_.get(), [&] { answeredWhileDrawing = view_->replaying(); }, Qt::QueuedConnection);
  for (int i = 0; i < 100 && view_->replayPending(); ++i) QTest::qWait(20);
  EXPECT_FALSE(view_->replayPending());
  EXPECT_TRUE(answeredWhileDrawing) << "events wait until 120,000 records are drawn";
  EXPECT_GT(PixelsOf(view_->grab().toImage(), kRed).count, 600);
}

// Sleeps are taken as the moments the animation shows a frame.
class FramePlatform : public HeadlessPlatform {
 public:
  std::function<void()> atPause;
  std::vector<int> sleeps;
  int overrunFirstSleepMs = 0;  // the first sleep lasts this long instead
  void Sleep(int ms) override {
    sleeps.push_back(ms);
    if (atPause) atPause();
    if (sleeps.size() == 1 && overrunFirstSleepMs > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(overrunFirstSleepMs));
  }
};

// The frames come at the pace the pauses set: the time a frame takes to
// draw (here: a first pause that lasts far too long) counts within the
// pauses, and a frame that is late is shown at once without the later ones
// hurrying.
TEST_F(GraphicsViewTest, PausesSetThePaceOfTheFrames) {
  FramePlatform frames;
  frames.SetEcho(false);
  frames.overrunFirstSleepMs = 1000;
  SetPlatform(&frames);
  view_->show();
  window_.SetColor(12);
  window_.line(0, 37.5, 100, 37.5);
  window_.SleepMs(400);  // sleeps about 400 ms, but takes 1000
  window_.SleepMs(400);  // late: no wait
  window_.SleepMs(400);  // a full pause again
  window_.ClearViewPort();
  ASSERT_EQ(frames.sleeps.size(), 3u);
  EXPECT_GT(frames.sleeps[0], 200);
  EXPECT_LE(frames.sleeps[0], 400);
  EXPECT_EQ(frames.sleeps[1], 0);
  EXPECT_GT(frames.sleeps[2], 200);
  EXPECT_LE(frames.sleeps[2], 400);
}

TEST_F(GraphicsViewTest, ListWithPausesShowsEveryFrameWhileItWaits) {
  FramePlatform frames;
  frames.SetEcho(false);
  SetPlatform(&frames);
  std::vector<int> redAtPause;
  frames.atPause = [&] { redAtPause.push_back(PixelsOf(view_->grab().toImage(), kRed).count); };
  view_->show();
  window_.SleepMs(10);  // frame 1: the red line
  window_.SetColor(0);
  window_.line(0, 37.5, 100, 37.5);
  window_.SleepMs(10);  // frame 2: erased
  window_.ClearViewPort();
  ASSERT_EQ(redAtPause.size(), 2u);
  EXPECT_GT(redAtPause[0], 600);
  EXPECT_EQ(redAtPause[1], 0);
}

}  // namespace
}  // namespace kv5
