#pragma once
// The meaning of the save: every saved value named by an enumeration, one copy per game mode
// under "mode<id>_<Member>", global values under their bare name, defaults for whatever is
// missing, and the values of the fight in progress (memory only).
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"  // gs::Value needs it complete
#include "engine/core/Value.h"
#include "game/data/GameLocalStorage.h"

struct GameGunData {
  int id = 0;
  int useTime = 0;
  GameGunData() = default;
  GameGunData(int id_, int time) : id(id_), useTime(time) {}
};

class GameData {
 public:
  enum class StorageDataEnum : int {
    UserId = 0,
    Life = 1,
    Coin = 2,
    Stage = 3,
    FenceHP = 4,
    GameTime = 5,
    Score = 6,
    KillNum = 7,
    HitNum = 8,
    RescueNum = 9,
    WaveNum = 10,
    BestScore = 11,
    BestKillNum = 12,
    BestHitNum = 13,
    BestRescueNum = 14,
    Gun1 = 15,
    Gun2 = 16,
    IsMainWeapon = 17,
    GunList = 18,
    WeaponTime = 19,
    AdWeapon = 20,
  };
  enum class CustomStorageEnum : int {
    TrainZombieAmount = 0,
    TrainZombieInterval = 1,
    TrainHPNoLimit = 2,
    TrainBulletNoLimit = 3,
    TrainZombieTypes = 4,
    RescueZombieSpeed = 5,
    TrackRecord = 6,
    Rate = 7,
  };
  enum class TempDataEnum : int {
    HP = 0,
    Coin = 1,
    Score = 2,
    KillNum = 3,
    HitNum = 4,
    RescueNum = 5,
    WaveNum = 6,
    GameTime = 7,
  };
  static constexpr int kFirstMode = 101;
  static constexpr int kLastMode = 109;

  static const char* name(StorageDataEnum key);
  static const char* name(CustomStorageEnum key);
  static const char* name(TempDataEnum key);

  std::string _keyPrefix = "mode";
  int mMode = 0;
  int mLife = 3;

  // Reads the save, fills in what is missing (training is reset every time), flushes once if
  // anything was added.
  GameData();

  std::string GetKey(int mode, StorageDataEnum key) const;

  // A mode's value.
  template <class T>
  GameLocalStorage::Result<T> GetData(int modeId, StorageDataEnum key) const {
    return GameLocalStorage::Get<T>(GetKey(modeId, key));
  }
  template <class T>
  void SetData(int modeId, StorageDataEnum key, const T& value, bool bFlush = false) {
    GameLocalStorage::Set(GetKey(modeId, key), value, bFlush);
  }
  // The document's own node of a mode's value (GunList, WeaponTime, AdWeapon); null if absent.
  nlohmann::json* GetNode(int modeId, StorageDataEnum key) const;

  // A global value ("UserId" and the CustomStorageEnum names).
  template <class T>
  GameLocalStorage::Result<T> GetData(const std::string& key) const {
    return GameLocalStorage::Get<T>(key);
  }
  template <class T>
  void SetData(const std::string& key, const T& value, bool bFlush = false) {
    GameLocalStorage::Set(key, value, bFlush);
  }
  nlohmann::json* GetNode(const std::string& key) const;

  // The fight in progress. HP, Coin and Score are floats, the rest ints; asking with another
  // type is a programming error (logged, default returned).
  template <class T>
  T GetData(TempDataEnum key) const;
  template <class T>
  void SetData(TempDataEnum key, T value) {
    mTempData[key] = gs::Value(value);
  }

  // Every value of the mode back to its default but the four records; writes the file
  // whatever bFlush says.
  void ResetModeData(int modeId, bool bFlush);
  void ResetTmpData();
  int GetMode() const { return mMode; }
  void SetMode(int mode) { mMode = mode; }

  // Fresh default values, in enumeration order.
  std::vector<std::pair<StorageDataEnum, nlohmann::json>> getDefaultStorageData(int modeId) const;
  static std::vector<std::pair<CustomStorageEnum, nlohmann::json>> getDefaultCustomData();
  static std::vector<std::pair<TempDataEnum, gs::Value>> getDefaultTempData();
  static nlohmann::json getDefaultGunList();
  static nlohmann::json getDefaultWeaponTimeList();
  static nlohmann::json getDefaultTrainZombieList();
  static nlohmann::json getDefaultTrackRecord();

 private:
  void _init();
  static void tempTypeError(TempDataEnum key, const char* asked);

  std::map<TempDataEnum, gs::Value> mTempData;
};

template <class T>
T GameData::GetData(TempDataEnum key) const {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>, "fight values are int or float");
  auto it = mTempData.find(key);
  if (it == mTempData.end()) return GameLocalStorage::getDefaultValue<T>();
  const gs::Value& v = it->second;
  if constexpr (std::is_same_v<T, float>) {
    if (v.isFloat()) return v.asFloat();
    tempTypeError(key, "float");
  } else {
    if (v.isInt()) return v.asInt();
    tempTypeError(key, "int");
  }
  return GameLocalStorage::getDefaultValue<T>();
}
