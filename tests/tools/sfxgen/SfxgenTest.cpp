// Runs the real generator into a temporary folder and checks what a player would hear: every clip
// the game asks for is there, readable, audible, unclipped, loops without a click, and effects stay short.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "tests/tools/sfxgen/WavFile.h"
#include "tools/sfxgen/Catalog.h"

namespace {

using gs::sfx::catalog;
using gs::sfx::Kind;
using gs::test::WavFile;

// A fresh folder under the system's temporary directory, removed at the end.
class TempDir {
 public:
  TempDir() {
    namespace fs = std::filesystem;
    std::random_device rd;
    do mPath = (fs::temp_directory_path() / ("gutshot-sfx-" + std::to_string(rd()))).string();
    while (!fs::create_directory(mPath));
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return mPath; }
  std::string file(const std::string& name) const { return mPath + "/" + name; }

 private:
  std::string mPath;
};

std::string sourceDir() {
  const char* env = std::getenv("GUTSHOT_SOURCE");
  return env && *env ? env : GS_SOURCE_DIR;
}

int runGenerator(const std::string& args) {
  std::string cmd = std::string("\"") + GS_SFXGEN_EXE + "\" " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Names the game's code plays by itself, and how they are used.
struct Required {
  const char* name;
  bool loop;
};
const Required kRequired[] = {
    {"mainMenu", true}, {"mainMenu2", true}, {"corridor_room_tone_02", true}, {"dry_air_short", true},
    {"csgo_dust_indoors_lp_01", true}, {"startGameLevel", false}, {"hit_punch_05", false}, {"swing_leg", false},
    {"concrete1", false},
};

class SfxgenRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    out = std::make_unique<TempDir>();
    exitCode = runGenerator("\"" + out->path() + "\"");
  }
  static void TearDownTestSuite() { out.reset(); }

  static std::string fileOf(const std::string& name) { return out->path() + "/Audio/" + name + ".wav"; }
  static WavFile load(const std::string& name) {
    std::string error;
    WavFile w = gs::test::readWav(fileOf(name), error);
    EXPECT_EQ(error, "") << name;
    return w;
  }
  static bool isLoop(const std::string& name) {
    for (const auto& e : catalog())
      if (name == e.name) return e.kind != Kind::Effect;
    return false;
  }

  static std::unique_ptr<TempDir> out;
  static int exitCode;
};
std::unique_ptr<TempDir> SfxgenRun::out;
int SfxgenRun::exitCode = -1;

TEST_F(SfxgenRun, WritesEveryClipTheGameNamesAsPcmWav) {
  ASSERT_EQ(exitCode, 0);
  std::set<std::string> names;
  for (const Required& r : kRequired) names.insert(r.name);
  for (const auto& e : catalog()) names.insert(e.name);
  for (const std::string& name : names) {
    ASSERT_TRUE(std::filesystem::exists(fileOf(name))) << name;
    WavFile w = load(name);
    EXPECT_EQ(w.rate, 44100) << name;
    EXPECT_EQ(w.bits, 16) << name;
    // Loops play on the music player, unpositioned: stereo. Effects sit in the world: mono.
    EXPECT_EQ(w.channels, isLoop(name) ? 2 : 1) << name;
    EXPECT_GT(w.frames(), 0u) << name;
  }
  for (const Required& r : kRequired) EXPECT_EQ(isLoop(r.name), r.loop) << r.name;
}

TEST_F(SfxgenRun, EveryClipIsAudibleAndNeverClips) {
  ASSERT_EQ(exitCode, 0);
  for (const auto& e : catalog()) {
    WavFile w = load(e.name);
    for (const auto& ch : w.samples) {
      int peak = 0, railHits = 0;
      double sum = 0;
      for (int16_t s : ch) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        if (s >= 32767 || s <= -32767) ++railHits;
        sum += static_cast<double>(s) * s;
      }
      double rms = std::sqrt(sum / std::max<size_t>(1, ch.size())) / 32768.0;
      EXPECT_GT(peak, 32768 * 0.25) << e.name << " is nearly silent";
      EXPECT_GT(rms, 0.01) << e.name;
      EXPECT_LT(peak, 32768 * 0.95) << e.name << " leaves no headroom";
      EXPECT_EQ(railHits, 0) << e.name << " clips";
    }
  }
}

TEST_F(SfxgenRun, LoopsJoinWithoutAClickOrAGap) {
  ASSERT_EQ(exitCode, 0);
  int loops = 0;
  for (const auto& e : catalog()) {
    if (e.kind == Kind::Effect) continue;
    ++loops;
    WavFile w = load(e.name);
    size_t n = w.frames();
    ASSERT_GT(n, 44100u) << e.name;
    for (const auto& ch : w.samples) {
      double steps = 0;
      for (size_t i = 1; i < n; ++i) steps += std::abs(ch[i] - ch[i - 1]);
      double typical = steps / (n - 1);
      double seam = std::abs(ch[0] - ch[n - 1]);
      EXPECT_LE(seam, 3 * typical + 4) << e.name << ": end to start jumps by " << seam << ", steps are ~" << typical;

      // No dip to silence across the seam either: the last and first 50 ms carry sound.
      auto rmsOf = [&](size_t from, size_t count) {
        double sum = 0;
        for (size_t i = 0; i < count; ++i) sum += static_cast<double>(ch[(from + i) % n]) * ch[(from + i) % n];
        return std::sqrt(sum / count);
      };
      size_t win = 2205;
      EXPECT_GT(rmsOf(n - win, 2 * win), 0.1 * rmsOf(0, n)) << e.name << " fades out at the seam";
    }
  }
  EXPECT_GE(loops, 5);
}

