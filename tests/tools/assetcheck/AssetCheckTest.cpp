// The asset check, run as the build runs it: on a tiny game made in a temporary folder, and on
// the build's real asset folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "game/data/CryptoUtil.h"
#include "tests/support/TestSupport.h"
#include "tools/assetcheck/AssetCheck.h"

namespace {
using nlohmann::json;
using gs::test::TempDir;

// What one run of the tool left behind. status is the exit code, or -1 when the command did not
// end by a normal exit; out and err hold all it printed, and are empty when a log could not be
// read.
struct Outcome {
  int status;
  std::string out, err;
};

// The two folders are put in single quotes so that an empty one still reaches the tool as an
// argument. The output goes to files in a folder of its own, which has to live until the return
// statement has read them back.
Outcome runCheck(const std::string& assetDir, const std::string& sourceDir) {
  TempDir logs;
  const std::string cmd = std::string(GS_ASSETCHECK_EXE) + " '" + assetDir + "' '" + sourceDir + "' >" +
                          logs.file("out") + " 2>" + logs.file("err");
  // std::system gives a wait status, not an exit code, so it has to go through WIFEXITED and
  // WEXITSTATUS before it can be compared with 0, 1 or 2.
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, gs::files::readAll(logs.file("out")).value_or(""),
          gs::files::readAll(logs.file("err")).value_or("")};
}

// Slot folders of the appearance columns, as the figure folders hold them.
const char* const kPartFolders[] = {"头/",   "头肉/",   "颅骨/",   "身体/", "身体肉/", "肋骨/",   "大臂/",
                                    "大臂肉/", "大臂骨/", "小臂/",   "小臂肉/", "小臂骨/", "大腿/",   "大腿肉/",
                                    "大腿骨/", "小腿/",   "小腿肉/", "小腿骨/", "鞋子/"};
// There are 22 columns but 19 folders, so some columns take their pictures from the same folder.
// The order here is just the column order of the tiny sheet: the slot numbers the tool prints
// differ from it, for example Shoe stands at index 21 here but is reported as slot 30.
const char* const kSlotColumns[] = {"Head", "HeadMeat", "HeadBone", "Body", "BodyFlesh", "Rib", "BigArm", "BigArmMeat",
                                    "GreaterArmBone", "Forearm", "RightForearm", "ForearmMeat", "ForearmBone", "Thigh",
                                    "RightThigh", "Femur", "TopRound", "LeftCalf", "RightCalf", "Shin", "Tibia", "Shoe"};

// A game small enough to read at a glance, whose every name exists until a test breaks it.
struct TinyGame {
  TempDir assets, source;
  // The sheets stay plain JSON until run() bakes them, so a test can change cells, rows or columns
  // freely before that call.
  json gun, mode, monster, prefab, position;

  TinyGame() {
    // A blank cell names nothing, so this row adds two names, the icon and the shot.
    gun = {{"keys", {"Id", "GunIcon", "ShootMusic", "OpenGunMusic", "ClipMusic1", "ClipMusic2", "ClipMusic3",
                     "ClipMusic4", "GunLoaded1", "GunLoaded2"}},
           {"datas", {{1, "gun_1", "shot", "", "", "", "", "", "", ""}}}};
    mode = {{"keys", {"Id", "ModeSmallIcon", "ModeBigIcon"}}, {"datas", {{101, "mode_101_small", "mode_101_big"}}}};
    // One cell can hold several names parted by a bar: hit1 and hit2 count as two sounds, the
    // blank DieSound as none, and rage makes the third.
    monster = {{"keys", {"Id", "HitSound", "DieSound", "RageSound"}}, {"datas", {{1, "hit1|hit2", "", "rage"}}}};
    // The JSON library turns a braced list into an object only if every item is a pair that starts
    // with a string. This inner pair starts with a number, so datas stays a list of rows.
    position = {{"keys", {"Id", "PrefabName"}}, {"datas", {{1, "part_1"}}}};
    json keys = {"Id", "MonsterType"};
    for (const char* c : kSlotColumns) keys.push_back(c);
    prefab = {{"keys", keys}, {"datas", json::array()}};
    // This has to follow the line that sets prefab, because addPrefab reads the columns from its
    // keys.
    addPrefab(11, 1, {});
    for (const char* f : {"texture/ui/WeaponPanel/WeaponIcon/gun_1.png", "Audio/shot.wav", "Audio/hit1.wav",
                          "Audio/hit2.wav", "Audio/rage.wav", "texture/ui/LevelSelectPanel/mode_101_small.png",
                          "texture/ui/LevelSelectPanel/mode_101_big.png", "Audio/mainMenu.wav"})
      touch(f);
    // Kind 1 figures find their pictures under this folder, so one part_1 in each slot folder
    // covers the whole of row 11.
    for (const char* folder : kPartFolders) touch(std::string("texture/僵尸/") + folder + "part_1.png");
    list("# music\nAudio/mainMenu\n");
  }

