// Device settings over the preference store: first-start defaults, the exact-1 rule, and a save
// that reaches the file.
#include <gtest/gtest.h>

#include "engine/io/PlayerPrefs.h"
#include "game/flow/SettingData.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs the static SettingData over preference stores, some backed by a file in a temporary
// directory. Each test creates a store, passes it to Init and only then calls the getters.
// SettingData outlives the stores, so the destructor resets it to keep one test from leaking into
// the next.
struct Settings : ::testing::Test {
  gs::test::TempDir dir;
  std::string file = dir.file("prefs.json");
  ~Settings() override { SettingData::reset(); }
};

TEST_F(Settings, FirstStartHasEverythingOnAndFifty) {
  gs::PlayerPrefs prefs(file);
  SettingData::Init(prefs);
  EXPECT_EQ(SettingData::GetMaxFrame(), 50);
  EXPECT_TRUE(SettingData::HasSound());
  EXPECT_TRUE(SettingData::HasRedRayAming());
  EXPECT_TRUE(SettingData::HasCameraShake());
  EXPECT_TRUE(SettingData::HasRoomgarbage());
  EXPECT_TRUE(SettingData::HasShell());
}

TEST_F(Settings, OnlyAStoredOneIsOn) {
  struct Row { int stored; bool on; };
  for (Row r : {Row{1, true}, Row{0, false}, Row{2, false}, Row{-1, false}}) {
    // Braces are needed: with parentheses, std::string() would make this line declare a function.
    // A new store for each row keeps the rows independent.
    gs::PlayerPrefs prefs(std::string{});
    // Stored before Init, so that Init finds a value and has no reason to apply the first-start
    // default.
    prefs.setInt("hasShell", r.stored);
    SettingData::Init(prefs);
    EXPECT_EQ(SettingData::HasShell(), r.on) << "stored " << r.stored;
  }
}

TEST_F(Settings, SavingWritesAllSixToTheFile) {
  {
    gs::PlayerPrefs prefs(file);
    SettingData::Init(prefs);
    // The switches alternate, so two neighbouring arguments exchanged on the way to the file would
    // be noticed.
    SettingData::SaveSetting(30, false, true, false, true, false);
    EXPECT_EQ(SettingData::GetMaxFrame(), 30);
    EXPECT_FALSE(SettingData::HasSound());
  }
  // The first store is gone and the static state is dropped, so the values below can only come
  // from the file.
  SettingData::reset();
  gs::PlayerPrefs again(file);  // a new process reads what the dialog stored
  SettingData::Init(again);
  EXPECT_EQ(SettingData::GetMaxFrame(), 30);
  EXPECT_FALSE(SettingData::HasSound());
  EXPECT_TRUE(SettingData::HasRedRayAming());
  EXPECT_FALSE(SettingData::HasCameraShake());
  EXPECT_TRUE(SettingData::HasRoomgarbage());
  EXPECT_FALSE(SettingData::HasShell());
  // The fallback -5 tells a stored 0 from a missing key: off is written out, not left absent.
  EXPECT_EQ(again.getInt("hasShell", -5), 0);
}

}  // namespace
