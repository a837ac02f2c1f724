#pragma once
// How the bot plays, from the command line: --bot-levels and the --set keys below.
//   botAim=head|body|legs       where it aims (default head)
//   botModes=all|101,104,...    the modes it plays, in turn, one level each (default all listed)
//   botShop=on|off              buys the best gun it can afford in the shop (default on)
//   botAds=on|off               watches the adverts the loadout and the shop offer (default on)
//   botReaction=SECONDS         its reaction time to a new target (default 0.25)
//   botFightLimit=SECONDS       a fight lasting longer is left through the pause panel (300)
//   botLives=stop|buy           when a mode's lives are gone: stop playing it, or buy lives
//                               with coins first (default stop)
#include <cstdint>
#include <string>
#include <vector>

namespace gs {
struct EngineConfig;
}

struct BotSettings {
  enum class Aim { Head, Body, Legs };
  Aim aim = Aim::Head;
  std::vector<int> modes;  // empty: every listed mode
  bool shop = true;
  bool adverts = true;
  bool buyLives = false;
  float reaction = 0.25f;
  float fightLimit = 300;
  long long levels = -1;  // levels to play before quitting; -1: until the lives are gone
  uint64_t seed = 1;

  // Unknown values are logged as warnings and left at their defaults.
  static BotSettings fromConfig(const gs::EngineConfig& config, long long levels);
};
