/*
 * Gives typed access to gun rows and splits ids by 100: 203 is grade 2 of base gun 3.
 */
#pragma once
// Lookup of the "Gun" sheet.
#include <vector>

#include "game/data/DBSheet.h"
#include "game/data/DataGun.h"

class DBGun : public DBSheet<DBGun, DataGun> {
 public:
  static constexpr const char* mName = "Gun";

  static std::vector<DataGun::IdEnum> getGunIds();
  static int getGunGrade(int gunId) { return gunId / 100; }
  static int getBaseGunId(int gunId) { return gunId % 100; }
};
