// The whole game over files that hold what no reader expects: a save with a number beyond a
// double boots from defaults with the save kept aside; such a sheet ends the run with a failure.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "game/data/CryptoUtil.h"
#include "game/data/DataManager.h"
#include "tests/scenario/GameRun.h"

namespace {
namespace fs = std::filesystem;

// 1e400 is well-formed JSON but larger than the biggest double, about 1.8e308, so the reader fails
// on the number's range and not on the syntax.
TEST(BadFiles, ASaveHoldingANumberBeyondADoubleIsKeptAsideAndTheGameBootsFromDefaults) {
  scenario::GameRun run(5);
  std::string text = R"({"UserId": "abcdef1234-1", "mode101_Coin": 1e400})";
  // The text is changed in place, so from here on it holds the exact bytes of the save file, which
  // the comparison with the kept copy relies on.
  CryptoUtil::Encrypt3(text, "");
  ASSERT_TRUE(gs::files::createDirectories(run.data().file("data")));
  ASSERT_TRUE(gs::files::writeAtomic(run.data().file("data/storage.dat"), text));
  gs::LogCapture log;
  EXPECT_EQ(run.run(), 0);
  std::string aside;
  // What follows "storage.dat.bad-" in the name is not fixed here, so the folder is searched by
  // prefix; rfind with position 0 matches only at the start of the name.
  for (const auto& e : fs::directory_iterator(run.data().file("data")))
    if (e.path().filename().string().rfind("storage.dat.bad-", 0) == 0) aside = e.path().string();
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(*gs::files::readAll(aside), text);
  EXPECT_TRUE(log.contains("number overflow"));
  EXPECT_EQ(DataManager::getCoin(), 0);
  EXPECT_TRUE(gs::files::exists(run.data().file("data/storage.dat"))) << "a fresh save is written";
}

TEST(BadFiles, ASheetHoldingANumberBeyondADoubleEndsTheRunNamingSheetRowAndColumn) {
  // The build's assets, with one sheet's cell replaced.
  gs::test::TempDir assets;
  // Everything but db is linked to save copying. The sheets are real copies, because writing the
  // changed one through a link would alter the build's own assets.
  for (const auto& e : fs::directory_iterator(gs::test::assetsDir()))
    if (e.path().filename() != "db") fs::create_directory_symlink(e.path(), fs::path(assets.path()) / e.path().filename());
  fs::create_directory(assets.file("db"));
  for (const auto& e : fs::directory_iterator(fs::path(gs::test::assetsDir()) / "db"))
    fs::copy_file(e.path(), fs::path(assets.path()) / "db" / e.path().filename());
  // The searches below need the readable form of the sheet, keyed by its own name; Encrypt3 turns
  // it back before it is written.
  std::string text = CryptoUtil::Encrypt2(*gs::files::readAll(assets.file("db/Monster")), "Monster");
  // The second cell of the first row, whatever it holds.
  size_t row = text.find("[", text.find("\"datas\"") + 8);
  // In a sheet holding "datas":[[7,20,3]] the cell starts after the first comma, at 20, and ends
  // before the next comma or bracket, so the row becomes [7,1e400,3].
  size_t cell = text.find(",", row) + 1;
  size_t end = text.find_first_of(",]", cell);
  // With no end found, the replace would swallow the rest of the sheet and the test would fail for
  // another reason.
  ASSERT_NE(end, std::string::npos);
  text.replace(cell, end - cell, "1e400");
  CryptoUtil::Encrypt3(text, "Monster");
  ASSERT_TRUE(gs::files::writeAtomic(assets.file("db/Monster"), text));

  gs::LogCapture log;
  scenario::GameRun run(5, assets.path());
  EXPECT_NE(run.run(), 0);
  EXPECT_LE(run.engine().time().frameCount(), 1) << "the boot stops on its first frame";
  // The message counts rows from 1. The column's name is left open because the cell was picked by
  // position.
  const std::string& e = DataManager::parseError();
  EXPECT_NE(e.find("sheet Monster"), std::string::npos) << e;
  EXPECT_NE(e.find("row 1, column \""), std::string::npos) << e;
  EXPECT_NE(e.find("1e400"), std::string::npos) << e;
}

TEST(BadFiles, TheProgramEndsWithAMessageAndStatusTwoOnABadInputScript) {
  const char* build = std::getenv("GUTSHOT_BUILD");
  const std::string exe = build ? std::string(build) + "/gutshot" : std::string();
  if (exe.empty() || !gs::files::exists(exe)) GTEST_SKIP() << "the gutshot program is not built";
  gs::test::TempDir dir;
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the program starts.
  std::ofstream(dir.file("s.json")) << R"({"events":[{"frame":1,"type":3}]})";
  const std::string cmd = exe + " --headless --frames 3 --data-dir '" + dir.file("data") + "' --input '" +
                          dir.file("s.json") + "' >/dev/null 2>'" + dir.file("err") + "'";
  // std::system returns a wait status, not the exit code; WEXITSTATUS means something only once
  // WIFEXITED holds.
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal";
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  const std::string err = gs::files::readAll(dir.file("err")).value_or("");
  EXPECT_NE(err.find("s.json event 0 \"type\" must be a string, not an integer"), std::string::npos) << err;
}

}  // namespace
