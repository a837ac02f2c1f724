// Progress service: the values of the fight in progress and the fight's boundaries.
#include <nlohmann/json.hpp>

#include "engine/core/Numbers.h"
#include "game/data/DBConstant.h"
#include "game/data/DBGun.h"
#include "game/data/DBLevel.h"
#include "game/data/DataManager.h"
#include "game/data/GameData.h"
#include "game/data/JsonLists.h"
#include "game/core/EventManager.h"
#include "game/platform/TrackUtil.h"

using SD = GameData::StorageDataEnum;
using TD = GameData::TempDataEnum;
using Ev = Constant::EventEnum;
using TE = TrackUtil::Event;

namespace {
GameData& gd() { return DataManager::gameData(); }
// For these modes recordExitGame replaces the score with stage + total kills * 0.0001: stage 5
// with 230 kills gives 5.023. From 10000 kills on, the kill part is worth a whole stage.
bool scoredByStage(int m) { return m >= 101 && m <= 104; }
int64_t nowSeconds() { return DataManager::getTimeStamp() / 1000; }
// Adds to a fight value and announces [before, after]; returns the value before.
template <class T>
T changeAnnounced(TD key, Ev event, T changeValue) {
  // The old value is the result, so a caller that wants the new one must read it again. Coins at 5
  // plus 3 emit {5, 8} and return 5.
  const T before = gd().GetData<T>(key);
  const T after = gs::addCounter(before, changeValue);
  gd().SetData(key, after);
  EventManager::Instance().Emit(event, {before, after});
  return before;
}
}  // namespace

float DataManager::getGameHP() { return gd().GetData<float>(TD::HP); }
// Unlike the announced values, this returns the new health and sends no event. It applies no floor
// of its own, so the caller has to judge when health has run out.
float DataManager::changeGameHP(float changeValue) {
  const float value = gs::addCounter(getGameHP(), changeValue);
  gd().SetData(TD::HP, value);
  return value;
}

float DataManager::getGameCoin() { return gd().GetData<float>(TD::Coin); }
float DataManager::changeGameCoin(float changeValue) {
  return changeAnnounced(TD::Coin, Ev::GameCoinChange, changeValue);
}
// The rate is a plain factor here: money 20 at rate 0.5 earns 10. The gun is the one in hand,
// which may be a lent one.
void DataManager::calGameCoin(float damageRate) { changeGameCoin(DBGun::Get(currentGun()).getMoney() * damageRate); }

float DataManager::getGameScore() { return gd().GetData<float>(TD::Score); }
float DataManager::changeGameScore(float changeValue) {
  return changeAnnounced(TD::Score, Ev::GameScoreChange, changeValue);
}
// Here the rate is a percentage, unlike in calGameCoin: sort 3 at rate 50 gives 1.5.
void DataManager::calGameScore(float attackRate) {
  changeGameScore(static_cast<float>(DBGun::Get(currentGun()).getSort()) * attackRate / 100.0f);
}

int DataManager::getGameKillNum() { return gd().GetData<int>(TD::KillNum); }
// One kill per call; leftValue only travels with the event (zombies still to kill).
int DataManager::changeGameKillNum(int leftValue) {
  const int count = gs::addSaturated(getGameKillNum(), 1);
  gd().SetData(TD::KillNum, count);
  // This event carries the new count and the number left, not the before and after pair that the
  // other fight values send.
  EventManager::Instance().Emit(Ev::GameKillNumChange, {count, leftValue});
  return count;
}

int DataManager::getGameHitNum() { return gd().GetData<int>(TD::HitNum); }
int DataManager::changeGameHitNum(int changeValue) {
  return changeAnnounced(TD::HitNum, Ev::GameHitNumChange, changeValue);
}

int DataManager::getGameRescueNum() { return gd().GetData<int>(TD::RescueNum); }
int DataManager::changeGameRescueNum(int changeValue) {
  return changeAnnounced(TD::RescueNum, Ev::GameRescueNumChange, changeValue);
}

int DataManager::getGameWaveNum() { return gd().GetData<int>(TD::WaveNum); }
int DataManager::changeGameWaveNum(int changeValue) {
  const int value = gs::addSaturated(getGameWaveNum(), changeValue);
  gd().SetData(TD::WaveNum, value);
  return value;
}

int DataManager::getInGameTime() { return gd().GetData<int>(TD::GameTime); }
// The field has two meanings: recordEnterGame puts the start time in it, in seconds since 1970,
// and recordExitGame overwrites that with the fight's duration.
void DataManager::setInGameTime(int time) { gd().SetData(TD::GameTime, time); }
void DataManager::resetTmpData() { gd().ResetTmpData(); }

