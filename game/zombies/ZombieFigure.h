#pragma once
// The zombie templates: a figure built from its rig ("rigs/man", "rigs/woman", "rigs/doctor")
// with the behaviour on its root (ZombieController, the animator with the zombie controller, the
// appearance, the body box and its kinematic body), a hit collider per body part tagged by region
// on the layer "DamagePart" with the part's ZombieEachBody, the shoulder collider, the "Dir"
// probe, the effect parent and the head-gore node.
#include <string>

namespace gs {
class Engine;
class GameObject;
class Transform;
}  // namespace gs

namespace ZombieFigure {
// Null, with the reason logged, when the rig cannot be read.
gs::GameObject* build(gs::Engine& engine, const std::string& rigPath, gs::Transform& parent);
}
