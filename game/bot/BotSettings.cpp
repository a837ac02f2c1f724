/*
 * Builds the bot's settings from the engine configuration, one text key at a time. Each value is
 * checked in full before it replaces the default already in the struct, so a bad one costs a
 * warning and not the run.
 */
#include "game/bot/BotSettings.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
bool onOff(const std::string& key, const std::string& value, bool fallback) {
  // An empty value falls back silently; other spellings, "On" included, also fall back but with a
  // warning.
  if (value.empty()) return fallback;
  if (value == "on" || value == "1" || value == "yes") return true;
  if (value == "off" || value == "0" || value == "no") return false;
  gs::Log::warning("Bot: " + key + " takes on or off, not '" + value + "'");
  return fallback;
}
}  // namespace

BotSettings BotSettings::fromConfig(const gs::EngineConfig& config, long long levels) {
  BotSettings s;
  s.levels = levels;
  s.seed = config.seed;
  const std::string aim = config.setting("botAim", "head");
  if (aim == "head") s.aim = Aim::Head;
  else if (aim == "body") s.aim = Aim::Body;
  else if (aim == "legs") s.aim = Aim::Legs;
  else gs::Log::warning("Bot: botAim takes head, body or legs, not '" + aim + "'");
  const std::string modes = config.setting("botModes", "all");
  if (modes != "all") {
    size_t from = 0;
    // The test includes the end of the text, so an empty last entry is still examined: "101,x,104"
    // keeps 101 and 104 and warns once, and "101," keeps 101 and warns about the empty piece.
    while (from <= modes.size()) {
      size_t comma = modes.find(',', from);
      if (comma == std::string::npos) comma = modes.size();
      const std::string one = modes.substr(from, comma - from);
      char* end = nullptr;
      const long id = std::strtol(one.c_str(), &end, 10);
      // The whole piece must be a number, so "12a" is refused. An empty piece needs its own test
      // because strtol stops at its terminator too.
      if (!one.empty() && end && *end == '\0') s.modes.push_back(static_cast<int>(id));
      else gs::Log::warning("Bot: botModes takes all or mode numbers joined by commas, not '" + modes + "'");
      from = comma + 1;
    }
  }
  s.shop = onOff("botShop", config.setting("botShop"), true);
  s.adverts = onOff("botAds", config.setting("botAds"), true);
  const std::string lives = config.setting("botLives", "stop");
  if (lives == "buy") s.buyLives = true;
  else if (lives != "stop") gs::Log::warning("Bot: botLives takes stop or buy, not '" + lives + "'");
  const std::string reaction = config.setting("botReaction");
  if (!reaction.empty()) {
    char* end = nullptr;
    const float r = std::strtof(reaction.c_str(), &end);
    // Both ends of the range are accepted, and a NaN fails the comparisons and so is refused.
    if (end && *end == '\0' && r >= 0 && r <= 5) s.reaction = r;
    else gs::Log::warning("Bot: botReaction takes seconds between 0 and 5, not '" + reaction + "'");
  }
  const std::string limit = config.setting("botFightLimit");
  if (!limit.empty()) {
    char* end = nullptr;
    const float l = std::strtof(limit.c_str(), &end);
    if (end && *end == '\0' && l >= 1) s.fightLimit = l;
    else gs::Log::warning("Bot: botFightLimit takes seconds, at least 1, not '" + limit + "'");
  }
  return s;
}
