/*
 * Looks widgets up by path at each call and keeps no pointers, so callers may use these helpers
 * again after a panel's children change. Pictures and sprites come from the engine's resource
 * system.
 */
#include "game/player/WeaponPanelWidgets.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DBGun.h"
#include "game/data/DBLanguage.h"
#include "game/ui/UIData.h"

namespace MenuWidgets {

void setText(gs::Transform& root, const std::string& path, const std::string& text) {
  if (auto* t = widget<gs::Text>(root, path)) t->setText(text);
}

void setShown(gs::Transform& root, const std::string& path, bool shown) {
  if (gs::Transform* t = root.find(path)) t->gameObject().setActive(shown);
}

bool setGunPicture(gs::Engine& engine, gs::Image* image, int gunId) {
  // Contain is asked before Get, and the icon is fetched before the image is touched, so a false
  // return leaves no half-changed picture.
  if (!image || gunId == 0 || !DBGun::Contain(gunId)) return false;
  auto icon = UIData::GetInstance().GetGuinIcon(engine.system<gs::Resources>(), gunId);
  if (!icon) return false;
  image->setSprite(std::move(icon));
  image->setColor(DBGun::Get(gunId).getGunColor());
  return true;
}

std::shared_ptr<gs::Sprite> sprite(gs::Engine& engine, const std::string& path) {
  return engine.system<gs::Resources>().load<gs::Sprite>(path);
}

std::string coinText(int coins) { return DBLanguage::GetValue("JinBi") + std::to_string(coins); }

std::string shortNumber(float value) {
  char buffer[32];
  // Six significant digits at most: 0.1f prints as 0.1 despite its longer double value, while
  // 1234567 becomes 1.23457e+06.
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

}  // namespace MenuWidgets
