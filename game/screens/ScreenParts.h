#pragma once
// Small look-ups the screens share: a widget found by path below an object, a text set from the
// language sheet, a panel opened by id.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "game/ui/UIDefs.h"

namespace ScreenParts {

// The component on the object at `path` below `root` (the root itself for an empty path), or null.
template <class T>
T* find(gs::GameObject& root, const std::string& path) {
  gs::Transform* node = path.empty() ? &root.transform() : root.transform().find(path);
  return node ? node->gameObject().getComponent<T>() : nullptr;
}
inline gs::GameObject* object(gs::GameObject& root, const std::string& path) {
  gs::Transform* node = root.transform().find(path);
  return node ? &node->gameObject() : nullptr;
}
inline void setActive(gs::GameObject& root, const std::string& path, bool on) {
  if (gs::GameObject* o = object(root, path)) o->setActive(on);
}
// Writes `text` into the Text at `path`; nothing when there is none.
void setText(gs::GameObject& root, const std::string& path, const std::string& text);
// The language sheet's text of `key` in the current language.
std::string word(const std::string& key);
void show(UIENum id, const gs::Value::List& ps = {});
void pop();

}  // namespace ScreenParts
