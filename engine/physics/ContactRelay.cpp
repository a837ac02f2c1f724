/*
 * Collects enter and exit events for contacts and triggers and hands them to the components on
 * both sides. Events come from Box2D's callbacks, from kinematicPass for pairs Box2D doesn't
 * report, from sweepTriggers for triggers a body passed through within a step, and from forget
 * when a collider leaves. All go through queue, and deliver calls game code later, because Box2D's
 * world is locked during its callbacks. Events hold Refs, so a collider that dies before delivery
 * is noticed. mPairs remembers which kinematic pairs touch, so that a change is reported once.
 */
#include "engine/physics/ContactRelay.h"

#include <algorithm>
#include <bit>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/QueryIndex.h"
#include "engine/physics/Rigidbody2D.h"

namespace gs {
namespace {

// Beyond this many candidate fixtures a kinematic collider queries the tree instead.
constexpr size_t kDirectTests = 24;

class FixtureList : public b2QueryCallback {
 public:
  explicit FixtureList(std::vector<b2Fixture*>& out) : mOut(out) {}
  bool ReportFixture(b2Fixture* f) override {
    mOut.push_back(f);
    // Returning true lets the query go on to the next fixture.
    return true;
  }

 private:
  std::vector<b2Fixture*>& mOut;
};

// The manifold of two solid shapes, polygon first when the kinds differ; `swapped` says so.
void collide(b2Manifold& m, const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb,
             bool& swapped) {
  swapped = false;
  m.pointCount = 0;
  bool polyA = a->GetType() == b2Shape::e_polygon, polyB = b->GetType() == b2Shape::e_polygon;
  if (polyA && polyB) {
    b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(a), xa, static_cast<const b2PolygonShape*>(b), xb);
  } else if (!polyA && !polyB) {
    b2CollideCircles(&m, static_cast<const b2CircleShape*>(a), xa, static_cast<const b2CircleShape*>(b), xb);
  } else if (polyA) {
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(a), xa, static_cast<const b2CircleShape*>(b),
                              xb);
  } else {
    // Box2D takes this pair only with the polygon first, so the arguments trade places. The normal
    // then points from b to a, and the caller must trade the colliders too.
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(b), xb, static_cast<const b2CircleShape*>(a),
                              xa);
    swapped = true;
  }
}

Vec2 velocityAt(const b2Body* body, const b2Vec2& p) { return fromB2(body->GetLinearVelocityFromWorldPoint(p)); }

}  // namespace

ContactRelay::ContactRelay(Physics2D& world) : mWorld(world) {
  // A busy step's worth from the start: the two event lists trade places every step.
  mEvents.reserve(64);
  mDelivering.reserve(64);
}

bool ContactRelay::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider2D* ca = colliderOf(a);
  Collider2D* cb = colliderOf(b);
  // A fixture without a collider meets nothing.
  if (!ca || !cb) return false;
  return mWorld.layers().layersCollide(ca->layer(), cb->layer());
}

void ContactRelay::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  b2Body* ba = fa->GetBody();
  b2Body* bb = fb->GetBody();
  // Sensor contacts have no manifold, so a trigger event carries no points or velocity.
  if (fa->IsSensor() || fb->IsSensor()) {
    queue(Kind::TriggerEnter, colliderOf(fa), colliderOf(fb), nullptr, 0, {});
    return;
  }
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  const b2Manifold* m = contact->GetManifold();
  // Box2D calls this before it solves the contact, so the velocities read here are those before
  // the impact. They are taken at the first contact point, so spin counts; the body's centre
  // stands in when there is no point.
  b2Vec2 at = m->pointCount > 0 ? wm.points[0] : ba->GetWorldCenter();
  queue(Kind::CollisionEnter, colliderOf(fa), colliderOf(fb), &wm, m->pointCount,
        velocityAt(bb, at) - velocityAt(ba, at));
}

