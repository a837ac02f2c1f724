#pragma once
// The stored rectangle of a fight button (see "Button layout record" in docs/formats.md), read
// where the HUD lays out its buttons.
#include <optional>
#include <string>

namespace gs {
class GameObject;
}

namespace FightButtonLayout {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
};
// The record in `text`; nothing for an empty or malformed text.
std::optional<Rect> parse(const std::string& text);
// Gives `button` the stored rectangle under its name, and its "triangle" child the stored size;
// a button without a record keeps its place.
void apply(gs::GameObject& button);

}  // namespace FightButtonLayout
