// Progress service: owned guns, the loadout, use time, unlocks, the lent gun and ammunition.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "game/data/DBConstant.h"
#include "game/data/DBGun.h"
#include "game/data/DBMode.h"
#include "game/data/DataManager.h"
#include "game/data/GameData.h"
#include "game/data/JsonLists.h"
#include "game/platform/TrackUtil.h"

using SD = GameData::StorageDataEnum;
using CS = GameData::CustomStorageEnum;
using TE = TrackUtil::Event;

namespace {
GameData& weaponData() { return DataManager::gameData(); }
int mode() { return DataManager::getGameMode(); }
// Only corridor and defense lend guns and give free ammunition.
bool lendsGuns(int m) { return m == 101 || m == 104; }
}  // namespace

// A loan hides the stored gun without overwriting it, so clearing the loan brings the player's own
// gun back. 0 means nothing is lent.
int DataManager::getGun1() {
  const int m = mode();
  if (lendsGuns(m) && mRecommendGun1 != 0) return mRecommendGun1;
  return weaponData().GetData<int>(m, SD::Gun1);
}

int DataManager::getGun2() {
  const int m = mode();
  if (lendsGuns(m) && mRecommendGun2 != 0) return mRecommendGun2;
  return weaponData().GetData<int>(m, SD::Gun2);
}

// Writes the stored slot only. While a gun is lent in this slot, getGun1 keeps returning the lent
// one.
void DataManager::setGun1(int gunId) {
  weaponData().SetData(mode(), SD::Gun1, gunId);
  if (mFightController) TrackUtil::trackModeData(TE::use_gun1, mode(), gunId);
}

void DataManager::setGun2(int gunId) {
  weaponData().SetData(mode(), SD::Gun2, gunId);
  if (mFightController) TrackUtil::trackModeData(TE::use_gun2, mode(), gunId);
}

// A getter that may write: if the flag points at gun 2 but that slot is empty, the flag is set
// back to true. This keeps currentGun from returning an empty second slot.
bool DataManager::isMainWeapon() {
  if (weaponData().GetData<bool>(mode(), SD::IsMainWeapon)) return true;
  if (getGun2() != 0) return false;
  weaponData().SetData(mode(), SD::IsMainWeapon, true);
  return true;
}

void DataManager::setIsMainWeapon(bool isMainWeapon) {
  // Must come before the flag changes, because calWeaponTime asks currentGun whom to credit.
  calWeaponTime();  // credits the gun that was in hand
  weaponData().SetData(mode(), SD::IsMainWeapon, isMainWeapon);
}

int DataManager::currentGun() { return isMainWeapon() ? getGun1() : getGun2(); }

std::vector<int> DataManager::getGunList() { return JsonLists::ints(weaponData().GetNode(mode(), SD::GunList)); }

bool DataManager::hasGun(int gunId) { return JsonLists::containsInt(weaponData().GetNode(mode(), SD::GunList), gunId); }

// Returns false for a gun already owned or too expensive, and neither case saves. In a NoGold mode
// the gun is added free of charge.
bool DataManager::addGun(int gunId) {
  const int m = mode();
  nlohmann::json list = JsonLists::arrayCopy(weaponData().GetNode(m, SD::GunList));
  if (JsonLists::containsInt(&list, gunId)) return false;
  if (DBMode::Get(m).getGoldRetentionStatus() == DataMode::GoldRetentionStatus::NoGold) {
    list.push_back(gunId);
  } else {
    const int price = DBGun::Get(gunId).getPrice();
    if (getCoin() < price) {
      // No coins are taken; the call only sends CoinChange.
      changeCoin(0);
      return false;
    }
    list.push_back(gunId);
    changeCoin(static_cast<float>(-price));
  }
  weaponData().SetData(m, SD::GunList, list);
  TrackUtil::trackModeData(TE::buy_gun, m, gunId);
  // The payment and the new list are both in memory by now, so one save stores them together.
  Save();
  return true;
}

