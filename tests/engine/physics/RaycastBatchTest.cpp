// Short rays against a batch's gathered colliders must hit exactly what a ray cast against the
// whole world hits: every shape, layer, trigger and start-inside rule, with few candidates
// (a plain scan) and with many (the strips).
#include "engine/core/Random.h"
#include "engine/physics/RaycastBatch.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace gs::test {
namespace {

class PhysicsRaycastBatch : public PhysicsTest {
 protected:
  // A crowd: rotated boxes, circles, a trigger per figure, bodies and statics, on three layers.
  void buildCrowd(int figures) {
    floor();
    Random r(7);
    for (int f = 0; f < figures; ++f) {
      Vec2 at{static_cast<float>(f) * 1.3f - 20, 0};
      GameObject* root = object(str("figure", f), at);
      for (int i = 0; i < 8; ++i) {
        int layer = i % 3 == 0 ? kZombieani : (i % 3 == 1 ? kDamagePart : kEnemy);
        GameObject* part = object("part", at + Vec2{r.range(-0.6f, 0.6f), r.range(0.3f, 5.0f)}, &root->transform(), layer);
        part->transform().setLocalRotation(r.range(-40.0f, 40.0f));
        if (i == 7) {
          part->addComponent<CircleCollider2D>()->setRadius(r.range(0.1f, 0.4f));
        } else {
          addBox(part, {r.range(0.1f, 0.9f), r.range(0.2f, 1.2f)}, i == 6);
        }
        if (i == 5) part->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
      }
    }
  }

  // Rays of the given length from random points of `area`, pointing anywhere, all inside it.
  void expectSameHits(Rect area, uint32_t mask, float length, int rays) {
    RaycastBatch batch;
    batch.gather(physics(), area, mask);
    Random r(11);
    int hits = 0;
    for (int i = 0; i < rays; ++i) {
      Vec2 dir = Vec2::fromAngleDeg(r.range(0.0f, 360.0f));
      Vec2 from{r.range(area.x + length, area.xMax() - length), r.range(area.y + length, area.yMax() - length)};
      RaycastHit2D want = physics().Raycast(from, dir, length, mask);
      RaycastHit2D got = batch.raycast(from, dir, length);
      ASSERT_EQ(got.collider, want.collider) << "ray " << i << " from " << from.x << "," << from.y;
      if (!want) continue;
      ++hits;
      EXPECT_EQ(got.point, want.point);
      EXPECT_EQ(got.normal, want.normal);
      EXPECT_EQ(got.distance, want.distance);
      EXPECT_EQ(got.rigidbody, want.rigidbody);
    }
    EXPECT_GT(hits, rays / 20) << "the rays meet something";
  }
};

TEST_F(PhysicsRaycastBatch, HitsWhatAWholeWorldRayHits) {
  buildCrowd(30);
  const struct {
    const char* label;
    Rect area;
    uint32_t mask;
    float length;
    bool triggers, startInside;
  } cases[] = {
      {"one figure: a plain scan", {-20.8f, -0.2f, 1.6f, 5.6f}, kAllLayers, 0.3f, true, true},
      {"the whole crowd: strips", {-21, -0.5f, 40, 6}, kAllLayers, 0.2f, true, true},
      {"long rays across strips", {-21, -0.5f, 40, 6}, kAllLayers, 3.0f, true, true},
      {"one layer and the floor", {-21, -0.5f, 40, 6}, layerBit(kZombieani) | layerBit(kDefault), 0.25f, true, true},
      {"triggers left out", {-21, -0.5f, 40, 6}, kAllLayers, 0.25f, false, true},
      {"no hits from inside", {-21, -0.5f, 40, 6}, kAllLayers, 0.25f, true, false},
      {"tall area: strips across y", {-10.5f, -0.5f, 2, 6}, kAllLayers, 0.2f, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    physics().setQueriesHitTriggers(c.triggers);
    physics().setQueriesStartInColliders(c.startInside);
    expectSameHits(c.area, c.mask, c.length, 3000);
  }
}

TEST_F(PhysicsRaycastBatch, GathersOnlyWhatMeetsTheAreaAndSyncsMovedColliders) {
  buildCrowd(10);
  RaycastBatch batch;
  batch.gather(physics(), {-21, -1, 40, 8});
  int all = batch.candidateCount();
  EXPECT_EQ(all, 1 + 10 * 8);
  batch.gather(physics(), {-20.5f, 0.5f, 0.5f, 0.5f});
  EXPECT_LT(batch.candidateCount(), 10);
  batch.gather(physics(), {-21, -1, 40, 8}, layerBit(kEnemy));
  EXPECT_EQ(batch.candidateCount(), 10 * 2);

  // A collider moved into the area since the last step is found where it now is.
  GameObject* wall = staticBox("wall", {50, 0}, {1, 4}, kEnemy);
  batch.gather(physics(), {39, -1, 2, 2}, layerBit(kEnemy));
  EXPECT_EQ(batch.candidateCount(), 0);
  EXPECT_FALSE(batch.raycast({39.2f, 0}, {1, 0}, 1.5f));
  wall->transform().setPosition(Vec2{41, 0});
  batch.gather(physics(), {39, -1, 2, 2}, layerBit(kEnemy));
  RaycastHit2D hit = batch.raycast({39.2f, 0}, {1, 0}, 1.5f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject, wall);
  expectNear(hit.point, {40.5f, 0});
  EXPECT_FALSE(batch.raycast({39.2f, 0}, {0, 0}, 1.5f)) << "no direction, no ray";
}

}  // namespace
}  // namespace gs::test
