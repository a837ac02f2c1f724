#pragma once
// Lookup of the "Prefab" sheet (appearance sets).
#include <vector>

#include "game/data/DBSheet.h"
#include "game/data/DataPrefab.h"

class DBPrefab : public DBSheet<DBPrefab, DataPrefab> {
 public:
  static constexpr const char* mName = "Prefab";

  // Rows whose MonsterType is Player, in sheet order.
  static std::vector<int> getPlayerIds();
};
