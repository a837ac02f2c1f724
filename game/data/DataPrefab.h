/*
 * Reads one row as lists of ids for the picture slots and lists of colours for the tints, each
 * getter handing its KEY_ column name to a DataBase reader. Nothing is cached in this class: a
 * getter asks the base again on each call and returns its result by value. MonsterType is the
 * exception among the lists, a single number turned into TypeEnum.
 */
#pragma once
// Row view of the "Prefab" sheet: a figure's appearance set (position ids per sprite slot, tints).
#include <string>
#include <vector>

#include "game/data/DataBase.h"

class DataPrefab : public DataBase {
 public:
  using DataBase::DataBase;

  // The numbers are what the MonsterType cells hold, so renumbering an entry changes the meaning
  // of existing rows; a new kind needs a new number.
  enum class TypeEnum : int { Player = 0, MonsterMan = 1, MonsterWoman = 2, Doctor = 3 };

  static constexpr const char* KEY_Id = "Id";
  static constexpr const char* KEY_MonsterType = "MonsterType";
  // These texts are what the base looks up, so a column renamed in the sheet has to be renamed
  // here too.
  static constexpr const char* KEY_Head = "Head";
  static constexpr const char* KEY_Body = "Body";
  static constexpr const char* KEY_BodyFlesh = "BodyFlesh";
  static constexpr const char* KEY_Rib = "Rib";
  static constexpr const char* KEY_BigArm = "BigArm";
  static constexpr const char* KEY_BigArmMeat = "BigArmMeat";
  static constexpr const char* KEY_GreaterArmBone = "GreaterArmBone";
  static constexpr const char* KEY_Forearm = "Forearm";
  static constexpr const char* KEY_RightForearm = "RightForearm";
  static constexpr const char* KEY_ForearmMeat = "ForearmMeat";
  static constexpr const char* KEY_ForearmBone = "ForearmBone";
  static constexpr const char* KEY_Thigh = "Thigh";
  static constexpr const char* KEY_RightThigh = "RightThigh";
  static constexpr const char* KEY_Femur = "Femur";
  static constexpr const char* KEY_TopRound = "TopRound";
  static constexpr const char* KEY_LeftCalf = "LeftCalf";
  static constexpr const char* KEY_RightCalf = "RightCalf";
  static constexpr const char* KEY_Shin = "Shin";
  static constexpr const char* KEY_Tibia = "Tibia";
  static constexpr const char* KEY_Shoe = "Shoe";
  static constexpr const char* KEY_HeadMeat = "HeadMeat";
  static constexpr const char* KEY_HeadBone = "HeadBone";
  static constexpr const char* KEY_BigArmColor = "BigArmColor";
  static constexpr const char* KEY_SmallArmColor = "SmallArmColor";
  static constexpr const char* KEY_BodyColor = "BodyColor";
  static constexpr const char* KEY_LegColor = "LegColor";

  // The cast checks no range: a cell of 2 gives MonsterWoman, while a cell of 7 gives a TypeEnum
  // equal to none of the four names, so a switch over the result needs a path for that.
  TypeEnum getMonsterType() const { return static_cast<TypeEnum>(getIntValue(KEY_MonsterType)); }
  // Each call returns a separate vector, so keep the result in a variable before iterating:
  // getHead().begin() and getHead().end() would come from two different lists.
  std::vector<int> getHead() const { return getIntArray(KEY_Head); }
  std::vector<int> getBody() const { return getIntArray(KEY_Body); }
  std::vector<int> getBodyFlesh() const { return getIntArray(KEY_BodyFlesh); }
  std::vector<int> getRib() const { return getIntArray(KEY_Rib); }
  std::vector<int> getBigArm() const { return getIntArray(KEY_BigArm); }
  std::vector<int> getBigArmMeat() const { return getIntArray(KEY_BigArmMeat); }
  std::vector<int> getGreaterArmBone() const { return getIntArray(KEY_GreaterArmBone); }
  std::vector<int> getForearm() const { return getIntArray(KEY_Forearm); }
  std::vector<int> getRightForearm() const { return getIntArray(KEY_RightForearm); }
  std::vector<int> getForearmMeat() const { return getIntArray(KEY_ForearmMeat); }
  std::vector<int> getForearmBone() const { return getIntArray(KEY_ForearmBone); }
  std::vector<int> getThigh() const { return getIntArray(KEY_Thigh); }
  std::vector<int> getRightThigh() const { return getIntArray(KEY_RightThigh); }
  std::vector<int> getFemur() const { return getIntArray(KEY_Femur); }
  std::vector<int> getTopRound() const { return getIntArray(KEY_TopRound); }
  std::vector<int> getLeftCalf() const { return getIntArray(KEY_LeftCalf); }
  std::vector<int> getRightCalf() const { return getIntArray(KEY_RightCalf); }
  std::vector<int> getShin() const { return getIntArray(KEY_Shin); }
  std::vector<int> getTibia() const { return getIntArray(KEY_Tibia); }
  std::vector<int> getShoe() const { return getIntArray(KEY_Shoe); }
  std::vector<int> getHeadMeat() const { return getIntArray(KEY_HeadMeat); }
  std::vector<int> getHeadBone() const { return getIntArray(KEY_HeadBone); }
  // The tints use coarser groups than the id lists: four colour columns against 22 slot columns,
  // so the getters do not pair up one to one.
  std::vector<gs::Color> getBigArmColor() const { return getColorArray(KEY_BigArmColor); }
  std::vector<gs::Color> getSmallArmColor() const { return getColorArray(KEY_SmallArmColor); }
  std::vector<gs::Color> getBodyColor() const { return getColorArray(KEY_BodyColor); }
  std::vector<gs::Color> getLegColor() const { return getColorArray(KEY_LegColor); }
};