void ContactRelay::EndContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  bool trigger = fa->IsSensor() || fb->IsSensor();
  // No contact point is left at separation, so this is the difference of the bodies' linear
  // velocities, B minus A.
  Vec2 v = fromB2(fb->GetBody()->GetLinearVelocity()) - fromB2(fa->GetBody()->GetLinearVelocity());
  queue(trigger ? Kind::TriggerExit : Kind::CollisionExit, colliderOf(fa), colliderOf(fb), nullptr, 0, v);
}

void ContactRelay::queue(Kind kind, Collider2D* a, Collider2D* b, const b2WorldManifold* wm, int pointCount,
                         Vec2 velocityBA) {
  if (!a || !b) return;
  Event& e = mEvents.emplace_back();
  e.kind = kind;
  e.a = Ref<Collider2D>(a);
  e.b = Ref<Collider2D>(b);
  e.velocityBA = velocityBA;
  if (wm) {
    e.pointCount = std::min(pointCount, static_cast<int>(b2_maxManifoldPoints));
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = {fromB2(wm->points[i]), fromB2(wm->normal), wm->separations[i]};
  }
}

// Box2D makes no contacts between two bodies when neither is dynamic, so those pairs are found
// here. Partners are sorted by layer, each kinematic collider tests the ones near it, and every
// touching pair gets this pass's stamp. Pairs left with an older stamp have parted.
void ContactRelay::kinematicPass() {
  ++mStamp;
  const PhysicsLayers& layers = mWorld.layers();
  std::vector<b2Fixture*>& found = mFound;
  for (auto& partners : mPartners) partners.clear();
  for (auto& partners : mQueryOnlyPartners) partners.clear();
  uint32_t present = 0;  // layers that hold a non-dynamic or query-only fixture
  for (const QueryIndex::Slot& s : mWorld.index().slots()) {
    // Query-only fixtures sit on disabled bodies without broad-phase boxes, so their boxes come
    // from the query index.
    if (!s.queryOnly || !s.layerBit) continue;
    const int layer = colliderOf(s.fixture)->layer();
    b2AABB box;
    box.lowerBound = b2Vec2(s.minX, s.minY);
    box.upperBound = b2Vec2(s.maxX, s.maxY);
    mQueryOnlyPartners[layer].push_back({box, s.fixture});
    present |= s.layerBit;
  }
  for (Collider2D* c : mWorld.mColliders) {
    b2Fixture* f = c->mFixture;
    // Dynamic bodies are left out, since Box2D reports their contacts itself, and query-only
    // colliders were listed above.
    if (!f || c->mQueryOnly || f->GetBody()->GetType() == b2_dynamicBody || !f->GetBody()->IsEnabled()) continue;
    const int layer = c->layer();
    if (layer < 0 || layer >= 32) continue;
    mPartners[layer].push_back(f);
    present |= layerBit(layer);
  }
  for (Collider2D* c : mWorld.mColliders) {
    Rigidbody2D* rb = c->mRigidbody;
    b2Fixture* f = c->mFixture;
    if (!f || !rb || rb->mType != RigidbodyType2D::Kinematic || !rb->mSimulated || !rb->mBody) continue;
    b2Body* body = f->GetBody();
    found.clear();
    // Layers with no possible partner drop out here, so a collider with nothing to meet skips the
    // search.
    const uint32_t wanted = layers.collisionMask(c->layer()) & present;
    if (wanted != 0) {
      b2AABB box;
      // GetAABB reads the broad-phase box, which a fixture on a disabled body lacks, so the box is
      // computed from the shape.
      if (c->mQueryOnly) f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
      else box = f->GetAABB(0);
      // Layer by layer over the set bits only: a crowd has hundreds of seekers.
      size_t candidates = 0;
      // m &= m - 1 clears the lowest set bit: binary 10100 visits layer 2, then layer 4, and
      // stops.
      for (uint32_t m = wanted; m; m &= m - 1) candidates += mPartners[std::countr_zero(m)].size();
      if (candidates <= kDirectTests) {
        for (uint32_t m = wanted; m; m &= m - 1)
          for (b2Fixture* g : mPartners[std::countr_zero(m)])
            if (b2TestOverlap(box, g->GetAABB(0))) found.push_back(g);
      } else {
        FixtureList list(found);
        // The tree ignores layers and returns dynamic fixtures too, which is why the loop over
        // found checks the body type and layers again.
        mWorld.world().QueryAABB(&list, box);
      }
      // Needed after either route above, as the tree doesn't hold query-only fixtures.
      for (uint32_t m = wanted; m; m &= m - 1)
        for (const Boxed& g : mQueryOnlyPartners[std::countr_zero(m)])
          if (b2TestOverlap(box, g.box)) found.push_back(g.fixture);
    }
    for (b2Fixture* g : found) {
      Collider2D* d = colliderOf(g);
      if (!d || d == c || d->mRigidbody == rb) continue;  // one body's colliders never meet
      b2Body* other = g->GetBody();
      if (!d->mQueryOnly && other->GetType() == b2_dynamicBody) continue;  // Box2D reports those
      if (!layers.layersCollide(c->layer(), d->layer())) continue;
      bool trigger = f->IsSensor() || g->IsSensor();
      if (!trigger) {
        const Rigidbody2D* orb = d->mRigidbody;
        // Triggers always report. A solid pair does so only if at least one of its kinematic
        // bodies asks for full contacts.
        bool wanted = rb->mFullKinematicContacts ||
                      (orb && orb->mType == RigidbodyType2D::Kinematic && orb->mFullKinematicContacts);
        if (!wanted) continue;
      }
      PairKey key = keyOf(c, d);
      auto it = mPairs.find(key);
      if (it != mPairs.end() && it->second.stamp == mStamp) continue;  // seen from the other side
      const b2Transform& xa = body->GetTransform();
      const b2Transform& xb = other->GetTransform();
      b2Manifold m;
      bool swapped = false;
      bool touching;
      if (trigger) {
        touching = b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, xa, xb);
      } else {
        collide(m, f->GetShape(), xa, g->GetShape(), xb, swapped);
        touching = m.pointCount > 0;
      }
      if (!touching) continue;
      // The pair was touching in the last pass too: the new stamp keeps it from the exit loop, and
      // no event is queued.
      if (it != mPairs.end()) {
        it->second.stamp = mStamp;
        continue;
      }
      addPair(key, Pair{c, d, Ref<Collider2D>(c), Ref<Collider2D>(d), trigger, mStamp});
      if (trigger) {
        queue(Kind::TriggerEnter, c, d, nullptr, 0, {});
        continue;
      }
      // The normal points from the manifold's first shape to its second, so the event's a and b
      // must follow that order or both sides would get it reversed.
      Collider2D* first = swapped ? d : c;
      Collider2D* second = swapped ? c : d;
      b2Fixture* ff = swapped ? g : f;
      b2Fixture* fs = swapped ? f : g;
      const b2Transform& x1 = ff->GetBody()->GetTransform();
      const b2Transform& x2 = fs->GetBody()->GetTransform();
      b2WorldManifold wm;
      wm.Initialize(&m, x1, ff->GetShape()->m_radius, x2, fs->GetShape()->m_radius);
      b2Vec2 at = wm.points[0];
      // A query-only collider moves with its body, not with the still body it sits on.
      queue(Kind::CollisionEnter, first, second, &wm, m.pointCount,
            velocityAt(second->motionBody(), at) - velocityAt(first->motionBody(), at));
    }
  }
  for (auto it = mPairs.begin(); it != mPairs.end();) {
    if (it->second.stamp == mStamp) {
      ++it;
      continue;
    }
    // The colliders are read before erasePair, which clears these references. If one is gone,
    // queue drops the event.
    Collider2D* a = it->second.refA.get();
    Collider2D* b = it->second.refB.get();
    queue(it->second.trigger ? Kind::TriggerExit : Kind::CollisionExit, a, b, nullptr, 0, {});
    it = erasePair(it);
  }
}

