#pragma once
// Lookup of the "Position" sheet.
#include "game/data/DBSheet.h"
#include "game/data/DataPosition.h"

class DBPosition : public DBSheet<DBPosition, DataPosition> {
 public:
  static constexpr const char* mName = "Position";
};
