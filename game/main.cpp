// Gutshot: the program.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/CrashReport.h"
#include "engine/core/Log.h"
#include "game/bot/BotDriver.h"
#include "game/scenes/GameScenes.h"

namespace {
// Gives an empty string when SDL cannot tell the path. SDL's buffer is copied and then freed, and
// trailing slashes are cut: "/opt/game/" becomes "/opt/game".
std::string programFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string dir = base;
  SDL_free(base);
  while (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

// A sanitizer build reports faults itself, with more than a backtrace.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
// The test is nested because a preprocessor without __has_feature could not parse it in the same
// condition as defined().
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A variable that is set but empty counts as no display.
bool haveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}
}  // namespace

int main(int argc, char** argv) {
  gs::AppOptions options = gs::parseCommandLine(argc, argv, programFolder());
  if (options.help) {
    std::fputs(gs::commandLineHelp("gutshot").c_str(), stdout);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "gutshot: %s\n", options.error.c_str());
    return 2;
  }
#if defined(__linux__)
  // Has to come before the Application is built, because that is where the options are handed
  // over.
  if (!options.headless && !haveDisplay()) {
    std::fputs("gutshot: no display found (DISPLAY and WAYLAND_DISPLAY are unset): running headless\n", stderr);
    options.headless = true;
  }
#endif
  gs::Application app(options);
  if (!app.ok()) return app.run();  // no frames run: its status says why (2 for a bad input script)
  const std::string dataDir = app.engine().config().dataDir;
  gs::crashreport::mentionPrevious(dataDir);
  if (!kSanitized) gs::crashreport::install(dataDir);
  // The scenes are registered before the boot scene is loaded below, and the bot, if asked for, is
  // installed before it as well.
  GameScenes::registerAll(app.engine().scenes());
  if (options.bot) Bot::install(app.engine(), options.botLevels);
  app.engine().scenes().loadSceneNow(GameScenes::kBoot);
  return app.run();
}
