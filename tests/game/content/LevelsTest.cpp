// Every level of every listed mode, read the way the wave director reads it: the rows of the level
// in sheet order, each one spawn.
#include <algorithm>
#include <set>

#include "game/data/DBLevel.h"
#include "game/data/DBMode.h"
#include "game/data/DBMonster.h"
#include "game/data/DBPrefab.h"
#include "tests/game/content/ShippedSheets.h"

namespace {

class ContentLevels : public ShippedSheets {};

std::vector<const DataLevel*> levelRows(int mode, int level) {
  std::vector<const DataLevel*> rows;
  for (int id : DBLevel::getIds()) {
    const DataLevel& row = DBLevel::Get(id);
    if (row.getModeType() == mode && row.getLevel() == level) rows.push_back(&row);
  }
  return rows;
}

void expectBounds(const std::vector<float>& b, const std::string& what) {
  ASSERT_GE(b.size(), 2u) << what;
  EXPECT_GE(b[0], 0.0f) << what;
  EXPECT_LE(b[0], b[1]) << what;
}

TEST_F(ContentLevels, EveryLevelOfEveryListedModeIsPlayable) {
  ASSERT_FALSE(DBMode::getIds().empty());
  for (int mode : DBMode::getIds()) {
    const int top = DBLevel::getMaxStage(mode);
    ASSERT_GT(top, 0) << "mode " << mode;
    for (int level = 1; level <= top; ++level) {
      const std::string where = "mode " + std::to_string(mode) + " level " + std::to_string(level);
      auto rows = levelRows(mode, level);
      ASSERT_FALSE(rows.empty()) << where;
      std::set<int> sequences;
      for (size_t i = 0; i < rows.size(); ++i) {
        const DataLevel& row = *rows[i];
        const std::string at = where + ", row " + std::to_string(row.getId());
        EXPECT_TRUE(sequences.insert(row.getMonsterSequenceID()).second) << at << ": sequence id twice";
        ASSERT_FALSE(row.getMonsterID().empty()) << at;
        for (int m : row.getMonsterID()) EXPECT_TRUE(DBMonster::Contain(m)) << at << ": monster " << m;
        ASSERT_FALSE(row.getSpeed().empty()) << at;
        for (int s : row.getSpeed()) EXPECT_TRUE(s >= 1 && s <= 4) << at << ": walk state " << s;
        expectBounds(row.getNextWaveTime(), at + " NextWaveTime");
        expectBounds(row.getNoMonsterTime(), at + " NoMonsterTime");
        if (i + 1 < rows.size()) {
          EXPECT_EQ(row.getJumpNode(), 0) << at << ": only the last sequence is read for a jump";
        }
      }
      // The jump: the director resumes after the first sequence with the target row's id, so the
      // target must be another row of this level.
      const int jump = rows.back()->getJumpNode();
      if (jump != 0) {
        auto target = std::find_if(rows.begin(), rows.end(), [&](const DataLevel* r) { return r->getId() == jump; });
        ASSERT_NE(target, rows.end()) << where << ": jump to " << jump;
        EXPECT_NE(target, rows.end() - 1) << where << ": a jump to the level's last sequence";
      }
      if (mode == DataMode::Xunlian) {
        for (int s = 1; s <= 4; ++s) EXPECT_TRUE(sequences.count(s)) << where << ": training sequence " << s;
      }
    }
  }
}

// The modes that have maps are listed with their levels; the others wait hidden.
TEST_F(ContentLevels, TheListedModesAndTheirLevels) {
  EXPECT_EQ(DBMode::getIds(), (std::vector<int>{101, 104, 105, 107, 109}));
  for (int hidden : {102, 103, 106, 108}) EXPECT_TRUE(DBMode::Get(hidden).hasRecord()) << hidden;
  EXPECT_GE(DBLevel::getMaxStage(101), 20);
  EXPECT_GE(DBLevel::getMaxStage(104), 20);
  EXPECT_GE(DBLevel::getMaxStage(105), 10);
  EXPECT_GE(DBLevel::getMaxStage(107), 10);
  EXPECT_EQ(DBLevel::getMaxStage(109), 1);
  // Every rescue level has a survivor to escort: a monster in the doctor's clothes.
  for (int level = 1; level <= DBLevel::getMaxStage(107); ++level) {
    bool survivor = false;
    for (const DataLevel* row : levelRows(107, level))
      for (int m : row->getMonsterID())
        survivor = survivor || DBPrefab::Get(DBMonster::Get(m).getMonsterPrefab()).getMonsterType() ==
                                   DataPrefab::TypeEnum::Doctor;
    EXPECT_TRUE(survivor) << "rescue level " << level;
  }
}

}  // namespace
