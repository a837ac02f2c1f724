// Collision and trigger callbacks: who gets them, how often, and what they may do.
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/PhysicsLayers.h"

namespace gs::test {
namespace {

class PhysicsContacts : public PhysicsTest {};

// Overlap events of a child collider are expected both on the child's own components and on those
// of the object holding the Rigidbody2D. Each enabled component gets its own call, while the wall
// gets one call per overlapping collider, however many listeners that collider has.
TEST_F(PhysicsContacts, TriggerEnterAndExitReachEachComponentOnce) {
  GameObject* wall = staticBox("WallCollider", {5, 1}, {1, 4}, kDefault, true);
  auto* wallSeen = wall->addComponent<Recorder>();

  // A walking figure: a kinematic body on the root, its collider on a child.
  GameObject* player = object("player", {0, 0}, nullptr, kPlayer);
  player->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
  auto* rootSeen = player->addComponent<Recorder>();
  GameObject* body = object("body", {0, 1}, &player->transform(), kPlayer);
  body->setTag("Player");
  addBox(body, {1, 2});
  auto* bodySeen = body->addComponent<Recorder>();
  auto* bodySeen2 = body->addComponent<Recorder>();
  // Sits between two enabled recorders, so the test also shows that a disabled component is
  // skipped without cutting off the one after it.
  bodySeen2->setEnabled(false);
  auto* bodySeen3 = body->addComponent<Recorder>();

  // A falling crate: body and collider on one object.
  Rigidbody2D* crate = bodyBox("crate", {5, 6}, {0.5f, 0.5f});
  auto* crateSeen = crate->gameObject()->addComponent<Recorder>();

  // The body collider is 1 wide and the wall spans x 4.5 to 5.5, so they overlap while the player
  // is between x 4 and 6, about steps 16 to 24 of 40. The walk ends at x 10, well clear.
  for (int i = 0; i < 40; ++i) {  // walk through the wall and out of it
    player->transform().translate({0.25f, 0});
    h.frames(1);
  }
  h.seconds(1.0f);  // the crate has fallen through by now

  for (Recorder* r : {rootSeen, bodySeen, bodySeen3}) {
    EXPECT_EQ(r->count("triggerEnter"), 1);
    EXPECT_EQ(r->count("triggerExit"), 1);
    EXPECT_EQ(r->entries.front().other, "WallCollider");
  }
  EXPECT_EQ(crateSeen->count("triggerEnter"), 1);
  EXPECT_EQ(crateSeen->count("triggerExit"), 1);
  EXPECT_EQ(bodySeen2->count("triggerEnter"), 0);  // switched off before the walk
  // One enter from the walking body and one from the crate. The body comes first: it arrives after
  // about 0.27 s, while the crate must drop 2.75 units to the wall's top at y 3, which takes about
  // 0.75 s.
  EXPECT_EQ(wallSeen->count("triggerEnter"), 2);
  EXPECT_EQ(wallSeen->count("triggerExit"), 2);
  ASSERT_FALSE(wallSeen->entries.empty());
  EXPECT_EQ(wallSeen->entries.front().other, "body");
  EXPECT_EQ(wallSeen->entries.front().otherTag, "Player");
  EXPECT_EQ(wallSeen->count("collisionEnter"), 0);
}

// Neither object has a Rigidbody2D, so even moving one collider right onto the trigger must
// produce no event.
TEST_F(PhysicsContacts, StaticCollidersMeetNothingWithoutABody) {
  GameObject* trig = staticBox("zone", {0, 0}, {2, 2}, kDefault, true);
  auto* seen = trig->addComponent<Recorder>();
  GameObject* hitbox = staticBox("hitbox", {5, 0}, {1, 1});
  h.frames(2);
  hitbox->transform().setPosition(Vec2{0, 0});
  h.frames(5);
  EXPECT_TRUE(seen->entries.empty());
}

TEST_F(PhysicsContacts, CollisionCallbacksNameTheOtherColliderAndItsTag) {
  GameObject* ground = floor(0);
  ground->setTag("Floor");
  auto* groundSeen = ground->addComponent<Recorder>();
  Rigidbody2D* crate = bodyBox("crate", {0, 2}, {1, 1});
  crate->gameObject()->setTag("Bullet");
  auto* crateSeen = crate->gameObject()->addComponent<Recorder>();
  // The crate's underside starts at 1.5 and lands after about 0.55 s, so one second covers the
  // landing and some rest. Expecting exactly one enter also checks that resting contact does not
  // report again.
  h.seconds(1.0f);

  ASSERT_EQ(crateSeen->count("collisionEnter"), 1);
  const auto& hit = crateSeen->entries.front();
  EXPECT_EQ(hit.other, "floor");
  EXPECT_EQ(hit.otherTag, "Floor");
  ASSERT_FALSE(hit.contacts.empty());
  for (const auto& c : hit.contacts) {
    EXPECT_NEAR(c.point.y, 0, 0.05f);
    expectNear(c.normal, {0, 1}, 1e-3f);  // from the floor towards the crate
  }
  // Relative velocity is the other side's minus the receiver's own. A fall of 1.5 units gives
  // about 5.4 downwards, so the crate sees the still floor at about +5.4.
  EXPECT_GT(hit.relativeVelocity.y, 4);  // the floor comes up at the falling crate
  ASSERT_EQ(groundSeen->count("collisionEnter"), 1);
  EXPECT_EQ(groundSeen->entries.front().other, "crate");
  EXPECT_EQ(groundSeen->entries.front().otherTag, "Bullet");
  // The normal is turned round for each receiver: it points from the other collider towards the
  // one being told.
  expectNear(groundSeen->entries.front().contacts.front().normal, {0, -1}, 1e-3f);

  // Lifting the crate by hand breaks the contact. The wait of 0.1 s is too short for it to fall
  // back and touch again.
  crate->transform().setPosition(Vec2{0, 5});
  h.seconds(0.1f);
  EXPECT_EQ(crateSeen->count("collisionExit"), 1);
  EXPECT_EQ(groundSeen->count("collisionExit"), 1);
}

// Callbacks change the world while contacts are being reported: one removes the other object, one
// takes its own body out of the simulation, one destroys its own object.
TEST_F(PhysicsContacts, CallbacksMayDestroyObjectsAndSwitchBodies) {
  floor(0);
  std::vector<Rigidbody2D*> crates;
  // Crates stand 2 apart so they don't touch each other. The three low ones fall 0.5 and land
  // after about 0.32 s, the first falls 2.5 and lands after about 0.71 s, so the others have
  // reported before the floor goes.
  for (int i = 0; i < 4; ++i) crates.push_back(bodyBox(str("crate", i), {i * 2.0f, i == 0 ? 3.0f : 1.0f}, {1, 1}));
  // The highest crate lands last and takes the floor away.
  auto* first = crates[0]->gameObject()->addComponent<Recorder>();
  first->onEnter = [](Collider2D& other) { destroyImmediate(other.gameObject()); };
  auto* second = crates[1]->gameObject()->addComponent<Recorder>();
  second->onEnter = [&](Collider2D&) { crates[1]->setSimulated(false); };
  auto* third = crates[2]->gameObject()->addComponent<Recorder>();
  // The raw pointer in crates can't tell whether the object still exists. The Ref turns false once
  // it is destroyed, which is what the check below reads.
  Ref<GameObject> thirdObject(crates[2]->gameObject());
  third->onEnter = [&](Collider2D&) { destroy(thirdObject.get()); };
  h.seconds(1.5f);

  EXPECT_EQ(first->count("collisionEnter"), 1);
  EXPECT_EQ(second->count("collisionEnter"), 1);
  EXPECT_FALSE(thirdObject);
  EXPECT_FALSE(physics().OverlapPoint({0, -0.5f}));  // the floor is gone
  EXPECT_LT(crates[3]->transform().position().y, -1);  // so the last crate fell
  EXPECT_FALSE(crates[1]->simulated());
  // Out of the simulation, this crate stays where it landed, half its height above the old floor,
  // although nothing holds it up any more.
  EXPECT_NEAR(crates[1]->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsContacts, KinematicBodyWithFullContactsReportsCollisions) {
  GameObject* barricade = staticBox("fence", {4, 1}, {1, 2});
  barricade->setTag("fence");
  Rigidbody2D* zombie = bodyBox("zombie", {8, 1}, {1, 2}, RigidbodyType2D::Kinematic);
  zombie->setUseFullKinematicContacts(true);
  auto* seen = zombie->gameObject()->addComponent<Recorder>();
  // The zombie walks from x 8 to 4. Its left edge meets the fence's right edge at 4.5 when it
  // stands at x 5, after about 15 moves, and it then goes on into the fence because a kinematic
  // body is not pushed back.
  for (int i = 0; i < 20; ++i) {
    zombie->transform().translate({-0.2f, 0});
    h.frames(1);
  }
  ASSERT_EQ(seen->count("collisionEnter"), 1);
  EXPECT_EQ(seen->entries.front().otherTag, "fence");
  ASSERT_FALSE(seen->entries.front().contacts.empty());
  EXPECT_NEAR(seen->entries.front().contacts.front().normal.x, 1, 1e-3f);  // from the fence towards the zombie
  zombie->transform().setPosition(Vec2{20, 1});
  // Two frames, because at 50 steps a second and 60 frames a single frame may pass without a
  // physics step.
  h.frames(2);
  EXPECT_EQ(seen->count("collisionExit"), 1);

  // A plain kinematic body meets nothing solid that is not dynamic.
  Rigidbody2D* walker = bodyBox("walker", {0, 1}, {1, 2}, RigidbodyType2D::Kinematic);
  auto* walkerSeen = walker->gameObject()->addComponent<Recorder>();
  // Puts the walker squarely inside the fence, so the empty record comes from the body types and
  // not from a missed overlap.
  walker->transform().setPosition(Vec2{4, 1});
  h.frames(3);
  EXPECT_TRUE(walkerSeen->entries.empty());
}

TEST_F(PhysicsContacts, IgnoredLayerPairsPassThroughEachOther) {
  GameObject* ground = floor(0);
  ground->setLayer(kEnemy);
  physics().ignoreLayerCollision(kZombiea, kEnemy);
  // Asked with the layers swapped: ignoring a pair holds in both directions.
  EXPECT_TRUE(physics().getIgnoreLayerCollision(kEnemy, kZombiea));
  Rigidbody2D* ghost = bodyBox("ghost", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic, kZombiea);
  Rigidbody2D* crate = bodyBox("crate", {3, 2}, {1, 1});
  h.seconds(1.0f);
  EXPECT_LT(ghost->transform().position().y, -1);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);

  // Moving the resting crate onto the ignored layer drops it as well.
  crate->gameObject()->setLayer(kZombiea);
  // The contact with the floor already exists here, so the layer change has to end it and not just
  // filter new ones.
  h.seconds(1.0f);
  EXPECT_LT(crate->transform().position().y, -1);
  // Queries are not filtered by the matrix.
  EXPECT_TRUE(physics().Raycast({0, 5}, {0, -1}, 10, layerBit(kEnemy)));
}

// The rescue goal: counts objects of layer 21 that enter it and takes them away.
class RescueGoal : public Component {
 public:
  int rescued = 0;
  void onTriggerEnter2D(Collider2D& other) override {
    if (other.gameObject()->layer() != 21) return;
    ++rescued;
    // Removes the object that owns the collider, which is the whole walker here because body and
    // collider share one object. With a collider on a child, just that child would go.
    destroy(other.gameObject());
  }
};

TEST_F(PhysicsContacts, DoctorLayerIsIndexTwentyOneForTheRescueGoal) {
  PhysicsLayers& layers = physics().layers();
  const char* names[] = {"Default", "TransparentFX", "Ignore_Raycast", "UI", "Enemy", "Bullet",
                         "Disappear", "Player", "Dir", "DamagePart", "Zombieani", "Zombiea",
                         "Zombieb", "Zombiec", "Zombied", "Zombiee", "Zombief", "fence"};
  // Fills indices 0 to 17, leaving 18 to 20 unnamed. That is why index 19 gives an empty name
  // below, while an unknown name gives -1.
  for (int i = 0; i < 18; ++i) layers.setLayerName(i, names[i]);
  layers.setLayerName(21, "Doctor");
  EXPECT_EQ(physics().nameToLayer("Doctor"), 21);
  EXPECT_EQ(physics().layerToName(21), "Doctor");
  EXPECT_EQ(physics().layerToName(19), "");
  EXPECT_EQ(physics().nameToLayer("Max"), -1);
  EXPECT_EQ(physics().getMask({"Zombieani", "DamagePart"}), (1u << 10) | (1u << 9));
  // Shared by every world of the engine.
  EXPECT_EQ(&h.engine.system<PhysicsLayers>(), &layers);

  GameObject* goal = staticBox("RescueSuccess", {-5, 2}, {1, 10}, kDefault, true);
  auto* rescue = goal->addComponent<RescueGoal>();
  std::vector<Ref<GameObject>> walkers;
  // Two walkers alike except for their layers, 21 and 11. Both reach the goal's edge at x -4.5
  // after about 20 moves, but just the first may be counted.
  for (int layer : {physics().nameToLayer("Doctor"), physics().nameToLayer("Zombiea")}) {
    GameObject* w = object(str("walker", layer), {0, 1}, nullptr, layer);
    w->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    addBox(w, {1, 2});
    walkers.emplace_back(w);
  }
  for (int i = 0; i < 60; ++i) {
    // The doctor is destroyed partway through, so each Ref is tested before use. The other walker
    // covers all 12 units and ends at x -12.
    for (auto& w : walkers)
      if (w) w->transform().translate({-0.2f, 0});
    h.frames(1);
  }
  EXPECT_EQ(rescue->rescued, 1);
  EXPECT_FALSE(walkers[0]);
  ASSERT_TRUE(walkers[1]);
  EXPECT_LT(walkers[1]->transform().position().x, -10);
}

TEST_F(PhysicsContacts, SlugTriggerFindsThePointOfWhatItTouched) {
  physics().setGravity({0, 0});
  GameObject* arm = staticBox("arm", {6, 0.3f}, {0.5f, 2}, kZombieani);
  GameObject* slug = object("slug", {0, 0});
  auto* rb = slug->addComponent<Rigidbody2D>();
  // Steps of 1.32 put the slug at x 5.28 and then 6.6. With radius 0.1 it touches the arm, which
  // spans 5.75 to 6.25, at neither place.
  rb->setContinuous(true);  // 1.32 units a step: without it the slug would pass the arm
  rb->setVelocity({66, 0});
  slug->addComponent<CircleCollider2D>()->setRadius(0.1f);
  slug->getComponent<Collider2D>()->setTrigger(true);
  auto* seen = slug->addComponent<Recorder>();
  // The slug is gone after its first touch, so the findings are kept here.
  Vec2 at;
  int touches = 0;
  std::string touched;
  seen->onEnter = [&](Collider2D& other) {
    ++touches;
    touched = other.gameObject()->name();
    // Measured before the slug is destroyed, since it needs the slug's position. The arm spans y
    // -0.7 to 1.3, so the nearest point keeps the slug's y of 0, and its x lies within the arm's
    // width.
    at = other.ClosestPoint(slug->transform().position().xy());
    destroy(slug);
  };
  Ref<GameObject> alive(slug);
  h.seconds(0.3f);
  EXPECT_FALSE(alive);
  EXPECT_EQ(touches, 1);
  EXPECT_EQ(touched, "arm");
  EXPECT_NEAR(at.y, 0, 1e-3f);
  EXPECT_GE(at.x, 5.75f - 1e-3f);
  EXPECT_LE(at.x, 6.25f + 1e-3f);
  EXPECT_TRUE(arm->getComponent<Collider2D>()->inWorld());
}

}  // namespace
}  // namespace gs::test
