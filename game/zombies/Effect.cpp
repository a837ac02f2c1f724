#include "game/zombies/Effect.h"

#include "game/zombies/ObjectPool.h"

Effect::~Effect() {
  if (mInstance == this) mInstance = nullptr;
}

void Effect::playEffect(Type, gs::Transform*, gs::Vec3) {}

gs::GameObject* Effect::grende() { return nullptr; }

void Effect::firePush(ObjectPool&, gs::Vec2, gs::Vec2, float) {}

void Effect::throwMeat(ObjectPool&, gs::Vec2, bool) {}

void Effect::changeBulletObject(float mass) {
  if (op_bullet) op_bullet->changeBulletObject(mass);
  if (op_bullet2) op_bullet2->changeBulletObject(mass / 5);
}