  // An appearance row wearing position 1 in every slot but those given.
  void addPrefab(int id, int kind, const std::map<std::string, std::string>& cells) {
    json row = {id, kind};
    // Starts at 2 because the row already holds Id and MonsterType, the first two columns.
    for (size_t c = 2; c < prefab["keys"].size(); ++c) {
      // Looked up by column name. A name in cells that matches no column is simply not used, so a
      // misspelt one leaves the row with its default.
      auto it = cells.find(prefab["keys"][c]);
      row.push_back(it == cells.end() ? "1" : it->second);
    }
    prefab["datas"].push_back(row);
  }
  // Only existence is checked: one byte stands for a picture or a sound.
  void touch(const std::string& rel) { write(rel, "x"); }
  // Makes the parent folders first, so callers can name any depth of path. ASSERT_TRUE needs a
  // function that returns void, and its failure leaves just this function: the test is marked
  // failed but carries on.
  void write(const std::string& rel, const std::string& text) {
    const std::string file = assets.file(rel);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    ASSERT_TRUE(gs::files::writeAtomic(file, text));
  }
  // Replaces the whole list, so a test that still wants the main menu music must name it again.
  void list(const std::string& text) {
    std::filesystem::create_directories(source.file("assets"));
    ASSERT_TRUE(gs::files::writeAtomic(source.file("assets/required-assets.txt"), text));
  }
  // The sheet's name serves both as its file name and as the key of the encryption, so the two
  // must stay the same.
  void bake(const std::string& name, const json& sheet) {
    write("db/" + name, CryptoUtil::Encrypt2(sheet.dump(), name));
  }
  // Writes all eight sheets anew on each call, then runs the tool. A test that damages a baked
  // file must therefore call runCheck itself, or the damage would be overwritten.
  Outcome run() {
    const json empty = {{"keys", {"Id"}}, {"datas", json::array()}};
    bake("Gun", gun);
    bake("Mode", mode);
    bake("Monster", monster);
    bake("Prefab", prefab);
    bake("Position", position);
    // These three have an Id column and no rows, so they are there to be loaded but add nothing to
    // the count of names.
    for (const char* s : {"Language", "Constant", "Level"}) bake(s, empty);
    return runCheck(assets.path(), source.path());
  }
};

TEST(AssetCheck, ATinyGameWithEveryNamePresentPasses) {
  TinyGame game;
  Outcome r = game.run();
  EXPECT_EQ(r.status, 0) << r.err;
  // 1 icon, 1 shot, 3 monster sounds, 2 mode pictures, 22 appearance slots, 1 code line.
  EXPECT_EQ(r.out, "assetcheck: all 30 names of pictures and sounds exist in " + game.assets.path() + "\n");
}

// The count of 61 is the 30 of the untouched game plus 3 from the gun, 2 from the monster, 23 from
// the appearance row, 2 from the prefab file and 1 from the list. Six files are missing in seven
// places because no_such_shot is named by two columns.
TEST(AssetCheck, MissingNamesAreListedByWhereTheyAreNamed) {
  TinyGame game;
  game.gun["datas"].push_back({2, "gun_404", "no_such_shot", "", "", "", "", "", "", "no_such_shot"});
  game.monster["datas"].push_back({2, "hit1|hit_missing", "", ""});
  // A position is reported through the appearance row that wears it, which is why the message
  // speaks of id 12 and gives position id 2 at its end.
  game.position["datas"].push_back({2, "head_404"});
  // Head wears two positions, so this row brings 21 + 2 = 23 names, of which only head_404 has no
  // file.
  game.addPrefab(12, 1, {{"Head", "1|2"}});
  game.write("prefabs/fight/zombie.json",
             R"({"name": "zombie", "children": [{"name": "head", "components": [
                  {"type": "SpriteEffect", "mBloodSprites": ["texture/ui/LevelSelectPanel/mode_101_big", "texture/stamps/blood_9"]}]}]})");
  game.list("# music\nAudio/mainMenu\n\nAudio/mainMenu2  # the other theme\n");

  Outcome r = game.run();
  EXPECT_EQ(r.status, 1);
  const std::string dir = game.assets.path();
  EXPECT_EQ(r.err,
            "assetcheck: 61 names of pictures and sounds checked in " + dir +
                ": 6 files missing (named in 7 places), 0 faults\n"
                "Missing, by where they are named:\n"
                "sheet Gun\n"
                "  picture texture/ui/WeaponPanel/WeaponIcon/gun_404.png: id 2, column \"GunIcon\"\n"
                "  sound Audio/no_such_shot.wav: id 2, column \"ShootMusic\"; id 2, column \"GunLoaded2\"\n"
                "sheet Monster\n"
                "  sound Audio/hit_missing.wav: id 2, column \"HitSound\"\n"
                "sheet Prefab\n"
                "  picture texture/僵尸/头/head_404.png: id 12, column \"Head\" (slot 0), position id 2\n"
                "prefabs/fight/zombie.json\n"
                "  picture texture/stamps/blood_9.png: /children/0/components/0/mBloodSprites/1\n"
                "assets/required-assets.txt\n"
                "  sound Audio/mainMenu2.wav: line 4\n");
  EXPECT_EQ(r.out, "");
}

