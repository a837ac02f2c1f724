// gutshot-inspect on files the game really writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "game/data/CryptoUtil.h"
#include "game/data/GameLocalStorage.h"
#include "tests/support/TestSupport.h"
#include "tools/inspect/Inspect.h"

using nlohmann::json;

// Goes through both real programs: the game writes a save in a fresh folder, and the inspect tool
// decodes it.
TEST(Inspect, DecodesTheSaveOfAHeadlessBoot) {
  gs::test::TempDir dir;
  // The game's error output is kept in a file so that a failed start can show it in the test's
  // message.
  std::string run = std::string(GS_GAME_EXE) + " --headless --frames 5 --data-dir " + dir.file("x") + " --assets " +
                    gs::test::assetsDir() + " 2>" + dir.file("game.log");
  ASSERT_EQ(std::system(run.c_str()), 0) << *gs::files::readAll(dir.file("game.log"));
  std::string save = dir.file("x/data/storage.dat");
  ASSERT_TRUE(gs::files::exists(save));
  std::string cmd = std::string(GS_INSPECT_EXE) + " decode " + save + " >" + dir.file("out.json");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string text = *gs::files::readAll(dir.file("out.json"));
  json doc = json::parse(text);
  // An exact count, so a boot that saves one key more or fewer fails here and the number has to be
  // changed with it.
  EXPECT_EQ(doc.size(), 189u);
  EXPECT_EQ(doc["mode101_Life"], 3);
  EXPECT_NE(text.find("\n    \"UserId\": "), std::string::npos) << "indented";
  // The desktop host kept the boot's variant: the shipped settings name the ordinary one.
  // The home screen the boot opens reports the entry into the game, nothing else.
  auto track = gs::files::readAll(dir.file("x/track.jsonl"));
  // Must stop the test when there is no file, because the lines below dereference the result.
  ASSERT_TRUE(track);
  EXPECT_NE(track->find("\"event\":\"enter_game\""), std::string::npos) << *track;
  EXPECT_EQ(track->find("enter_start"), std::string::npos) << *track;
}

TEST(Inspect, SheetsDecodeByTheirFileName) {
  std::string out, err;
  ASSERT_EQ(inspect::run({"decode", gs::test::assetsDir() + "/db/Constant"}, out, err), 0) << err;
  json doc = json::parse(out);
  EXPECT_EQ(doc["keys"][0], "Id");
  // Offset 6 is the brace, the line break and four spaces. Sorted keys would put datas first.
  EXPECT_EQ(out.find("\"keys\""), 6u) << "keys come first, as baked";
  EXPECT_EQ(inspect::run({"decode", gs::test::assetsDir() + "/db/Constant", "Constant"}, out, err), 0);
  // The name given on the command line wins over the file's own name, so a sheet read under the
  // wrong one is refused.
  EXPECT_NE(inspect::run({"decode", gs::test::assetsDir() + "/db/Constant", "Gun"}, out, err), 0);
  EXPECT_NE(err.find("is not a sheet named Gun"), std::string::npos);
}

TEST(Inspect, EncodeIsTheReverse) {
  gs::test::TempDir dir;
  gs::files::writeAtomic(dir.file("plain.json"), R"({"UserId": "abc", "mode101_Coin": 12.5})");
  std::string out, err;
  ASSERT_EQ(inspect::run({"encode", dir.file("plain.json"), "-o", dir.file("storage.dat")}, out, err), 0) << err;
  json doc;
  std::string why;
  // Read back by the game's own decoder, so the tool is not merely agreeing with itself.
  ASSERT_TRUE(GameLocalStorage::decodeFile(*gs::files::readAll(dir.file("storage.dat")), doc, why)) << why;
  EXPECT_EQ(doc["mode101_Coin"], 12.5);
  ASSERT_EQ(inspect::run({"decode", dir.file("storage.dat")}, out, err), 0);
  EXPECT_EQ(json::parse(out), doc);
  // As a sheet.
  gs::files::writeAtomic(dir.file("Gun.json"), R"({"keys": ["Id"], "datas": [[1]]})");
  // The extra word after the input file is the sheet's name and makes the tool write a sheet
  // instead of a save.
  ASSERT_EQ(inspect::run({"encode", dir.file("Gun.json"), "Gun", "-o", dir.file("Gun")}, out, err), 0);
  // Encrypt2 undoes the encoding here, and the text comes back compact with keys still before
  // datas.
  EXPECT_EQ(CryptoUtil::Encrypt2(*gs::files::readAll(dir.file("Gun")), "Gun"), R"({"keys":["Id"],"datas":[[1]]})");
}

TEST(Inspect, BadInputIsReported) {
  gs::test::TempDir dir;
  gs::files::writeAtomic(dir.file("junk"), "\x01\x02\x03");
  std::string out, err;
  // Status 1 means the input could not be used; 2, further down, means the command itself was
  // unknown or absent.
  EXPECT_EQ(inspect::run({"decode", dir.file("junk")}, out, err), 1);
  EXPECT_NE(err.find("neither a save file nor a sheet"), std::string::npos);
  EXPECT_EQ(inspect::run({"decode", dir.file("missing")}, out, err), 1);
  EXPECT_EQ(inspect::run({"frobnicate"}, out, err), 2);
  EXPECT_EQ(inspect::run({}, out, err), 2);
}
