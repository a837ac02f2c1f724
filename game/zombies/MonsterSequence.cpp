/*
 * Turns level rows into the sequences MapManager plays, and tells whether one has the values
 * needed for play.
 */
#include "game/zombies/MonsterSequence.h"

#include "game/data/DBLevel.h"

MonsterSequence::MonsterSequence(int sequenceId, std::vector<int> monsterIds, std::vector<float> nextWaveTime,
                                 std::vector<float> noMonsterTime, int walkPercent, std::vector<int> speed, int jumpNode)
    : SequenceID(sequenceId),
      MonsterIDs(std::move(monsterIds)),
      NextWaveTime(std::move(nextWaveTime)),
      NoMonsterTime(std::move(noMonsterTime)),
      WalkPercent(walkPercent),
      Speed(std::move(speed)),
      iJumpNode(jumpNode) {}

MonsterSequence MonsterSequence::GetSequence(const DataLevel& row) {
  return MonsterSequence(row.getMonsterSequenceID(), row.getMonsterID(), row.getNextWaveTime(), row.getNoMonsterTime(),
                         row.getWalkPercent(), row.getSpeed(), row.getJumpNode());
}

bool MonsterSequence::isPlayable() const {
  // Two entries are required because MapManager reads [0] and [1] as the bounds of its random
  // delays.
  return !MonsterIDs.empty() && !Speed.empty() && NextWaveTime.size() >= 2 && NoMonsterTime.size() >= 2;
}

namespace Levels {

std::vector<MonsterSequence> LoadLevelsMonsterinMode(int levelNum, int modeType) {
  std::vector<MonsterSequence> out;
  // The sequences keep the order of getIds(), which is the order of play outside training. No
  // matching row gives an empty list.
  for (int id : DBLevel::getIds()) {
    const DataLevel& row = DBLevel::Get(id);
    if (row.getLevel() == levelNum && row.getModeType() == modeType) out.push_back(MonsterSequence::GetSequence(row));
  }
  return out;
}

}  // namespace Levels
