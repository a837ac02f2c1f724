#pragma once
// Lookup of the "Level" sheet.
#include <map>

#include "game/data/DBSheet.h"
#include "game/data/DataLevel.h"

class DBLevel : public DBSheet<DBLevel, DataLevel> {
 public:
  static constexpr const char* mName = "Level";

  // The highest "Level" among the mode's rows, 0 when it has none.
  static int getMaxStage(int modeId);
  static void reset();

 private:
  static std::map<int, int>& maxStages();
  static bool& maxStagesBuilt();
};
