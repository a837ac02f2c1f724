// Whole-file writes, the preference store and resource loading over real files.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::test::TempDir;
namespace files = gs::files;

// Exercises file writes, preferences and resource lookup on real files, each test in a TempDir of
// its own. writeAtomic() is under test in the first cases and plants the input for some later
// ones, while readAll(), exists() or a second PlayerPrefs on the same path read the outcome back.
// Order matters in the preference cases: a value reaches the disk through save() or the end of a
// frame, so the second store is opened only after that.
TEST(Files, AtomicWriteReplacesWholeFilesAndLeavesNoTemporaries) {
  TempDir dir;
  std::string path = dir.file("nested/folder/save.dat");
  ASSERT_TRUE(files::writeAtomic(path, "first"));
  // The sizes go from 5 bytes to 100000 and then to 0, so a write that left old content behind
  // would show. The empty write must still leave a file that can be read.
  ASSERT_TRUE(files::writeAtomic(path, std::string(100000, 'x')));
  EXPECT_EQ(files::readAll(path)->size(), 100000u);
  ASSERT_TRUE(files::writeAtomic(path, ""));
  EXPECT_EQ(*files::readAll(path), "");
  // Counts whatever is in the folder, so one leftover temporary would make it 2.
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.file("nested/folder"))) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
  EXPECT_FALSE(files::readAll(dir.file("missing")).has_value());
}

TEST(Files, WriteIntoAnUnwritablePlaceReportsWhy) {
  TempDir dir;
  ASSERT_TRUE(files::writeAtomic(dir.file("plain"), "x"));
  std::string error;
  // "plain" is a regular file and cannot act as a folder, so this fails whatever rights the user
  // running the test has.
  EXPECT_FALSE(files::writeAtomic(dir.file("plain/inside"), "y", &error));
  EXPECT_FALSE(error.empty());
}

TEST(Files, KeepAsideMovesTheFileAndNeverOverwrites) {
  TempDir dir;
  std::string path = dir.file("storage.dat");
  files::writeAtomic(path, "one");
  std::string a = files::keepAside(path);
  // The first keepAside() moved the file away, so this creates it anew and the second call must
  // find another free name.
  files::writeAtomic(path, "two");
  std::string b = files::keepAside(path);
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(*files::readAll(a), "one");
  EXPECT_EQ(*files::readAll(b), "two");
  EXPECT_FALSE(files::exists(path));
}

TEST(PlayerPrefs, IntsAndStringsSurviveAReload) {
  TempDir dir;
  std::string path = dir.file("prefs.json");
  {
    gs::PlayerPrefs p(path);
    EXPECT_EQ(p.getInt("bIsfirstGame", 7), 7);
    p.setInt("bIsfirstGame", 1);
    p.setString("layout", "{\"x\":1}");
    p.setString("name", "中文");
    EXPECT_TRUE(p.save());
  }
  gs::PlayerPrefs p(path);
  EXPECT_EQ(p.getInt("bIsfirstGame"), 1);
  EXPECT_EQ(p.getString("layout"), "{\"x\":1}");
  EXPECT_EQ(p.getString("name"), "中文");
  EXPECT_TRUE(p.hasKey("name"));
  p.deleteKey("name");
  EXPECT_FALSE(p.hasKey("name"));
  // Storing an int under "layout" drops the string held there, so the string lookup falls back to
  // its default.
  p.setInt("layout", 3);  // a key holds one kind at a time
  EXPECT_EQ(p.getString("layout", "gone"), "gone");
}

TEST(PlayerPrefs, UnreadableFileIsKeptAsideAndDefaultsAreUsed) {
  TempDir dir;
  std::string path = dir.file("prefs.json");
  files::writeAtomic(path, "{not json");
  gs::LogCapture log;
  gs::PlayerPrefs p(path);
  EXPECT_EQ(p.getInt("anything", 5), 5);
  EXPECT_TRUE(log.contains("cannot be read"));
  bool keptAside = false;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    keptAside |= e.path().filename().string().rfind("prefs.json.bad-", 0) == 0;
  EXPECT_TRUE(keptAside);
  // After a bad file the store stays usable, and save() puts a fresh file at the original path.
  p.setInt("fresh", 1);
  EXPECT_TRUE(p.save());
  EXPECT_EQ(gs::PlayerPrefs(path).getInt("fresh"), 1);
}

TEST(PlayerPrefs, ChangesAreWrittenAtTheEndOfTheFrame) {
  TempDir dir;
  gs::EngineConfig config;
  config.dataDir = dir.path();
  gs::test::HeadlessEngine h(config);
  h.engine.system<gs::PlayerPrefs>().setInt("volume", 3);
  // Setting a value changes memory only; the file appears once a frame has run.
  EXPECT_FALSE(files::exists(dir.file("prefs.json")));
  h.frames(1);
  EXPECT_EQ(gs::PlayerPrefs(dir.file("prefs.json")).getInt("volume"), 3);
}

TEST(Resources, TextByPathIsCachedAndMissingIsWarnedOnce) {
  TempDir dir;
  files::writeAtomic(dir.file("db/Gun"), "payload");
  gs::Resources res(dir.path());
  auto a = res.load<gs::TextAsset>("db/Gun");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text, "payload");
  // Compares the handles, not the text: the second load must give back the same object.
  EXPECT_EQ(res.load<gs::TextAsset>("db/Gun"), a);
  gs::LogCapture log;
  EXPECT_FALSE(res.load<gs::TextAsset>("db/Nope"));
  EXPECT_FALSE(res.load<gs::TextAsset>("db/Nope"));
  EXPECT_EQ(log.count("db/Nope"), 1);
}

}  // namespace
