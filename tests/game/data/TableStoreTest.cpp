// The scrambler, the sheet loader and the typed readers.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/CryptoUtil.h"
#include "game/data/DBData.h"
#include "game/data/DataBase.h"
#include "tests/game/data/DataTestKit.h"

using datatest::json;

// Checks the path of a sheet from scrambled bytes to typed values. CryptoUtil combines bytes with
// a repeating key, so one operation both scrambles and restores. DBData::parse turns JSON text
// into rows of text cells with indexes by id and column, or returns null with an error saying
// where it broke. DataBase is a light view of one row that converts a cell when it is read. The
// load helper and OneCell build small sheets in memory, so those tests need neither files nor
// boot.
TEST(CryptoUtil, KeyTextIsThirtyTwoCharacters) { EXPECT_EQ(CryptoUtil::_key2().size(), 32u); }

TEST(CryptoUtil, ScramblingTwiceRestoresTheBytes) {
  std::string original;
  // Stepping by 7, which shares no factor with 256, makes 300 bytes cover every byte value, zero
  // included, and run through the key several times.
  for (int i = 0; i < 300; ++i) original.push_back(static_cast<char>(i * 7));
  std::string bytes = original;
  CryptoUtil::Encrypt3(bytes, "Gun");
  // Without this check a function that did nothing would pass the round trip.
  EXPECT_NE(bytes, original);
  CryptoUtil::Encrypt3(bytes, "Gun");
  EXPECT_EQ(bytes, original);
  // Encrypt2 returns its result while Encrypt3 changes the string in place. Both undo themselves
  // when applied twice with the same name.
  EXPECT_EQ(CryptoUtil::Encrypt2(CryptoUtil::Encrypt2(original, "x"), "x"), original);
}

TEST(CryptoUtil, KeyCyclesOverNamePlusKeyText) {
  // "Gun" + 32 characters: 35 key bytes over 100 bytes: 0..34, 0..34, 0..29.
  const std::string k = "Gun" + CryptoUtil::_key2();
  ASSERT_EQ(k.size(), 35u);
  // A zero byte combined by exclusive or with a key byte is that key byte, so zeros expose the key
  // sequence directly. Byte 35 is 'G' again, the start of the second round.
  std::string zeros(100, '\0');
  CryptoUtil::Encrypt3(zeros, "Gun");
  for (size_t i = 0; i < zeros.size(); ++i) EXPECT_EQ(zeros[i], k[i % 35]) << "byte " << i;
}

TEST(CryptoUtil, SaveKeyIsTheKeyTextAlone) {
  std::string text = "{\"a\": 1}";
  std::string bytes = text;
  CryptoUtil::Encrypt3(bytes, "");
  // Exclusive or promotes both characters to int, so the result is cast back to char before it is
  // compared with '{'.
  EXPECT_EQ(static_cast<char>(bytes[0] ^ CryptoUtil::_key2()[0]), '{');
  for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(bytes[i] ^ CryptoUtil::_key2()[i % 32], text[i]);
}

namespace {
// Goes through text because parse takes text. On failure the result is null and the reason is
// passed on only if the caller gave errorOut.
std::unique_ptr<DBData> load(const json& doc, std::string* errorOut = nullptr) {
  std::string error;
  auto sheet = DBData::parse("Test", doc.dump(), error);
  if (errorOut) *errorOut = error;
  return sheet;
}

// One row, one column "V" holding `cell`.
struct OneCell {
  // Owns the sheet that the views point into, so a view must not outlive its OneCell. In
  // OneCell(x).view().getIntValue("V") the temporary lives until the whole expression ends, which
  // is long enough.
  std::unique_ptr<DBData> sheet;
  explicit OneCell(const json& cell) : sheet(load(datatest::sheet({"Id", "V"}, {json::array({1, cell})}))) {}
  DataBase view() const { return DataBase(sheet->getData(1), sheet.get(), 1); }
};
}  // namespace

