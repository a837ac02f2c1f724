/*
 * Builds the keys of the saved values, supplies their defaults and resets them. Construction runs
 * _init, which goes through the default tables, stores the missing entries through
 * GameLocalStorage and ends with the fight values, held in mTempData. The tables also drive
 * ResetModeData and ResetTmpData, so a mode value left out of its table is neither filled in nor
 * reset.
 */
#include "game/data/GameData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Str.h"
#include "game/data/UserUtil.h"

using nlohmann::json;
using SD = GameData::StorageDataEnum;
using CS = GameData::CustomStorageEnum;
using TD = GameData::TempDataEnum;

// The returned text becomes part of the saved key, so changing a string here makes _init treat the
// old value as missing and store a default under the new key.
const char* GameData::name(StorageDataEnum key) {
  switch (key) {
    case SD::UserId: return "UserId";
    case SD::Life: return "Life";
    case SD::Coin: return "Coin";
    case SD::Stage: return "Stage";
    case SD::FenceHP: return "FenceHP";
    case SD::GameTime: return "GameTime";
    case SD::Score: return "Score";
    case SD::KillNum: return "KillNum";
    case SD::HitNum: return "HitNum";
    case SD::RescueNum: return "RescueNum";
    case SD::WaveNum: return "WaveNum";
    case SD::BestScore: return "BestScore";
    case SD::BestKillNum: return "BestKillNum";
    case SD::BestHitNum: return "BestHitNum";
    case SD::BestRescueNum: return "BestRescueNum";
    case SD::Gun1: return "Gun1";
    case SD::Gun2: return "Gun2";
    case SD::IsMainWeapon: return "IsMainWeapon";
    case SD::GunList: return "GunList";
    case SD::WeaponTime: return "WeaponTime";
    case SD::AdWeapon: return "AdWeapon";
  }
  // Reached for a number outside the enumeration, such as one made by a cast; GetKey would then
  // give "mode101_" for mode 101.
  return "";
}

const char* GameData::name(CustomStorageEnum key) {
  switch (key) {
    case CS::TrainZombieAmount: return "TrainZombieAmount";
    case CS::TrainZombieInterval: return "TrainZombieInterval";
    case CS::TrainHPNoLimit: return "TrainHPNoLimit";
    case CS::TrainBulletNoLimit: return "TrainBulletNoLimit";
    case CS::TrainZombieTypes: return "TrainZombieTypes";
    case CS::RescueZombieSpeed: return "RescueZombieSpeed";
    case CS::TrackRecord: return "TrackRecord";
    case CS::Rate: return "Rate";
  }
  return "";
}

// Used for the log text in tempTypeError; mTempData is keyed by the enumerator, so Coin here
// cannot clash with the saved Coin.
const char* GameData::name(TempDataEnum key) {
  switch (key) {
    case TD::HP: return "HP";
    case TD::Coin: return "Coin";
    case TD::Score: return "Score";
    case TD::KillNum: return "KillNum";
    case TD::HitNum: return "HitNum";
    case TD::RescueNum: return "RescueNum";
    case TD::WaveNum: return "WaveNum";
    case TD::GameTime: return "GameTime";
  }
  return "";
}

GameData::GameData() { _init(); }

std::string GameData::GetKey(int mode, StorageDataEnum key) const {
  return gs::str(_keyPrefix, mode, "_", name(key));
}

nlohmann::json* GameData::GetNode(int modeId, StorageDataEnum key) const {
  return GameLocalStorage::Get(GetKey(modeId, key));
}

nlohmann::json* GameData::GetNode(const std::string& key) const { return GameLocalStorage::Get(key); }

json GameData::getDefaultGunList() { return json::array({1}); }
// The inner pair starts with a string, so nlohmann builds the object {"1": 0} and not an array.
json GameData::getDefaultWeaponTimeList() { return json{{"1", 0}}; }
json GameData::getDefaultTrainZombieList() { return json::array({1, 2, 3, 4}); }
json GameData::getDefaultTrackRecord() { return json::array(); }

