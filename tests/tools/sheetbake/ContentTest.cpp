// The content checks: a small set of eight sheets that passes, broken one fault at a time; each
// fault is reported once, at its file, line and column.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "engine/io/Files.h"
#include "tests/support/TestSupport.h"
#include "tools/sheetbake/Content.h"
#include "tools/sheetbake/Schema.h"

namespace {

using Cells = std::map<std::string, std::string>;

// Eight sheets held as rows of cells; line n of a sheet is rows[n - 1] (line 1 the header).
class SheetSet {
 public:
  // Builds a set that passes the check, so that a case can add one fault and expect one message.
  // Rows refer to each other by id and by key, and the cases below name fixed lines, so a row
  // added or moved here shifts what they expect. The headers go in first because append puts its
  // row after whatever the sheet already holds.
  SheetSet() {
    for (const auto& s : sheetbake::gameSheets()) {
      auto& header = mRows[s.name].emplace_back();
      for (const auto& c : s.columns) header.push_back(c.name);
    }
    const char* languageKeys[] = {"JinBi",    "Ji",       "YiDaBoJiangShiJiJiangLaiXi", "YiQingKong", "YouXiShiJian",
                                  "ShangHaiMaoHao", "HelpDis1", "HelpDis2", "HelpDis3", "HelpDis4",
                                  "ModeA",    "ModeADec", "ModeT", "ModeTDec", "TipA"};
    int id = 1;
    for (const char* k : languageKeys)
      append("Language", {{"Id", std::to_string(id++)}, {"Key", k}, {"English", "e"}, {"Chinese2", "c2"}, {"Chinese", "c"}});
    mode("101", "ModeA", "ModeADec");
    mode("109", "ModeT", "ModeTDec");
    const char* constants[][2] = {{"GiftGunId", "5"},        {"LifePrice", "700"},        {"LifeMaxCount", "5"},
                                  {"BarricadeHP", "100"},    {"BarricadePrice", "400"},   {"BarricadeMaxCount", "5"},
                                  {"ThreeLevelGunList", "7|31"}, {"BlueBulletDamage", "60.5"},
                                  {"BlueBulletDamageDuration", "3"}, {"GunList", "7|31"}};
    id = 1;
    for (const auto& kv : constants) append("Constant", {{"Id", std::to_string(id++)}, {"Key", kv[0]}, {"Value", kv[1]}});
    for (const auto& k : sheetbake::textConstantKeys())
      append("Constant", {{"Id", std::to_string(id++)}, {"Key", k}, {"Value", ""}});
    // Each triple is id, Type and IsShow. The types must agree with the gun lists in mode(), and
    // gun 5 has IsShow 2 because GiftGunId is 5; pointing that constant at gun 7 makes gun 7 the
    // one that must have 2.
    for (auto [gun, type, show] : {std::tuple{1, 1, 0}, {5, 1, 2}, {7, 2, 0}, {31, 3, 0}, {47, 4, 0}})
      append("Gun", {{"Id", std::to_string(gun)}, {"Type", std::to_string(type)}, {"IsShow", std::to_string(show)}});
    // Position ids 1 to 22 are pictures of the types 1 to 22.
    for (int p = 1; p <= 22; ++p) append("Position", {{"Id", std::to_string(p)}, {"Position", std::to_string(p)}});
    // Position ids and types are the same numbers here, so each number is also the type its column
    // takes: Shoe takes 19, and an 18 in it is a fault. RightForearm has 22, so the numbers do not
    // simply follow the order of the list.
    const std::vector<std::pair<const char*, int>> slots = {
        {"Head", 1},          {"Body", 2},         {"BodyFlesh", 3},   {"Rib", 4},        {"BigArm", 5},
        {"BigArmMeat", 6},    {"GreaterArmBone", 7}, {"Forearm", 8},   {"RightForearm", 22}, {"ForearmMeat", 9},
        {"ForearmBone", 10},  {"Thigh", 11},       {"RightThigh", 12}, {"Femur", 13},     {"TopRound", 14},
        {"LeftCalf", 15},     {"RightCalf", 16},   {"Shin", 17},       {"Tibia", 18},     {"Shoe", 19},
        {"HeadMeat", 20},     {"HeadBone", 21}};
    // MonsterType 0 makes prefab 1 the player's appearance and leaves 11 for monsters. Both rows
    // are needed: the set must have an appearance for the player, and a monster may not use that
    // one.
    for (auto [prefab, type] : {std::pair{"1", "0"}, {"11", "1"}}) {
      Cells row = {{"Id", prefab}, {"MonsterType", type}};
      for (auto [slot, p] : slots) row[slot] = std::to_string(p);
      append("Prefab", row);
    }
    append("Monster", {{"Id", "1"}, {"MonsterPrefab", "11"}, {"HitSound", "zombie_hit1|zombie_hit2"}});
    for (int s = 1; s <= 3; ++s) level(101, 1, s);
    for (int s = 1; s <= 4; ++s) level(109, 1, s);
  }

