// Booting the whole game headless.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "tests/scenario/GameRun.h"

namespace {

// Five frames are enough: the save must be on disk once run returns.
TEST(Boot, AHeadlessBootWritesTheSaveFile) {
  scenario::GameRun run(5);
  EXPECT_EQ(run.run(), 0);
  EXPECT_TRUE(gs::files::exists(run.data().file("data/storage.dat")));
}

TEST(Boot, MissingSheetsEndTheRunWithAFailure) {
  // An empty folder stands for assets without sheets; the failed boot must not leave a save of
  // defaults behind.
  gs::test::TempDir emptyAssets;
  gs::LogCapture log;
  scenario::GameRun run(5, emptyAssets.path());
  EXPECT_NE(run.run(), 0);
  EXPECT_LE(run.engine().time().frameCount(), 1) << "the boot stops on its first frame";
  EXPECT_FALSE(gs::files::exists(run.data().file("data/storage.dat")));
}

}  // namespace
