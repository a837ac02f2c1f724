// The bot's settings from the command line's --set keys: each key's values, and a wrong value
// named in a warning while the default stays.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/bot/BotSettings.h"

namespace {

// One row of the table: the settings given and the whole result expected, so fields that a key
// should leave alone are checked against their defaults too.
struct Case {
  std::vector<std::pair<std::string, std::string>> set;
  BotSettings::Aim aim;
  std::vector<int> modes;
  bool shop, adverts, buyLives;
  float reaction;
  const char* warning;  // a fragment of the expected warning, or null for none
};

TEST(BotSettings, EveryKeyAndItsWrongValues) {
  using Aim = BotSettings::Aim;
  // A list with a bad entry keeps its good ones: "101,x" gives {101} and a warning. A bad single
  // value, such as a reaction of -1, leaves the default 0.25. The fight limit has no expected
  // field, so its row checks only the warning and that nothing else moved.
  const Case cases[] = {
      {{}, Aim::Head, {}, true, true, false, 0.25f, nullptr},
      {{{"botAim", "legs"}, {"botModes", "104,101"}}, Aim::Legs, {104, 101}, true, true, false, 0.25f, nullptr},
      {{{"botAim", "body"}, {"botShop", "off"}, {"botAds", "no"}, {"botLives", "buy"}, {"botReaction", "0.5"}},
       Aim::Body, {}, false, false, true, 0.5f, nullptr},
      {{{"botAim", "knees"}}, Aim::Head, {}, true, true, false, 0.25f, "botAim"},
      {{{"botModes", "101,x"}}, Aim::Head, {101}, true, true, false, 0.25f, "botModes"},
      {{{"botShop", "maybe"}}, Aim::Head, {}, true, true, false, 0.25f, "botShop"},
      {{{"botReaction", "-1"}}, Aim::Head, {}, true, true, false, 0.25f, "botReaction"},
      {{{"botLives", "forever"}}, Aim::Head, {}, true, true, false, 0.25f, "botLives"},
      {{{"botFightLimit", "0"}}, Aim::Head, {}, true, true, false, 0.25f, "botFightLimit"},
  };
  for (const Case& c : cases) {
    gs::EngineConfig config;
    config.seed = 42;
    config.settings = c.set;
    // A new capture for each row, made before the settings are read, keeps one row's warnings from
    // counting for another.
    gs::LogCapture log;
    const BotSettings s = BotSettings::fromConfig(config, 7);
    const std::string what = c.set.empty() ? std::string("defaults") : c.set.front().first + "=" + c.set.front().second;
    EXPECT_EQ(s.aim, c.aim) << what;
    EXPECT_EQ(s.modes, c.modes) << what;
    EXPECT_EQ(s.shop, c.shop) << what;
    EXPECT_EQ(s.adverts, c.adverts) << what;
    EXPECT_EQ(s.buyLives, c.buyLives) << what;
    EXPECT_FLOAT_EQ(s.reaction, c.reaction) << what;
    EXPECT_EQ(s.levels, 7);
    EXPECT_EQ(s.seed, 42u) << "the bot's choices follow --seed";
    // A row without an expected warning must log nothing at all. Reading the first line in the
    // message is fine, as it is evaluated only when the check fails and a line exists.
    if (c.warning) EXPECT_TRUE(log.contains(c.warning)) << what;
    else EXPECT_TRUE(log.lines().empty()) << what << ": " << log.lines().front().text;
  }
}

}  // namespace
