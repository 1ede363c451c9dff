// The layout of the production sheets: the table of each part stands above
// the title area (title block, revision table, scale and general notes),
// whatever its style and number of revision rows, and the views above the
// table; a field made too small takes the next smaller ISO 5455 scale.
#include "graphics/sheet_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/core/drawing_commands.h"
#include "app/core/project_commands.h"
#include "base/number_format.h"
#include "build_paths.h"
#include "dialogs/file_checks.h"
#include "graphics/drawing_frame.h"
#include "graphics/drive_drawings.h"
#include "graphics/frame_settings.h"
#include "model/drive_model.h"
#include "tests/cad_test_support.h"
#include "text/configuration.h"
#include "text/drawing_info.h"

namespace kv5 {
namespace {

using testing::SplitFields;

TEST(PlanFieldTest, TableRisesAboveTheTitleAreaAndTheViewsFieldWithIt) {
  struct Case {
    const char* what;
    Real titleTop, tableHeight;
    Real tableTop, viewBottom;  // expected
  };
  // Usual places: table top 150, views' field 175..275.
  const Case cases[] = {
      {"room to spare", 40, 95, 150, 175},
      {"exactly the clearance", 54, 95, 150, 175},
      {"notes 0.5 mm into the table", 54.5L, 95, 150.5L, 175.5L},
      {"tall title block", 68.25L, 95, 164.25L, 189.25L},
      {"nine revision rows", 85.5L, 95, 181.5L, 206.5L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FieldPlan plan = PlanField({c.titleTop, 150, c.tableHeight, 175, 275});
    EXPECT_NEAR(static_cast<double>(plan.tableTop), static_cast<double>(c.tableTop), 1e-12);
    EXPECT_NEAR(static_cast<double>(plan.viewBottom), static_cast<double>(c.viewBottom), 1e-12);
    EXPECT_GE(plan.tableTop - c.tableHeight, c.titleTop + kTitleAreaClearance - 1e-12L);
  }
}

TEST(PlanFieldTest, ViewKeepsItsPlaceUntilTheFieldsEdgeReachesIt) {
  // Field 175..275, usual centre 225.
  EXPECT_EQ(ViewCentre(225, 72, 175, 275), 225);     // 189..261: inside
  EXPECT_EQ(ViewCentre(225, 72, 195, 275), 231);     // lifted to the field's edge
  EXPECT_EQ(ViewCentre(225, 80, 195, 275), 235);     // fills the field
  EXPECT_EQ(ViewCentre(225, 90, 200, 275), 237.5L);  // too tall: centred in the field
}

// A box on the sheet.
struct Box {
  double x1 = std::numeric_limits<double>::infinity(), y1 = x1;
  double x2 = -x1, y2 = -x1;
  void Add(double x, double y) {
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
  }
  bool Empty() const { return x1 > x2; }
  bool Overlaps(const Box& b) const {
    return !Empty() && !b.Empty() && x1 < b.x2 && b.x1 < x2 && y1 < b.y2 && b.y1 < y2;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")";
}

// What a production sheet's plot file shows, as boxes on the sheet of one
// field (the A4 field beginning at fieldX).
struct SheetBoxes {
  Box titleArea;                     // title block, revision table, scale, notes
  Box table;                         // the part's table
  std::map<std::string, Box> views;  // each inserted view block
  std::vector<Box> dimensionTexts;   // texts of the entities that are neither
};

// The title area is read from the frame block: everything of it within the
// title block's width and below the middle of the sheet (the inner border
// and zone border lines reach beyond either and are left out), plus the
// scale and note texts above it. Table cells are the texts that begin with
// the table's margin blank; each spans its row of twice the text height.
class SheetLayoutTest : public testing::CadTest {
 protected:
  void SetUp() override {
    CadTest::SetUp();
    storedSettings.cadDecimals = 6;
    confirmOverwrite = false;
  }

  void Load(const std::string& project) {
    ASSERT_TRUE(ReadProjectFile(std::string(KV5_TEST_DATA_DIR) + "/projects/" + project));
    ASSERT_FALSE(calcFailed);
    abortFlag = false;
  }

  static void SetTitleArea(int style, int changes) {
    storedSettings.unlabelled.titleBlockStyle = style;
    storedSettings.unlabelled.isoBorder = 1;
    storedSettings.unlabelled.frameFlags[2] = true;  // revision rows shown
    documentData.changeCount = static_cast<short>(changes);
    for (int n = 1; n <= changes; ++n) {
      AendRecord& change = documentData.changes[n];
      change.changeText = "Änderung " + std::to_string(n);
      change.changeDate = "2026-12-13";
      change.changeBy = "KV";
      change.description = "Beschreibung der Änderung";
    }
  }

  std::vector<std::string> Draw(int item) {
    recorder_.ClearAnswers();
    AnswerSaveDialog(folder_.File("sheet.txt"));
    EXPECT_FALSE(DrawDriveMenu(item, kCadPlotFile));
    return Lines("sheet.txt");
  }

  // The boxes of the field beginning at fieldX (0, or 210 for the second
  // part of item 8).
  static SheetBoxes Boxes(const std::vector<std::string>& lines, double fieldX) {
    const FrameSettings settings = FrameSettingsNow();
    const double titleX = settings.IsIso() ? 20 : 17.9;
    const double titleWidth = settings.IsIso() ? 180 : 187.2;
    constexpr double kTableHeight = 2.5, kTallestNote = 3.5;
    struct Item {
      std::vector<std::array<double, 2>> points;
    };
    std::map<std::string, std::vector<Item>> blocks;
    std::string block;
    bool entities = false;
    SheetBoxes boxes;
    auto inField = [&](double x) { return x >= fieldX - 1e-6 && x < fieldX + 210 - 1e-6; };
    struct Placed {
      std::string name;
      double x, y, angle, scale;
    };
    std::vector<Placed> inserts;
    for (const std::string& line : lines) {
      const std::vector<std::string> f = SplitFields(line, '\t');
      if (f.empty()) continue;
      auto num = [&](size_t i) { return static_cast<double>(ParseNumber(f[i])); };
      if (f[0] == "BLOCK" && f.size() > 1) block = f[1];
      if (f[0] == "END OF BLOCK") block.clear();
      if (f[0] == "SECTION ENTITIES") entities = true;
      Item item;
      if (f[0] == "LINE" && f.size() >= 5) item.points = {{num(1), num(2)}, {num(3), num(4)}};
      if (f[0] == "CIRCLE" && f.size() >= 4)
        item.points = {{num(1) - num(3), num(2) - num(3)}, {num(1) + num(3), num(2) + num(3)}};
      if (f[0] == "TEXT" && f.size() >= 4) item.points = {{num(1), num(2)}};
      if (!block.empty()) {
        if (!item.points.empty()) blocks[block].push_back(item);
        continue;
      }
      if (!entities) continue;
      if (f[0] == "INSERT" && f.size() >= 7) {
        inserts.push_back({f[1], num(2), num(3), num(4), num(5)});
        continue;
      }
      if (f[0] != "TEXT" || f.size() < 4 || !inField(num(1))) continue;
      const std::string text = f[3];
      const double x = num(1), y = num(2);
      if (text.rfind(" ", 0) == 0) {
        // A table cell: its row reaches half the text height below the
        // baseline and one and a half above.
        boxes.table.Add(x, y - kTableHeight / 2);
        boxes.table.Add(x + 0.9 * kTableHeight * 12, y + 1.5 * kTableHeight);
      } else if (text.find("stab 1:") != text.npos || text.find("stab ") != text.npos ||
                 text.rfind("Werkstoff", 0) == 0 || text.rfind("Allgemeintoleranzen", 0) == 0) {
        // The scale ("Maßstab", written in the file's code page) and the
        // general notes.
        boxes.titleArea.Add(x, y + kTallestNote);
      } else {
        Box box;
        box.Add(x, y);
        box.Add(x + 1, y + 2.5);
        boxes.dimensionTexts.push_back(box);
      }
    }
    for (const Placed& in : inserts) {
      if (!inField(in.x)) continue;
      const double c = std::cos(in.angle * M_PI / 180), s = std::sin(in.angle * M_PI / 180);
      Box& box = in.name.rfind("FRAME", 0) == 0 ? boxes.titleArea : boxes.views[in.name];
      for (const Item& item : blocks[in.name]) {
        if (in.name.rfind("FRAME", 0) == 0) {
          bool inside = true;
          for (const auto& p : item.points)
            inside = inside && p[0] >= titleX - 1e-6 && p[0] <= titleX + titleWidth + 1e-6 &&
                     p[1] < 148.5;
          if (!inside) continue;
        }
        for (const auto& p : item.points) {
          const double x = p[0] * in.scale, y = p[1] * in.scale;
          box.Add(in.x + c * x - s * y, in.y + s * x + c * y);
        }
      }
    }
    return boxes;
  }
};

// Every title block style with none, one and nine changes (the ISO
// revision table shows the last eight, nine rows with its header), rack
// and pin wheel drives, items 6, 7 and 8: no table row and no view reaches
// into the title area, no view or dimension text into the table, and every
// view stays inside the drawing's border.
TEST_F(SheetLayoutTest, TablesAndViewsStayAboveTheTitleArea) {
  struct Sheet {
    int item;
    double fieldX;
  };
  const Sheet sheets[] = {{kDrawWheel1Production, 0},
                          {kDrawWheel2Production, 0},
                          {kDrawBothProduction, 0},
                          {kDrawBothProduction, 210}};
  int checked = 0;
  for (const char* project :
       {"rack_iso_bore.kv5", "pinwheel_iso_bores.kv5", "rack_din.kv5", "pinwheel_din.kv5"}) {
    for (int style : {kDinMinimal, kIsoFig1, kIsoFig2, kDinFull}) {
      for (int changes : {0, 1, 9}) {
        Load(project);
        SetTitleArea(style, changes);
        for (const Sheet& sheet : sheets) {
          SCOPED_TRACE(std::string(project) + " style " + std::to_string(style) + ", " +
                       std::to_string(changes) + " changes, item " + std::to_string(sheet.item) +
                       " field " + std::to_string(static_cast<int>(sheet.fieldX)));
          const SheetBoxes boxes = Boxes(Draw(sheet.item), sheet.fieldX);
          ASSERT_FALSE(boxes.titleArea.Empty());
          ASSERT_FALSE(boxes.table.Empty());
          ASSERT_EQ(boxes.views.size(), 2u);
          ASSERT_FALSE(boxes.dimensionTexts.empty());
          EXPECT_FALSE(boxes.table.Overlaps(boxes.titleArea))
              << "table " << boxes.table << " title area " << boxes.titleArea;
          for (const auto& [name, view] : boxes.views) {
            EXPECT_FALSE(view.Overlaps(boxes.titleArea))
                << name << " " << view << " title area " << boxes.titleArea;
            EXPECT_FALSE(view.Overlaps(boxes.table))
                << name << " " << view << " table " << boxes.table;
            EXPECT_GE(view.x1, sheet.fieldX + 17.9) << name;
            EXPECT_LE(view.x2, sheet.fieldX + 205.1) << name;
            EXPECT_LE(view.y2, 287.0) << name;
          }
          for (const Box& text : boxes.dimensionTexts) {
            EXPECT_FALSE(text.Overlaps(boxes.titleArea))
                << "dimension text " << text << " title area " << boxes.titleArea;
            EXPECT_FALSE(text.Overlaps(boxes.table))
                << "dimension text " << text << " table " << boxes.table;
          }
          ++checked;
        }
      }
    }
  }
  EXPECT_EQ(checked, 4 * 4 * 3 * 4);
}

// Nine revision rows above the ISO 7200 Fig.2 block leave wheel 1 of the
// pin wheel drive (tip Ø up to 76.48) too little height for 1:1: its views are
// drawn at 1:2 and the sheet says so; with the usual title area 1:1.
TEST_F(SheetLayoutTest, FieldTooSmallTakesTheNextIsoScale) {
  Load("pinwheel_iso_bores.kv5");
  SetTitleArea(kIsoFig2, 0);
  EXPECT_EQ(Wheel1Sheet(0).front.scale, 1);
  SetTitleArea(kIsoFig2, 9);
  const PartSheet sheet = Wheel1Sheet(0);
  EXPECT_EQ(sheet.front.scale, 0.5L);
  EXPECT_EQ(sheet.side.scale, 0.5L);
  EXPECT_EQ(sheet.front.y, sheet.side.y);
  // "Maßstab" is written in the plot file's code page.
  const std::vector<std::string> lines = Draw(kDrawWheel1Production);
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("stab 1:2") != l.npos; }),
            lines.end());
}

}  // namespace
}  // namespace kv5
