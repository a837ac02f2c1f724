/*
 * Plays a level as an indexed list of sequences: LoadMonsterSequence() draws the coming zombie's
 * delays, kind and walk state from the row at SeqenceIndex, and SpawnEnemy() hands that zombie to
 * the fight controller. In the level modes the clock and distance triggers go through advance(),
 * while the two training triggers draw a random row instead. A Start event fills the list through
 * SetCurrentlevesMonster(), which has it checked before a row is drawn. Two seconds later
 * delaySpawn() sets IsStart, which lets update() run its triggers and watch for the clear.
 */
#include "game/zombies/MapManager.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Str.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/core/EventManager.h"
#include "game/data/DBLevel.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/zombies/DirectorOverlay.h"

namespace {

using Ev = Constant::EventEnum;

constexpr int kCityPark = 105, kRescue = 107, kTraining = 109;

gs::Random& mapRnd() { return gs::Random::shared(); }

template <class T>
T pick(const std::vector<T>& list) {
  return list[static_cast<size_t>(mapRnd().range(0, static_cast<int>(list.size())))];
}

// Modes 101, 104 and 107 have the walking trigger as well as these clocks, 105 has the clocks
// alone, and a mode outside this list other than training spawns by distance only.
bool usesClocks(int mode) { return mode == 101 || mode == 104 || mode == 105 || mode == 107; }

std::string joined(const std::vector<int>& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + std::to_string(v[i]);
  return out;
}

std::string fixed2(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

}  // namespace

void MapManager::awake() {
  auto& bus = EventManager::Instance();
  bus.Register(Ev::PlayePosition, this, &MapManager::SpawnByDistance);
  bus.Register(Ev::GameStatusChange, this, &MapManager::GameStatusChange);
  bus.Register(Ev::ZombieDead, this, &MapManager::ZombieCountchange);
  if (Istest) {
    mTestLines.push_back("");
    mOverlay = DirectorOverlay::create(scene())->gameObject();
    invokeRepeating("Timertest", 1, 1, [this] { Timertest(); });
  }
}

void MapManager::onDestroy() {
  // The bus holds handlers bound to this component, so they must go before it does.
  EventManager::Instance().UnRegisterAll(this);
  if (gs::GameObject* o = mOverlay.get()) gs::destroy(o);
}

void MapManager::start() {
  if (GameController* fight = GameController::Instance()) halfWidth = fight->getCameraWidth() * 0.5f;
  // Without a usable width from the controller, half the view height times the aspect gives half
  // the width: 5 * 1.6 = 8.
  if (halfWidth <= 0)
    if (gs::Camera* cam = gs::Camera::main(engine())) halfWidth = cam->orthographicSize() * cam->aspect();
}

float MapManager::cameraX() const {
  GameController* fight = GameController::Instance();
  gs::Camera* cam = fight ? fight->GetCamera() : nullptr;
  if (!cam) cam = gs::Camera::main(engine());
  return cam && cam->gameObject() ? cam->transform().position().x : 0;
}

// ---- game start ----

void MapManager::GameStatusChange(const EventArgs& e) {
  if (e.at(0).asInt(-1) != static_cast<int>(Constant::GameStatus::Start)) return;
  // Stages count from zero and levels from one: stage 4 loads level 5, and a stage past the end
  // stays on the last level.
  const int level = std::min(DataManager::getStage() + 1, DataManager::getMaxStage());
  SetCurrentlevesMonster(Levels::LoadLevelsMonsterinMode(level, DataManager::getGameMode()));
  if (GameController* fight = GameController::Instance()) {
    const float left = mLeftBorder ? mLeftBorder->transform().position().x : fight->mBorderLeft;
    const float right = mRightBorder ? mRightBorder->transform().position().x : fight->mBorderRight;
    // Has to follow SetCurrentlevesMonster(): the count passed is what remains after the training
    // selection and the level check, so it is 0 for a level that cannot be played.
    fight->initMapData(static_cast<int>(Mmonsters.size()), left, right);
  }
}

void MapManager::SetCurrentlevesMonster(std::vector<MonsterSequence> monsters) {
  McurModeID = DataManager::getGameMode();
  FspaceingWaittime = DataManager::getTrainZombieInterval();
  IzombieType = DataManager::getTrainZombieTypes();
  bSpawnover = false;
  Mmonsters = std::move(monsters);
  if (McurModeID == kTraining) {
    ModeXunlian();
    IinitZombiecount = DataManager::getTrainZombieAmount();
    shouldSpawnBydistance = false;
  } else {
    IinitZombiecount = static_cast<int>(Mmonsters.size());
    if (McurModeID == kRescue) fSpeedRatio = DataManager::getRescueZombieSpeed();
    shouldSpawnBydistance = McurModeID != kCityPark;
  }
  // In training ModeXunlian() has already narrowed the list, so only the selected sequences are
  // checked here.
  mBroken = checkLevel();
  if (!mBroken.empty()) {
    // Nothing to play: the level ends as cleared once the start delay has passed.
    gs::Log::error("MapManager: level " + std::to_string(DataManager::getStage() + 1) + " of mode " +
                   std::to_string(McurModeID) + " cannot be played (" + mBroken + "); it ends as cleared");
    Mmonsters.clear();
    // With this set, update() emits ZombieClear after delaySpawn() has set IsStart, provided no
    // zombie exists.
    bSpawnover = true;
  } else if (McurModeID != kTraining) {
    LoadMonsterSequence();
  }
  invoke("delaySpawn", 2, [this] { delaySpawn(); });
}

// Returns the first reason found, or an empty string. Passing this check is what lets
// LoadMonsterSequence() read two time bounds and pick from the lists without tests of its own.
std::string MapManager::checkLevel() const {
  if (Mmonsters.empty()) return McurModeID == kTraining ? "no sequence matches the training selection" : "no rows";
  for (size_t i = 0; i < Mmonsters.size(); ++i) {
    const MonsterSequence& s = Mmonsters[i];
    if (!s.isPlayable()) return "sequence " + std::to_string(s.SequenceID) + " lacks monsters, speeds or time bounds";
  }
  const MonsterSequence& last = Mmonsters.back();
  if (McurModeID == kTraining || last.iJumpNode == 0) return {};
  if (!DBLevel::Contain(last.iJumpNode)) return "jump to missing row " + std::to_string(last.iJumpNode);
  const int target = DBLevel::Get(last.iJumpNode).getMonsterSequenceID();
  // The last row is left out because advance() adds one after a jump: landing on the last row
  // would push the index past the end.
  for (size_t i = 0; i + 1 < Mmonsters.size(); ++i)
    if (Mmonsters[i].SequenceID == target) return {};
  return "jump row " + std::to_string(last.iJumpNode) + " names no earlier sequence of the level";
}

void MapManager::ModeXunlian() {
  std::vector<MonsterSequence> kept;
  for (MonsterSequence& s : Mmonsters)
    for (int id : IzombieType)
      if (s.SequenceID == id) {
        kept.push_back(std::move(s));
        // Without the break, an id listed twice in IzombieType would push the same sequence again
        // after it was moved from.
        break;
      }
  Mmonsters = std::move(kept);
  if (Mmonsters.empty() || checkLevel().size()) return;  // reported by the caller
  SeqenceIndex = mapRnd().range(0, static_cast<int>(Mmonsters.size()));
  LoadMonsterSequence();
}

// ---- sequences and spawns ----

void MapManager::LoadMonsterSequence() {
  // Returning here after a spawn leaves bInSpawning set, so SpawnEnemy() stays shut once the last
  // sequence has gone.
  if (bSpawnover || SeqenceIndex < 0 || SeqenceIndex >= static_cast<int>(Mmonsters.size())) return;
  const MonsterSequence& s = Mmonsters[static_cast<size_t>(SeqenceIndex)];
  NoEnemyDelayTime = mapRnd().range(s.NoMonsterTime[0], s.NoMonsterTime[1]);
  DefaultSpawnTime = mapRnd().range(s.NextWaveTime[0], s.NextWaveTime[1]);
  PlayerWalkPercent = static_cast<float>(s.WalkPercent);
  CurmonsterID = pick(s.MonsterIDs);
  zombieWalkState = static_cast<WalkState>(pick(s.Speed));
  if (Istest) showCurMonsterSequence();
  // Reopens SpawnEnemy() for one zombie; a loaded sequence yields a single spawn.
  bInSpawning = false;
}

void MapManager::SpawnEnemy() {
  if (bInSpawning || Mmonsters.empty()) return;
  bInSpawning = true;
  GameController* fight = GameController::Instance();
  if (fight) {
    const std::vector<float> floors = fight->getFloorsPos();
    float y = 0;
    // The floors may come in either order, so the bounds are sorted. floors[0] takes no part here;
    // with exactly two floors both bounds are floors[1].
    if (floors.size() >= 2) y = mapRnd().range(std::min(floors[1], floors.back()), std::max(floors[1], floors.back()));
    else if (!floors.empty()) y = floors[0];
    // The zombie enters at the right edge of the view: camera at 12 and half width 8 give x = 20.
    fight->SpawnZombie(CurmonsterID, gs::Vec3(cameraX() + halfWidth, y, 0), static_cast<float>(zombieWalkState),
                       fSpeedRatio);
  }
  ++IcurrentzombieCount;
  // Training draws its rows at random, so reaching the last one means nothing there and bSpawnover
  // stays unset.
  if (SeqenceIndex == static_cast<int>(Mmonsters.size()) - 1 && McurModeID != kTraining) {
    const int jump = Mmonsters[static_cast<size_t>(SeqenceIndex)].iJumpNode;
    if (jump != 0) ResetSequenceIndex(jump);
    else bSpawnover = true;
  }
}

void MapManager::ResetSequenceIndex(int resetPoint) {
  // The jump names a level row by id, and that row's sequence id is looked up in the loaded list,
  // first match first. If it sits at index 1, advance() then steps to index 2, so play resumes on
  // the row after it.
  const int target = DBLevel::Get(resetPoint).getMonsterSequenceID();
  for (size_t i = 0; i < Mmonsters.size(); ++i)
    if (Mmonsters[i].SequenceID == target) {
      SeqenceIndex = static_cast<int>(i);
      return;
    }
}

// Spawns the sequence already loaded, then loads the next one, so the delays in force belong to
// the zombie still to come. Both clocks restart whichever trigger fired.
void MapManager::advance() {
  Delaytime = 0;
  DefaultTimecount = 0;
  SpawnEnemy();
  ++SeqenceIndex;
  LoadMonsterSequence();
}

// ---- triggers ----

void MapManager::update() {
  const float dt = time().deltaTime();
  if (!IsStart) return;
  if (usesClocks(McurModeID)) {
    // If this one advances, it also zeroes the interval clock, so the next call starts counting
    // from this frame's dt.
    SpawnByNoEnemy(dt);
    SpawnByInterval(dt);
  } else if (McurModeID == kTraining) {
    SpawnByzombieTpye(dt);
    RandomNoEmemy(dt);
  }
  GameController* fight = GameController::Instance();
  if (!mCleared && bSpawnover && !(fight && fight->isZombiesExist())) {
    mCleared = true;
    IsStart = false;
    EventManager::Instance().Emit(Ev::ZombieClear);
  }
}

void MapManager::SpawnByNoEnemy(float dt) {
  GameController* fight = GameController::Instance();
  if ((fight && fight->isZombiesExist()) || bSpawnover || !IsStart) return;
  // The clock stands still while zombies exist and keeps what it had gathered; advance() is what
  // resets it.
  Delaytime += dt;
  if (Delaytime >= NoEnemyDelayTime) advance();
}

void MapManager::SpawnByInterval(float dt) {
  // Unlike the empty-screen clock, this one also runs while zombies are alive.
  DefaultTimecount += dt;
  if (DefaultTimecount >= DefaultSpawnTime && !bSpawnover && IsStart) advance();
}

void MapManager::SpawnByDistance(const EventArgs& e) {
  const gs::Value& pos = e.at(0);
  // The event may carry the position as a list, whose first entry is x, or as x alone.
  const float x = pos.isList() ? pos[0].asFloat() : pos.asFloat();
  const float right = mRightBorder ? mRightBorder->transform().position().x : 0;
  // Covers a missing border and keeps the division below from a zero divisor.
  if (right == 0) return;
  // With the border at 120, x = 30 gives 25, which does not yet pass a WalkPercent of 25: the
  // comparison is strict.
  PlayerWalkPercenttest = x / right * 100;
  if (PlayerWalkPercenttest > PlayerWalkPercent && shouldSpawnBydistance && !bSpawnover && !Mmonsters.empty()) advance();
}

void MapManager::SpawnByzombieTpye(float dt) {
  // At the full amount the timer stands still, so after a death the wait goes on from where it
  // stopped. The frame that fills the timer still returns; the spawn comes on the next one.
  if (IcurrentzombieCount >= IinitZombiecount || Mmonsters.empty()) return;
  if (FspaceingWaittimer < FspaceingWaittime) {
    FspaceingWaittimer += dt;
    return;
  }
  SeqenceIndex = mapRnd().range(0, static_cast<int>(Mmonsters.size()));
  LoadMonsterSequence();
  SpawnEnemy();
  FspaceingWaittimer = 0;
  Delaytime = 0;
}

void MapManager::RandomNoEmemy(float dt) {
  GameController* fight = GameController::Instance();
  if (IcurrentzombieCount >= IinitZombiecount || (fight && fight->isZombiesExist()) || Mmonsters.empty()) return;
  Delaytime += dt;
  if (Delaytime < NoEnemyDelayTime) return;
  Delaytime = 0;
  // Restarting the interval timer keeps SpawnByzombieTpye() from adding a second zombie right
  // after this one.
  FspaceingWaittimer = 0;
  SeqenceIndex = mapRnd().range(0, static_cast<int>(Mmonsters.size()));
  LoadMonsterSequence();
  SpawnEnemy();
}

// Takes back what SpawnEnemy() added, which opens a place for the training triggers; the level
// modes' triggers don't read the count.
void MapManager::ZombieCountchange(const EventArgs&) { --IcurrentzombieCount; }

// ---- the debug overlay ----

void MapManager::showCurMonsterSequence() {
  const MonsterSequence& s = Mmonsters[static_cast<size_t>(SeqenceIndex)];
  const std::string gap = "    ";
  const std::string line = "怪物序列ID " + std::to_string(s.SequenceID) + gap + joined(s.MonsterIDs) + gap +
                           fixed2(DefaultSpawnTime) + "/" + gs::str(s.NextWaveTime[0]) + "/" +
                           gs::str(s.NextWaveTime.back()) + gap + fixed2(NoEnemyDelayTime) + "/" +
                           gs::str(s.NoMonsterTime[0]) + "/" + gs::str(s.NoMonsterTime.back()) + gap +
                           std::to_string(s.WalkPercent) + gap + walkStateName(zombieWalkState);
  mTestLines.push_back(line);
  ++textindex;
  gs::Log::info("MapManager: " + line);
  showTestLines();
}

void MapManager::Timertest() {
  std::string line;
  if (McurModeID == kTraining)
    line = "间隔出怪时间 " + fixed2(FspaceingWaittimer) + "无敌人出怪时间 " + fixed2(Delaytime) + "当前随机到的敌人ID" +
           std::to_string(CurmonsterID);
  else
    line = "默认出怪计时： " + fixed2(DefaultTimecount) + " 无敌人出怪计时: " + std::to_string(static_cast<int>(Delaytime)) +
           " 行走百分比： " + std::to_string(static_cast<int>(PlayerWalkPercenttest));
  if (mTestLines.empty()) mTestLines.push_back(line);
  else mTestLines[0] = line;
  showTestLines();
}

DirectorOverlay* MapManager::overlay() const {
  return mOverlay ? mOverlay->getComponent<DirectorOverlay>() : nullptr;
}

void MapManager::showTestLines() {
  if (DirectorOverlay* o = overlay()) o->show(mTestLines);
}