void ContactRelay::addPair(const PairKey& key, const Pair& pair) {
  // Nodes of ended pairs are used again, so pairs that come and go don't allocate each time.
  if (mSpareNodes.empty()) {
    mPairs.emplace(key, pair);
    return;
  }
  PairMap::node_type node = std::move(mSpareNodes.back());
  mSpareNodes.pop_back();
  node.key() = key;
  node.mapped() = pair;
  mPairs.insert(std::move(node));
}

ContactRelay::PairMap::iterator ContactRelay::erasePair(PairMap::iterator it) {
  // Must be taken first: extracting the node leaves `it` unusable for walking the map.
  auto next = std::next(it);
  PairMap::node_type node = mPairs.extract(it);
  node.mapped().refA.reset();  // a spare node keeps nobody's anchor alive
  node.mapped().refB.reset();
  mSpareNodes.push_back(std::move(node));
  return next;
}

// A fast body can cross a trigger between its start and end pose without overlapping it at either.
// Each sensor on the body is swept along the path, and whatever it met on the way gets an enter
// followed at once by an exit.
void ContactRelay::sweepTriggers(b2Body* body, Vec2 startPosition, float startAngle) {
  const PhysicsLayers& layers = mWorld.layers();
  b2Transform start(toB2(startPosition), b2Rot(startAngle));
  const b2Transform& end = body->GetTransform();
  std::vector<b2Fixture*>& found = mFound;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (!f->IsSensor()) continue;
    Collider2D* c = colliderOf(f);
    b2AABB a, b;
    f->GetShape()->ComputeAABB(&a, start, 0);
    f->GetShape()->ComputeAABB(&b, end, 0);
    // The joined box covers both end poses and the straight way between them.
    a.Combine(b);
    found.clear();
    FixtureList list(found);
    mWorld.world().QueryAABB(&list, a);
    std::vector<std::pair<float, Collider2D*>>& touched = mTouched;
    touched.clear();
    for (b2Fixture* g : found) {
      b2Body* other = g->GetBody();
      if (other == body) continue;
      Collider2D* d = colliderOf(g);
      if (!d || !layers.layersCollide(c->layer(), d->layer())) continue;
      // Touching at the end is Box2D's own contact; overlapping at the start was reported before.
      bool touchingNow = false;
      for (b2ContactEdge* e = body->GetContactList(); e && !touchingNow; e = e->next)
        touchingNow = e->contact->IsTouching() &&
                      ((e->contact->GetFixtureA() == f && e->contact->GetFixtureB() == g) ||
                       (e->contact->GetFixtureA() == g && e->contact->GetFixtureB() == f));
      if (touchingNow) continue;
      b2TOIInput in;
      in.proxyA.Set(f->GetShape(), 0);
      in.proxyB.Set(g->GetShape(), 0);
      // A zero local centre makes the sweep follow the body's origin, which is what start.p and
      // end.p hold.
      in.sweepA.localCenter.SetZero();
      in.sweepA.c0 = start.p;
      in.sweepA.c = end.p;
      in.sweepA.a0 = startAngle;
      in.sweepA.a = body->GetAngle();
      in.sweepA.alpha0 = 0;
      const b2Transform& xg = other->GetTransform();
      in.sweepB.localCenter.SetZero();
      // The other body is held at its present pose for the whole sweep.
      in.sweepB.c0 = xg.p;
      in.sweepB.c = xg.p;
      in.sweepB.a0 = xg.q.GetAngle();
      in.sweepB.a = in.sweepB.a0;
      in.sweepB.alpha0 = 0;
      in.tMax = 1;
      b2TOIOutput out;
      b2TimeOfImpact(&out, &in);
      // The time is a fraction of the path from 0 to 1; zero means the shapes already met at the
      // start.
      if (out.state == b2TOIOutput::e_touching && out.t > 0) touched.emplace_back(out.t, d);
    }
    // Events follow the order of passage: triggers met at 0.6 and 0.2 are reported 0.2 first.
    // Equal times keep the query's order.
    std::stable_sort(touched.begin(), touched.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& t : touched) {
      queue(Kind::TriggerEnter, c, t.second, nullptr, 0, {});
      queue(Kind::TriggerExit, c, t.second, nullptr, 0, {});
    }
  }
}