int DataManager::getWeaponTime(int id) {
  const nlohmann::json* times = weaponData().GetNode(mode(), SD::WeaponTime);
  // A missing node, a node of another type, an absent gun or an unreadable number all count as 0
  // seconds. Keys are the ids as text: gun 12 is under "12".
  if (!times || !times->is_object()) return 0;
  auto it = times->find(std::to_string(id));
  int seconds = 0;
  return it != times->end() && JsonLists::intOf(*it, seconds) ? seconds : 0;
}

void DataManager::addWeaponTime(int id, int addTime) {
  // A lent gun's time is not the player's (and 0 matches both empty loan slots).
  if (id == mRecommendGun1 || id == mRecommendGun2) return;
  const int m = mode();
  nlohmann::json* times = weaponData().GetNode(m, SD::WeaponTime);
  // The node is fetched again after the empty object is stored, because the first pointer was null
  // or led to something that is not an object. The time is then written straight through the
  // pointer, with no SetData call.
  if (!times || !times->is_object()) {
    weaponData().SetData(m, SD::WeaponTime, nlohmann::json::object());
    times = weaponData().GetNode(m, SD::WeaponTime);
  }
  (*times)[std::to_string(id)] = gs::addSaturated(getWeaponTime(id), addTime);
}

void DataManager::calWeaponTime() {
  // The clock runs only inside a fight: before the first fight it is 0, and a switch in the
  // loadout would otherwise credit the whole time since 1970.
  if (mCurGunTime == 0) return;
  const int64_t now = getTimeStamp() / 1000;
  addWeaponTime(currentGun(), gs::saturatedCast<int>(now - mCurGunTime));
  // Restarting the clock means no second is credited twice. With the clock at 100, a switch at 130
  // gives the old gun 30 s, and leaving at 150 gives the new one 20 s.
  mCurGunTime = now;
}

std::vector<GameGunData> DataManager::getWeaponsTime() {
  std::vector<GameGunData> out;
  const nlohmann::json* times = weaponData().GetNode(mode(), SD::WeaponTime);
  if (!times || !times->is_object()) return out;
  for (auto it = times->begin(); it != times->end(); ++it) {
    int id = 0, seconds = 0;
    // Entries whose key or value is not an integer are left out.
    if (TextValue::parseInt(it.key(), id) && JsonLists::intOf(it.value(), seconds)) out.emplace_back(id, seconds);
  }
  // Equal times keep the order of the JSON object, which sorts keys as text: at 60 s each, gun 10
  // comes before gun 9. This order decides which guns resetModeData takes.
  std::stable_sort(out.begin(), out.end(),
                   [](const GameGunData& a, const GameGunData& b) { return a.useTime > b.useTime; });
  return out;
}

// Records the unlock only; the gun does not enter GunList here. A repeated unlock returns false
// and does not save.
bool DataManager::unlockGameGun(int gunId) {
  const int m = mode();
  nlohmann::json unlocked = JsonLists::arrayCopy(weaponData().GetNode(m, SD::AdWeapon));
  if (JsonLists::containsInt(&unlocked, gunId)) return false;
  unlocked.push_back(gunId);
  weaponData().SetData(m, SD::AdWeapon, unlocked);
  Save();
  return true;
}

bool DataManager::isGameGunUnlock(int gunId) {
  return JsonLists::containsInt(weaponData().GetNode(mode(), SD::AdWeapon), gunId);
}

bool DataManager::isGiftUnlock() {
  int gift = 0;
  if (!DBConstant::GetInt(DBConstant::GiftGunId, gift)) return false;
  // Looks at mode 101 whatever the current mode is; unlockGift goes through the whole range of
  // modes, so one can answer for the rest.
  return JsonLists::containsInt(weaponData().GetNode(101, SD::AdWeapon), gift);
}

