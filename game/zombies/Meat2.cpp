/*
 * Picks op_meat2 as the home pool, or none without an Effect service.
 */
#include "game/zombies/Meat2.h"

#include "game/zombies/Effect.h"
#include "game/zombies/ObjectPool.h"

ObjectPool* Meat2::homePool() const {
  Effect* e = Effect::Instance();
  return e ? e->op_meat2.get() : nullptr;
}
