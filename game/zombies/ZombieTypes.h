#pragma once
// The zombie side's component types for templates (the maps' wave director and rescue goal) and
// the physics layer names the zombie templates and maps use.
namespace gs {
class Engine;
}

namespace ZombieTypes {
// Safe to call again: once per engine.
void registerAll(gs::Engine& engine);
}
