// Progress service: sheets, boot, the current mode, global settings and flags.
#include "game/data/DataManager.h"

#include <chrono>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Str.h"
#include "engine/io/Resources.h"
#include "game/data/CryptoUtil.h"
#include "game/data/DBConstant.h"
#include "game/data/DBGun.h"
#include "game/data/DBLanguage.h"
#include "game/data/DBLevel.h"
#include "game/data/DBMode.h"
#include "game/data/DBMonster.h"
#include "game/data/DBPosition.h"
#include "game/data/DBPrefab.h"
#include "game/data/GameData.h"
#include "game/data/GameLocalStorage.h"
#include "game/data/JsonLists.h"
#include "game/platform/ADUtil.h"
#include "game/platform/TrackUtil.h"

using CS = GameData::CustomStorageEnum;

// Each name serves as the file name under "db/", the key in mMap and an input to unscrambling, and
// must equal the mName of the lookup that reads the sheet.
const std::vector<std::string> DataManager::mSheetsName = {"Language", "Mode",   "Constant", "Gun",
                                                           "Position", "Prefab", "Monster",  "Level"};
// Null until init() or the first gameData() call opens the save.
std::unique_ptr<GameData> DataManager::mGameData;

// ---- sheets ----

void DataManager::setResources(gs::Resources* resources) { mResources = resources; }

// Loads all the sheets or none. A failed attempt has already given up mResources, so
// setResources() must be called again before a retry.
bool DataManager::parseDB() {
  if (mSheetsLoaded) return true;
  auto failWith = [](std::string why) {
    mParseError = "DataManager.parseDB: " + why;
    gs::Log::error(mParseError);
    return false;
  };
  if (!mResources) return failWith("there are no resources to read the sheets from (setResources)");
  // Only needed for this one load; the resources may go with their engine afterwards.
  gs::Resources* resources = std::exchange(mResources, nullptr);
  // Sheets gather here and reach mMap only after the last one parses, so a failure halfway leaves
  // no partial set for the lookups.
  std::map<std::string, std::unique_ptr<DBData>> loaded;
  for (const std::string& name : mSheetsName) {
    const std::string path = "db/" + name;
    // Used only to name the file in error messages; loading goes by the shorter path.
    const std::string file = resources->fullPath(path, "");
    auto asset = resources->load<gs::TextAsset>(path);
    if (!asset) return failWith(gs::str("sheet ", name, " (", file, ") is missing"));
    std::string why;
    // Despite its name, Encrypt2 here yields the plain text that parse() expects, using the
    // sheet's name, so a file's content and name must stay paired.
    auto sheet = DBData::parse(name, CryptoUtil::Encrypt2(asset->text, name), why);
    // Parsed once; the scrambled text is not needed again.
    resources->forget<gs::TextAsset>(path);
    if (!sheet) return failWith(gs::str("sheet ", name, " (", file, "): ", why));
    loaded.emplace(name, std::move(sheet));
  }
  mMap = std::move(loaded);
  mSheetsLoaded = true;
  mParseError.clear();
  return true;
}

// mMap keeps ownership, so the pointer is good until reset(). The lookups take null to mean that
// the sheets are not loaded yet.
const DBData* DataManager::getDBData(const std::string& sheetName) {
  auto it = mMap.find(sheetName);
  return it == mMap.end() ? nullptr : it->second.get();
}

// ---- boot and mode ----

bool DataManager::init() {
  mIsToilet = ADUtil::getAd4("game") == "g2";
  if (!parseDB()) return false;
  // Needs the sheets, so it follows parseDB().
  DBLanguage::init();
  mGameData = std::make_unique<GameData>();
  // These two callbacks read and write the save, which is why it is opened first.
  TrackUtil::setRecord({&DataManager::isEventTracked, &DataManager::setTrackEvent});
  unlockGift();
  return true;
}

// Opens the save on demand, so callers always get a usable object; the reference must not be kept
// across reset().
GameData& DataManager::gameData() {
  if (!mGameData) {
    gs::Log::error("DataManager: used before init; opening the save now");
    mGameData = std::make_unique<GameData>();
  }
  return *mGameData;
}

void DataManager::reset() {
  mMap.clear();
  mSheetsLoaded = false;
  mParseError.clear();
  mResources = nullptr;
  mGameData.reset();
  // Detaches the tracking callbacks; left in place, a later event would go through gameData() and
  // open the save again.
  TrackUtil::setRecord({});
  GameLocalStorage::reset();
  // The cached row views hold pointers into the sheets that mMap has just dropped, so none may be
  // read before these caches are emptied.
  DBGun::clearCache();
  DBMode::clearCache();
  DBLevel::reset();
  DBMonster::clearCache();
  DBPosition::clearCache();
  DBPrefab::clearCache();
  DBConstant::reset();
  DBLanguage::reset();
  mIsToilet = false;
  mAdTime = -1;
  mCurGunTime = 0;
  mEnterGameSeconds = 0;
  mIsAdBullet = true;
  mRecommendGun1 = 0;
  mRecommendGun2 = 0;
  mLastRandGunId = 0;
  mTimeSource = nullptr;
  mFightController = false;
}