TEST_F(SfxgenRun, ClipLengthsSuitTheirUse) {
  ASSERT_EQ(exitCode, 0);
  struct Limit {
    const char* name;
    double min, max;
  };
  const Limit limits[] = {
      {"mainMenu", 20, 30}, {"mainMenu2", 20, 30},
      {"corridor_room_tone_02", 8, 30}, {"dry_air_short", 5, 30}, {"csgo_dust_indoors_lp_01", 8, 30},
      {"startGameLevel", 1, 4}, {"hit_punch_05", 0.1, 0.8}, {"swing_leg", 0.15, 0.6},
      {"concrete1", 0.05, 0.35},  // steps repeat every 0.35 s
      {"ui_click", 0.02, 0.15}, {"gun_empty_click", 0.03, 0.3},
      {"gun_smg_shot", 0.2, 1.0},  // automatic fire restarts it every 0.05 s; the tail is a bonus
      {"explosion", 1.5, 5}, {"barricade_break", 0.5, 3},
  };
  std::map<std::string, Limit> byName;
  for (const Limit& l : limits) byName[l.name] = l;
  for (const auto& e : catalog()) {
    WavFile w = load(e.name);
    auto it = byName.find(e.name);
    if (it != byName.end()) {
      EXPECT_GE(w.seconds(), it->second.min) << e.name;
      EXPECT_LE(w.seconds(), it->second.max) << e.name;
    } else if (e.kind == Kind::Effect) {
      std::string name = e.name;
      // Handling noises sit between shots and voices fit between hits; no effect drags on.
      double max = name.rfind("zombie_", 0) == 0 ? 2.5 : (name.find("_shot") != std::string::npos ? 3.0 : 1.0);
      if (name.find("launch") != std::string::npos) max = 3.0;
      EXPECT_LE(w.seconds(), max) << e.name;
      EXPECT_GE(w.seconds(), 0.05) << e.name;
    }
  }
}

TEST_F(SfxgenRun, SameBuildWritesTheSameBytes) {
  ASSERT_EQ(exitCode, 0);
  TempDir again;
  ASSERT_EQ(runGenerator("\"" + again.path() + "\""), 0);
  for (const auto& e : catalog()) {
    auto a = gs::test::readBytes(fileOf(e.name));
    auto b = gs::test::readBytes(again.path() + "/Audio/" + e.name + ".wav");
    EXPECT_TRUE(a == b) << e.name << " differs between two runs";
  }
}

TEST_F(SfxgenRun, TotalSizeStaysModest) {
  ASSERT_EQ(exitCode, 0);
  uintmax_t total = 0;
  for (const auto& f : std::filesystem::directory_iterator(out->path() + "/Audio")) total += f.file_size();
  EXPECT_LT(total, 30u * 1000 * 1000);
}

// The content sheets pick clip names from docs/sound.md: its clip table lists exactly what is
// generated, and every name its other tables suggest exists.
TEST(SfxgenDocs, SoundPageListsExactlyTheGeneratedClips) {
  std::ifstream f(sourceDir() + "/docs/sound.md");
  ASSERT_TRUE(f) << "docs/sound.md is missing";
  std::set<std::string> listed, mentioned;
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] != '|') continue;
    // Every `quoted` cell text of a table row; the row's first cell is the clip table's name.
    for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open + 1)) {
      size_t close = line.find('`', open + 1);
      if (close == std::string::npos) break;
      std::string name = line.substr(open + 1, close - open - 1);
      mentioned.insert(name);
      if (line.compare(0, 3, "| `") == 0 && open == 2) listed.insert(name);
      open = close;
    }
  }
  std::set<std::string> generated;
  for (const auto& e : catalog()) generated.insert(e.name);
  for (const auto& name : generated) EXPECT_TRUE(listed.count(name)) << name << " is not listed in docs/sound.md";
  for (const auto& name : mentioned) EXPECT_TRUE(generated.count(name)) << name << " is in docs/sound.md but not made";
}

TEST(SfxgenCommandLine, RefusesBadArgumentsAndReportsWriteFailures) {
  EXPECT_NE(runGenerator(""), 0);
  EXPECT_NE(runGenerator("a b"), 0);
  // An output folder that cannot be created must fail the build step, not pass it silently.
  TempDir dir;
  std::ofstream(dir.file("plainfile")) << "x";
  EXPECT_NE(runGenerator(std::string("\"").append(dir.file("plainfile")).append("/sub\"")), 0);
}

TEST(SfxgenCommandLine, ListsTheCatalogNames) {
  std::string cmd = std::string("\"") + GS_SFXGEN_EXE + "\" --list";
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string text;
  char buf[256];
  while (fgets(buf, sizeof buf, pipe)) text += buf;
  EXPECT_EQ(pclose(pipe), 0);
  std::string expected;
  for (const auto& e : catalog()) expected += std::string(e.name) + "\n";
  EXPECT_EQ(text, expected);
}

}  // namespace
