#pragma once
// UI-side look-ups: picture folders, the shotgun cartridge pictures, gun icons, each mode's result
// panel, and the two rules that decide whether the unlimited-ammunition offer shows.
#include <map>
#include <memory>
#include <string>

#include "game/core/WeaponTypes.h"

namespace gs {
class Resources;
class Sprite;
}  // namespace gs

class UIData {
 public:
  static UIData& GetInstance();

  const std::string TypePath = "texture/ui/WeaponPanel/WeaponCase/";
  const std::string WeaponPath = "texture/ui/WeaponPanel/WeaponIcon/";
  const std::string LevelImagePath = "texture/ui/LevelSelectPanel/";

  int GunID_inBulletTypePanel() const { return gunID_inBulletTypePanel; }
  void setGunID_inBulletTypePanel(int gunId) { gunID_inBulletTypePanel = gunId; }

  const std::map<BulletType, std::string> bulletTypePath = {
      {BulletType::Shotgun1, "texture/ui/bulletType/redbullet"},
      {BulletType::Shotgun2, "texture/ui/bulletType/greenbullet"},
      {BulletType::Shotgun3, "texture/ui/bulletType/graybullet"},
      {BulletType::Shotgun4, "texture/ui/bulletType/bluebullet"},
  };
  const std::map<int, std::string> modeDic = {
      {101, "prefabs/ui/ModePrefab/mode_zoulang"},
      {102, "prefabs/ui/ModePrefab/mode_zoulang"},
      {103, "prefabs/ui/ModePrefab/mode_fangjian"},
      {104, "prefabs/ui/ModePrefab/mode_fangyu"},
      {105, "prefabs/ui/ModePrefab/mode_chengshigongyuan"},
      {106, "prefabs/ui/ModePrefab/mode_jiedao"},
      {107, "prefabs/ui/ModePrefab/mode_jiuyuan"},
      {108, "prefabs/ui/ModePrefab/mode_qiaoliang"},
      {109, "prefabs/ui/ModePrefab/Mode_xunlian"},
  };

  // The cartridge picture, or null for a type without one.
  std::shared_ptr<gs::Sprite> GetBulletTypeUI(gs::Resources& resources, BulletType bulletType) const;
  // The result panel of a mode; empty (and an error logged) for a mode without one.
  std::string GetModePrefabPath(int mode) const;
  // Icons of the main and the secondary gun, and of any gun; null for gun 0.
  std::shared_ptr<gs::Sprite> GetCurrentGunIcon(gs::Resources& resources) const;
  std::shared_ptr<gs::Sprite> GetCurrentGunIcon2(gs::Resources& resources) const;
  std::shared_ptr<gs::Sprite> GetGuinIcon(gs::Resources& resources, int gunId) const;
  // The icon's resource path; empty for gun 0 or a gun not in the sheet.
  std::string gunIconPath(int gunId) const;

  // A stage was cleared in the corridor or the defense mode.
  static bool isCompleteLevel();
  // The unlimited-ammunition offer: corridor and defense only, once a level there was cleared.
  static bool isShowNoBulletLimitedToggle();

 private:
  UIData() = default;
  int gunID_inBulletTypePanel = 0;
};
