/*
 * Gives typed access to one mode's settings. Each getter hands its column key to a reader in
 * DataBase and returns the text, number or list found there, and three of them turn the number
 * into an enum. The class adds no fields, so there is no order of calls to keep. The weapon code
 * gets a row through DBMode::Get and asks its gold status whether a new gun has to be paid for.
 */
#pragma once
// Row view of the "Mode" sheet; the id is a ModeId.
#include <string>
#include <vector>

#include "game/data/DataBase.h"

class DataMode : public DataBase {
 public:
  using DataBase::DataBase;

  // A plain enum, so its values convert to the int mode numbers that the progress service takes.
  // The enums below are scoped and need a cast.
  enum ModeId : int {
    // Min and Max lie just outside the real modes: an id is valid when Min < id < Max, that is 101
    // to 109.
    Min = 100,
    Zoulang = 101,          // corridor
    Yiyuanzoulang = 102,    // hospital corridor
    Fangjian = 103,         // room
    Fangyu = 104,           // defense with barricades
    Chengshihuayuan = 105,  // city park
    Jiedao = 106,           // street
    Jiuyuan = 107,          // rescue
    Qiaoliang = 108,        // bridge
    Xunlian = 109,          // training
    Max = 110,
  };

  // The numbers are the cell values of the sheet, so changing one here changes how existing rows
  // are read. This holds for the two enums below as well.
  enum class WeaponMode : int { Buy = 1, Rand = 2, Free = 3 };

  enum class WeaponRetentionStatus : int { Clear = 1, All = 2, None = 3 };

  // addGun tests for NoGold alone; under either of the other two values a gun costs its price.
  enum class GoldRetentionStatus : int { Clear = 1, retain = 2, NoGold = 3 };

  // Column names as they stand in the sheet. A typing error here still compiles and shows only
  // when the column is read.
  static constexpr const char* KEY_Id = "Id";
  static constexpr const char* KEY_Name = "Name";
  static constexpr const char* KEY_ModeSmallIcon = "ModeSmallIcon";
  static constexpr const char* KEY_ModeBigIcon = "ModeBigIcon";
  static constexpr const char* KEY_ModeDec = "ModeDec";
  static constexpr const char* KEY_WeaponMode = "WeaponMode";
  static constexpr const char* KEY_WeaponRetentionStatus = "WeaponRetentionStatus";
  static constexpr const char* KEY_GoldRetentionStatus = "GoldRetentionStatus";
  static constexpr const char* KEY_Type1GunList = "Type1GunList";
  static constexpr const char* KEY_Type2GunList = "Type2GunList";
  static constexpr const char* KEY_Type3GunList = "Type3GunList";
  static constexpr const char* KEY_Type4GunList = "Type4GunList";
  static constexpr const char* KEY_IsShow = "IsShow";
  static constexpr const char* KEY_Prompt = "Prompt";
  static constexpr const char* KEY_Type1Icon = "Type1Icon";
  static constexpr const char* KEY_Type2Icon = "Type2Icon";
  static constexpr const char* KEY_Type3Icon = "Type3Icon";
  static constexpr const char* KEY_Type4Icon = "Type4Icon";
  static constexpr const char* KEY_BgMusic = "BgMusic";
  static constexpr const char* KEY_PlayerMoveAudioEffect = "PlayerMoveAudioEffect";

  std::string getName() const { return getStringValue(KEY_Name); }
  std::string getModeSmallIcon() const { return getStringValue(KEY_ModeSmallIcon); }
  std::string getModeBigIcon() const { return getStringValue(KEY_ModeBigIcon); }
  std::string getModeDec() const { return getStringValue(KEY_ModeDec); }
  // The cast does not check the range: a 7 in the cell becomes a WeaponMode equal to none of the
  // names. Code that switches on these enums needs a branch for that. For the gold status, such a
  // value makes addGun charge the price.
  WeaponMode getWeaponMode() const { return static_cast<WeaponMode>(getIntValue(KEY_WeaponMode)); }
  WeaponRetentionStatus getWeaponRetentionStatus() const { return static_cast<WeaponRetentionStatus>(getIntValue(KEY_WeaponRetentionStatus)); }
  GoldRetentionStatus getGoldRetentionStatus() const { return static_cast<GoldRetentionStatus>(getIntValue(KEY_GoldRetentionStatus)); }
  // The list getters return a new vector at each call. Keep the result in a local variable before
  // taking iterators, since begin and end from two calls belong to different vectors.
  std::vector<int> getType1GunList() const { return getIntArray(KEY_Type1GunList); }
  std::vector<int> getType2GunList() const { return getIntArray(KEY_Type2GunList); }
  std::vector<int> getType3GunList() const { return getIntArray(KEY_Type3GunList); }
  std::vector<int> getType4GunList() const { return getIntArray(KEY_Type4GunList); }
  std::vector<std::string> getPrompt() const { return getStringArray(KEY_Prompt); }
  std::string getType1Icon() const { return getStringValue(KEY_Type1Icon); }
  std::string getType2Icon() const { return getStringValue(KEY_Type2Icon); }
  std::string getType3Icon() const { return getStringValue(KEY_Type3Icon); }
  std::string getType4Icon() const { return getStringValue(KEY_Type4Icon); }
  std::string getBgMusic() const { return getStringValue(KEY_BgMusic); }
  std::string getPlayerMoveAudioEffect() const { return getStringValue(KEY_PlayerMoveAudioEffect); }

  // Listed when the cell is 0.
  bool getIsShow() const { return getIntValue(KEY_IsShow) == 0; }
};
