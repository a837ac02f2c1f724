/*
 * Loads the Constant sheet into a key-to-text map on the first lookup and answers later ones from
 * that map. The typed readers all go through GetValue and then parse its text.
 */
#include "game/data/DBConstant.h"

#include "engine/core/Log.h"
#include "engine/core/Str.h"
#include "game/data/DBData.h"
#include "game/data/DataManager.h"
#include "game/data/TextValue.h"

std::map<std::string, std::string>& DBConstant::values() {
  static std::map<std::string, std::string> map;
  return map;
}

bool& DBConstant::built() {
  static bool b = false;
  return b;
}

void DBConstant::reset() {
  // Map and flag go together: clearing the map alone would leave each later lookup empty.
  values().clear();
  built() = false;
}

std::string DBConstant::GetValue(const std::string& key) {
  auto& map = values();
  if (!built()) {
    const DBData* db = DataManager::getDBData(mName);
    // Returns before the flag is set, so a later call tries the sheet again.
    if (!db) return {};
    // Set before the column check, so a sheet without these columns is reported once and not on
    // each lookup.
    built() = true;
    int k = db->columnIndex(KEY_Key);
    int v = db->columnIndex(Key_Value);
    if (k < 0 || v < 0) {
      gs::Log::error("DBConstant: the Constant sheet lacks \"Key\" or \"Value\"");
    } else {
      // emplace ignores a key that is already there, which is what lets the first row win.
      for (const auto& row : db->getDatas()) map.emplace(row[k], row[v]);
    }
  }
  auto it = map.find(key);
  return it == map.end() ? std::string() : it->second;
}

bool DBConstant::GetInt(const std::string& key, int& out) {
  std::string text = GetValue(key);
  if (TextValue::parseInt(text, out)) return true;
  gs::Log::error(gs::str("DBConstant: \"", key, "\" must be a whole number, not \"", text, "\""));
  return false;
}

bool DBConstant::GetFloat(const std::string& key, float& out) {
  std::string text = GetValue(key);
  if (TextValue::parseFloat(text, out)) return true;
  gs::Log::error(gs::str("DBConstant: \"", key, "\" must be a number, not \"", text, "\""));
  return false;
}

bool DBConstant::GetIntList(const std::string& key, std::vector<int>& out) {
  std::string text = GetValue(key);
  // Collected apart so that a bad piece leaves out untouched: "3|7" replaces its contents with 3
  // and 7, while "3|x" changes nothing.
  std::vector<int> list;
  for (const auto& piece : gs::split(text, '|')) {
    int v = 0;
    if (!TextValue::parseInt(piece, v)) {
      gs::Log::error(gs::str("DBConstant: \"", key, "\" must be whole numbers separated by '|', not \"", text, "\""));
      return false;
    }
    list.push_back(v);
  }
  out = std::move(list);
  return true;
}
