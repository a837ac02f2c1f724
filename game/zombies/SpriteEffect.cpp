#include "game/zombies/SpriteEffect.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

void SpriteEffect::Hit(gs::Vec3, BulletHoleType, BulletHoleType, BloodType, gs::Vec2, bool) {}

void SpriteEffect::_Hit(gs::Vec2, gs::Vec2, BulletHoleType, BloodType) {}

bool SpriteEffect::isMatongObj() const { return false; }
