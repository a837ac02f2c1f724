// Once a fight is running, its frames allocate nothing in the animators, in message delivery and
// in contact delivery: every list those keep has grown to its size in the first frames. The
// frames are run whole to warm up; the counted stretch drives the animation and physics phases
// directly, so the frame loop's own bookkeeping is not what is counted here.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Names.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/steady/AllocationCounter.h"
#include "tests/support/TestSupport.h"

namespace gs::test {
namespace {

// Counts what it hears; the handler captures a long string so that it lives on the heap, as
// real handlers with a few captures do.
class Listener : public Component {
 public:
  int messages = 0, collisions = 0, triggers = 0, contactPoints = 0;

 protected:
  void awake() override {
    std::string tag = "a capture too long for any small-buffer optimisation";
    onMessage("footStep", [this, tag](const Value& v) { messages += !tag.empty() && v.isString(); });
    onMessage("attackHit", [this](const Value&) { ++messages; });
  }
  void onCollisionEnter2D(const Collision2D& c) override {
    ++collisions;
    contactPoints += static_cast<int>(c.contacts.size());
  }
  void onCollisionExit2D(const Collision2D&) override { ++collisions; }
  void onTriggerEnter2D(Collider2D&) override { ++triggers; }
  void onTriggerExit2D(Collider2D&) override { ++triggers; }
};

AnimationCurve swing(float amplitude, float length) {
  return AnimationCurve({{0, 0, 0, 0}, {length * 0.25f, amplitude, 0, 0}, {length * 0.75f, -amplitude, 0, 0}, {length, 0, 0, 0}},
                        AnimationCurve::Interpolation::Hermite);
}

std::vector<SpriteKey> keys(const std::vector<std::shared_ptr<Sprite>>& sprites, float length) {
  std::vector<SpriteKey> out;
  for (size_t i = 0; i < sprites.size(); ++i) {
    SpriteKey k;
    k.time = length * static_cast<float>(i) / static_cast<float>(sprites.size());
    k.sprite = sprites[i];
    k.resolved = true;
    out.push_back(std::move(k));
  }
  return out;
}

// Four layers: a walk blended on speed (with footsteps), arms attacking (hand sprite swaps and a
// hit event) that rest while "attacking" is off, a blinking face, and a half-weight hurt shake
// started by a trigger.
std::shared_ptr<AnimatorController> zombieController(const std::vector<std::shared_ptr<Sprite>>& sprites) {
  auto walk = [](const char* name, float length) {
    auto c = std::make_shared<AnimationClip>(name);
    for (const char* part : {"body", "body/head", "body/arm", "body/arm/hand", "body/leg"})
      c->setCurve(part, AnimProperty::RotationZ, swing(15, length));
    c->setCurve("body", AnimProperty::PositionY, swing(0.05f, length));
    c->addEvent({length * 0.25f, "footStep", Value("left")});
    c->addEvent({length * 0.75f, "footStep", Value("right")});
    c->setLength(length);
    c->setLooping(true);
    return c;
  };
  auto g = std::make_shared<AnimatorController>("zombie");
  g->addParameter("speed", AnimatorParameterType::Float, 0.5f);
  g->addParameter("attacking", AnimatorParameterType::Bool, 1);
  g->addParameter("hurt", AnimatorParameterType::Trigger);
  int base = g->addLayer("Base");
  g->addBlendState(base, "move", "speed", {{walk("slow", 1.2f), 0}, {walk("fast", 0.8f), 1}});
  int arms = g->addLayer("Arms");
  auto attack = std::make_shared<AnimationClip>("attack");
  attack->setCurve("body/arm", AnimProperty::RotationZ, swing(40, 0.5f));
  attack->setSpriteKeys("body/arm/hand", keys(sprites, 0.5f));
  attack->addEvent({0.3f, "attackHit", Value(5)});
  attack->setLength(0.5f);
  attack->setLooping(true);
  auto rest = std::make_shared<AnimationClip>("rest");
  rest->setCurve("body/arm", AnimProperty::RotationZ, AnimationCurve::constant(0));
  rest->setLength(1);
  rest->setLooping(true);
  g->addState(arms, "attack", attack);
  g->addState(arms, "rest", rest);
  g->addTransition(arms, "attack", "rest").conditions.push_back(g->condition("attacking", ConditionMode::IfNot));
  g->addTransition(arms, "rest", "attack").conditions.push_back(g->condition("attacking", ConditionMode::If));
  int face = g->addLayer("Face");
  auto blink = std::make_shared<AnimationClip>("blink");
  blink->setSpriteKeys("body/head", keys(sprites, 0.7f));
  blink->setCurve("body/head", AnimProperty::ColorA, AnimationCurve::linear(0, 1, 0.7f, 0.8f));
  blink->setLength(0.7f);
  blink->setLooping(true);
  g->addState(face, "blink", blink);
  int hurt = g->addLayer("Hurt", 0.5f);
  auto shake = std::make_shared<AnimationClip>("shake");
  shake->setCurve("body", AnimProperty::RotationZ, swing(6, 0.3f));
  shake->setLength(0.3f);
  shake->setLooping(false);
  auto still = std::make_shared<AnimationClip>("still");
  still->setLength(1);
  g->addState(hurt, "still", still);
  g->addState(hurt, "shake", shake);
  g->addTransition(hurt, "any", "shake").conditions.push_back(g->condition("hurt", ConditionMode::If));
  g->addTransition(hurt, "shake", "still").hasExitTime = true;
  return g;
}

class SteadyFrames : public ::testing::Test {
 protected:
  HeadlessEngine h;
  std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(16, 16, Color32(90, 120, 90));
  std::vector<std::shared_ptr<Sprite>> sprites;

