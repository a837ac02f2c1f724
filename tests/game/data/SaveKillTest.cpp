// A process killed in the middle of saving leaves a complete save: the old one or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/game/data/DataTestKit.h"

using datatest::json;

namespace {
// The child: saves a growing document as fast as it can until it is killed.
[[noreturn]] void saveForever(const std::string& filesDir) {
  GameLocalStorage::reset();
  GameLocalStorage::setDataDir(filesDir);
  for (int n = 1;; ++n) {
    GameLocalStorage::Set("n", n);
    // Every save is much bigger than the last few, so a torn write would show.
    GameLocalStorage::Set("payload", std::string(static_cast<size_t>(1000 + (n % 50) * 2000), 'a' + n % 26));
    GameLocalStorage::Flush();
  }
}

bool completeDocument(const std::string& path, int& n) {
  auto bytes = gs::files::readAll(path);
  if (!bytes) return false;
  json doc;
  std::string error;
  if (!GameLocalStorage::decodeFile(*bytes, doc, error)) return false;
  n = doc.value("n", 0);
  const std::string payload = doc.value("payload", std::string());
  return n > 0 && payload.size() == static_cast<size_t>(1000 + (n % 50) * 2000) &&
         payload == std::string(payload.size(), static_cast<char>('a' + n % 26));
}
}  // namespace

TEST(SaveKill, KilledMidSaveLeavesTheOldOrTheNewDocument) {
  gs::test::TempDir dir;
  int lastN = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(dir.path());
    // Let it save for a while, then kill it at an arbitrary point of its loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(30 + round * 17));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::string file = dir.file("data/storage.dat");
    if (!gs::files::exists(file)) continue;  // killed before its first save
    int n = 0;
    EXPECT_TRUE(completeDocument(file, n)) << "the save is torn after a kill";
    lastN = n;
  }
  EXPECT_GT(lastN, 0) << "the child never got a save done";
  // The next start reads the survivor and clears what the killed writes left behind.
  datatest::resetAll();
  GameLocalStorage::setDataDir(dir.path());
  EXPECT_EQ(GameLocalStorage::Get<int>("n"), lastN);
  for (const auto& e : std::filesystem::directory_iterator(dir.file("data")))
    EXPECT_EQ(e.path().filename(), "storage.dat");
  datatest::resetAll();
}