  void level(int mode, int number, int sequence, const std::string& jump = "0") {
    // The Id packs the three numbers: mode 101, level 1, sequence 3 gives 1010000 + 100 + 3 =
    // 1010103. A JumpNode holds such an Id, and 0 passes on every row. MonsterID and Speed are
    // left to plain(), whose 1 is both a monster that exists and a walk state in range.
    append("Level", {{"Id", std::to_string(mode * 10000 + number * 100 + sequence)},
                     {"ModeType", std::to_string(mode)},
                     {"Level", std::to_string(number)},
                     {"MonsterSequenceID", std::to_string(sequence)},
                     {"NextWaveTime", "3|5"},
                     {"NoMonsterTime", "1|2.5"},
                     {"JumpNode", jump}});
  }

  // With IsShow left at 0 a mode counts as listed and needs rows in Level, as the case with mode
  // 102 shows. The case with mode 110 passes 1, so that the id stays its only fault.
  void mode(const std::string& id, const std::string& name, const std::string& description,
            const std::string& isShow = "0") {
    append("Mode", {{"Id", id},
                    {"Name", name},
                    {"ModeDec", description},
                    {"Type1GunList", "1|5"},
                    {"Type2GunList", "7"},
                    {"Type3GunList", "31"},
                    {"Type4GunList", "47"},
                    {"IsShow", isShow},
                    {"Prompt", "TipA"}});
  }

  // A row of plain values for every column not given.
  void append(const std::string& sheet, const Cells& cells) {
    // The sheet must be one the schema knows; addSheet is there for others. Cells follow the
    // schema's columns, not the current header, so rows should be appended before a column is
    // dropped or added. A name in cells that the schema lacks is ignored.
    const auto* schema = sheetbake::findSheet(sheet);
    auto& row = mRows[sheet].emplace_back();
    for (const auto& c : schema->columns) {
      auto it = cells.find(c.name);
      row.push_back(it != cells.end() ? it->second : plain(c));
    }
  }
  // Only this cell changes: a new MonsterSequenceID leaves the Id that was built from the old one.
  // A sheet, line or column that does not exist throws, so a mistyped case cannot pass as an
  // unbroken set.
  void set(const std::string& sheet, int line, const std::string& column, const std::string& value) {
    mRows.at(sheet).at(line - 1).at(columnOf(sheet, column)) = value;
  }
  // The cell goes from the header and from every row, so the cell counts still match and the
  // missing column is the only fault left.
  void dropColumn(const std::string& sheet, const std::string& column) {
    size_t c = columnOf(sheet, column);
    for (auto& row : mRows.at(sheet)) row.erase(row.begin() + static_cast<long>(c));
  }
  void addColumn(const std::string& sheet, const std::string& column, const std::string& value) {
    auto& rows = mRows.at(sheet);
    for (size_t r = 0; r < rows.size(); ++r) rows[r].push_back(r == 0 ? column : value);
  }
  // The rows below move up by one, so a case that also expects a message further down must count
  // the lines after the removal.
  void dropLine(const std::string& sheet, int line) {
    auto& rows = mRows.at(sheet);
    rows.erase(rows.begin() + line - 1);
  }
  void dropSheet(const std::string& sheet) { mRows.erase(sheet); }
  // An Id column and one row make a readable sheet, which leaves its name as the only thing to
  // object to.
  void addSheet(const std::string& sheet) { mRows[sheet] = {{"Id"}, {"1"}}; }

