#pragma once
// A clean game-data world for one test: a temporary folder with an asset folder and a files
// folder, a TestHost pointing at it, the eight sheets written by the test with known values,
// and every static service reset before and after. The bodies live in DataTestKit.cpp, compiled
// once for every test program that uses the kit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/host/TestHost.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "game/data/CryptoUtil.h"
#include "game/data/DataManager.h"
#include "game/data/GameData.h"
#include "game/data/GameLocalStorage.h"
#include "game/core/EventManager.h"
#include "game/platform/ADUtil.h"
#include "tests/support/TestSupport.h"

namespace datatest {

using nlohmann::json;

// Every event the bus carries, in order.
class EventLog {
 public:
  struct Entry {
    Constant::EventEnum id;
    bool null;
    gs::Value::List payload;
  };
  EventLog();
  const std::vector<Entry>& entries() const { return mEntries; }
  std::vector<Constant::EventEnum> ids() const;
  std::vector<Entry> of(Constant::EventEnum id) const;
  void clear() { mEntries.clear(); }

 private:
  std::vector<Entry> mEntries;
};

// Every static service back to its first state, the host uninstalled, the shared random seeded.
void resetAll();

// A sheet as the loader reads it.
json sheet(std::vector<std::string> keys, std::vector<json> rows);

// Known values for the rules under test. Guns 1..9, 54 and 101; the gift gun is 6; lives
// cost 100, fence repairs 50 up to 100 health; modes 101 and 104 have 3 and 5 levels.
std::vector<std::pair<std::string, json>> standardSheets();

class DataWorld {
 public:
  DataWorld();
  ~DataWorld();
  DataWorld(const DataWorld&) = delete;
  DataWorld& operator=(const DataWorld&) = delete;

  void writeSheet(const std::string& name, const json& doc) { writeSheetText(name, doc.dump()); }
  void writeSheetText(const std::string& name, std::string text);

  // Boot as the game does, in a mode.
  bool boot(int mode = 101);
  // A fresh process over the same files.
  bool reboot(int mode = 101);

  std::string savePath() const { return tmp.file("files/data/storage.dat"); }
  bool saveExists() const;
  json readSave() const;
  void writeSave(const json& doc);

  // The fixed clock in milliseconds.
  void setClock(int64_t ms);
  void advanceSeconds(int s) { clockMs += static_cast<int64_t>(s) * 1000; }

  // The "track" calls the host got, as (event, parameter).
  std::vector<std::pair<std::string, std::string>> tracked() const;

  gs::test::TempDir tmp;
  gs::Resources resources;
  gs::TestHost* host = nullptr;
  int64_t clockMs = 0;
};

// A booted world in the corridor with a fixed clock; what boot did to the host and the bus is
// forgotten.
struct BootedTest : ::testing::Test {
  static constexpr int64_t kStartMs = 1'700'000'000'000;
  void SetUp() override {
    w.setClock(kStartMs);
    ASSERT_TRUE(w.boot(101));
    w.host->clearCalls();
    events.clear();
  }
  GameData& gd() { return DataManager::gameData(); }
  json disk() const { return w.readSave(); }
  DataWorld w;
  EventLog events;
};

}  // namespace datatest
