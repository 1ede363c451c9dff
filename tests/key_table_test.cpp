// The table of parallel keys after DIN 6885-1: the delivered file, the key
// by bore diameter at the range limits, and damaged or missing files.
#include "text/key_table.h"

#include <gtest/gtest.h>

#include "build_paths.h"
#include "model/line_file.h"
#include "test_support.h"

namespace kv5 {
namespace {

TEST(KeyTableTest, DeliveredTableGivesTheKeyOfTheBore) {
  std::string text;
  ASSERT_TRUE(ReadWholeFile(std::string(KV5_SOURCE_DATA_DIR) + "/din6885_1.csv", text));
  KeyTable table;
  std::string error;
  ASSERT_TRUE(table.Parse(text, error)) << error;
  struct Case {
    Real bore, b, h, t1, t2;
  };
  // Ranges are "over ... up to": 22 still takes 6 × 6, just over 22 takes 8 × 7.
  const Case cases[] = {{6.5L, 2, 2, 1.2L, 1.0L}, {22, 6, 6, 3.5L, 2.8L},
                        {22.01L, 8, 7, 4, 3.3L},  {40, 12, 8, 5, 3.3L},
                        {100, 28, 16, 10, 6.4L},  {230, 50, 28, 17, 11.4L}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.bore));
    const std::optional<ParallelKey> key = table.ForBore(c.bore);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->b, c.b);
    EXPECT_EQ(key->h, c.h);
    EXPECT_NEAR(static_cast<double>(key->t1), static_cast<double>(c.t1), 1e-12);
    EXPECT_NEAR(static_cast<double>(key->t2), static_cast<double>(c.t2), 1e-12);
  }
  for (Real bore : {0.0L, 6.0L, 230.5L, -10.0L}) EXPECT_FALSE(table.ForBore(bore).has_value());
  EXPECT_EQ(table.SmallestBore(), 6);
  EXPECT_EQ(table.LargestBore(), 230);
}

TEST(KeyTableTest, DamagedTablesNameTheLine) {
  const std::string header = "# comment\nover_mm,upto_mm,b,h,t1,t2\n";
  const struct {
    const char* what;
    std::string text;
    const char* error;
  } cases[] = {
      {"no header", "6,8,2,2,1.2,1.0\n", "Zeile 1: Kopfzeile over_mm,upto_mm,b,h,t1,t2 fehlt"},
      {"empty", "", "keine Passfedern"},
      {"header only", header, "keine Passfedern"},
      {"missing column", header + "6,8,2,2,1.2\n", "Zeile 3: 6 Spalten erwartet"},
      {"text as size", header + "6,8,x,2,1.2,1.0\n", "Zeile 3: Maß der Passfeder ungültig"},
      {"range backwards", header + "8,6,2,2,1.2,1.0\n", "Zeile 3: Bohrungsbereich ungültig"},
      {"gap between ranges", header + "6,8,2,2,1.2,1.0\r\n10,12,4,4,2.5,1.8\n",
       "Zeile 4: Bohrungsbereich schließt nicht an"},
      {"keyway deeper than the key", header + "6,8,2,2,1.2,2.5\n",
       "Zeile 3: Passfeder passt nicht zur Bohrung"},
      {"no number", header + "6,nan,2,2,1.2,1.0\n", "Zeile 3: Bohrungsbereich ungültig"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeyTable table;
    std::string error;
    EXPECT_FALSE(table.Parse(c.text, error));
    EXPECT_EQ(error, c.error);
  }
}

class ProgramKeyTableTest : public testing::ProgramTest {};

TEST_F(ProgramKeyTableTest, MissingOrDamagedFileIsSaidWithItsName) {
  testing::TempFolder folder;
  testing::WriteFileBytes(folder.File("bad.csv"), "over_mm,upto_mm,b,h,t1,t2\n6,8,2\n");
  SetKeyTableFile(folder.File("none.csv"));
  EXPECT_EQ(ProgramKeyTable(), nullptr);
  EXPECT_EQ(KeyTableError(), folder.File("none.csv") + " nicht gefunden");
  SetKeyTableFile(folder.File("bad.csv"));
  EXPECT_EQ(ProgramKeyTable(), nullptr);
  EXPECT_EQ(KeyTableError(), folder.File("bad.csv") + ": Zeile 2: 6 Spalten erwartet");
  // The program's own table is found beside the program.
  SetKeyTableFile("");
  ASSERT_NE(ProgramKeyTable(), nullptr) << KeyTableError();
  EXPECT_TRUE(ProgramKeyTable()->ForBore(20).has_value());
}

}  // namespace
}  // namespace kv5