TEST(DBData, BuildsIndexesInRowOrder) {
  // One sheet covers three things: ids out of order, an id written as text ("3"), and a third row
  // with one cell more than there are columns.
  auto s = load(datatest::sheet({"Id", "Name"}, {json::array({7, "a"}), json::array({"3", "b"}), json::array({5, "c", "extra"})}));
  ASSERT_TRUE(s);
  // Ids keep the order of the rows and are not sorted.
  EXPECT_EQ(s->getIds(), (std::vector<int>{7, 3, 5}));
  EXPECT_EQ(s->getCount(), 3);
  EXPECT_EQ(s->getKeys(), (std::vector<std::string>{"Id", "Name"}));
  // The mapping gives column positions counted from 0, whereas the error texts count rows and
  // columns from 1.
  EXPECT_EQ(s->getMapping().at("Name"), 1);
  ASSERT_TRUE(s->getData(3));
  EXPECT_EQ((*s->getData(3))[1], "b");
  EXPECT_EQ(s->getData(5)->size(), 2u) << "cells beyond the last column are dropped";
  EXPECT_EQ(s->getData(4), nullptr);
  ASSERT_TRUE(s->getValueByKey(7, "Name"));
  EXPECT_EQ(*s->getValueByKey(7, "Name"), "a");
  // An unknown column and an unknown row both give null, so the pointer must be checked before it
  // is read.
  EXPECT_EQ(s->getValueByKey(7, "Nope"), nullptr);
  EXPECT_EQ(s->getValueByKey(8, "Name"), nullptr);
}

