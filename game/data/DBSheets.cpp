// The lookups' own operations beyond the shared shape.
#include "engine/core/Log.h"
#include "engine/core/Str.h"
#include "game/data/DBGun.h"
#include "game/data/DBLevel.h"
#include "game/data/DBMode.h"
#include "game/data/DBPrefab.h"
#include "game/data/TextValue.h"

// The casts are unchecked: a sheet id with no enumerator still comes through as its number.
std::vector<DataGun::IdEnum> DBGun::getGunIds() {
  std::vector<DataGun::IdEnum> out;
  for (int id : DBSheet::getIds()) out.push_back(static_cast<DataGun::IdEnum>(id));
  return out;
}

// The qualified DBSheet::getIds() reads the full sheet; an unqualified call would call this method
// again without end.
std::vector<int> DBMode::getIds() {
  std::vector<int> out;
  for (int id : DBSheet::getIds())
    if (Get(id).getIsShow()) out.push_back(id);
  return out;
}

// Goes by the filtered list, so a hidden mode gives false although its row exists. The list is
// rebuilt on each call.
bool DBMode::Contain(int id) {
  for (int listed : getIds())
    if (listed == id) return true;
  return false;
}

std::map<int, int>& DBLevel::maxStages() {
  static std::map<int, int> stages;
  return stages;
}

bool& DBLevel::maxStagesBuilt() {
  static bool built = false;
  return built;
}

int DBLevel::getMaxStage(int modeId) {
  auto& stages = maxStages();
  if (!maxStagesBuilt()) {
    const DBData* db = getDB();
    if (!db) return 0;  // not loaded yet: nothing to remember
    // Set before the column check, so a sheet without the columns is logged once and later calls
    // find an empty map and give 0.
    maxStagesBuilt() = true;
    int modeCol = db->columnIndex(DataLevel::KEY_ModeType);
    int levelCol = db->columnIndex(DataLevel::KEY_Level);
    if (modeCol < 0 || levelCol < 0) {
      gs::Log::error("DBLevel.getMaxStage: the Level sheet lacks \"ModeType\" or \"Level\"");
      return 0;
    }
    const auto& rows = db->getDatas();
    for (size_t r = 0; r < rows.size(); ++r) {
      int mode = 0, level = 0;
      if (!TextValue::parseInt(rows[r][modeCol], mode) || !TextValue::parseInt(rows[r][levelCol], level)) {
        gs::Log::error(gs::str("DBLevel.getMaxStage: Level sheet row ", r + 1,
                               ": \"ModeType\" and \"Level\" must be whole numbers"));
        continue;
      }
      auto [it, fresh] = stages.emplace(mode, level);
      // Rows may come in any order: levels 3, 5, 4 of one mode leave 3, then 5, then still 5.
      if (!fresh && level > it->second) it->second = level;
    }
  }
  auto it = stages.find(modeId);
  return it == stages.end() ? 0 : it->second;
}

// Row views point into the loaded sheet, so they and the remembered maxima must go when the sheets
// are dropped.
void DBLevel::reset() {
  clearCache();
  maxStages().clear();
  maxStagesBuilt() = false;
}

std::vector<int> DBPrefab::getPlayerIds() {
  std::vector<int> out;
  for (int id : getIds())
    if (Get(id).getMonsterType() == DataPrefab::TypeEnum::Player) out.push_back(id);
  return out;
}
