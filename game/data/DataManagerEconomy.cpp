// Progress service: lives, coins, fence health, stage progress and the saved records.
#include <algorithm>

#include "game/data/DBConstant.h"
#include "game/data/DBLevel.h"
#include "game/data/DataManager.h"
#include "game/data/GameData.h"
#include "game/flow/EventManager.h"

using SD = GameData::StorageDataEnum;
using Ev = Constant::EventEnum;

namespace {
GameData& gd() { return DataManager::gameData(); }
int mode() { return DataManager::getGameMode(); }
template <class T>
T get(SD key) {
  return gd().GetData<T>(mode(), key);
}
template <class T>
void set(SD key, T value) {
  gd().SetData(mode(), key, value);
}
}  // namespace

int DataManager::getLife() { return get<int>(SD::Life); }

int DataManager::changeLife(int changeValue) {
  const int current = getLife();
  if (changeValue == 0) return current;
  if (changeValue > 0) {
    int price = 0;
    if (!DBConstant::GetInt(DBConstant::LifePrice, price)) return current;
    if (getCoin() < price) {
      changeCoin(0);
      return current;
    }
    changeCoin(static_cast<float>(-price));
  }
  const int value = std::max(0, current + changeValue);
  set(SD::Life, value);
  EventManager::Instance().Emit(Ev::LifeChange, {value});
  Save();
  return value;
}

int DataManager::getCoin() { return static_cast<int>(get<float>(SD::Coin)); }

float DataManager::changeCoin(float changeValue) {
  const float before = static_cast<float>(getCoin());
  const float after = std::max(0.0f, before + changeValue);
  set(SD::Coin, after);
  EventManager::Instance().Emit(Ev::CoinChange, {before, after});
  return before;
}

int DataManager::getFenceHP() { return get<int>(SD::FenceHP); }

int DataManager::changeFenceHP(int changeValue) {
  const int current = getFenceHP();
  if (changeValue == 0) return current;
  if (changeValue > 0) {
    int full = 0, price = 0;
    if (!DBConstant::GetInt(DBConstant::BarricadeHP, full)) return current;
    if (current >= full) return current;
    if (!DBConstant::GetInt(DBConstant::BarricadePrice, price)) return current;
    if (getCoin() < price) {
      changeCoin(0);
      return current;
    }
    changeCoin(static_cast<float>(-price));
  }
  const int value = std::max(0, current + changeValue);
  set(SD::FenceHP, value);
  Save();
  EventManager::Instance().Emit(Ev::FenceChange, {value});
  return value;
}

int DataManager::getStage() { return get<int>(SD::Stage); }
int DataManager::getStage(int m) { return gd().GetData<int>(m, SD::Stage); }
void DataManager::setStage(int state) { set(SD::Stage, state); }
int DataManager::getMaxStage() { return DBLevel::getMaxStage(mode()); }

int DataManager::getGameTime() { return get<int>(SD::GameTime); }
int DataManager::changeGameTime(int changeValue) {
  const int total = getGameTime() + changeValue;
  set(SD::GameTime, total);
  return total;
}

float DataManager::getScore() { return get<float>(SD::Score); }
void DataManager::setScore(float newValue) { set(SD::Score, newValue); }

// Records keep the best single fight: the amount added, not the new total.
float DataManager::changeScore(float changeValue) {
  const float total = getScore() + changeValue;
  setScore(total);
  if (changeValue > getBestScore()) setBestScore(changeValue);
  return total;
}

int DataManager::getKillNum() { return get<int>(SD::KillNum); }
int DataManager::changeKillNum(int changeValue) {
  const int total = getKillNum() + changeValue;
  set(SD::KillNum, total);
  if (changeValue > getBestKillNum()) setBestKillNum(changeValue);
  return total;
}

int DataManager::getHitNum() { return get<int>(SD::HitNum); }
int DataManager::changeHitNum(int changeValue) {
  const int total = getHitNum() + changeValue;
  set(SD::HitNum, total);
  if (changeValue > getBestHitNum()) setBestHitNum(changeValue);
  return total;
}

int DataManager::getRescueNum() { return get<int>(SD::RescueNum); }
int DataManager::changeRescueNum(int changeValue) {
  const int total = getRescueNum() + changeValue;
  set(SD::RescueNum, total);
  if (changeValue > getBestRescueNum()) setBestRescueNum(changeValue);
  return total;
}

int DataManager::getWaveNum() { return get<int>(SD::WaveNum); }
int DataManager::changeWaveNum(int changeValue) {
  const int total = getWaveNum() + changeValue;
  set(SD::WaveNum, total);
  return total;
}

float DataManager::getBestScore() { return get<float>(SD::BestScore); }
void DataManager::setBestScore(float score) { set(SD::BestScore, score); }
int DataManager::getBestKillNum() { return get<int>(SD::BestKillNum); }
void DataManager::setBestKillNum(int score) { set(SD::BestKillNum, score); }
int DataManager::getBestHitNum() { return get<int>(SD::BestHitNum); }
void DataManager::setBestHitNum(int num) { set(SD::BestHitNum, num); }
int DataManager::getBestRescueNum() { return get<int>(SD::BestRescueNum); }
void DataManager::setBestRescueNum(int num) { set(SD::BestRescueNum, num); }
