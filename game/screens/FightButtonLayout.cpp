/*
 * Reads a button's JSON rectangle from PlayerPrefs and lays it on the button's RectTransform, all
 * four numbers or nothing.
 */
#include "game/screens/FightButtonLayout.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"

namespace FightButtonLayout {

std::optional<Rect> parse(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // With exceptions turned off, malformed text gives a discarded value, which fails the object
  // test below instead of throwing.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  Rect r;
  float* fields[] = {&r.x, &r.y, &r.width, &r.height};
  const char* names[] = {"x", "y", "width", "height"};
  for (int i = 0; i < 4; ++i) {
    auto it = doc.find(names[i]);
    // One missing or non-numeric field drops the whole record, so a half-read rectangle never
    // reaches apply.
    if (it == doc.end() || !it->is_number()) return std::nullopt;
    *fields[i] = it->get<float>();
  }
  return r;
}

void apply(gs::GameObject& button) {
  const auto stored = parse(button.engine().system<gs::PlayerPrefs>().getString(button.name()));
  auto* rect = button.getComponent<gs::RectTransform>();
  if (!stored || !rect) return;
  rect->setAnchoredPosition({stored->x, stored->y});
  rect->setSizeDelta({stored->width, stored->height});
  // The child takes the stored size but not the position, which is the button's own.
  if (gs::Transform* triangle = button.transform().find("triangle"))
    if (auto* child = triangle->gameObject().getComponent<gs::RectTransform>())
      child->setSizeDelta({stored->width, stored->height});
}

}  // namespace FightButtonLayout
