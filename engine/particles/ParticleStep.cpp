// Moving particles, their collisions with physics layers, and drawing them.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace gs {

namespace {
// Directions between spaces keep their length.
Vec2 toWorldDir(const Transform& t, Vec2 v) { return t.transformDirection(v.normalized()) * v.length(); }
Vec2 toLocalDir(const Transform& t, Vec2 v) { return t.inverseTransformDirection(v.normalized()) * v.length(); }
}  // namespace

// Ages and moves the particles, then collides the moves, drops the dead and reports the hits, in
// that order. Velocities and positions are kept in the simulation space, so gravity and the extra
// velocity are first converted to it. The extra velocity joins the move but not p.velocity, so it
// neither builds up over the steps nor gets reflected in a bounce.
void ParticleSystem::step(float dt) {
  mTouches.clear();
  const Transform& t = transform();
  const bool world = mMain.space == SimulationSpace::World;
  Physics2D* physics = gameObject()->scene() ? gameObject()->scene()->findSystem<Physics2D>() : nullptr;
  Vec2 gravity;
  if (mMain.gravityModifier != 0) {
    gravity = (physics ? physics->gravity() : Vec2(0, -9.81f)) * mMain.gravityModifier;
    if (!world) gravity = toLocalDir(t, gravity);
  }
  Vec2 extra;
  if (mVelocity.enabled) {
    extra = mVelocity.velocity;
    bool extraWorld = mVelocity.space == SimulationSpace::World;
    if (extraWorld && !world) extra = toLocalDir(t, extra);
    if (!extraWorld && world) extra = toWorldDir(t, extra);
  }
  const bool collide = mCollision.enabled && physics;
  mPaths.clear();
  for (size_t i = 0; i < mParticles.size(); ++i) {
    Particle& p = mParticles[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    // Velocity changes before position: from rest, under a gravity of -10 and a dt of 0.1, the
    // speed becomes -1 and this same step already moves the particle by -0.1.
    p.velocity += gravity * dt;
    Vec2 to = p.position + (p.velocity + extra) * dt;
    // Colliders live in world space, so local moves are converted. The index i stays good because
    // no particle is erased before collideAll has run.
    if (collide) mPaths.push_back({i, world ? p.position : t.transformPoint(p.position), world ? to : t.transformPoint(to)});
    p.position = to;
    p.rotation += p.angularVelocity * dt;
  }
  if (!mPaths.empty()) collideAll(dt);
  // Comes after the collisions, since mPaths refers to particles by index and a hit may use up the
  // rest of a lifetime.
  mParticles.erase(std::remove_if(mParticles.begin(), mParticles.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   mParticles.end());
  if (!mTouches.empty() && mCollision.sendCollisionMessages) deliverCollisions();
}

// One broad-phase gather around every move of the step, then one short ray per particle
// against what it found: far cheaper than a ray through the whole world per particle.
void ParticleSystem::collideAll(float dt) {
  float x0 = mPaths[0].from.x, y0 = mPaths[0].from.y, x1 = x0, y1 = y0;
  for (const Path& m : mPaths) {
    x0 = std::min({x0, m.from.x, m.to.x});
    y0 = std::min({y0, m.from.y, m.to.y});
    x1 = std::max({x1, m.from.x, m.to.x});
    y1 = std::max({y1, m.from.y, m.to.y});
  }
  constexpr float kPad = 1e-3f;  // the ray's own rounding of its end
  Physics2D& physics = *gameObject()->scene()->findSystem<Physics2D>();
  // A single level move from (0, 0) to (1, 0) would give a box of no height; the padding makes it
  // 1.002 by 0.002.
  mCandidates.gather(physics, Rect(x0 - kPad, y0 - kPad, x1 - x0 + 2 * kPad, y1 - y0 + 2 * kPad),
                     mCollision.collidesWith);
  if (mCandidates.candidateCount() == 0) return;
  for (const Path& m : mPaths) collide(mParticles[m.particle], m.from, m.to, dt);
}

void ParticleSystem::collide(Particle& p, Vec2 wf, Vec2 wt, float dt) {
  Vec2 path = wt - wf;
  float dist = path.length();
  if (dist <= 1e-6f) return;
  RaycastHit2D hit = mCandidates.raycast(wf, path, dist);
  if (!hit || hit.gameObject == gameObject()) return;

  Touch* touch = nullptr;
  for (auto& tc : mTouches)
    if (tc.other.get() == hit.gameObject) touch = &tc;
  // Hits are grouped by the object struck, so an object met by many particles gets one entry and
  // one round of callbacks per step.
  if (!touch) {
    mTouches.push_back({Ref<GameObject>(hit.gameObject), {}});
    touch = &mTouches.back();
  }
  // Taken from the real move, so unlike p.velocity it includes the extra velocity. The cap below
  // limits the recorded events only; the particle still bounces.
  Vec2 arriving = path / dt;
  if (static_cast<int>(touch->events.size()) < kMaxEventsPerObject)
    touch->events.push_back({hit.point, hit.normal, arriving, hit.collider});

  // Bounce off the surface: the normal part reverses, scaled by bounce; dampen takes from all.
  const Transform& t = transform();
  const bool world = mMain.space == SimulationSpace::World;
  Vec2 v = world ? p.velocity : toWorldDir(t, p.velocity);
  Vec2 n = hit.normal;
  Vec2 vn = n * Vec2::dot(v, n);
  // With v (3, -4), normal (0, 1) and bounce 0.5, vn is (0, -4) and the result (3, 2); a dampen of
  // 0.5 halves that to (1.5, 1).
  Vec2 bounced = (v - vn - vn * mCollision.bounce) * (1 - clamp01(mCollision.dampen));
  // Placed slightly off the surface, so that the next move does not start on it. What was left of
  // this move is dropped.
  Vec2 at = hit.point + n * 0.01f;
  p.velocity = world ? bounced : toLocalDir(t, bounced);
  p.position = world ? at : t.inverseTransformPoint(at);
  p.age += clamp01(mCollision.lifetimeLoss) * p.lifetime;
}

// Callbacks may destroy objects or change component lists, so the struck objects and each object's
// components are first copied into lists of Ref, and each is checked again before use. Once the
// calls begin, only locals are read here. This system's object hears of a hit before the other one
// does.
void ParticleSystem::deliverCollisions() {
  Ref<GameObject> self(gameObject());
  std::vector<Ref<GameObject>> others;
  for (const auto& tc : mTouches) others.push_back(tc.other);
  auto callAll = [](GameObject& on, GameObject& other) {
    std::vector<Ref<Component>> targets;
    for (const auto& c : on.components()) targets.emplace_back(c.get());
    for (auto& c : targets)
      if (c && c->isActiveAndEnabled()) c->onParticleCollision(other);
  };
  for (auto& o : others) {
    if (!self || !o) continue;
    callAll(*self, *o);
    if (self && o) callAll(*o, *self);
  }
}

// The events are those of the latest step, since step() clears mTouches when it starts. An object
// that was not hit gives an empty list and 0.
int ParticleSystem::getCollisionEvents(GameObject& other, std::vector<ParticleCollisionEvent>& out) const {
  out.clear();
  for (const auto& tc : mTouches)
    if (tc.other.get() == &other) out = tc.events;
  return static_cast<int>(out.size());
}

// Builds four screen corners and one colour per visible particle for emit(), and tells whether the
// box around them all touches the viewport. Transparent or sizeless particles add to neither list,
// which keeps colour i matched to the corners from i * 4.
bool ParticleSystem::prepare(const DrawContext& ctx) {
  mQuads.clear();
  mQuadColors.clear();
  if (mParticles.empty()) return false;
  const Transform& t = transform();
  const bool world = mMain.space == SimulationSpace::World;
  float baseRotation = world ? 0.0f : t.rotation();
  Rect local(-0.5f, -0.5f, 1, 1);
  if (mSprite) {
    Rect b = mSprite->localBounds();
    float longest = std::max(b.width, b.height);
    // Scales the sprite so that its longer side is 1 and the particle's size sets that side:
    // bounds of 2 by 1 become 1 by 0.5.
    if (longest > 0) local = Rect(b.x / longest, b.y / longest, b.width / longest, b.height / longest);
  }
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Particle& p : mParticles) {
    float life = clamp01(p.age / p.lifetime);
    float size = p.size * (mSizeOverLifetime.enabled ? lerp(mSizeOverLifetime.start, mSizeOverLifetime.end, life) : 1.0f);
    Color c = p.color;
    if (mColorOverLifetime.enabled) c = c * Color::lerp(mColorOverLifetime.start, mColorOverLifetime.end, life);
    if (c.a <= 0 || size <= 0) continue;
    Mat3 m = ctx.worldToScreen * Mat3::trs(worldPosition(p), baseRotation + p.rotation, Vec2(size, size));
    const Vec2 corners[4] = {{local.x, local.y}, {local.xMax(), local.y}, {local.xMax(), local.yMax()}, {local.x, local.yMax()}};
    for (const Vec2& k : corners) {
      Vec2 s = m.point(k);
      mQuads.push_back(s);
      x0 = std::min(x0, s.x);
      y0 = std::min(y0, s.y);
      x1 = std::max(x1, s.x);
      y1 = std::max(y1, s.y);
    }
    mQuadColors.push_back(Color32::from(c));
  }
  if (mQuads.empty()) return false;
  const Vec2 box[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  return touchesViewport(box, 4, ctx.viewport);
}

// Draws what prepare() left in the lists, so it must follow it in the same frame. The texture
// corners run in the same order as the quad corners there; without a sprite texture the quads go
// out with a null texture and zero coordinates.
void ParticleSystem::emit(const DrawContext& ctx) {
  Vec2 uvs[4] = {};
  std::shared_ptr<Texture2D> texture;
  if (mSprite && mSprite->texture()) {
    Rect uv = mSprite->uvRect();
    uvs[0] = {uv.x, uv.y};
    uvs[1] = {uv.xMax(), uv.y};
    uvs[2] = {uv.xMax(), uv.yMax()};
    uvs[3] = {uv.x, uv.yMax()};
    texture = mSprite->texture();
  }
  for (size_t i = 0; i < mQuadColors.size(); ++i) ctx.list->addQuad(texture, &mQuads[i * 4], uvs, mQuadColors[i], blendMode());
}

}  // namespace gs
