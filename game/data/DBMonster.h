#pragma once
// Lookup of the "Monster" sheet.
#include "game/data/DBSheet.h"
#include "game/data/DataMonster.h"

class DBMonster : public DBSheet<DBMonster, DataMonster> {
 public:
  static constexpr const char* mName = "Monster";
};