  SteadyFrames() {
    for (int i = 0; i < 3; ++i) sprites.push_back(Sprite::create(texture, {i * 4.0f, 0, 4, 8}, {2, 4}));
  }
  Scene& scene() { return h.scene(); }
  // The frame's animation phase, as the frame loop runs it.
  void animate() { h.engine.system<AnimationSystem>().onPhase(FramePhase::Animate); }
  // One fixed step of the frame: sync, fixed updates, step, contacts and triggers delivered.
  void step() {
    Physics2D& p = scene().system<Physics2D>();
    p.onPhase(FramePhase::BeforeFixedStep);
    p.onPhase(FramePhase::FixedStep);
  }

  struct Zombie {
    Animator* animator;
    Listener* listener;
  };
  Zombie zombie(float x, const std::shared_ptr<AnimatorController>& controller) {
    GameObject* root = scene().createObject("zombie");
    root->transform().setPosition(Vec2{x, 0});
    GameObject* body = root->createChild("body");
    GameObject* head = body->createChild("head");
    GameObject* arm = body->createChild("arm");
    GameObject* hand = arm->createChild("hand");
    GameObject* leg = body->createChild("leg");
    for (GameObject* part : {body, head, arm, hand, leg}) {
      part->addComponent<SpriteRenderer>(sprites[0]);
      part->setLayer(10);
      part->addComponent<BoxCollider2D>()->setSize({0.4f, 0.8f});  // animated hit boxes
    }
    Zombie z{root->addComponent<Animator>(controller), root->addComponent<Listener>()};
    return z;
  }
};

TEST_F(SteadyFrames, AnimatorsOnFourLayersWithEventsAndSpriteSwapsAllocateNothing) {
  auto controller = zombieController(sprites);
  std::vector<Zombie> zombies;
  for (int i = 0; i < 8; ++i) zombies.push_back(zombie(static_cast<float>(i), controller));
  NameId speed("speed"), attacking("attacking"), hurt("hurt");
  auto frame = [&](int n, bool whole) {
    for (size_t i = 0; i < zombies.size(); ++i) {
      Animator* a = zombies[i].animator;
      a->setFloat(speed, static_cast<float>((n / 20 + static_cast<int>(i)) % 3) / 2);
      a->setBool(attacking, (n / 45 + static_cast<int>(i)) % 3 != 0);
      if ((n + static_cast<int>(i) * 11) % 50 == 0) a->setTrigger(hurt);
    }
    if (whole) {
      h.frames(1);
      return;
    }
    step();  // the animated hit boxes follow
    animate();
  };
  int n = 0;
  for (; n < 300; ++n) frame(n, true);  // every state, fade, event and sprite met at least once
  int heardBefore = 0;
  for (const Zombie& z : zombies) heardBefore += z.listener->messages;
  AllocationWatch watch;
  for (; n < 600; ++n) frame(n, false);
  uint64_t allocations = watch.count();
  int heard = -heardBefore;
  for (const Zombie& z : zombies) heard += z.listener->messages;
  EXPECT_GT(heard, 100) << "the figures walked and attacked";
  EXPECT_EQ(allocations, 0u) << "over 300 frames of 8 animated figures";
}

TEST_F(SteadyFrames, MessagesByIdAndByNameAllocateNothing) {
  GameObject* o = scene().createObject("zombie");
  auto* a = o->addComponent<Listener>();
  auto* b = o->addComponent<Listener>();
  for (int i = 0; i < 10; ++i) o->createChild("part")->addComponent<Listener>();
  h.frames(1);
  NameId footStep("footStep");
  Value left("a parameter string longer than any small string");
  const std::string attackHit = "attackHit", unheard = "nobody listens to this one";
  AllocationWatch watch;
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(o->sendMessage(footStep, left), 2);
    EXPECT_EQ(o->sendMessage(attackHit, 3), 2);
    EXPECT_EQ(o->sendMessage(unheard), 0);
    EXPECT_EQ(a->receiveMessage(footStep, left), 1);
  }
  EXPECT_EQ(watch.count(), 0u);
  EXPECT_EQ(a->messages, 300);
  EXPECT_EQ(b->messages, 200);
}

TEST_F(SteadyFrames, ContactsAndTriggersComingAndGoingAllocateNothing) {
  GameObject* floor = scene().createObject("floor");
  floor->transform().setPosition(Vec2{0, -0.5f});
  floor->addComponent<BoxCollider2D>()->setSize({40, 1});
  // Balls that bounce for ever: a collision enter and exit at every bounce.
  std::vector<Listener*> balls;
  for (int i = 0; i < 6; ++i) {
    GameObject* ball = scene().createObject("ball");
    ball->transform().setPosition(Vec2{i * 2.0f - 6, 1.0f + 0.3f * i});
    auto* rb = ball->addComponent<Rigidbody2D>();
    rb->setMass(1);
    auto* c = ball->addComponent<CircleCollider2D>();
    c->setRadius(0.3f);
    c->setBounciness(1);
    c->setFriction(0);
    balls.push_back(ball->addComponent<Listener>());
  }
  // A walking figure's kinematic trigger stepping in and out of a wall: pairs the world's overlap
  // pass finds, and ends, over and over.
  GameObject* wall = scene().createObject("wall");
  wall->transform().setPosition(Vec2{10, 1});
  wall->addComponent<BoxCollider2D>()->setSize({1, 2});
  GameObject* walker = scene().createObject("walker");
  walker->transform().setPosition(Vec2{8, 1});
  walker->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
  walker->addComponent<BoxCollider2D>()->setTrigger(true);
  auto* walkerEars = walker->addComponent<Listener>();
  auto frame = [&](int n, bool whole) {
    walker->transform().setPosition(Vec2{(n / 10) % 2 ? 10.0f : 8.0f, 1});
    if (whole) h.frames(1);
    else step();
  };
  int n = 0;
  for (; n < 200; ++n) frame(n, true);
  int before = walkerEars->triggers;
  for (Listener* l : balls) before += l->collisions;
  AllocationWatch watch;
  for (; n < 500; ++n) frame(n, false);
  uint64_t allocations = watch.count();
  int events = walkerEars->triggers;
  for (Listener* l : balls) events += l->collisions;
  EXPECT_GT(walkerEars->triggers, 20);
  EXPECT_GT(events - before, 40) << "bounces and trigger passes kept coming";
  EXPECT_EQ(allocations, 0u) << "over 300 frames of contacts";
}

}  // namespace
}  // namespace gs::test