// Can be repeated without creating duplicates. Each mode gets the unlock and, where it is not yet
// owned, the gun itself, at no cost.
void DataManager::unlockGift() {
  int gift = 0;
  if (!DBConstant::GetInt(DBConstant::GiftGunId, gift)) return;
  for (int m = GameData::kFirstMode; m <= GameData::kLastMode; ++m) {
    nlohmann::json unlocked = JsonLists::arrayCopy(weaponData().GetNode(m, SD::AdWeapon));
    // A mode that already has the unlock is skipped completely, its gun list included.
    if (JsonLists::containsInt(&unlocked, gift)) continue;
    unlocked.push_back(gift);
    weaponData().SetData(m, SD::AdWeapon, unlocked);
    nlohmann::json owned = JsonLists::arrayCopy(weaponData().GetNode(m, SD::GunList));
    if (!JsonLists::containsInt(&owned, gift)) {
      owned.push_back(gift);
      weaponData().SetData(m, SD::GunList, owned);
    }
  }
  Save();
}

std::vector<int> DataManager::getRecommendList() {
  std::vector<int> list;
  DBConstant::GetIntList(DBConstant::ThreeLevelGunList, list);
  return list;
}

// First half of a loan: picks a gun the player does not own and remembers it for
// saveRecommendGuns. Nothing is lent yet.
int DataManager::getRecommendGun() {
  // Cleared before the early returns, so an earlier pick cannot be lent after a call that found
  // none.
  mLastRandGunId = 0;
  if (!lendsGuns(mode())) return 0;
  std::vector<int> candidates;
  for (int id : getRecommendList())
    if (!hasGun(id)) candidates.push_back(id);
  if (candidates.empty()) return 0;
  const int count = static_cast<int>(candidates.size());
  // A single candidate is taken directly, without drawing a random number.
  mLastRandGunId = count == 1 ? candidates[0] : candidates[gs::Random::shared().range(0, count)];
  return mLastRandGunId;
}

// Second half of the loan: puts the remembered gun in a slot. An old loan is dropped first, even
// when no new one follows. The pick is kept, so a second call lends the same gun again.
void DataManager::saveRecommendGuns() {
  setRecommendGuns(0, 0);
  const int m = mode();
  if (!lendsGuns(m) || mLastRandGunId == 0) return;
  const int g1 = weaponData().GetData<int>(m, SD::Gun1);
  // With damage 40 and 25 the loan goes to slot 2, with 25 and 40 to slot 1. An empty second slot
  // is tested first, so no gun row is looked up for id 0.
  const int g2 = weaponData().GetData<int>(m, SD::Gun2);
  // The lent gun stands in for the weaker of the two, gun 2 on a tie or when there is none.
  if (g2 == 0 || DBGun::Get(g1).getDamage() >= DBGun::Get(g2).getDamage())
    setRecommendGuns(0, mLastRandGunId);
  else
    setRecommendGuns(mLastRandGunId, 0);
}

void DataManager::setRecommendGuns(int gunId1, int gunId2) {
  mRecommendGun1 = gunId1;
  mRecommendGun2 = gunId2;
  // A new loan goes straight into the player's hand: (0, 7) selects the second slot, (7, 0) the
  // first. Clearing with (0, 0) leaves the flag alone, which is why gameOver checks it afterwards.
  if (gunId1 != 0 || gunId2 != 0) weaponData().SetData(mode(), SD::IsMainWeapon, gunId1 != 0);
}

// Training follows its own setting; elsewhere isAdBullet decides, and that is false outside modes
// 101 and 104.
bool DataManager::isBulletNoLimit() { return mode() == 109 ? getTrainBulletNoLimit() : isAdBullet(); }

bool DataManager::getTrainBulletNoLimit() { return weaponData().GetData<bool>(GameData::name(CS::TrainBulletNoLimit)); }

void DataManager::setTrainBulletNoLimit(bool value) {
  weaponData().SetData(GameData::name(CS::TrainBulletNoLimit), value, true);
}

bool DataManager::isAdBullet() {
  if (!lendsGuns(mode())) return false;
  // The stages of both modes are added, so one stage passed in either is enough: 0 and 1 qualify,
  // 0 and 0 do not. The flag must be set as well.
  return getStage(101) + getStage(104) > 0 && mIsAdBullet;
}
