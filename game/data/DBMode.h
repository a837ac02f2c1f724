#pragma once
// Lookup of the "Mode" sheet. Only listed modes (IsShow 0) count as its ids; Get() still
// gives the view of a hidden mode.
#include <vector>

#include "game/data/DBSheet.h"
#include "game/data/DataMode.h"

class DBMode : public DBSheet<DBMode, DataMode> {
 public:
  static constexpr const char* mName = "Mode";

  static std::vector<int> getIds();
  static int getCount() { return static_cast<int>(getIds().size()); }
  static bool Contain(int id);
};
