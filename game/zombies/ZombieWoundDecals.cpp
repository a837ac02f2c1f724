// The wounds a hit or a blast leaves on a body part, by gun class, part and health left.
#include "game/zombies/ZombieEachBody.h"

void ZombieEachBody::takeBlood(gs::Vec2, int) {}

void ZombieEachBody::explodeBlood(gs::Vec2, bool, bool, bool) {}

void ZombieEachBody::MonsterBeHitEffect(gs::Vec2, int, int, int, gs::Vec2, gs::Vec2, bool) { ++mBloodStamps; }