// Ends every remembered pair of a collider that is leaving, so its partners get an exit and no
// stale pointer stays in mPairs.
void ContactRelay::forget(Collider2D* c) {
  for (auto it = mPairs.begin(); it != mPairs.end();) {
    if (it->second.a != c && it->second.b != c) {
      ++it;
      continue;
    }
    queue(it->second.trigger ? Kind::TriggerExit : Kind::CollisionExit, it->second.refA.get(),
          it->second.refB.get(), nullptr, 0, {});
    it = erasePair(it);
  }
}

void ContactRelay::deliver() {
  // A callback that steps the world again leaves its events to the rounds of this call.
  if (mInDelivery) return;
  mInDelivery = true;
  // Callbacks can queue more events, which go to the other list and are handled in the next round.
  // After eight rounds the remainder waits for the next call, so callbacks that keep setting each
  // other off can't hold the loop forever.
  for (int round = 0; round < 8 && !mEvents.empty(); ++round) {
    mDelivering.swap(mEvents);
    for (const Event& e : mDelivering) {
      deliverSide(e, false);
      deliverSide(e, true);
    }
    mDelivering.clear();
  }
  mInDelivery = false;
}

void ContactRelay::deliverSide(const Event& e, bool flipped) {
  const Ref<Collider2D>& selfRef = flipped ? e.b : e.a;
  const Ref<Collider2D>& otherRef = flipped ? e.a : e.b;
  Collider2D* self = selfRef.get();
  if (!self || !otherRef) return;

  // Every component of the collider's object, then of its body's object when that is another one.
  std::vector<Ref<Component>>& receivers = mReceivers;
  receivers.clear();
  auto take = [this, &receivers](GameObject* o) {
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) return;
    o->getComponents(mComponents);
    for (Component* comp : mComponents) receivers.emplace_back(comp);
  };
  GameObject* own = self->gameObject();
  take(own);
  Rigidbody2D* rb = self->attachedRigidbody();
  if (rb && rb->gameObject() != own) take(rb->gameObject());

  bool trigger = e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerExit;
  bool enter = e.kind == Kind::TriggerEnter || e.kind == Kind::CollisionEnter;
  // Colliders and receiver are looked up again each time, because the previous callback may have
  // destroyed or disabled them.
  for (size_t i = 0; i < receivers.size(); ++i) {
    Collider2D* me = selfRef.get();
    Collider2D* other = otherRef.get();
    if (!me || !other) break;  // a callback destroyed one of them outright
    Component* target = receivers[i].get();
    if (!target || !target->isActiveAndEnabled()) continue;  // disabled components get nothing
    if (trigger) {
      if (enter) target->onTriggerEnter2D(*other);
      else target->onTriggerExit2D(*other);
      continue;
    }
    // One object is refilled for each receiver, so its contents hold only during the callback.
    Collision2D& col = mCollision;
    col.contacts.clear();
    col.collider = other;
    col.gameObject = other->gameObject();
    col.rigidbody = other->attachedRigidbody();
    col.thisCollider = me;
    // velocityBA is B minus A, which for A is the other relative to itself; B needs the opposite
    // sign.
    col.relativeVelocity = flipped ? -e.velocityBA : e.velocityBA;
    for (int k = 0; k < e.pointCount; ++k) {
      const ContactPoint2D& p = e.points[k];
      // The stored normal points from A to B, and each side gets it pointing towards itself. With
      // A above B it is (0, -1), so A receives (0, 1) and B receives (0, -1).
      col.contacts.push_back({p.point, flipped ? p.normal : -p.normal, p.separation});
    }
    if (enter) target->onCollisionEnter2D(col);
    else target->onCollisionExit2D(col);
  }
  receivers.clear();  // no receiver is kept alive past its delivery
}

}  // namespace gs
