#pragma once
// The wave director on a fight's map: turns the current level's rows into monster sequences and
// spawns one zombie per sequence through the fight controller, on the triggers of the mode (an
// interval clock, an empty-screen clock, the distance the player walked, or in training a keeper
// of a number of live zombies). A level whose last zombie has spawned and gone is announced as
// cleared (ZombieClear). Level data the director cannot play is logged and the level ends as
// cleared after the start delay, so no fight is left without an end.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/zombies/MonsterSequence.h"
#include "game/zombies/WalkState.h"

class DirectorOverlay;
class EventArgs;

class MapManager : public gs::Component {
 public:
  gs::Ref<gs::GameObject> mLeftBorder, mRightBorder, ZombinePoint, mWallposition;
  float NoEnemyDelayTime = 0, DefaultSpawnTime = 0, PlayerWalkPercent = 0;
  float Delaytime = 0, DefaultTimecount = 0;
  int SeqenceIndex = 0;
  bool IsStart = false, bSpawnover = false, shouldSpawnBydistance = false, bInSpawning = false;
  int CurmonsterID = 0, McurModeID = 0;
  WalkState zombieWalkState = WalkState::SlowWalk1;
  std::vector<int> IzombieType;
  int IinitZombiecount = 0;
  float FspaceingWaittimer = 0, FspaceingWaittime = 0;
  int IcurrentzombieCount = 0;
  float fSpeedRatio = 1;
  bool Istest = false;
  std::vector<MonsterSequence> Mmonsters;
  float PlayerWalkPercenttest = 0;
  int textindex = 1;
  float halfWidth = 0;
  // The overlay's lines, newest last (the clock line first), when `Istest` is set.
  std::vector<std::string> mTestLines;
  // The overlay on screen showing them (null without `Istest`).
  DirectorOverlay* overlay() const;

  // Plays these sequences as the current level (the start of a game does it with the level's
  // rows; tests and tools hand in levels of their own).
  void SetCurrentlevesMonster(std::vector<MonsterSequence> monsters);
  // Why the level could not be played; empty when it can.
  const std::string& brokenReason() const { return mBroken; }

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void GameStatusChange(const EventArgs& e);
  void ZombieCountchange(const EventArgs& e);
  void SpawnByDistance(const EventArgs& e);
  void ModeXunlian();
  void LoadMonsterSequence();
  void SpawnEnemy();
  void ResetSequenceIndex(int resetPoint);
  void SpawnByNoEnemy(float dt);
  void SpawnByInterval(float dt);
  void SpawnByzombieTpye(float dt);
  void RandomNoEmemy(float dt);
  void advance();
  void delaySpawn() { IsStart = true; }
  std::string checkLevel() const;
  void showCurMonsterSequence();
  void Timertest();
  float cameraX() const;

  void showTestLines();

  std::string mBroken;
  bool mCleared = false;
  gs::Ref<gs::GameObject> mOverlay;
};
