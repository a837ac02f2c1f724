#pragma once
// The progress service: the only way the game reads and changes the player's state. It works on
// the current mode's values, applies the rules (prices, floors, records), announces changes on
// the event bus and decides when the save file is written. Also home of the loaded sheets.
//
// Writes the file: changeLife, changeFenceHP, recordEnterGame, recordExitGame, resetModeData,
// gameOver in training, setRate, the training setters, setTrainZombieTypes, setTrackEvent,
// addGun, unlockGameGun, unlockGift, setTrainBulletNoLimit and Save. Everything else changes
// memory only and waits for the next save.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DBData.h"

namespace gs {
class Resources;
}
class GameData;
struct GameGunData;

class DataManager {
 public:
  // ---- sheets ----
  static constexpr const char* KEY_Keys = "keys";
  static constexpr const char* KEY_Datas = "datas";
  static const std::vector<std::string> mSheetsName;

  // Where the next parseDB reads the sheets from ("db/<Sheet>"); kept for that load only.
  static void setResources(gs::Resources* resources);
  // Loads every sheet once. False when one is missing or breaks its format; the error names
  // the sheet, and the row and column where known. Nothing is kept from a failed load.
  static bool parseDB();
  static const std::string& parseError() { return mParseError; }
  // The loaded sheet, or null (not loaded, or not a sheet of the game).
  static const DBData* getDBData(const std::string& sheetName);

  // ---- boot and mode ----
  // Variant, sheets, language dictionary, save file, gift gun. False when the sheets fail.
  static bool init();
  static std::string getUserId();
  static int getGameMode();
  static void setGameMode(int mode);
  static void Save();
  static int64_t getTimeStamp();
  // Replaces the clock (tests); null restores the system clock.
  static void setTimeSource(std::function<int64_t()> millisecondsSince1970);

  // ---- economy of the current mode ----
  static int getLife();
  static int changeLife(int changeValue);
  static int getCoin();
  static float changeCoin(float changeValue);
  static int getFenceHP();
  static int changeFenceHP(int changeValue);

  // ---- progress and records of the current mode (memory only, no event) ----
  static int getStage();
  static int getStage(int mode);
  static void setStage(int state);
  static int getMaxStage();
  static int getGameTime();
  static int changeGameTime(int changeValue);
  static float getScore();
  static void setScore(float newValue);
  static float changeScore(float changeValue);
  static int getKillNum();
  static int changeKillNum(int changeValue);
  static int getHitNum();
  static int changeHitNum(int changeValue);
  static int getRescueNum();
  static int changeRescueNum(int changeValue);
  static int getWaveNum();
  static int changeWaveNum(int changeValue);
  static float getBestScore();
  static void setBestScore(float score);
  static int getBestKillNum();
  static void setBestKillNum(int score);
  static int getBestHitNum();
  static void setBestHitNum(int num);
  static int getBestRescueNum();
  static void setBestRescueNum(int num);

  // ---- the fight in progress (memory only) ----
  static float getGameHP();
  static float changeGameHP(float changeValue);
  static float getGameCoin();
  static float changeGameCoin(float changeValue);
  static void calGameCoin(float damageRate);
  static float getGameScore();
  static float changeGameScore(float changeValue);
  static void calGameScore(float attackRate);
  static int getGameKillNum();
  static int changeGameKillNum(int leftValue);
  static int getGameHitNum();
  static int changeGameHitNum(int changeValue);
  static int getGameRescueNum();
  static int changeGameRescueNum(int changeValue);
  static int getGameWaveNum();
  static int changeGameWaveNum(int changeValue);
  static int getInGameTime();
  static void setInGameTime(int time);
  static void resetTmpData();

  // ---- fight boundaries ----
  static void recordEnterGame();
  static void recordExitGame(bool bSuccess);
  static void gameOver();
  static void resetModeData();

  // ---- global settings and flags ----
  static bool isRate();
  static void setRate();
  static bool isNeedRate();
  static int getTrainZombieAmount();
  static void setTrainZombieAmount(int value);
  static float getTrainZombieInterval();
  static void setTrainZombieInterval(float value);
  static bool getTrainLifeNoLimit();
  static void setTrainLifeNoLimit(bool value);
  static std::vector<int> getTrainZombieTypes();
  static void setTrainZombieTypes(const std::vector<int>& list);
  static float getRescueZombieSpeed();
  static void setRescueZombieSpeed(float value);
  static bool isEventTracked(const std::string& event);
  static void setTrackEvent(const std::string& event);
  static bool isToilet() { return mIsToilet; }
  static int getAdTime() { return mAdTime; }
  static void setAdTime(int time) { mAdTime = time; }
  static bool isBodyBroken();

  // ---- weapons (current mode) ----
  static int getGun1();
  static int getGun2();
  static void setGun1(int gunId);
  static void setGun2(int gunId);
  static bool isMainWeapon();
  static void setIsMainWeapon(bool isMainWeapon);
  static int currentGun();
  static std::vector<int> getGunList();
  static bool hasGun(int gunId);
  static bool addGun(int gunId);
  static int getWeaponTime(int id);
  static void addWeaponTime(int id, int addTime);
  static void calWeaponTime();
  static std::vector<GameGunData> getWeaponsTime();
  static bool unlockGameGun(int gunId);
  static bool isGameGunUnlock(int gunId);
  static bool isGiftUnlock();
  static void unlockGift();
  static std::vector<int> getRecommendList();
  static int getRecommendGun();
  static void saveRecommendGuns();
  static void setRecommendGuns(int gunId1, int gunId2);
  static bool isBulletNoLimit();
  static bool getTrainBulletNoLimit();
  static void setTrainBulletNoLimit(bool value);
  static bool isAdBullet();

  // Set by the fight controller while it exists; gun choices are tracked only then.
  static void setFightControllerPresent(bool present) { mFightController = present; }

  // The game data model (made by init; made on first use if init has not run).
  static GameData& gameData();
  // Everything back to a fresh process: sheets, caches, save document, fields (tests).
  static void reset();

  // ---- fields ----
  static std::unique_ptr<GameData> mGameData;  // defined where GameData is complete
  static inline bool mIsToilet = false;
  static inline int mAdTime = -1;
  static inline int64_t mCurGunTime = 0;  // seconds since 1970
  static inline int64_t mEnterGameSeconds = 0;  // when the fight began, seconds since 1970
  static inline bool mIsAdBullet = true;
  static inline int mRecommendGun1 = 0;
  static inline int mRecommendGun2 = 0;
  static inline int mLastRandGunId = 0;

 private:
  static inline std::map<std::string, std::unique_ptr<DBData>> mMap;
  static inline bool mSheetsLoaded = false;
  static inline std::string mParseError;
  static inline gs::Resources* mResources = nullptr;
  static inline std::function<int64_t()> mTimeSource;
  static inline bool mFightController = false;
};
