#pragma once
// Which map a fight of each mode builds; the map carries the scenery, the walking limits and the
// wave director.
#include <map>
#include <string>

class ModePrefabMap {
 public:
  static inline const std::map<int, std::string> Mappath = {
      {109, "prefabs/fight/scene/XunlianMap"},
      {101, "prefabs/fight/scene/ZoulangMap"},
      {104, "prefabs/fight/scene/FangyuMap"},
      {107, "prefabs/fight/scene/JiuyuanMap"},
      {105, "prefabs/fight/scene/ParkMap"},
  };
  // The map's resource path; empty for a mode without one.
  static std::string GetModePrefabMapPath(int modeId) {
    auto it = Mappath.find(modeId);
    return it == Mappath.end() ? std::string{} : it->second;
  }
};
