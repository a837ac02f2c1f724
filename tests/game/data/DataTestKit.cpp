/*
 * Builds a small game on disk and runs the real data services over it. A DataWorld resets the
 * services, installs a test host and writes the standard sheets scrambled; boot() then hands its
 * resources to DataManager and loads them. Saves go through the game's own encoder and decoder, so
 * a test can plant one before boot or read back what the game wrote. The services are static and
 * keep pointers into the world, so one world at a time may be alive, and it resets them before its
 * members go.
 */
#include "tests/game/data/DataTestKit.h"

namespace datatest {

// One listener for each event number from 1001 to 1022. They hold a bare this and no owner, so
// nothing may be emitted once the log is gone until the bus is reset. A reboot() resets the bus
// too, and a log made earlier hears nothing after it.
EventLog::EventLog() {
  for (int id = 1001; id <= 1022; ++id) {
    auto e = static_cast<Constant::EventEnum>(id);
    EventManager::Instance().Register(e, [this, e](const EventArgs& a) {
      gs::Value::List copy;
      for (size_t i = 0; i < a.size(); ++i) copy.push_back(a.at(i));
      // The null flag is kept apart from the list, because a null payload and an empty one would
      // both copy to an empty list.
      mEntries.push_back({e, a.isNull(), std::move(copy)});
    });
  }
}

std::vector<Constant::EventEnum> EventLog::ids() const {
  std::vector<Constant::EventEnum> out;
  for (const auto& e : mEntries) out.push_back(e.id);
  return out;
}

std::vector<EventLog::Entry> EventLog::of(Constant::EventEnum id) const {
  std::vector<Entry> out;
  for (const auto& e : mEntries)
    if (e.id == id) out.push_back(e);
  return out;
}

void resetAll() {
  DataManager::reset();
  EventManager::reset();
  ADUtil::reset();
  gs::HostBridge::uninstall();
  // A fixed seed makes the shared random draws the same in each run.
  gs::Random::shared().setSeed(7);
}

// Each row needs as many cells as there are keys, or the loader refuses the sheet.
json sheet(std::vector<std::string> keys, std::vector<json> rows) {
  return json{{"keys", std::move(keys)}, {"datas", std::move(rows)}};
}

std::vector<std::pair<std::string, json>> standardSheets() {
  std::vector<std::pair<std::string, json>> out;
  std::vector<json> guns;
  //            id  name        IsShow IsShowT Type Price Sort Damage Money GunColor
  auto gun = [](int id, int show, int showT, int type, int price, int sort, double damage, double money) {
    return json::array({id, "Gun" + std::to_string(id), show, showT, type, price, sort, damage, money, "255,255,255"});
  };
  guns.push_back(gun(1, 0, 0, 1, 0, 10, 10, 1));
  guns.push_back(gun(2, 0, 0, 1, 300, 20, 25, 2));
  guns.push_back(gun(3, 0, 0, 2, 800, 8, 8, 0.5));
  guns.push_back(gun(4, 0, 0, 2, 1500, 30, 30, 3));
  guns.push_back(gun(5, 0, 0, 2, 500, 12, 14, 1));
  guns.push_back(gun(6, 2, 2, 2, 0, 12, 14, 1));
  guns.push_back(gun(7, 0, 0, 3, 2000, 35, 15, 2));
  guns.push_back(gun(8, 0, 0, 4, 4000, 15, 18, 1.5));
  guns.push_back(gun(9, 3, 0, 2, 0, 20, 20, 1));
  guns.push_back(gun(54, 1, 0, 4, 5000, 60, 80, 5));
  guns.push_back(gun(101, 1, 1, 1, 900, 14, 15, 1.5));
  out.emplace_back("Gun", sheet({"Id", "Name", "IsShow", "IsShowT", "Type", "Price", "Sort", "Damage", "Money", "GunColor"},
                                guns));

  std::vector<json> modes;
  for (int m = 101; m <= 109; ++m) {
    bool listed = m == 101 || m == 104 || m == 105 || m == 107 || m == 109;
    int gold = m == 109 ? 3 : 2;
    modes.push_back(json::array({m, "ModeName" + std::to_string(m), listed ? 0 : 1, gold, "1|2", "Tip1|Tip2"}));
  }
  out.emplace_back("Mode", sheet({"Id", "Name", "IsShow", "GoldRetentionStatus", "Type1GunList", "Prompt"}, modes));

  // GiftGunId appears twice, 6 and then 99, and the tests expect 6, so the order of these rows
  // matters. Numbers are given both as text and as plain numbers to cover both kinds of cell.
  out.emplace_back("Constant", sheet({"Id", "Key", "Value"},
                                     {json::array({1, "GiftGunId", "6"}), json::array({2, "LifePrice", 100}),
                                      json::array({3, "BarricadeHP", "100"}), json::array({4, "BarricadePrice", 50}),
                                      json::array({5, "ThreeLevelGunList", "4|8|7"}),
                                      json::array({6, "LifeMaxCount", 3}), json::array({7, "GiftGunId", "99"})}));

  std::vector<json> levels;
  // The id runs on through all modes, 1 to 9, and does not restart with the level. Mode 104 has
  // its mode and level as text where 101 has numbers.
  int id = 1;
  for (int l = 1; l <= 3; ++l) levels.push_back(json::array({id++, 101, l, 1, "1"}));
  for (int l = 1; l <= 5; ++l) levels.push_back(json::array({id++, "104", std::to_string(l), 1, "1|2"}));
  levels.push_back(json::array({id++, 109, 1, 1, "1"}));
  out.emplace_back("Level", sheet({"Id", "ModeType", "Level", "MonsterSequenceID", "MonsterID"}, levels));

  out.emplace_back("Language",
                   sheet({"Id", "Key", "English", "Chinese2", "Chinese"},
                         {json::array({1, "JinBi", "Coins", "金幣", "金币"}),
                          json::array({2, "Tip1", "Aim for\\nthe head", "瞄準\\n頭部", "瞄准\\n头部"}),
                          json::array({3, "JinBi", "Gold", "金", "金"})}));
  out.emplace_back("Monster", sheet({"Id", "HP", "MonsterPrefab"}, {json::array({1, 100, 2}), json::array({2, 80, 3})}));
  out.emplace_back("Prefab", sheet({"Id", "MonsterType", "Head", "BodyColor"},
                                   {json::array({1, 0, "1", ""}), json::array({2, 1, "1|2", "255,0,0|0,0,255"}),
                                    json::array({3, 2, "2", "10,20,30"}), json::array({4, 0, "1", ""})}));
  out.emplace_back("Position", sheet({"Id", "PrefabName", "Position"},
                                     {json::array({1, "man_head_1", 1}), json::array({2, "woman_head_1", 1})}));
  return out;
}

DataWorld::DataWorld() : resources(tmp.file("assets")) {
  // Comes before the install, because resetAll() uninstalls the host.
  resetAll();
  host = &gs::HostBridge::install<gs::TestHost>();
  host->setFilesDir(tmp.file("files"));
  gs::files::createDirectories(tmp.file("assets/db"));
  for (auto& [name, doc] : standardSheets()) writeSheet(name, doc);
}

// Runs while the members still exist, so DataManager lets go of the resources and the clock before
// they are destroyed.
DataWorld::~DataWorld() { resetAll(); }

void DataWorld::writeSheetText(const std::string& name, std::string text) {
  CryptoUtil::Encrypt3(text, name);
  ASSERT_TRUE(gs::files::writeAtomic(tmp.file("assets/db/" + name), text));
  // Drops what was loaded before, so that a sheet rewritten by a test is read afresh.
  resources.clear();
}

bool DataWorld::boot(int mode) {
  DataManager::setResources(&resources);
  bool ok = DataManager::init();
  if (ok) DataManager::setGameMode(mode);
  return ok;
}

bool DataWorld::reboot(int mode) {
  // The files, the host and its recorded calls stay, and the random sequence is not seeded again,
  // unlike in resetAll().
  DataManager::reset();
  EventManager::reset();
  ADUtil::reset();
  return boot(mode);
}

bool DataWorld::saveExists() const { return gs::files::exists(savePath()); }

json DataWorld::readSave() const {
  auto bytes = gs::files::readAll(savePath());
  // A missing save and one that cannot be decoded both give a null json; saveExists() tells them
  // apart.
  if (!bytes) return json();
  json doc;
  std::string error;
  if (!GameLocalStorage::decodeFile(*bytes, doc, error)) return json();
  return doc;
}

void DataWorld::writeSave(const json& doc) {
  // A test may plant a save before the first boot, when this folder does not exist yet.
  gs::files::createDirectories(tmp.file("files/data"));
  ASSERT_TRUE(gs::files::writeAtomic(savePath(), GameLocalStorage::encodeFile(doc)));
}

void DataWorld::setClock(int64_t ms) {
  clockMs = ms;
  // Reads clockMs at each call, so advanceSeconds() moves the time without setting the source
  // again.
  DataManager::setTimeSource([this] { return clockMs; });
}

std::vector<std::pair<std::string, std::string>> DataWorld::tracked() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& c : host->callsTo("track")) out.emplace_back(c.args.at(0), c.args.at(1));
  return out;
}

}  // namespace datatest
