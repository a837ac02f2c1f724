#pragma once
// The zombie side's component types for templates (the maps' wave director and rescue goal) and
// the physics layer names the zombie templates and maps use.
namespace gs {
class Engine;
}

namespace ZombieTypes {
// The floor a fallen body lands on: one layer per lane layer (Zombiea .. Zombief), after the
// game's own layers. Lane k's ragdoll parts meet only lane k's floors.
constexpr int kFloorLayerFirst = 22;
constexpr int kLaneLayers = 6;
// The floor layer of a lane layer, or -1 when `laneLayer` is not one.
int floorLayerOf(int laneLayer);

// Safe to call again: once per engine.
void registerAll(gs::Engine& engine);
}
