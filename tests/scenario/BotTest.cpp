// The bot in whole-game runs: it plays level 1 of every listed mode from the home screen through
// the real input and wins the corridor and the defense with the starting pistol; a recorded bot
// session played back from its file gives the same pictures and the same save.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "game/bot/BotDriver.h"
#include "game/data/DBConstant.h"
#include "game/data/DBMode.h"
#include "game/data/DataManager.h"
#include "game/data/GameLocalStorage.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/scenario/GameRun.h"

namespace {

// Enough frames for several levels at 60 a second; the bot ends the run itself long before.
constexpr long long kFrameLimit = 60 * 60 * 12;

gs::AppOptions botOptions(scenario::GameRun::Settings extra) {
  gs::AppOptions o;
  o.frames = kFrameLimit;
  o.settings = scenario::GameRun::defaultSettings();
  for (auto& s : extra) o.settings.push_back(s);
  return o;
}

// The save, less the values a clock writes rather than the input: the player id made from the
// time of the first start, and the seconds of real time spent in fights and with each gun.
nlohmann::json savedDocument(const std::string& dataDir) {
  nlohmann::json doc;
  std::string error;
  auto bytes = gs::files::readAll(dataDir + "/data/storage.dat");
  if (!bytes || !GameLocalStorage::decodeFile(*bytes, doc, error)) {
    ADD_FAILURE() << "no readable save: " << error;
    return doc;
  }
  nlohmann::json out = nlohmann::json::object();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    auto endsWith = [&](const std::string& tail) {
      return key.size() >= tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (key == "UserId" || endsWith("_GameTime") || endsWith("_WeaponTime")) continue;
    out[key] = it.value();
  }
  return out;
}

TEST(Bot, PlaysLevelOneOfEveryListedModeAndWinsTheCorridorAndTheDefenseWithTheStartingPistol) {
  scenario::GameRun run(botOptions({{"botShop", "off"}, {"botAds", "off"}}));
  run.boot();
  ASSERT_TRUE(run.frames(2));
  ASSERT_EQ(UIManager::Instance()->baseLayer()->transform().child(0)->gameObject().name(), "Home");
  const int listed = static_cast<int>(DBMode::getIds().size());
  ASSERT_GT(listed, 2);
  BotDriver& bot = Bot::install(run.engine(), listed);
  constexpr int kStartingPistol = 1;  // the Rookie 9 every mode's first loadout holds
  constexpr int kCityPark = 105;
  int fightsSeen = 0;
  while (run.frames(60)) {
    if (!GameController::Instance()) continue;
    ++fightsSeen;
    // Every fight is fought with what a new player starts with, but in the city park, whose
    // panel draws the two guns of the fight.
    if (DataManager::getGameMode() == kCityPark) continue;
    ASSERT_EQ(DataManager::getGun1(), kStartingPistol) << "mode " << DataManager::getGameMode();
    ASSERT_EQ(DataManager::getGun2(), 0);
  }
  EXPECT_GT(fightsSeen, listed);
  EXPECT_EQ(bot.levelsPlayed(), listed) << bot.tallyText();
  for (int mode : DBMode::getIds()) {
    auto t = bot.tally().find(mode);
    ASSERT_NE(t, bot.tally().end()) << "mode " << mode << " was not played: " << bot.tallyText();
    EXPECT_EQ(t->second.played, 1) << mode;
  }
  for (int mode : {101, 104}) EXPECT_EQ(bot.tally().at(mode).won, 1) << "mode " << mode << ": " << bot.tallyText();
  // It shot, and pressed the HUD's reload, kick and walk buttons along the way.
  const BotFight::Acts acts = bot.acts();
  EXPECT_GT(acts.shots, 20);
  EXPECT_GT(acts.reloads, 0);
  EXPECT_GT(acts.kicks, 0);
  EXPECT_GT(acts.walks, 0);
}

TEST(Bot, LeavesAFightThatGoesOnTooLongThroughThePausePanelAndPlaysOn) {
  scenario::GameRun run(botOptions({{"botModes", "101"}, {"botFightLimit", "6"}}));
  BotDriver& bot = Bot::install(run.engine(), 2);
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(bot.levelsPlayed(), 2) << "both fights were left, and the run ended";
  EXPECT_EQ(bot.tally().at(101).won, 0) << bot.tallyText();
  EXPECT_EQ(DataManager::getLife(), 3) << "leaving costs no life";
}

TEST(Bot, RepairsAHalfBrokenBarricadeOnTheDefenseLoadoutBeforeTheFight) {
  scenario::GameRun run(botOptions({{"botModes", "104"}, {"botAds", "off"}}));
  run.boot();
  ASSERT_TRUE(run.frames(2));
  // The barricade's health is kept per mode.
  DataManager::setGameMode(104);
  DataManager::changeCoin(20000);
  int whole = 0;
  ASSERT_TRUE(DBConstant::GetInt(DBConstant::BarricadeHP, whole));
  DataManager::changeFenceHP(whole / 2 - DataManager::getFenceHP());
  ASSERT_EQ(DataManager::getFenceHP(), whole / 2);
  const int coins = DataManager::getCoin();
  Bot::install(run.engine(), 1);
  while (!GameController::Instance() && run.frames(10)) {
  }
  ASSERT_NE(GameController::Instance(), nullptr) << "the fight never started";
  EXPECT_EQ(DataManager::getFenceHP(), whole) << "the barricade goes into the fight whole";
  EXPECT_LT(DataManager::getCoin(), coins) << "the units were paid for";
}

TEST(Bot, ARecordedSessionPlaysBackToTheSamePicturesAndTheSameSave) {
  const gs::test::TempDir files;
  const std::string script = files.file("session.json");
  long long frames = 0;
  nlohmann::json save;
  // Mid-fight and at the end, in the menus after the level.
  const long long shotFrame = 1200;
  {
    gs::AppOptions o = botOptions({{"botModes", "101"}});
    o.recordFile = script;
    o.screenshotFile = files.file("recorded.png");
    o.screenshotFrame = shotFrame;
    scenario::GameRun run(o);
    BotDriver& bot = Bot::install(run.engine(), 1);
    EXPECT_EQ(run.run(), 0);
    frames = run.engine().time().frameCount();
    ASSERT_EQ(bot.levelsPlayed(), 1);
    ASSERT_LT(shotFrame, frames);
    save = savedDocument(run.data().path());
    EXPECT_EQ(save.value("mode101_Stage", 0), 1) << "the level was won and saved";
  }
  const std::string recorded = gs::files::readAll(script).value_or("");
  EXPECT_NE(recorded.find("\"down\""), std::string::npos) << "the bot's touches are in the file";
  gs::AppOptions o = botOptions({});
  o.frames = frames;
  o.inputFile = script;
  o.screenshotFile = files.file("replayed.png");
  o.screenshotFrame = shotFrame;
  scenario::GameRun replay(o);
  EXPECT_EQ(replay.run(), 0);
  EXPECT_EQ(replay.engine().time().frameCount(), frames);
  const nlohmann::json replayed = savedDocument(replay.data().path());
  EXPECT_EQ(replayed, save) << nlohmann::json::diff(save, replayed).dump(1);
  auto a = gs::files::readAll(files.file("recorded.png")), b = gs::files::readAll(files.file("replayed.png"));
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(*a == *b) << "the frame " << shotFrame << " pictures differ";
}

}  // namespace