  std::string text(const std::string& sheet) const {
    std::string out;
    for (const auto& row : mRows.at(sheet)) {
      // The tab goes before every cell but the first. An empty cell is written as a pair of quotes
      // and still reads back as empty, which the case with the empty ShootMusic relies on.
      for (size_t c = 0; c < row.size(); ++c) out += (c ? "\t" : "") + (row[c].empty() ? std::string("\"\"") : row[c]);
      out += "\n";
    }
    return out;
  }
  // The map is walked by name, so Constant.tsv comes first and Prefab.tsv last, whatever the order
  // of the schema. The file names given here are the ones the messages start with.
  std::vector<std::pair<std::string, std::string>> texts() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, rows] : mRows) out.emplace_back(name + ".tsv", text(name));
    return out;
  }
  // Only the messages count for these tests; whatever checkTexts leaves in files is dropped.
  std::vector<std::string> check() const {
    std::vector<sheetbake::SheetFile> files;
    return sheetbake::checkTexts(texts(), files);
  }

 private:
  // A filler must pass the check of its own column and, where the column refers to another sheet,
  // name a row that exists there. That is why the lists of whole numbers hold 1, the id of the
  // fixture's only monster.
  static std::string plain(const sheetbake::Column& c) {
    switch (c.kind) {
      // A column that starts at 101 gets 101, one that starts at 0 gets 1. The upper bound is not
      // looked at, so a column that ends below 1 would need its value from the caller.
      case sheetbake::Cell::Int: return c.lo > 1 ? std::to_string(c.lo) : "1";
      case sheetbake::Cell::Float: return "1.5";
      case sheetbake::Cell::Word: return "w";
      case sheetbake::Cell::IntList: return "1";
      case sheetbake::Cell::FloatList: return "1|2";
      case sheetbake::Cell::Colour: return "10,20,30";
      // The remaining kinds get an empty cell, so a column among them that may not be empty has to
      // be given by the caller of append.
      default: return "";
    }
  }
  // Gives an index from 0, while the messages count columns from 1: Magazine is column 10 there
  // and index 9 here. The current header is searched, so the index stays right after a column was
  // dropped.
  size_t columnOf(const std::string& sheet, const std::string& column) const {
    const auto& header = mRows.at(sheet).at(0);
    for (size_t c = 0; c < header.size(); ++c)
      if (header[c] == column) return c;
    throw std::runtime_error("no column " + column);
  }

  std::map<std::string, std::vector<std::vector<std::string>>> mRows;
};

// The cases below count on this: a message from the untouched set would turn up in each of them as
// a second one. The front of the list is read only when the expectation fails, so never on an
// empty list.
TEST(SheetBakeContent, TheFixturePasses) {
  SheetSet set;
  auto issues = set.check();
  EXPECT_TRUE(issues.empty()) << issues.front();
}