TEST(DBData, BrokenSheetsSayWhere) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Each text breaks one rule, and the fragment next to it must appear in the error. Too few cells
  // are an error, although extra cells are dropped. An id has to be a unique whole number, so 1.5
  // is refused and not rounded.
  const std::vector<Case> cases = {
      {"{not json", "not valid JSON"},
      {"[1,2]", "not a JSON object"},
      {R"({"datas": []})", "no \"keys\""},
      {R"({"keys": ["Id"]})", "no \"datas\""},
      {R"({"keys": ["Name"], "datas": [["a"]]})", "no \"Id\" column"},
      {R"({"keys": ["Id", "A", "A"], "datas": []})", "column 3: \"A\" appears twice"},
      {R"({"keys": ["Id", "A"], "datas": [[1, "x"], ["two", "y"]]})", "row 2, column \"Id\": \"two\" is not a whole number"},
      {R"({"keys": ["Id", "A"], "datas": [[1, "x"], [1, "y"]]})", "row 2, column \"Id\": id 1 is already used by row 1"},
      {R"({"keys": ["Id", "A", "B"], "datas": [[1, "x"]]})", "row 1: 2 cells for 3 columns (column \"B\" is missing)"},
      {R"({"keys": ["Id", "A"], "datas": [[1, null]]})", "row 1, column \"A\": a cell must be text or a number, not null"},
      {R"({"keys": ["Id", "A"], "datas": [[1, true]]})", "not boolean"},
      {R"({"keys": ["Id", "A"], "datas": [[1.5, "x"]]})", "\"1.5\" is not a whole number"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(DBData::parse("Test", c.text, error), nullptr) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(DataBase, StringAndNumberCellsReadTheSame) {
  // The same value once as JSON text and once as a JSON number. Every reader must give the same
  // answer for both, so the author of a sheet may write either.
  OneCell text("5"), number(5);
  for (const OneCell* c : {&text, &number}) {
    DataBase v = c->view();
    EXPECT_EQ(v.getIntValue("V"), 5);
    EXPECT_FLOAT_EQ(v.getFloatValue("V"), 5.0f);
    EXPECT_EQ(v.getStringValue("V"), "5");
    // A cell without a separator reads as a list of one.
    EXPECT_EQ(v.getIntArray("V"), std::vector<int>{5});
    EXPECT_EQ(v.getFloatArray("V"), std::vector<float>{5.0f});
    EXPECT_EQ(v.getStringArray("V"), std::vector<std::string>{"5"});
  }
  // A JSON decimal reads through its shortest text.
  EXPECT_EQ(OneCell(2.5).view().getStringValue("V"), "2.5");
  // A decimal with nothing after the point still counts as a whole number, so 100.0 reads as 100.
  EXPECT_EQ(OneCell(100.0).view().getIntValue("V"), 100);
}

TEST(DataBase, NumbersThatDoNotParseReadAsZero) {
  // Apart from the id column, cells are not checked for being numbers at load time. Bad text shows
  // up only when read, as 0.
  EXPECT_EQ(OneCell("abc").view().getIntValue("V"), 0);
  // A fraction is not cut down to 5: the whole text must be a whole number.
  EXPECT_EQ(OneCell("5.5").view().getIntValue("V"), 0);
  EXPECT_EQ(OneCell("").view().getIntValue("V"), 0);
  EXPECT_FLOAT_EQ(OneCell("0.25").view().getFloatValue("V"), 0.25f);
  EXPECT_FLOAT_EQ(OneCell("-3").view().getFloatValue("V"), -3.0f);
  EXPECT_FLOAT_EQ(OneCell("1,5").view().getFloatValue("V"), 0.0f) << "'.' is the only decimal point";
  EXPECT_FLOAT_EQ(OneCell("0x10").view().getFloatValue("V"), 0.0f);
}

TEST(DataBase, SplittingRules) {
  // A piece that is not a number keeps its place as 0, so positions in lists read side by side
  // stay aligned.
  EXPECT_EQ(OneCell("3|x|7").view().getIntArray("V"), (std::vector<int>{3, 0, 7}));
  // An empty cell is one empty piece, which reads as a single 0. String lists differ: there an
  // empty cell gives an empty list.
  EXPECT_EQ(OneCell("").view().getIntArray("V"), (std::vector<int>{0}));
  EXPECT_EQ(OneCell("4|").view().getIntArray("V"), (std::vector<int>{4, 0}));
  EXPECT_EQ(OneCell("1.5|2").view().getFloatArray("V"), (std::vector<float>{1.5f, 2.0f}));
  EXPECT_EQ(OneCell("").view().getFloatArray("V"), (std::vector<float>{0.0f}));
  EXPECT_TRUE(OneCell("").view().getStringArray("V").empty());
  EXPECT_EQ(OneCell("a||b").view().getStringArray("V"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(DataBase, Colours) {
  EXPECT_EQ(OneCell("255,0,0").view().getColorValue("V"), gs::Color(1, 0, 0, 1));
  EXPECT_EQ(OneCell("").view().getColorArray("V"), std::vector<gs::Color>{gs::Color::white()});
  EXPECT_EQ(OneCell("255,0,0|0,0,255").view().getColorArray("V"),
            (std::vector<gs::Color>{gs::Color(1, 0, 0, 1), gs::Color(0, 0, 1, 1)}));
  // Channels run from 0 to 255 and are divided by 255: 51 gives 0.2, 102 gives 0.4 and 204 gives
  // 0.8. A space after a comma is accepted, and alpha is 1.
  gs::Color c = OneCell("51, 102,204").view().getColorValue("V");
  EXPECT_FLOAT_EQ(c.r, 0.2f);
  EXPECT_FLOAT_EQ(c.g, 0.4f);
  EXPECT_FLOAT_EQ(c.b, 0.8f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  gs::LogCapture log;
  // Two ways to be no colour: a channel that is not a number, and two channels in place of three.
  // Each read logs one error.
  OneCell("255,red,0").view().getColorValue("V");
  OneCell("255,0").view().getColorValue("V");
  EXPECT_EQ(log.count("is not a colour"), 2);
}

TEST(DataBase, MissingColumnOrRowIsALoggedError) {
  OneCell c("1");
  gs::LogCapture log;
  EXPECT_EQ(c.view().getIntValue("Nope"), 0);
  EXPECT_TRUE(log.contains("sheet Test has no column \"Nope\""));
  // A view without a row still carries the sheet and the id, which is what lets the error name
  // both. Reads then fall back to the empty value, not to a null access.
  DataBase noRow(nullptr, c.sheet.get(), 42);
  EXPECT_FALSE(noRow.hasRecord());
  EXPECT_EQ(noRow.getStringValue("V"), "");
  EXPECT_TRUE(log.contains("sheet Test has no row with id 42"));
}
