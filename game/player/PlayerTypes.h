#pragma once
// The player side's component types for templates: the pieces the maps carry (the defense
// barricade, wall triggers) and the armour a zombie template may wear.
namespace gs {
class Engine;
}

namespace PlayerTypes {
// Safe to call again: once per engine.
void registerAll(gs::Engine& engine);
}