TEST(SheetBakeContent, EachFaultIsReportedOnceWhereItIs) {
  struct Case {
    const char* what;
    std::function<void(SheetSet&)> breakIt;
    // The closing colon matters, as without it column 3 would also match column 38. Something that
    // is absent has no line of its own, so a dropped constant is expected on the header line at
    // the Key column, 1:2, and a missing training sequence on the first row of its level.
    std::string where;    // file:line:column:
    std::string message;  // a part of the text after it
  };
  // Gun lines 2-6: guns 1, 5, 7, 31, 47. Level lines 2-4: mode 101 level 1; 5-8: training.
  // Constant lines 2-11: the ten constants the game reads, in the order of the fixture.
  const std::vector<Case> cases = {
      {"a missing column", [](SheetSet& s) { s.dropColumn("Gun", "Price"); }, "Gun.tsv:1:38:",
       "no column \"Price\" (the game reads it)"},
      {"a column the game does not read", [](SheetSet& s) { s.addColumn("Monster", "HelmetHP", "40"); },
       "Monster.tsv:1:14:", "column \"HelmetHP\" is not read by the game"},
      {"a sheet that is not the game's", [](SheetSet& s) { s.addSheet("Weapons"); }, "Weapons.tsv:1:1:",
       "not one of the game's sheets"},
      {"a missing sheet", [](SheetSet& s) { s.dropSheet("Position"); }, "Position.tsv:1:1:", "missing"},
      {"a duplicate id", [](SheetSet& s) { s.set("Gun", 6, "Id", "7"); }, "Gun.tsv:6:1:",
       "Id 7 is already used on line 4"},
      {"a malformed whole number", [](SheetSet& s) { s.set("Gun", 4, "Magazine", "3O"); }, "Gun.tsv:4:10:",
       "\"Magazine\": \"3O\" is not a whole number"},
      {"a number out of bounds", [](SheetSet& s) { s.set("Gun", 2, "GunLoadedType", "8"); }, "Gun.tsv:2:15:",
       "is not between 1 and 7"},
      {"a malformed decimal number", [](SheetSet& s) { s.set("Gun", 3, "Damage", "1,5"); }, "Gun.tsv:3:9:",
       "\"Damage\": \"1,5\" is not a number"},
      {"an empty name", [](SheetSet& s) { s.set("Gun", 3, "ShootMusic", ""); }, "Gun.tsv:3:16:",
       "\"ShootMusic\": empty"},
      {"a malformed colour", [](SheetSet& s) { s.set("Gun", 5, "GunColor", "300,0,0"); }, "Gun.tsv:5:30:",
       "is not a colour r,g,b"},
      {"a malformed colour list", [](SheetSet& s) { s.set("Prefab", 3, "BodyColor", "1,2,3|4,5"); },
       "Prefab.tsv:3:27:", "is not colours r,g,b"},
      {"a malformed list", [](SheetSet& s) { s.set("Level", 3, "MonsterID", "1||1"); }, "Level.tsv:3:5:",
       "is not whole numbers separated by '|'"},
      {"an empty list", [](SheetSet& s) { s.set("Level", 2, "Speed", ""); }, "Level.tsv:2:9:",
       "\"Speed\": empty list"},
      {"a walk state that does not exist", [](SheetSet& s) { s.set("Level", 2, "Speed", "1|5"); }, "Level.tsv:2:9:",
       "5 is not between 1 and 4"},
      {"a list of texts with an empty entry", [](SheetSet& s) { s.set("Monster", 2, "HitSound", "a||b"); },
       "Monster.tsv:2:10:", "has an empty entry"},
      {"a gun id outside the id scheme", [](SheetSet& s) { s.append("Gun", {{"Id", "61"}}); }, "Gun.tsv:7:1:",
       "gun id 61 is not 1-60, 101-160 or 201-260"},
      {"a mode id outside the enumeration", [](SheetSet& s) { s.mode("110", "ModeA", "ModeADec", "1"); },
       "Mode.tsv:4:1:",
       "mode id 110 is not 101 to 109"},
      {"a level's monster that does not exist", [](SheetSet& s) { s.set("Level", 3, "MonsterID", "1|99"); },
       "Level.tsv:3:5:", "monster 99 is not in Monster.tsv"},
      {"a level of a mode that does not exist", [](SheetSet& s) { s.set("Level", 2, "ModeType", "199"); },
       "Level.tsv:2:2:", "mode 199 is not in Mode.tsv"},
      {"a monster's appearance that does not exist", [](SheetSet& s) { s.set("Monster", 2, "MonsterPrefab", "99"); },
       "Monster.tsv:2:9:", "appearance 99 is not in Prefab.tsv"},
      {"a monster in the player's clothes", [](SheetSet& s) { s.set("Monster", 2, "MonsterPrefab", "1"); },
       "Monster.tsv:2:9:", "appearance 1 is the player's"},
      {"no appearance for the player", [](SheetSet& s) { s.set("Prefab", 2, "MonsterType", "3"); },
       "Prefab.tsv:1:2:", "no appearance for the player"},
      {"an appearance's position that does not exist", [](SheetSet& s) { s.set("Prefab", 3, "Head", "1|999"); },
       "Prefab.tsv:3:3:", "position 999 is not in Position.tsv"},
      {"an appearance's position of another body part", [](SheetSet& s) { s.set("Prefab", 3, "Shoe", "18"); },
       "Prefab.tsv:3:22:", "position 18 is a picture of type 18, the column takes type 19"},
      {"a mode's gun that does not exist", [](SheetSet& s) { s.set("Mode", 2, "Type2GunList", "7|8"); },
       "Mode.tsv:2:10:", "gun 8 is not in Gun.tsv"},
      {"a mode's gun in another group's list", [](SheetSet& s) { s.set("Mode", 3, "Type4GunList", "47|31"); },
       "Mode.tsv:3:12:", "gun 31 is of group 3"},
      {"a gift gun that does not exist", [](SheetSet& s) { s.set("Constant", 2, "Value", "99"); },
       "Constant.tsv:2:3:", "\"GiftGunId\": gun 99 is not in Gun.tsv"},
      {"a gift gun that is not marked as the gift", [](SheetSet& s) { s.set("Constant", 2, "Value", "7"); },
       "Gun.tsv:4:3:", "the gift gun 7 must have 2"},
      {"a recommended gun that does not exist", [](SheetSet& s) { s.set("Constant", 8, "Value", "7|88"); },
       "Constant.tsv:8:3:", "\"ThreeLevelGunList\": gun 88 is not in Gun.tsv"},
      {"a random-draw gun that does not exist", [](SheetSet& s) { s.set("Constant", 11, "Value", "31|0"); },
       "Constant.tsv:11:3:", "\"GunList\": gun 0 is not in Gun.tsv"},
      {"a random draw of one gun", [](SheetSet& s) { s.set("Constant", 11, "Value", "31"); }, "Constant.tsv:11:3:",
       "the random draw needs at least two guns"},
      {"a malformed constant", [](SheetSet& s) { s.set("Constant", 3, "Value", "70x"); }, "Constant.tsv:3:3:",
       "\"LifePrice\": \"70x\" is not a whole number"},
      {"a malformed decimal constant", [](SheetSet& s) { s.set("Constant", 9, "Value", "6o"); },
       "Constant.tsv:9:3:", "\"BlueBulletDamage\": \"6o\" is not a number"},
      {"a missing constant", [](SheetSet& s) { s.dropLine("Constant", 6); }, "Constant.tsv:1:2:",
       "no row for the constant \"BarricadePrice\""},
      {"a missing display constant", [](SheetSet& s) { s.dropLine("Constant", 18); }, "Constant.tsv:1:2:",
       "no row for the constant \"BlueBulletArmorDamage\""},
      {"a constant given twice", [](SheetSet& s) { s.append("Constant", {{"Id", "99"}, {"Key", "GiftGunId"}}); },
       "Constant.tsv:19:2:",
       "\"GiftGunId\" is already on line 2"},
      {"a mode's tip without a text", [](SheetSet& s) { s.set("Mode", 2, "Prompt", "TipA|TipB"); },
       "Mode.tsv:2:14:", "language key \"TipB\" is not in Language.tsv"},
      {"a mode's name without a text", [](SheetSet& s) { s.set("Mode", 3, "Name", "ModeX"); }, "Mode.tsv:3:2:",
       "language key \"ModeX\" is not in Language.tsv"},
      {"a key the code asks for", [](SheetSet& s) { s.dropLine("Language", 5); }, "Language.tsv:1:2:",
       "no row for the key \"YiQingKong\""},
      {"a key given twice", [](SheetSet& s) {
         // Id 99 is free, so the repeated key is the only fault; reusing an id as well would add a
         // second message.
         s.append("Language", {{"Id", "99"}, {"Key", "JinBi"}, {"English", "e"}, {"Chinese2", "c2"}, {"Chinese", "c"}});
       },
       "Language.tsv:17:2:",
       "\"JinBi\" is already on line 2"},
      {"a text missing in one language", [](SheetSet& s) { s.set("Language", 3, "Chinese2", ""); },
       "Language.tsv:3:4:", "\"Chinese2\": no text for \"Ji\""},
      {"a clock with one bound", [](SheetSet& s) { s.set("Level", 3, "NextWaveTime", "3"); }, "Level.tsv:3:6:",
       "needs a lower and an upper bound"},
      {"a clock whose bounds run backwards", [](SheetSet& s) { s.set("Level", 4, "NoMonsterTime", "2|1"); },
       "Level.tsv:4:7:", "the bounds must run from 0 or more upwards"},
      {"a jump out of the level", [](SheetSet& s) { s.set("Level", 4, "JumpNode", "1090101"); }, "Level.tsv:4:10:",
       "row 1090101 is not a row of mode 101 level 1"},
      {"a jump to the level's last sequence", [](SheetSet& s) { s.set("Level", 4, "JumpNode", "1010103"); },
       "Level.tsv:4:10:", "jumps to its own row"},
      {"a jump from a sequence that is not the last", [](SheetSet& s) { s.set("Level", 3, "JumpNode", "1010101"); },
       "Level.tsv:3:10:", "only the last sequence of a level may jump (line 4"},
      {"a sequence id twice in a level", [](SheetSet& s) { s.set("Level", 4, "MonsterSequenceID", "1"); },
       "Level.tsv:4:4:", "sequence 1 is already on line 2"},
      {"a gap in a mode's levels", [](SheetSet& s) { s.level(101, 3, 1); }, "Level.tsv:9:3:",
       "mode 101 has no level 2 (its levels run to 3)"},
      {"a listed mode without levels", [](SheetSet& s) { s.mode("102", "ModeA", "ModeADec"); }, "Mode.tsv:4:13:",
       "mode 102 is listed but Level.tsv has no level for it"},
      {"training without one of its four sequences", [](SheetSet& s) { s.set("Level", 7, "MonsterSequenceID", "5"); },
       "Level.tsv:5:4:", "training level 1 has no sequence 3"},
  };
  for (const auto& c : cases) {
    // A new set for each case, since breakIt changes it for good.
    SheetSet set;
    c.breakIt(set);
    auto issues = set.check();
    // Exactly one message: a fault must not set off others, such as a bad id that is then also
    // reported by each sheet that refers to it.
    EXPECT_EQ(issues.size(), 1u) << c.what << ":\n" << testing::PrintToString(issues);
    // The checks below read the first message, so a case without one stops here, already counted
    // as failed, and the other cases still run.
    if (issues.empty()) continue;
    EXPECT_EQ(issues[0].rfind(c.where, 0), 0u) << c.what << ": " << issues[0];
    EXPECT_NE(issues[0].find(c.message), std::string::npos) << c.what << ": " << issues[0];
  }
}