// Starts a fight. The temporary values are reset first, so that the start time written afterwards
// is not lost to the reset.
void DataManager::recordEnterGame() {
  resetTmpData();
  const int64_t t = nowSeconds();
  mEnterGameSeconds = t;  // the fight value is an int; the duration is taken from the full time
  setInGameTime(gs::saturatedCast<int>(t));
  // A value other than zero switches on the use time count in calWeaponTime.
  mCurGunTime = t;
  Save();
  const int m = getGameMode();
  // Stage holds the last stage passed, so the one being played is one higher: a stored 4 is
  // tracked as 5.
  TrackUtil::trackModeData(TE::enter_mode, m, getStage() + 1);
  TrackUtil::track(TE::loss_enter_mode, "");
  TrackUtil::trackModeData(TE::use_gun1, m, getGun1());
  if (getGun2() != 0) TrackUtil::trackModeData(TE::use_gun2, m, getGun2());
}

// Folds the fight's values into the mode's totals. Stage and kills must be updated before the
// stage ranking reads them, and changeScore must run before setScore so that BestScore is judged
// on the fight's own score.
void DataManager::recordExitGame(bool bSuccess) {
  const int m = getGameMode();
  if (bSuccess) {
    const int s = getStage();
    // A win on the last stage leaves the stage where it is and tracks no level.
    if (s < DBLevel::getMaxStage(m)) {
      setStage(s + 1);
      TrackUtil::trackModeData(TE::level, m, s + 1);
    }
  } else {
    // changeLife already writes the file, at a point where the fight's coins and counts are not
    // yet in the totals. The Save at the end is what stores those.
    changeLife(-1);
  }
  changeCoin(getGameCoin());
  changeWaveNum(getGameWaveNum());
  changeKillNum(getGameKillNum());
  changeHitNum(getGameHitNum());
  changeRescueNum(getGameRescueNum());
  changeScore(getGameScore());
  // Taken from the full 64-bit start time, since the int copy is capped at 2147483647. A fight
  // entered at second 1000 and left at 1090 lasts 90.
  const int duration = gs::saturatedCast<int>(nowSeconds() - mEnterGameSeconds);
  setInGameTime(duration);
  changeGameTime(duration);
  // These modes rank by stage, with the total kills as the fraction.
  if (scoredByStage(m)) setScore(static_cast<float>(getKillNum() * 0.0001 + getStage()));
  // Credits the gun in hand for the time since the last switch. It has to run before the clock is
  // set to 0, because at 0 it does nothing.
  calWeaponTime();
  mCurGunTime = 0;  // menus between fights are not use time
  Save();
}

void DataManager::gameOver() {
  setRecommendGuns(0, 0);
  mLastRandGunId = 0;
  const int m = getGameMode();
  // A lent second gun has just gone, and the main weapon flag may still point at its slot. With no
  // stored second gun, the first one must be in hand again.
  if (getGun2() == 0) gd().SetData(m, SD::IsMainWeapon, true);
  if (m == 109) gd().ResetModeData(109, false);
}

// Starts the mode afresh but carries most guns over. Both lists are copied before the reset and
// written back after it; reading them later would give the reset values.
void DataManager::resetModeData() {
  setRecommendGuns(0, 0);
  mLastRandGunId = 0;
  const int m = getGameMode();
  int gift = 0;
  // Without a gift gun id the method stops here: the loan is cleared, but the mode's data stays as
  // it was.
  if (!DBConstant::GetInt(DBConstant::GiftGunId, gift)) return;
  const std::vector<GameGunData> used = getWeaponsTime();
  nlohmann::json gunList = JsonLists::arrayCopy(gd().GetNode(m, SD::GunList));
  nlohmann::json adWeapon = JsonLists::arrayCopy(gd().GetNode(m, SD::AdWeapon));
  // The two most used guns go back to the shop; the first gun and the gift gun never do.
  std::vector<int> taken;
  // The list is sorted by use time, longest first. With gun 1 at 400 s, gun 5 at 300, gun 7 at 120
  // and gun 9 at 60, and none of them the gift, guns 5 and 7 are taken. A gun with no recorded
  // time is not in the list and stays owned.
  for (const GameGunData& g : used) {
    if (g.id == 1 || g.id == gift) continue;
    JsonLists::removeInt(gunList, g.id);
    taken.push_back(g.id);
    if (taken.size() == 2) break;
  }
  // A taken gun loses its unlock as well as its place in the gun list.
  for (int id : taken) JsonLists::removeInt(adWeapon, id);
  gd().ResetModeData(m, false);
  gd().SetData(m, SD::GunList, gunList);
  // Use time starts again from nothing, so the next reset ranks the guns only by what was used
  // after this one.
  gd().SetData(m, SD::WeaponTime, nlohmann::json::object());
  gd().SetData(m, SD::AdWeapon, adWeapon);
  Save();
}
