#pragma once
// Row view of the "Position" sheet: one body-part picture.
#include <string>
#include <vector>

#include "game/data/DataBase.h"

class DataPosition : public DataBase {
 public:
  using DataBase::DataBase;

  enum class PositionType : int {
    头 = 1,  // head
    身体 = 2,  // body
    身体肉 = 3,  // body flesh
    身体骨 = 4,  // body bone
    大臂 = 5,  // upper arm
    大臂肉 = 6,  // upper-arm flesh
    大臂骨 = 7,  // upper-arm bone
    手臂左 = 8,  // left forearm
    手臂肉 = 9,  // forearm flesh
    手臂骨 = 10,  // forearm bone
    大腿左 = 11,  // left thigh
    大腿右 = 12,  // right thigh
    大腿骨 = 13,  // thigh bone
    大腿肉 = 14,  // thigh flesh
    小腿左 = 15,  // left calf
    小腿右 = 16,  // right calf
    小腿肉 = 17,  // calf flesh
    小腿骨 = 18,  // calf bone
    鞋子 = 19,  // shoe
    头肉 = 20,  // head flesh
    头骨 = 21,  // skull
    手臂右 = 22,  // right forearm
  };

  static constexpr const char* KEY_Id = "Id";
  static constexpr const char* KEY_PrefabName = "PrefabName";
  static constexpr const char* KEY_Position = "Position";
  static constexpr const char* KEY_BulletDamageType = "BulletDamageType";

  std::string getPrefabName() const { return getStringValue(KEY_PrefabName); }
  PositionType getPosition() const { return static_cast<PositionType>(getIntValue(KEY_Position)); }
  int getBulletDamageType() const { return getIntValue(KEY_BulletDamageType); }
};
