#pragma once
// One row of a level as the wave director plays it, and the loading of a level's rows.
#include <vector>

class DataLevel;

struct MonsterSequence {
  MonsterSequence(int sequenceId, std::vector<int> monsterIds, std::vector<float> nextWaveTime,
                  std::vector<float> noMonsterTime, int walkPercent, std::vector<int> speed, int jumpNode);
  static MonsterSequence GetSequence(const DataLevel& row);

  // The director needs one monster, one speed and two bounds of each clock.
  bool isPlayable() const;

  int SequenceID;
  std::vector<int> MonsterIDs;
  std::vector<float> NextWaveTime;
  std::vector<float> NoMonsterTime;
  int WalkPercent;
  std::vector<int> Speed;
  int iJumpNode;
};

namespace Levels {
// The rows of that level and mode, in the sheet's order, which is the order of play.
std::vector<MonsterSequence> LoadLevelsMonsterinMode(int levelNum, int modeType);
}