std::string DataManager::getUserId() {
  return gameData().GetData<std::string>(GameData::name(GameData::StorageDataEnum::UserId)).value_or("");
}

int DataManager::getGameMode() { return gameData().GetMode(); }
void DataManager::setGameMode(int mode) { gameData().SetMode(mode); }

// Tests mGameData itself, because gameData() would open a save instead of reporting that there is
// none.
void DataManager::Save() {
  // Nothing was opened (a boot that failed): writing would put a default save over the player's.
  if (!mGameData) return;
  GameLocalStorage::Flush();
}

// Milliseconds since 1970. The system clock can be set back, so a later stamp may be smaller than
// an earlier one.
int64_t DataManager::getTimeStamp() {
  if (mTimeSource) return mTimeSource();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Passing an empty function returns to the system clock.
void DataManager::setTimeSource(std::function<int64_t()> millisecondsSince1970) {
  mTimeSource = std::move(millisecondsSince1970);
}

// ---- global settings and flags ----

bool DataManager::isRate() {
  // Outside Google the player counts as having rated, so isNeedRate() stays false there.
  if (!ADUtil::isGoogle()) return true;
  return gameData().GetData<bool>(GameData::name(CS::Rate));
}

void DataManager::setRate() {
  gameData().SetData(GameData::name(CS::Rate), true);
  Save();
}

// Stages 0 and 1 of mode 101 qualify; from stage 2 on the answer is false.
bool DataManager::isNeedRate() { return !isRate() && getGameMode() == 101 && getStage() < 2; }

int DataManager::getTrainZombieAmount() { return gameData().GetData<int>(GameData::name(CS::TrainZombieAmount)); }
void DataManager::setTrainZombieAmount(int value) {
  gameData().SetData(GameData::name(CS::TrainZombieAmount), value, true);
}

float DataManager::getTrainZombieInterval() {
  return gameData().GetData<float>(GameData::name(CS::TrainZombieInterval));
}
void DataManager::setTrainZombieInterval(float value) {
  gameData().SetData(GameData::name(CS::TrainZombieInterval), value, true);
}

bool DataManager::getTrainLifeNoLimit() { return gameData().GetData<bool>(GameData::name(CS::TrainHPNoLimit)); }
void DataManager::setTrainLifeNoLimit(bool value) {
  gameData().SetData(GameData::name(CS::TrainHPNoLimit), value, true);
}

std::vector<int> DataManager::getTrainZombieTypes() {
  return JsonLists::ints(gameData().GetNode(GameData::name(CS::TrainZombieTypes)));
}
// Replaces the whole stored list; nothing is merged with the old one.
void DataManager::setTrainZombieTypes(const std::vector<int>& list) {
  gameData().SetData(GameData::name(CS::TrainZombieTypes), nlohmann::json(list), true);
}

float DataManager::getRescueZombieSpeed() { return gameData().GetData<float>(GameData::name(CS::RescueZombieSpeed)); }
void DataManager::setRescueZombieSpeed(float value) {
  gameData().SetData(GameData::name(CS::RescueZombieSpeed), value);
}

// A missing or malformed record counts as nothing tracked. Entries that are not strings are
// skipped, because get<std::string>() would throw on them.
bool DataManager::isEventTracked(const std::string& event) {
  const nlohmann::json* record = gameData().GetNode(GameData::name(CS::TrackRecord));
  if (!record || !record->is_array()) return false;
  for (const auto& v : *record)
    if (v.is_string() && v.get<std::string>() == event) return true;
  return false;
}

void DataManager::setTrackEvent(const std::string& event) {
  // Keeps each event in the record once; a repeat returns without writing.
  if (isEventTracked(event)) return;
  // The stored node is read-only, so the event is added to a copy that then replaces it: ["a"]
  // plus "b" is stored as ["a", "b"].
  nlohmann::json record = JsonLists::arrayCopy(gameData().GetNode(GameData::name(CS::TrackRecord)));
  record.push_back(event);
  gameData().SetData(GameData::name(CS::TrackRecord), record, true);
}

// The exact opposite of the audit flag: false for as long as ADUtil::isAudit() reports true.
bool DataManager::isBodyBroken() { return !ADUtil::isAudit(); }