TEST(AssetCheck, NamesThatCannotBeResolvedAreFaults) {
  TinyGame game;
  game.addPrefab(3, 0, {{"Shoe", "9"}});      // no such position
  game.addPrefab(4, 7, {});                   // no such figure kind
  game.addPrefab(5, 2, {{"Tibia", "1|x"}});   // a broken list reads as id 0
  // The row below loses its third cell along with the column, so that the sheet still has as many
  // cells as keys and the missing column is the one fault.
  game.mode["keys"] = {"Id", "ModeSmallIcon"};  // the big icons' column is gone
  game.mode["datas"] = {{101, "mode_101_small"}};
  game.write("prefabs/broken.json", "{\"name\": ");
  game.list("texture/ui/icons/coin.png\ntexture/ui/icons/\n");
  // Row 3 is of kind 0, the player, and needs these pictures in every slot but the broken Shoe.
  for (const char* folder : kPartFolders) game.touch(std::string("texture/玩家/") + folder + "part_1.png");

  Outcome r = game.run();
  EXPECT_EQ(r.status, 1);
  // Only the part from this heading on is compared, and it must run to the end of the output. If
  // the heading is absent, substr throws and the test fails.
  const std::string faults = r.err.substr(r.err.find("Faults in the names:\n"));
  EXPECT_EQ(faults,
            "Faults in the names:\n"
            "sheet Mode\n"
            "  column \"ModeBigIcon\": the sheet has no such column, so its names cannot be checked\n"
            "sheet Prefab\n"
            "  id 3, column \"Shoe\" (slot 30): position id 9 is not in the Position sheet (cell \"9\")\n"
            "  id 4, column \"MonsterType\": figure kind 7 is none of 0 (player) to 3 (doctor)\n"
            "  id 5, column \"Tibia\" (slot 26): position id 0 is not in the Position sheet (cell \"1|x\")\n"
            "prefabs/broken.json\n"
            "  /: not valid JSON, so its names cannot be checked\n"
            "assets/required-assets.txt\n"
            "  line 1: \"texture/ui/icons/coin.png\": resource paths are written without an extension\n"
            "  line 2: \"texture/ui/icons/\" is a folder, not a picture or sound\n");
  // The player's row found its pictures in the player's folder.
  EXPECT_EQ(r.err.find("texture/玩家/"), std::string::npos) << r.err;
}

TEST(AssetCheck, SheetsThatDoNotLoadFailTheCheck) {
  TinyGame game;
  // Run for its side effect of baking the sheets; the result is not looked at.
  game.run();
  std::filesystem::remove(game.assets.file("db/Monster"));
  Outcome r = runCheck(game.assets.path(), game.source.path());
  EXPECT_EQ(r.status, 1);
  // The path of the sheet stands between the brackets, so the text before it and after it is
  // matched in two steps.
  EXPECT_NE(r.err.find("sheets\n  db/: DataManager.parseDB: sheet Monster ("), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(") is missing\n"), std::string::npos) << r.err;

  std::filesystem::remove(game.source.file("assets/required-assets.txt"));
  r = runCheck(game.assets.path(), game.source.path());
  EXPECT_NE(r.err.find("assets/required-assets.txt\n  " + game.source.file("assets/required-assets.txt") +
                       ": cannot be read\n"),
            std::string::npos)
      << r.err;
  // An empty source folder is still a given argument, so this ends with 1, a failed check, and not
  // with 2, the status for wrong usage.
  EXPECT_EQ(runCheck(game.assets.path(), "").status, 1);
}

TEST(AssetCheck, UsageIsExplained) {
  TempDir logs;
  // One argument where two are needed.
  const std::string cmd = std::string(GS_ASSETCHECK_EXE) + " only-one 2>" + logs.file("err");
  const int raw = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_EQ(gs::files::readAll(logs.file("err")).value_or(""), "usage: assetcheck ASSETDIR SOURCEDIR\n");
}