// Integers stay JSON integers and numbers stay JSON floats (100.0), as the save keeps them.
std::vector<std::pair<SD, json>> GameData::getDefaultStorageData(int modeId) const {
  // Mode 104 gets mLife, 3 unless changed, and mode 105 gets 1. A later change of mLife does not
  // touch what _init has already stored; ResetModeData picks it up.
  const int life = modeId >= 101 && modeId <= 104 ? mLife : 1;
  return {
      {SD::Life, life},
      {SD::Coin, 0.0},
      {SD::Stage, 0},
      {SD::FenceHP, 100.0},
      {SD::GameTime, 0},
      {SD::Score, 0.0},
      {SD::KillNum, 0},
      {SD::HitNum, 0},
      {SD::RescueNum, 0},
      {SD::WaveNum, 0},
      {SD::BestScore, 0.0},
      {SD::BestKillNum, 0},
      {SD::BestHitNum, 0},
      {SD::BestRescueNum, 0},
      {SD::Gun1, 1},
      {SD::Gun2, 0},
      {SD::IsMainWeapon, true},
      {SD::GunList, getDefaultGunList()},
      {SD::WeaponTime, getDefaultWeaponTimeList()},
      {SD::AdWeapon, json::array()},
  };
}

std::vector<std::pair<CS, json>> GameData::getDefaultCustomData() {
  return {
      {CS::TrainZombieAmount, 1},
      {CS::TrainZombieInterval, 0.0},
      {CS::TrainHPNoLimit, false},
      {CS::TrainBulletNoLimit, false},
      {CS::TrainZombieTypes, getDefaultTrainZombieList()},
      {CS::RescueZombieSpeed, 1.0},
      {CS::TrackRecord, getDefaultTrackRecord()},
      {CS::Rate, false},
  };
}

// The literal's type matters: GetData checks it exactly, so a plain 0 for Coin would make
// GetData<float> log an error and return 0.
std::vector<std::pair<TD, gs::Value>> GameData::getDefaultTempData() {
  return {
      {TD::HP, 10.0f},  {TD::Coin, 0.0f},    {TD::Score, 0.0f},  {TD::KillNum, 0},
      {TD::HitNum, 0},  {TD::RescueNum, 0},  {TD::WaveNum, 0},   {TD::GameTime, 0},
  };
}

void GameData::_init() {
  bool dirty = false;
  auto userId = GameLocalStorage::Get<std::string>(name(SD::UserId));
  if (!userId || userId->empty()) {
    GameLocalStorage::Set(name(SD::UserId), UserUtil::randId(), false);
    dirty = true;
  }
  for (int mode = kFirstMode; mode <= kLastMode; ++mode) {
    for (const auto& [key, value] : getDefaultStorageData(mode)) {
      std::string k = GetKey(mode, key);
      // Presence is the only test, so stored values of the other modes stay as they are. Mode 109
      // is rewritten on each construction, records included, which also makes dirty true each
      // time.
      if (mode == 109 || !GameLocalStorage::Get(k)) {
        GameLocalStorage::Set(k, value, false);
        dirty = true;
      }
    }
  }
  for (const auto& [key, value] : getDefaultCustomData()) {
    if (!GameLocalStorage::Get(name(key))) {
      GameLocalStorage::Set(name(key), value, false);
      dirty = true;
    }
  }
  // The stores above change memory only. On an empty save they are 9 modes of 20 values, 8 custom
  // ones and the id, 189 in all, put on disk by one write.
  if (dirty) GameLocalStorage::Flush();
  ResetTmpData();
}

void GameData::ResetModeData(int modeId, bool bFlush) {
  (void)bFlush;  // the reset is always written
  for (const auto& [key, value] : getDefaultStorageData(modeId)) {
    // Of the 20 default rows the four records are skipped, so 16 are written.
    if (key == SD::BestScore || key == SD::BestKillNum || key == SD::BestHitNum || key == SD::BestRescueNum) continue;
    GameLocalStorage::Set(GetKey(modeId, key), value, false);
  }
  GameLocalStorage::Flush();
}

void GameData::ResetTmpData() {
  mTempData.clear();
  for (auto& [key, value] : getDefaultTempData()) mTempData[key] = value;
}

// Only logs; GetData then returns the type's default, so the caller goes on with 0.
void GameData::tempTypeError(TempDataEnum key, const char* asked) {
  gs::Log::error(gs::str("GameData: the fight value ", name(key), " is not read as ", asked));
}
