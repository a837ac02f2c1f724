// Progress service: lives, coins, fence health, stage progress and the saved records.
#include <algorithm>

#include "engine/core/Numbers.h"
#include "game/data/DBConstant.h"
#include "game/data/DBLevel.h"
#include "game/data/DataManager.h"
#include "game/data/GameData.h"
#include "game/core/EventManager.h"

using SD = GameData::StorageDataEnum;
using Ev = Constant::EventEnum;

namespace {
// Nothing here caches the mode: every read and write below asks for the current one again. A mode
// switched between a read and its write would carry one mode's value into another.
GameData& economyData() { return DataManager::gameData(); }
int economyMode() { return DataManager::getGameMode(); }
template <class T>
T get(SD key) {
  return economyData().GetData<T>(economyMode(), key);
}
template <class T>
void set(SD key, T value) {
  economyData().SetData(economyMode(), key, value);
}
// Adds one fight's amount to a total. The record keeps the best single fight: the amount added,
// not the new total; an equal amount leaves it.
template <class T>
T addWithRecord(SD total, SD best, T changeValue) {
  // The record is compared with the amount of this call only. With a total of 200 and a best of
  // 30, adding 12 gives 212 and leaves 30; adding 31 gives 231 and sets the best to 31.
  const T sum = gs::addCounter(get<T>(total), changeValue);
  set(total, sum);
  if (changeValue > get<T>(best)) set(best, changeValue);
  return sum;
}
}  // namespace

int DataManager::getLife() { return get<int>(SD::Life); }

// Returns the resulting lives; a refused purchase returns the old number. A gain is paid for
// first, and the price belongs to the call: +3 costs the same as +1. A loss skips the payment
// block.
int DataManager::changeLife(int changeValue) {
  const int current = getLife();
  if (changeValue == 0) return current;
  if (changeValue > 0) {
    int price = 0;
    if (!DBConstant::GetInt(DBConstant::LifePrice, price)) return current;
    if (getCoin() < price) {
      // Spends nothing, but still sends CoinChange, so listeners hear of the refused purchase.
      changeCoin(0);
      return current;
    }
    changeCoin(static_cast<float>(-price));
  }
  // Stops at zero: a loss of 1 at 0 lives stays at 0, and is still announced and saved. The one
  // Save below covers the new lives and the coins paid for them.
  const int value = std::max(0, gs::addSaturated(current, changeValue));
  set(SD::Life, value);
  EventManager::Instance().Emit(Ev::LifeChange, {value});
  Save();
  return value;
}

// Coins are stored as a float but read as a whole number. changeCoin starts from this value too,
// so a stored fraction does not carry over into the next change.
int DataManager::getCoin() { return gs::saturatedFromDouble<int>(get<float>(SD::Coin)); }

// Returns the amount before the change, unlike changeLife. The floor would hide a shortage (30
// coins less 50 ends at 0), so buyers compare the price with getCoin first. There is no Save here;
// the caller decides when to write.
float DataManager::changeCoin(float changeValue) {
  const float before = static_cast<float>(getCoin());
  const float after = std::max(0.0f, gs::addCounter(before, changeValue));
  set(SD::Coin, after);
  EventManager::Instance().Emit(Ev::CoinChange, {before, after});
  return before;
}

int DataManager::getFenceHP() { return get<int>(SD::FenceHP); }

// Same pattern as changeLife: payment for a gain only, one price per call, a floor of zero.
int DataManager::changeFenceHP(int changeValue) {
  const int current = getFenceHP();
  if (changeValue == 0) return current;
  if (changeValue > 0) {
    int full = 0, price = 0;
    if (!DBConstant::GetInt(DBConstant::BarricadeHP, full)) return current;
    // Comes before the price check, so a full fence neither costs coins nor triggers a CoinChange
    // event.
    if (current >= full) return current;
    if (!DBConstant::GetInt(DBConstant::BarricadePrice, price)) return current;
    if (getCoin() < price) {
      changeCoin(0);
      return current;
    }
    changeCoin(static_cast<float>(-price));
  }
  const int value = std::max(0, gs::addSaturated(current, changeValue));
  set(SD::FenceHP, value);
  // The file is written before listeners run, the reverse of changeLife. A change that a
  // FenceChange listener makes in memory is therefore not part of this save.
  Save();
  EventManager::Instance().Emit(Ev::FenceChange, {value});
  return value;
}

int DataManager::getStage() { return get<int>(SD::Stage); }
// Reads another mode without switching to it; isAdBullet uses this to add up two modes.
int DataManager::getStage(int m) { return economyData().GetData<int>(m, SD::Stage); }
void DataManager::setStage(int state) { set(SD::Stage, state); }
int DataManager::getMaxStage() { return DBLevel::getMaxStage(economyMode()); }

int DataManager::getGameTime() { return get<int>(SD::GameTime); }
int DataManager::changeGameTime(int changeValue) {
  const int total = gs::addSaturated(getGameTime(), changeValue);
  set(SD::GameTime, total);
  return total;
}

float DataManager::getScore() { return get<float>(SD::Score); }
// Replaces the total and leaves BestScore alone. recordExitGame relies on that when it swaps the
// total for a stage ranking after changeScore has judged the record.
void DataManager::setScore(float newValue) { set(SD::Score, newValue); }

float DataManager::changeScore(float changeValue) {
  return addWithRecord(SD::Score, SD::BestScore, changeValue);
}

int DataManager::getKillNum() { return get<int>(SD::KillNum); }
int DataManager::changeKillNum(int changeValue) {
  return addWithRecord(SD::KillNum, SD::BestKillNum, changeValue);
}

int DataManager::getHitNum() { return get<int>(SD::HitNum); }
int DataManager::changeHitNum(int changeValue) {
  return addWithRecord(SD::HitNum, SD::BestHitNum, changeValue);
}

int DataManager::getRescueNum() { return get<int>(SD::RescueNum); }
int DataManager::changeRescueNum(int changeValue) {
  return addWithRecord(SD::RescueNum, SD::BestRescueNum, changeValue);
}

int DataManager::getWaveNum() { return get<int>(SD::WaveNum); }
// Waves have a total but no record, so this does not go through addWithRecord.
int DataManager::changeWaveNum(int changeValue) {
  const int total = gs::addSaturated(getWaveNum(), changeValue);
  set(SD::WaveNum, total);
  return total;
}

float DataManager::getBestScore() { return get<float>(SD::BestScore); }
// The record setters store what they are given without comparing, so they can also lower a record.
void DataManager::setBestScore(float score) { set(SD::BestScore, score); }
int DataManager::getBestKillNum() { return get<int>(SD::BestKillNum); }
void DataManager::setBestKillNum(int score) { set(SD::BestKillNum, score); }
int DataManager::getBestHitNum() { return get<int>(SD::BestHitNum); }
void DataManager::setBestHitNum(int num) { set(SD::BestHitNum, num); }
int DataManager::getBestRescueNum() { return get<int>(SD::BestRescueNum); }
void DataManager::setBestRescueNum(int num) { set(SD::BestRescueNum, num); }
