/*
 * Runs a pooled chunk through one flight per enabling: onEnable() restores the values land()
 * changed and draws a new throw, fixedUpdate() watches for the landing height, land() starts the
 * slide and books the return to the pool, and settle() stops the body and disables the component.
 * awake() has to run first, since it stores the gravity and sorting values that onEnable()
 * restores. The return timers are booked on the Effect service, not on the chunk.
 */
#include "game/zombies/Meat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/zombies/Effect.h"
#include "game/zombies/ObjectPool.h"

namespace {
gs::Random& meatRnd() { return gs::Random::shared(); }

template <class T>
const T* pickSprite(const std::vector<T>& list) {
  return list.empty() ? nullptr : &list[static_cast<size_t>(meatRnd().range(0, static_cast<int>(list.size())))];
}

constexpr int kLyingOrder = -8;  // behind the figures, over the map
}  // namespace

ObjectPool* Meat::homePool() const {
  Effect* e = Effect::Instance();
  return e ? e->op_meat1.get() : nullptr;
}

void Meat::awake() {
  rb = gameObject()->getComponent<gs::Rigidbody2D>();
  spriteRen = gameObject()->getComponent<gs::SpriteRenderer>();
  if (rb) gravity = rb->gravityScale();
  if (spriteRen) {
    sortLayer = spriteRen->sortingLayerID();
    sortOrder = spriteRen->sortingOrder();
  }
}

void Meat::onEnable() {
  cancelInvoke("settle");  // a chunk taken back before it settled starts a new flight
  if (gs::Rigidbody2D* body = rb.get()) {
    body->setSimulated(true);
    body->setGravityScale(gravity);
    body->setVelocity(gs::Vec2(meatRnd().range(minX, 0.0f), meatRnd().range(0.0f, maxY)));
    body->setAngularVelocity(meatRnd().range(-540.0f, 540.0f));
  }
  if (gs::SpriteRenderer* r = spriteRen.get()) {
    r->setSortingLayerID(sortLayer);
    r->setSortingOrder(sortOrder);
    if (const auto* s = pickSprite(meatSpri)) r->setSprite(*s);
  }
  limit = meatRnd().range(landLow, landHigh);
  once = true;
}

void Meat::changeSpeed() {
  // Overwrites the velocity onEnable() set, so it must come after it. With minX -3 and maxY 5, x
  // lies in -3..3 and y in 7.5..15.
  if (gs::Rigidbody2D* body = rb.get())
    body->setVelocity(gs::Vec2(meatRnd().range(minX, -minX), meatRnd().range(1.5f * maxY, 3 * maxY)));
}

void Meat::fixedUpdate() {
  if (!once) return;
  // Only on the way down: a chunk thrown from below its landing height flies up past it first.
  const gs::Rigidbody2D* body = rb.get();
  if (transform().position().y < limit && (!body || body->velocity().y <= 0)) land();
}

void Meat::land() {
  // Stops fixedUpdate() from landing the chunk again while it slides.
  once = false;
  if (gs::SpriteRenderer* r = spriteRen.get()) {
    r->setSortingLayerID(0);
    r->setSortingOrder(kLyingOrder);
  }
  Effect* service = Effect::Instance();
  const gs::Vec2 at = transform().position().xy();
  if (service && leavesSplat() && service->op_meat1sprite) {
    ObjectPool* splats = service->op_meat1sprite.get();
    if (gs::GameObject* splat = splats->Take()) {
      splat->transform().setPosition(at);
      splat->transform().setRotation(0);
      if (auto* r = splat->getComponent<gs::SpriteRenderer>())
        if (const auto* s = pickSprite(meatSpri2)) r->setSprite(*s);
      gs::Ref<gs::GameObject> ref(splat);
      // The lease is read now and handed over with the recycle 20 seconds later; the Ref covers a
      // splat destroyed in between.
      const unsigned lease = splats->leaseOf(splat);
      service->invoke("meatSplat", kLyingTime, [ref, splats, lease] {
        if (gs::GameObject* g = ref.get()) splats->RecycleObject(g, lease);
      }, splat);
    }
  }
  if (ObjectPool* home = homePool(); service && home) {
    gs::Ref<gs::GameObject> self(gameObject());
    const unsigned lease = home->leaseOf(gameObject());
    service->invoke("meatChunk", kLyingTime, [self, home, lease] {
      if (gs::GameObject* g = self.get()) home->RecycleObject(g, lease);
    }, gameObject());
  }
  if (gs::Rigidbody2D* body = rb.get()) {
    body->setVelocity(gs::Vec2(-2, 0));
    body->setGravityScale(0);
    body->setAngularVelocity(0);
  }
  // At 2 units a second the chunk slides about 0.1 to 0.6 units to the left before settle().
  invoke("settle", meatRnd().range(0.05f, 0.3f), [this] { settle(); });
}

void Meat::settle() {
  if (gs::Rigidbody2D* body = rb.get()) {
    body->setVelocity(gs::Vec2(0, 0));
    body->setSimulated(false);
  }
  // Enabling the component again is what runs onEnable() and starts the next throw.
  setEnabled(false);
}