// The build's command: faults fail it, and nothing is written, not even the sound sheets.
TEST(SheetBakeContent, TheProgramWritesNothingWhenTheSetIsBroken) {
  gs::test::TempDir dir;
  SheetSet set;
  // Monster 99 can only be found missing by comparing two sheets, so each file is well formed when
  // read by itself.
  set.set("Level", 3, "MonsterID", "1|99");
  std::string inputs;
  for (const auto& [name, text] : set.texts()) {
    gs::files::writeAtomic(dir.file("in/" + name), text);
    // Each path brings its own leading space, so the list can be put straight after the output
    // folder in both commands.
    inputs.append(" ").append(dir.file("in/" + name));
  }
  std::string exe = GS_SHEETBAKE_EXE;
  std::string cmd = exe + " --out-dir " + dir.file("db") + inputs + " 2>" + dir.file("err.txt");
  EXPECT_NE(std::system(cmd.c_str()), 0);
  // Gun.tsv has no fault of its own; its output must be absent because another sheet of the set
  // failed.
  EXPECT_FALSE(gs::files::exists(dir.file("db/Gun")));
  EXPECT_NE(gs::files::readAll(dir.file("err.txt"))->find("Level.tsv:3:5: \"MonsterID\": monster 99"),
            std::string::npos);
  // Only Level.tsv is repaired and written again, under the same path, so inputs still holds. That
  // the same command now succeeds shows that the one cell was what stopped it.
  set.set("Level", 3, "MonsterID", "1");
  gs::files::writeAtomic(dir.file("in/Level.tsv"), set.text("Level"));
  ASSERT_EQ(std::system((exe + " --out-dir " + dir.file("db") + inputs).c_str()), 0);
  // The output files bear the bare sheet names, without .tsv.
  for (const auto& s : sheetbake::gameSheets()) EXPECT_TRUE(gs::files::exists(dir.file(std::string("db/") + s.name)));
}

}  // namespace
