#pragma once
// The physics layer of the push projectiles: they meet the ragdoll bodies (the layers a body
// moves to when it falls, "Zombiea" ... "Zombief") and nothing else, so a push never knocks the
// player, a fence, a standing zombie's hit boxes or another projectile.
namespace gs {
class Engine;
}

namespace EffectLayers {
constexpr int kPushBullet = 18;
constexpr const char* kPushBulletName = "PushBullet";
// Names the layer and sets what it meets; the same every time.
void setUp(gs::Engine& engine);
}  // namespace EffectLayers
