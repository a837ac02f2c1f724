/*
 * Names the columns of the level sheet and reads a row's numbers and '|' separated lists through
 * the DataBase readers. DBLevel::getMaxStage() scans the mode and level columns directly, without
 * building these views, so both rely on the same column names.
 */
#pragma once
// Row view of the "Level" sheet: one monster sequence of a level.
#include <string>
#include <vector>

#include "game/data/DataBase.h"

class DataLevel : public DataBase {
 public:
  using DataBase::DataBase;

  static constexpr const char* KEY_Id = "Id";
  static constexpr const char* KEY_ModeType = "ModeType";
  static constexpr const char* KEY_Level = "Level";
  static constexpr const char* KEY_MonsterSequenceID = "MonsterSequenceID";
  static constexpr const char* KEY_MonsterID = "MonsterID";
  static constexpr const char* KEY_NextWaveTime = "NextWaveTime";
  static constexpr const char* KEY_NoMonsterTime = "NoMonsterTime";
  static constexpr const char* KEY_WalkPercent = "WalkPercent";
  static constexpr const char* KEY_Speed = "Speed";
  static constexpr const char* KEY_JumpNode = "JumpNode";

  int getModeType() const { return getIntValue(KEY_ModeType); }
  int getLevel() const { return getIntValue(KEY_Level); }
  int getMonsterSequenceID() const { return getIntValue(KEY_MonsterSequenceID); }
  // "3|5" gives [3, 5], but an empty cell gives [0], so the list is never empty.
  std::vector<int> getMonsterID() const { return getIntArray(KEY_MonsterID); }
  std::vector<float> getNextWaveTime() const { return getFloatArray(KEY_NextWaveTime); }
  std::vector<float> getNoMonsterTime() const { return getFloatArray(KEY_NoMonsterTime); }
  // The number is returned unscaled: "30" gives 30, not 0.3.
  int getWalkPercent() const { return getIntValue(KEY_WalkPercent); }
  std::vector<int> getSpeed() const { return getIntArray(KEY_Speed); }
  int getJumpNode() const { return getIntValue(KEY_JumpNode); }
};
