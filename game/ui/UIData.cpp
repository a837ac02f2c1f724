/*
 * Turns ids from the game into resource paths and loads the sprites behind them. The look-ups read
 * constant maps or the gun sheet; the two current-gun getters take their id from DataManager and
 * go through the same path building as any other gun.
 */
#include "game/ui/UIData.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "game/data/DBGun.h"
#include "game/data/DataManager.h"

UIData& UIData::GetInstance() {
  static UIData instance;
  return instance;
}

std::shared_ptr<gs::Sprite> UIData::GetBulletTypeUI(gs::Resources& resources, BulletType bulletType) const {
  auto it = bulletTypePath.find(bulletType);
  if (it == bulletTypePath.end()) return nullptr;
  return resources.load<gs::Sprite>(it->second);
}

std::string UIData::GetModePrefabPath(int mode) const {
  auto it = modeDic.find(mode);
  if (it != modeDic.end()) return it->second;
  gs::Log::error("没有结算面板预制体");
  return {};
}

std::string UIData::gunIconPath(int gunId) const {
  // Contain is asked before Get, so a gun missing from the sheet ends in an empty path, which
  // GetGuinIcon turns into null.
  if (gunId == 0 || !DBGun::Contain(gunId)) return {};
  return WeaponPath + DBGun::Get(gunId).getGunIcon();
}

std::shared_ptr<gs::Sprite> UIData::GetGuinIcon(gs::Resources& resources, int gunId) const {
  const std::string path = gunIconPath(gunId);
  if (path.empty()) return nullptr;
  return resources.load<gs::Sprite>(path);
}

std::shared_ptr<gs::Sprite> UIData::GetCurrentGunIcon(gs::Resources& resources) const {
  return GetGuinIcon(resources, DataManager::getGun1());
}

std::shared_ptr<gs::Sprite> UIData::GetCurrentGunIcon2(gs::Resources& resources) const {
  return GetGuinIcon(resources, DataManager::getGun2());
}

// The two stages are summed, so progress in one mode is enough: 0 + 2 passes, 0 + 0 doesn't.
bool UIData::isCompleteLevel() { return DataManager::getStage(101) + DataManager::getStage(104) > 0; }

bool UIData::isShowNoBulletLimitedToggle() {
  const int mode = DataManager::getGameMode();
  return (mode == 104 || mode == 101) && isCompleteLevel();
}
