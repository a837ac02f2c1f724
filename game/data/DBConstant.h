#pragma once
// The "Constant" sheet: tuning values by key, read as text. The first row of a key wins.
#include <map>
#include <string>
#include <vector>

class DBConstant {
 public:
  static constexpr const char* mName = "Constant";
  static constexpr const char* KEY_Key = "Key";
  static constexpr const char* Key_Value = "Value";

  // The keys the game reads.
  static constexpr const char* GiftGunId = "GiftGunId";
  static constexpr const char* LifePrice = "LifePrice";
  static constexpr const char* LifeMaxCount = "LifeMaxCount";
  static constexpr const char* BarricadeHP = "BarricadeHP";
  static constexpr const char* BarricadePrice = "BarricadePrice";
  static constexpr const char* BarricadeMaxCount = "BarricadeMaxCount";
  static constexpr const char* ThreeLevelGunList = "ThreeLevelGunList";
  static constexpr const char* BlueBulletDamage = "BlueBulletDamage";
  static constexpr const char* BlueBulletDamageDuration = "BlueBulletDamageDuration";
  static constexpr const char* GunList = "GunList";

  // The "Value" text of `key`; empty when the key is missing.
  static std::string GetValue(const std::string& key);

  // Strict readings: a missing or malformed value is logged (naming the key) and gives false,
  // so the operation that needed it stops.
  static bool GetInt(const std::string& key, int& out);
  static bool GetFloat(const std::string& key, float& out);
  // Whole numbers separated by '|'.
  static bool GetIntList(const std::string& key, std::vector<int>& out);

  static void reset();

 private:
  static std::map<std::string, std::string>& values();
  static bool& built();
};
