/*
 * Turns the program's arguments into one AppOptions value and supplies the help text.
 * parseCommandLine starts from the struct's defaults and walks the arguments once, left to right,
 * so a repeated single-value option keeps its last value while settings pile up in order. It
 * neither prints nor exits: a problem is recorded in the error field and reading goes on, so the
 * caller must look at error before using the other fields.
 */
#include "engine/app/CommandLine.h"

#include <cstdlib>

#include "engine/core/Str.h"

namespace gs {
namespace {
// Accepts a decimal number only if it uses up the whole text: "12" passes, "12x" does not. On
// failure out keeps its old value, which lets callers rely on what they initialised it with.
bool parseInt(const std::string& text, long long& out) {
  // strtoll would stop at the end of an empty text and report 0, so the end check below could not
  // tell it from a number.
  if (text.empty()) return false;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (!end || *end != '\0') return false;
  out = v;
  return true;
}
}  // namespace

// The option list here is plain text, separate from the parser's chain of comparisons; an option
// added to one must be added to the other by hand.
std::string commandLineHelp(const std::string& programName) {
  return str("Usage: ", programName, " [options]\n",
             "Gutshot: a side-view zombie shooter. Click or touch the play field to aim and shoot.\n\n"
             "Options:\n"
             "  --headless              run without a window (fixed 1/60 s frames)\n"
             "  --frames N              stop after N frames\n"
             "  --seed N                seed the random numbers (same seed and input, same run)\n"
             "  --data-dir DIR          where saves and preferences go (default: the user's data folder)\n"
             "  --assets DIR            the asset folder (default: 'assets' next to the program)\n"
             "  --screenshot FILE[@N]   write a PNG of frame N (default: the last frame) to FILE\n"
             "  --input FILE            play a JSON script of timed touches and key presses\n"
             "  --record FILE           write everything the input did as an input script (--input plays it)\n"
             "  --bot                   let the bot play: through the menus, level after level\n"
             "  --bot-levels N          the bot quits after N levels (default: when its lives are gone)\n"
             "  --size WxH              window or off-screen size in pixels (default 1280x720)\n"
             "  --fullscreen            start in fullscreen (F11 or Alt+Enter toggles)\n"
             "  --variant NAME          presentation variant of the game (for example g2)\n"
             "  --set KEY=VALUE         a setting for the game or its host layer\n"
             "  --help                  show this text\n");
}

// Reads from argv[1] on, as argv[0] is the program itself.
AppOptions parseCommandLine(int argc, const char* const* argv, const std::string& exeDir) {
  AppOptions o;
  // Set before the loop so that --assets can replace it. An empty exeDir gives the relative folder
  // "assets".
  o.assetsDir = exeDir.empty() ? std::string("assets") : exeDir + "/assets";
  // Keeps the first message only. When --frames is the last argument, next() reports the missing
  // value and returns an empty text; the number check then fails too, but its vaguer message is
  // dropped.
  auto fail = [&o](const std::string& why) {
    if (o.error.empty()) o.error = why;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the option's value and moves i past it, so the loop does not read the value as an
    // option. It must be called once per value.
    auto next = [&](const char* what) -> std::string {
      if (i + 1 >= argc) {
        fail(str(a, " needs ", what));
        return {};
      }
      return argv[++i];
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--frames") {
      std::string v = next("a number of frames");
      if (!parseInt(v, o.frames) || o.frames < 0) fail("--frames needs a whole number of frames, not '" + v + "'");
    } else if (a == "--seed") {
      std::string v = next("a number");
      long long s = 0;
      if (!parseInt(v, s)) fail("--seed needs a whole number, not '" + v + "'");
      // A negative seed is accepted and wraps: -1 becomes the largest 64-bit value.
      o.seed = static_cast<uint64_t>(s);
      o.seedGiven = true;
    } else if (a == "--data-dir") {
      o.dataDir = next("a folder");
    } else if (a == "--assets") {
      o.assetsDir = next("a folder");
    } else if (a == "--input") {
      o.inputFile = next("a file");
    } else if (a == "--record") {
      o.recordFile = next("a file");
    } else if (a == "--bot") {
      o.bot = true;
    } else if (a == "--bot-levels") {
      std::string v = next("a number of levels");
      if (!parseInt(v, o.botLevels) || o.botLevels < 1) fail("--bot-levels needs a whole number above 0, not '" + v + "'");
      // Asking for a number of levels also turns the bot on, so --bot is not needed beside it.
      o.bot = true;
    } else if (a == "--screenshot") {
      std::string v = next("a file name");
      size_t at = v.rfind('@');
      if (at != std::string::npos && at + 1 < v.size()) {
        long long f = 0;
        if (!parseInt(v.substr(at + 1), f) || f < 0) fail("--screenshot FILE@N needs a frame number after '@'");
        o.screenshotFrame = f;
        v = v.substr(0, at);
      }
      o.screenshotFile = v;
    } else if (a == "--size") {
      std::string v = next("WIDTHxHEIGHT");
      size_t x = v.find('x');
      long long w = 0, h = 0;
      // The missing 'x' is tested first, so the substr calls run only with a real position. For
      // "1280x720" x is 4, giving "1280" and "720". Both sides must lie from 16 to 16384, which
      // also makes the casts to int below lossless.
      if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 16384 || h > 16384)
        fail("--size needs WIDTHxHEIGHT, for example 1280x720");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--variant") {
      // Stored as an ordinary setting, so "--variant g2" and "--set variant=g2" give the same
      // entry.
      o.settings.emplace_back("variant", next("a name"));
    } else if (a == "--set") {
      std::string v = next("KEY=VALUE");
      // The first '=' splits, so "a=b=c" is key "a" with value "b=c". An empty value is allowed,
      // an empty key is not.
      size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) fail("--set needs KEY=VALUE");
      else o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else {
      fail("unknown option '" + a + "' (see --help)");
    }
  }
  return o;
}

}  // namespace gs
