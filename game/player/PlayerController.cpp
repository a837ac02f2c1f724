/*
 * On a release of the primary pointer, update() turns the screen point into a world point and
 * hands it to probe(), which can also be called directly. probe() casts from origin(), checks the
 * part's tag, lets targetOf() find the layer to cut and then hangs a marker copy under the part.
 * The red line made in start() is optional to it, so a probe before start() works without drawing.
 */
#include "game/player/PlayerController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"
#include "game/player/ProbeTarget.h"

namespace {

gs::Vec3 at(gs::Vec2 p) { return gs::Vec3(p.x, p.y, 0); }

// The topmost picture layer of the part the collider belongs to: on the collider's object, else
// among the objects beside it (the part's layers are its siblings).
ProbeTarget* targetOf(gs::GameObject& hit) {
  // A target on the hit object itself wins even over a sibling with a higher order; siblings are
  // searched only when it has none. On equal orders the first one found stays.
  ProbeTarget* best = nullptr;
  auto consider = [&best](gs::GameObject& o) {
    for (gs::Component* c : o.getComponents<gs::Component>())
      if (auto* t = dynamic_cast<ProbeTarget*>(c); t && (!best || t->probeOrder() > best->probeOrder())) best = t;
  };
  consider(hit);
  if (best) return best;
  if (gs::Transform* parent = hit.transform().parent())
    for (gs::Transform* sibling : parent->children()) consider(sibling->gameObject());
  return best;
}

}  // namespace

gs::LineRenderer* PlayerController::line() const { return mLine.get(); }

gs::Vec2 PlayerController::origin() const {
  const gs::GameObject* bullet = mBullet.get();
  // Without a marker the ray starts at this component's own object.
  const gs::Vec3 p = bullet ? bullet->transform().position() : transform().position();
  return gs::Vec2(p.x, p.y);
}

void PlayerController::start() {
  auto* line = gameObject()->getComponent<gs::LineRenderer>();
  if (!line) line = gameObject()->addComponent<gs::LineRenderer>();
  line->setUseWorldSpace(true);
  line->setWidth(kLineWidth);
  line->setColor(gs::Color(1, 0, 0, 1));
  line->setPositions({at(origin()), at(transform().right() * 50.0f)});
  mLine = line;
}

void PlayerController::update() {
  const gs::Input& input = engine().system<gs::Input>();
  for (const gs::Touch& touch : input.touches()) {
    if (touch.fingerId != 0 || touch.phase != gs::TouchPhase::Ended) continue;
    gs::Camera* camera = mCamera ? mCamera.get() : gs::Camera::main(engine());
    if (!camera) return;
    const gs::Vec3 world = camera->ScreenToWorldPoint(gs::Vec3(touch.position.x, touch.position.y, 0));
    probe(gs::Vec2(world.x, world.y));
  }
}

gs::GameObject* PlayerController::probe(gs::Vec2 worldPoint) {
  const gs::Vec2 from = origin();
  if (gs::LineRenderer* line = mLine.get()) line->setPositions({at(from), at(worldPoint)});
  const gs::Vec2 direction = worldPoint - from;
  // A point exactly on the origin gives no direction to cast along.
  if (direction.length() <= 0) return nullptr;
  const uint32_t mask = 1u << static_cast<int>(Constant::LayerEnum::DamagePart);
  // The touched point sets only the direction, so a part lying beyond it can be hit too, up to
  // kRayLength.
  const gs::RaycastHit2D hit = scene().system<gs::Physics2D>().Raycast(from, direction, kRayLength, mask);
  if (!hit) return nullptr;
  gs::GameObject& part = *hit.collider->gameObject();
  // An empty mHitParts matches no tag, so nothing is marked until tags are set.
  const bool wanted =
      std::any_of(mHitParts.begin(), mHitParts.end(), [&part](const std::string& tag) { return part.compareTag(tag); });
  if (!wanted) return nullptr;
  if (gs::LineRenderer* line = mLine.get()) line->setPositions({at(from), at(hit.point)});
  if (ProbeTarget* target = targetOf(part)) target->cutProbeHole(at(hit.point));
  // A small copy of the marker stays in the part.
  gs::GameObject* mark = part.createChild(mBullet ? mBullet->name() : "Bullet");
  mark->setTag("Bullet");
  // The position is in world space, while the scale is relative to the part the mark hangs under.
  mark->transform().setPosition(hit.point);
  mark->transform().setLocalScale(gs::Vec2(0.1f, 0.1f));
  if (mBullet)
    if (auto* picture = mBullet->getComponent<gs::SpriteRenderer>())
      mark->addComponent<gs::SpriteRenderer>(picture->sprite())->setSortingOrder(picture->sortingOrder() + 1);
  // The count goes up even when the part had no ProbeTarget to cut.
  ++mMarks;
  return &part;
}
