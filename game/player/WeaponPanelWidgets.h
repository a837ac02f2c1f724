#pragma once
// Small look-ups the menu screens share: a named child's widget, showing and hiding a named
// child, a gun's picture with its tint, and the coin text. Missing children are silently
// skipped, so a panel that leaves one out still opens.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace gs {
class Engine;
class Image;
class Text;
class Sprite;
}  // namespace gs

namespace MenuWidgets {

template <class T>
T* widget(gs::Transform& root, const std::string& path) {
  gs::Transform* t = path.empty() ? &root : root.find(path);
  return t ? t->gameObject().getComponent<T>() : nullptr;
}

void setText(gs::Transform& root, const std::string& path, const std::string& text);
void setShown(gs::Transform& root, const std::string& path, bool shown);
// The gun's icon tinted with its colour on `image`; false (and the image left alone) for gun 0
// or a gun without an icon.
bool setGunPicture(gs::Engine& engine, gs::Image* image, int gunId);
std::shared_ptr<gs::Sprite> sprite(gs::Engine& engine, const std::string& path);
// "Coins ×" followed by the amount.
std::string coinText(int coins);
// A value in its shortest form: 10 as "10", 1.5 as "1.5".
std::string shortNumber(float value);

}  // namespace MenuWidgets
