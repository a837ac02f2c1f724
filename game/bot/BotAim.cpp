/*
 * Picks the enemy to shoot and the screen point to touch. look() ranks live enemies by horizontal
 * distance from the player and asks partPoint() for a point on each candidate that no HUD element
 * covers; an enemy without one is passed over, however near. The followed target, its ready time
 * and the current spread persist between calls, so the aim stays steady from frame to frame until
 * nextShot(), forget() or a change of target.
 */
#include "game/bot/BotAim.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/bot/BotUi.h"
#include "game/flow/GameController.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieEachBody.h"

namespace {
using Part = ZombieEachBody::BodyIndex;

// Looks only at direct children of the zombie group and returns plain pointers, which are meant
// for use within the same call, not for keeping.
std::vector<ZombieController*> liveEnemies(GameController& fight) {
  std::vector<ZombieController*> out;
  gs::GameObject* group = fight.mZombieGroup.get();
  if (!group) return out;
  for (gs::Transform* t : group->transform().children()) {
    if (t->gameObject().isDestroyed() || !t->gameObject().activeInHierarchy()) continue;
    auto* z = t->gameObject().getComponent<ZombieController>();
    if (z && z->isEnemy() && !z->isDead()) out.push_back(z);
  }
  return out;
}

// The parts to aim at for a setting, best first; the torso stands in when they are gone.
std::vector<Part> wanted(BotSettings::Aim aim) {
  switch (aim) {
    case BotSettings::Aim::Head: return {Part::E_Head, Part::E_Body};
    case BotSettings::Aim::Body: return {Part::E_Body, Part::E_Head};
    case BotSettings::Aim::Legs: return {Part::E_LongLegLeft, Part::E_LongLegRight, Part::E_ShortLegLeft, Part::E_ShortLegRight, Part::E_Body};
  }
  // Reached only for a value outside the enum.
  return {Part::E_Body};
}
}  // namespace

std::optional<float> BotAim::nearestDistance(GameController& fight) const {
  const float px = fight.getPlayerPosition().x;
  std::optional<float> best;
  for (ZombieController* z : liveEnemies(fight)) {
    const float d = z->transform().position().x - px;
    // Compares sizes but keeps the sign: an enemy at -2 (behind) beats one at 3.
    if (!best || std::fabs(d) < std::fabs(*best)) best = d;
  }
  return best;
}

// Goes through the wanted parts in order and returns the first point the HUD leaves free, or
// nothing. The spread is rolled once and reused on later calls; rolling it each frame would make
// the aim jitter.
std::optional<gs::Vec2> BotAim::partPoint(ZombieController& zombie, GameController& fight, const BotUi& ui) {
  gs::Camera* camera = fight.GetCamera();
  if (!camera) return std::nullopt;
  const auto parts = zombie.gameObject()->getComponentsInChildren<ZombieEachBody>();
  if (!mSpreadRolled) {
    // Most shots land near the middle of the part, a few near its edge.
    mSpread = {mRandom.range(-0.6f, 0.6f), mRandom.range(-0.6f, 0.6f)};
    mSpreadRolled = true;
  }
  for (Part want : wanted(mSettings.aim)) {
    for (ZombieEachBody* part : parts) {
      // A lost part is skipped, so a zombie without its head is aimed at by the next part in the
      // list.
      if (part->mIsLost || part->mindexNum != static_cast<int>(want)) continue;
      auto* collider = part->gameObject()->getComponent<gs::Collider2D>();
      if (!collider || !collider->inWorld()) continue;
      const gs::Rect box = collider->bounds();
      // The spread is a fraction of the half size, so the point stays inside the bounds: 0.5 on a
      // part 2 units wide lands 0.5 from its centre.
      const gs::Vec2 world{box.center().x + mSpread.x * box.width / 2, box.center().y + mSpread.y * box.height / 2};
      const gs::Vec3 s = camera->WorldToScreenPoint(gs::Vec3(world.x, world.y, 0));
      const gs::Vec2 screen{s.x, s.y};
      if (ui.fieldFree(screen)) return screen;
      // A HUD button over this part: its centre may still be clear.
      const gs::Vec3 c = camera->WorldToScreenPoint(gs::Vec3(box.center().x, box.center().y, 0));
      if (ui.fieldFree({c.x, c.y})) return gs::Vec2{c.x, c.y};
    }
  }
  return std::nullopt;
}

std::optional<BotAim::Sight> BotAim::look(GameController& fight, const BotUi& ui, float now) {
  const float px = fight.getPlayerPosition().x;
  std::vector<ZombieController*> enemies = liveEnemies(fight);
  // Nearest first; the one already followed wins a tie, so the aim does not flicker.
  ZombieController* best = nullptr;
  std::optional<gs::Vec2> bestPoint;
  float bestDistance = 0;
  auto consider = [&](ZombieController* z) {
    const float d = z->transform().position().x - px;
    // A later candidate has to be more than 0.01 nearer to replace the best so far. With the
    // followed enemy at 3.00, one at 2.995 is refused and one at 2.98 is taken. The test comes
    // before partPoint(), which saves searching the parts of enemies too far away to win.
    if (best && std::fabs(d) >= std::fabs(bestDistance) - 0.01f) return;
    if (auto p = partPoint(*z, fight, ui)) {
      best = z;
      bestPoint = p;
      bestDistance = d;
    }
  };
  // The followed enemy goes first, which is what gives it the advantage in the comparison above.
  for (ZombieController* z : enemies)
    if (z->gameObject() == mTarget.get()) consider(z);
  for (ZombieController* z : enemies)
    if (z->gameObject() != mTarget.get()) consider(z);
  if (!best) {
    // Dropping the target means that the same zombie, once it can be shot again, counts as new and
    // costs a fresh reaction time.
    mTarget = nullptr;
    return std::nullopt;
  }
  // Only a change of target restarts the reaction time. With a reaction of 0.5 s the first shot is
  // held back for 0.4 to 0.65 s.
  if (best->gameObject() != mTarget.get()) {
    mTarget = best->gameObject();
    // A person's reaction to something new: about the setting, a little more or less each time.
    mReadyAt = now + mSettings.reaction * mRandom.range(0.8f, 1.3f);
    // The point returned now was worked out with the previous spread; the new one is rolled on the
    // next look.
    mSpreadRolled = false;
  }
  return Sight{*bestPoint, bestDistance, now >= mReadyAt};
}