// Which strings of a JSON file name a picture or a sound.
TEST(AssetCheckJson, TheRuleForNames) {
  struct Case {
    const char* json;
    const char* pointer;  // where the one name is, or null for none
    assetcheck::Kind kind;
  };
  using K = assetcheck::Kind;
  // A value that starts with texture/ or Audio/ counts under any key. The keys sprite, listSprite
  // and image make a picture of a path in another folder, while captionImage does not. In the rows
  // without a pointer the kind is a filler that is not compared.
  const Case cases[] = {
      {R"({"image": {"sprite": "texture/ui/common/panel_main"}})", "/image/sprite", K::Picture},
      {R"({"a": [{"b": "texture/gore/chunk_1"}]})", "/a/0/b", K::Picture},             // any key, by its folder
      {R"({"clip": "Audio/explosion"})", "/clip", K::Sound},
      {R"({"sprites": [{"path": "body/head", "keys": [[0, "texture/僵尸/头/man_head_1"]]}]})", "/sprites/0/keys/0/1",
       K::Picture},                                                                     // an animation's sprite swap
      {R"({"image": {"sprite": "ui/skin/button"}})", "/image/sprite", K::Picture},     // a sprite key, any folder
      {R"({"dropdown": {"listSprite": "ui/skin/panel"}})", "/dropdown/listSprite", K::Picture},
      {R"({"options": [{"text": "Red", "image": "ui/skin/box"}]})", "/options/0/image", K::Picture},
      {R"({"a/b~c": "texture/x"})", "/a~1b~0c", K::Picture},                          // pointer escapes
      {R"({"folder": "texture/僵尸/"})", nullptr, K::Picture},                         // a folder
      {R"({"mToiletPath": "texture/场景/场景1/马桶人版本/Sticker"})", nullptr, K::Picture},  // a prefix code completes
      {R"({"text": {"text": "Start", "font": "fonts/DejaVuSans"}})", nullptr, K::Picture},
      {R"({"sprite": ""})", nullptr, K::Picture},
      {R"({"captionImage": "caption/icon"})", nullptr, K::Picture},                   // a path to a widget
      {R"(["Audio/mainMenu"])", "/0", K::Sound},
  };
  for (const Case& c : cases) {
    assetcheck::Names names;
    assetcheck::collectJsonText(c.json, "x.json", names);
    EXPECT_TRUE(names.faults.empty()) << c.json;
    if (!c.pointer) {
      // The text after the macro is evaluated only when the check fails, so front() is not called
      // on an empty list.
      EXPECT_TRUE(names.named.empty()) << c.json << " named " << names.named.front().path;
      continue;
    }
    // Guards the [0] below. A failure here ends the whole test, so the cases after it are not
    // tried.
    ASSERT_EQ(names.named.size(), 1u) << c.json;
    EXPECT_EQ(names.named[0].place, c.pointer) << c.json;
    EXPECT_EQ(names.named[0].kind, c.kind) << c.json;
    EXPECT_EQ(names.named[0].origin, "x.json");
  }
}

TEST(AssetCheckJson, SidecarsAreNotRead) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("texture/ui"));
  gs::files::writeAtomic(dir.file("texture/ui/coin.png"), "x");
  // Has the same name as the picture beside it, which makes it a sidecar. Were it read, its sprite
  // would be a second name and the size check below would fail.
  gs::files::writeAtomic(dir.file("texture/ui/coin.json"), R"({"pivot": [64, 64], "sprite": "not a name"})");
  // No picture is called loose, so this file is read like any other.
  gs::files::writeAtomic(dir.file("texture/ui/loose.json"), R"({"sprite": "texture/ui/coin"})");
  assetcheck::Names names;
  assetcheck::collectJsonNames(dir.path(), names);
  ASSERT_EQ(names.named.size(), 1u);
  EXPECT_EQ(names.named[0].origin, "texture/ui/loose.json");
  EXPECT_TRUE(assetcheck::exists(dir.path(), names.named[0]));
}

TEST(AssetCheckJson, TheUiSkinIsMadeInMemory) {
  TempDir dir;
  // The folder is empty, so a true answer can come only from the skin's own names and not from a
  // file.
  EXPECT_TRUE(assetcheck::exists(dir.path(), {"x", "/", assetcheck::Kind::Picture, "ui/skin/button"}));
  EXPECT_FALSE(assetcheck::exists(dir.path(), {"x", "/", assetcheck::Kind::Picture, "ui/skin/nothing"}));
  // The same path asked for as a sound is not found: the skin answers for pictures alone.
  EXPECT_FALSE(assetcheck::exists(dir.path(), {"x", "/", assetcheck::Kind::Sound, "ui/skin/button"}));
}

// The build's own asset folder passes: every name the sheets, files and code use is generated.
TEST(AssetCheck, TheBuildsAssetsPass) {
  // Only the opening words of the output are matched below, so the number of names can change with
  // the assets.
  Outcome r = runCheck(gs::test::assetsDir(), gs::test::sourceDir());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("assetcheck: all "), std::string::npos) << r.out;
}

}  // namespace
