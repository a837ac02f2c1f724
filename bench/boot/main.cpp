// bench_boot: times the boot of the game's memory, the part of start-up the player waits for:
// the eight baked sheets loaded and indexed, the language dictionary, a full save file read,
// checked for missing keys and written back, the gift gun granted.
//
//   bench_boot [ASSET_DIR] [RUNS]      goal: under 100 ms per boot on one core
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "game/data/DBGun.h"
#include "game/data/DataManager.h"
#include "game/data/GameData.h"
#include "game/data/GameLocalStorage.h"
#include "game/core/EventManager.h"
#include "game/platform/TrackUtil.h"

namespace fs = std::filesystem;
using SD = GameData::StorageDataEnum;

namespace {
bool boot(const std::string& assets, const std::string& files) {
  static std::unique_ptr<gs::Resources> resources;
  DataManager::reset();
  EventManager::reset();
  resources = std::make_unique<gs::Resources>(assets);
  GameLocalStorage::setDataDir(files);
  DataManager::setResources(resources.get());
  return DataManager::init();
}

// Every mode owns, has used and has unlocked every gun there can be; every funnel event is
// recorded. No player's save gets bigger than this.
void fillSave() {
  GameData& gd = DataManager::gameData();
  nlohmann::json all = nlohmann::json::array(), times = nlohmann::json::object();
  for (int grade = 0; grade <= 2; ++grade)
    for (int base = 1; base <= 60; ++base) {
      int id = grade * 100 + base;
      all.push_back(id);
      times[std::to_string(id)] = 3600 + id;
    }
  for (int m = GameData::kFirstMode; m <= GameData::kLastMode; ++m) {
    gd.SetData(m, SD::GunList, all);
    gd.SetData(m, SD::AdWeapon, all);
    gd.SetData(m, SD::WeaponTime, times);
    gd.SetData(m, SD::Coin, 123456.5f);
    gd.SetData(m, SD::KillNum, 99999);
  }
  for (auto e : {TrackUtil::Event::loss_enter_game, TrackUtil::Event::loss_enter_start,
                 TrackUtil::Event::loss_enter_mode})
    DataManager::setTrackEvent(TrackUtil::name(e));
  DataManager::Save();
}
}  // namespace

int main(int argc, char** argv) {
  std::string assets = argc > 1 ? argv[1] : (std::getenv("GUTSHOT_ASSETS") ? std::getenv("GUTSHOT_ASSETS") : GS_ASSETS_DIR);
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
  fs::path files = fs::temp_directory_path() / ("gutshot-bench-boot-" + std::to_string(::getpid()));
  fs::create_directories(files);
  gs::Log::setEnabled(false);

  if (!boot(assets, files.string())) {
    std::fprintf(stderr, "bench_boot: boot failed: %s\n", DataManager::parseError().c_str());
    return 1;
  }
  fillSave();
  auto saveBytes = fs::file_size(files / "data" / "storage.dat");

  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    bool ok = boot(assets, files.string());
    auto t1 = std::chrono::steady_clock::now();
    if (!ok) return 1;
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  size_t sheetBytes = 0;
  for (const auto& name : DataManager::mSheetsName) sheetBytes += fs::file_size(fs::path(assets) / "db" / name);
  std::printf("boot of the game's memory: %zu sheets (%zu bytes, %d guns), save of %ju bytes, %d runs\n",
              DataManager::mSheetsName.size(), sheetBytes, DBGun::getCount(), static_cast<uintmax_t>(saveBytes), runs);
  std::printf("  min %.2f ms   median %.2f ms   max %.2f ms   (goal: under 100 ms)\n", ms.front(), ms[ms.size() / 2],
              ms.back());
  DataManager::reset();
  std::error_code ec;
  fs::remove_all(files, ec);
  return ms[ms.size() / 2] < 100.0 ? 0 : 3;
}
