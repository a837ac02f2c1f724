/*
 * Gives typed read access to one row: a getter passes its KEY_ column name to a DataBase reader
 * and returns the resulting int or list of texts. The class adds no fields of its own, so
 * construction, storage and the handling of a missing or malformed cell all belong to the base.
 */
#pragma once
// Row view of the "Monster" sheet.
#include <string>
#include <vector>

#include "game/data/DataBase.h"

class DataMonster : public DataBase {
 public:
  using DataBase::DataBase;

  static constexpr const char* KEY_Id = "Id";
  static constexpr const char* KEY_HP = "HP";
  static constexpr const char* KEY_HeadBlood = "HeadBlood";
  static constexpr const char* KEY_BodyBlood = "BodyBlood";
  static constexpr const char* KEY_DatuiBlood = "DatuiBlood";
  static constexpr const char* KEY_XiaotuiBlood = "XiaotuiBlood";
  static constexpr const char* KEY_DabiBlood = "DabiBlood";
  static constexpr const char* KEY_XiaobiBlood = "XiaobiBlood";
  static constexpr const char* KEY_MonsterPrefab = "MonsterPrefab";
  static constexpr const char* KEY_HitSound = "HitSound";
  static constexpr const char* KEY_DieSound = "DieSound";
  static constexpr const char* KEY_RageSound = "RageSound";
  static constexpr const char* KEY_Attack = "Attack";

  int getHP() const { return getIntValue(KEY_HP); }
  int getHeadBlood() const { return getIntValue(KEY_HeadBlood); }
  int getBodyBlood() const { return getIntValue(KEY_BodyBlood); }
  int getDatuiBlood() const { return getIntValue(KEY_DatuiBlood); }
  int getXiaotuiBlood() const { return getIntValue(KEY_XiaotuiBlood); }
  int getDabiBlood() const { return getIntValue(KEY_DabiBlood); }
  int getXiaobiBlood() const { return getIntValue(KEY_XiaobiBlood); }
  // Read as a number, whereas the PrefabName column of DataPosition is text, so the two cannot be
  // swapped.
  int getMonsterPrefab() const { return getIntValue(KEY_MonsterPrefab); }
  // The sound columns hold lists, so a caller picking one entry has to allow for an empty vector.
  std::vector<std::string> getHitSound() const { return getStringArray(KEY_HitSound); }
  std::vector<std::string> getDieSound() const { return getStringArray(KEY_DieSound); }
  std::vector<std::string> getRageSound() const { return getStringArray(KEY_RageSound); }
  int getAttack() const { return getIntValue(KEY_Attack); }
};
