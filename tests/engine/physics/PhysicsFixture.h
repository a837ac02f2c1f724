/*
 * Builds the small worlds the physics tests run in and logs what the engine tells their objects. A
 * test derives from the fixture, makes objects through its builders, advances the engine it holds,
 * then compares poses, query results or the entries a Recorder has gathered. The static and body
 * builders share two steps, placing an object and giving it a box, and differ in whether a
 * Rigidbody2D goes on in between.
 */
#pragma once
// A headless engine with a physics world and quick builders of bodies and colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Str.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestSupport.h"

namespace gs::test {

// The game's layer indexes that the tests use.
enum TestLayer { kDefault = 0, kEnemy = 4, kPlayer = 7, kDamagePart = 9, kZombieani = 10, kZombiea = 11, kDoctor = 21 };

// Records every physics callback its object receives.
class Recorder : public Component {
 public:
  // Names and tags are copied as strings, so an entry stays readable after the other object is
  // destroyed. Trigger entries leave the contacts empty and the velocity value-initialised.
  struct Entry {
    std::string kind;
    std::string other;     // the other collider's object name
    std::string otherTag;
    std::vector<ContactPoint2D> contacts;
    Vec2 relativeVelocity;
  };
  std::vector<Entry> entries;
  std::function<void(Collider2D&)> onEnter;  // run on trigger and collision enter

  int count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : entries) n += e.kind == kind;
    return n;
  }
  void onTriggerEnter2D(Collider2D& other) override {
    entries.push_back({"triggerEnter", other.gameObject()->name(), other.tag(), {}, {}});
    // The entry is already stored when the hook runs, so the hook can count the event that called
    // it; an empty hook is skipped.
    if (onEnter) onEnter(other);
  }
  void onTriggerExit2D(Collider2D& other) override {
    entries.push_back({"triggerExit", other.gameObject()->name(), other.tag(), {}, {}});
  }
  void onCollisionEnter2D(const Collision2D& c) override {
    entries.push_back({"collisionEnter", c.gameObject->name(), c.collider->tag(), c.contacts, c.relativeVelocity});
    if (onEnter) onEnter(*c.collider);
  }
  void onCollisionExit2D(const Collision2D& c) override {
    entries.push_back({"collisionExit", c.gameObject->name(), c.collider->tag(), c.contacts, c.relativeVelocity});
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  HeadlessEngine h;

  Scene& scene() { return h.scene(); }
  Physics2D& physics() { return scene().system<Physics2D>(); }

  // pos is a world position even under a parent, because the object is parented first and then
  // placed.
  GameObject* object(const std::string& name, Vec2 pos, Transform* parent = nullptr, int layer = kDefault) {
    GameObject* o = scene().createObject(name, parent);
    o->setLayer(layer);
    o->transform().setPosition(pos);
    return o;
  }
  BoxCollider2D* addBox(GameObject* o, Vec2 size, bool trigger = false) {
    auto* c = o->addComponent<BoxCollider2D>();
    c->setSize(size);
    c->setTrigger(trigger);
    return c;
  }
  GameObject* staticBox(const std::string& name, Vec2 pos, Vec2 size, int layer = kDefault, bool trigger = false) {
    GameObject* o = object(name, pos, nullptr, layer);
    addBox(o, size, trigger);
    return o;
  }
  Rigidbody2D* bodyBox(const std::string& name, Vec2 pos, Vec2 size,
                       RigidbodyType2D type = RigidbodyType2D::Dynamic, int layer = kDefault) {
    GameObject* o = object(name, pos, nullptr, layer);
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->setBodyType(type);
    addBox(o, size);
    return rb;
  }
  // The centre sits half the height of 1 below topY, so the upper face lies at topY; x runs from
  // -20 to 20.
  GameObject* floor(float topY = 0) { return staticBox("floor", {0, topY - 0.5f}, {40, 1}); }
};

inline void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace gs::test
