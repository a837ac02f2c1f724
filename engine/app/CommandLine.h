#pragma once
// The game's command line.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gs {

struct AppOptions {
  bool headless = false;
  long long frames = -1;  // stop after this many frames; -1 runs until closed
  bool seedGiven = false;
  uint64_t seed = 0;
  std::string dataDir;
  std::string assetsDir;
  std::string screenshotFile;
  long long screenshotFrame = -1;  // -1: the last frame
  std::string inputFile;
  std::string recordFile;  // --record: every frame's input written as an input script
  bool bot = false;        // --bot: the game's bot plays (the game installs it)
  long long botLevels = -1;  // --bot-levels: levels the bot plays before it quits; -1 no limit
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::vector<std::pair<std::string, std::string>> settings;  // --set key=value, --variant v
  bool help = false;
  std::string error;  // set when the command line is wrong
};

// exeDir is the folder of the running program, for the default asset folder.
AppOptions parseCommandLine(int argc, const char* const* argv, const std::string& exeDir);
std::string commandLineHelp(const std::string& programName);

}  // namespace gs
