#pragma once
// Plain generated pictures for widgets until the game's art exists: a panel, a button, a toggle's
// box and check mark, a slider's track and knob, a ring, an arrow. install() puts them into the
// resource cache under "ui/skin/<name>", so panel files can name them like any other sprite.
#include <memory>
#include <string>
#include <vector>

namespace gs {

class Resources;
class Sprite;

namespace UISkin {

// "white", "panel", "button", "box", "checkmark", "track", "knob", "ring", "arrow".
const std::vector<std::string>& names();
std::shared_ptr<Sprite> make(const std::string& name);
void install(Resources& resources);

}  // namespace UISkin
}  // namespace gs
