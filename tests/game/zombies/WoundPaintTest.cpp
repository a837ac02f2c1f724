// The wound painter on one layer picture: where a stamp lands (world to pixel, ties to even),
// what it paints (blood only where drawn, its alpha rule, holes cut through, the outer ring
// cleared, stamps cut at the picture's edge), gore off, the queue (one stamp per frame per
// layer, the hole passed down skin -> flesh -> bone, showing the flesh and then the bone on
// screen), and that a stamp on a figure's atlas changes only its own picture.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/FigureAtlasLink.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/template/Figure.h"
#include "game/platform/ADUtil.h"
#include "game/zombies/SpriteEffect.h"
#include "game/zombies/WoundPaint.h"
#include "game/zombies/ZombieWoundLayers.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using gs::Color32;
using Hole = SpriteEffect::BulletHoleType;
using Blood = SpriteEffect::BloodType;

// Fully opaque, so an alpha of 0 can only come from a hole or the cleared ring, and kRed only from
// blood.
const Color32 kSkin(200, 160, 140, 255);
const Color32 kRed(150, 0, 0, 255);

// The sprite covers its whole texture at 100 pixels per unit, with the pivot in pixels. Each call
// makes a texture of its own, so painting on one picture leaves the others alone.
std::shared_ptr<gs::Sprite> solid(int w, int h, Color32 c, gs::Vec2 pivot) {
  auto tex = std::make_shared<gs::Texture2D>(w, h, c);
  return gs::Sprite::create(tex, gs::Rect(0, 0, float(w), float(h)), pivot, 100);
}

struct Layer : ::testing::Test {
  gs::test::HeadlessEngine h;
  SpriteEffect* painter = nullptr;
  gs::SpriteRenderer* renderer = nullptr;
  // The picture made last. make() replaces this and renderer, so after a second call at() reads
  // the newer layer.
  std::shared_ptr<gs::Sprite> picture;

  void SetUp() override { painter = make("skin", 20, 20); }
  // The audit state is global; without this, the test that turns gore off would change the tests
  // after it.
  void TearDown() override { ADUtil::mAuditState = -1; }

  SpriteEffect* make(const char* name, int w, int hgt) {
    gs::GameObject* o = h.scene().createObject(name);
    // The pivot is the middle, so the object's own origin falls on pixel (10, 10) of a 20 x 20
    // picture.
    picture = solid(w, hgt, kSkin, gs::Vec2(w / 2.0f, hgt / 2.0f));
    renderer = o->addComponent<gs::SpriteRenderer>(picture);
    auto* p = o->addComponent<SpriteEffect>();
    p->mRender = renderer;
    // Blood squares have odd sides, 3 to 11 pixels, and hole squares even sides, 2 to 12, all with
    // the pivot in the centre. The size tells which level was stamped, and odd sides give
    // half-pixel corners that need rounding.
    for (int i = 0; i < 5; ++i) p->mBloodSprites[size_t(i)] = solid(2 * i + 3, 2 * i + 3, kRed, gs::Vec2(i + 1.5f, i + 1.5f));
    for (int i = 0; i < 6; ++i) p->mBulletHoleSprites[size_t(i)] = solid(2 * i + 2, 2 * i + 2, Color32(0, 0, 0, 255), gs::Vec2(i + 1.0f, i + 1.0f));
    return p;
  }
  Color32 at(int x, int y) const { return picture->texture()->getPixel32(x, y); }
};

TEST_F(Layer, AHoleOverTheEdgeCutsOnlyTheOverlapAndTheOuterRingTurnsTransparent) {
  // hole_2 is 6 x 6 with its pivot at (3, 3): placed at (1, 10) it covers x -2..3, y 7..12.
  painter->_Hit(gs::Vec2(1, 10), gs::Vec2(), Hole::Level2, Blood::None);
  // Starts at x = 0 because the two columns at -2 and -1 lie off the picture and must be dropped,
  // not wrapped to the other side.
  for (int y = 7; y < 13; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(at(x, y).a, 0) << x << "," << y;
  EXPECT_EQ(at(4, 10).a, 255) << "right of the hole";
  EXPECT_EQ(at(2, 13).a, 255) << "above the hole";
  // The ring is cleared on all four sides, far from the hole as well.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(at(i, 0).a, 0);
    EXPECT_EQ(at(i, 19).a, 0);
    EXPECT_EQ(at(0, i).a, 0);
    EXPECT_EQ(at(19, i).a, 0);
  }
  EXPECT_EQ(at(1, 1).a, 255) << "only the outermost ring";
  EXPECT_EQ(at(10, 10), kSkin);
  // Wholly outside: nothing changes, not even a pixel's colour.
  const std::vector<Color32> before = picture->texture()->pixels32();
  // The hole and the blood each miss the picture, one to the left and one past the upper corner.
  // The comparison covers all pixels, so a write at a clamped position would be found.
  painter->_Hit(gs::Vec2(-40, 10), gs::Vec2(60, 60), Hole::Level5, Blood::Level4);
  EXPECT_EQ(picture->texture()->pixels32(), before);
}

TEST_F(Layer, BloodLandsOnlyWhereDrawnAndLeavesAHoleTransparent) {
  painter->_Hit(gs::Vec2(10, 10), gs::Vec2(), Hole::Level1, Blood::None);  // 4 x 4: x 8..11
  // The corner is at 10 - 5.5 = 4.5, which goes to the even 4. Rounding up would move the splash
  // to 5..15 and fail at both (4, 4) and (15, 15).
  painter->_Hit(gs::Vec2(), gs::Vec2(10, 10), Hole::None, Blood::Level4);   // 11 x 11 from 4.5: x 4..14
  EXPECT_EQ(at(9, 9).a, 0) << "the hole stays open";
  EXPECT_EQ(at(4, 4), kRed) << "blood on the skin round it";
  EXPECT_EQ(at(14, 14), kRed);
  EXPECT_EQ(at(15, 15), kSkin) << "outside the splash";
  EXPECT_EQ(at(3, 10), kSkin);
}

TEST(WoundPaint, BloodAlphaIsOneMinusTwiceTheProductOfTheMissingAlphas) {
  struct Case {
    uint8_t skin, stamp;
    int expected;
  } cases[] = {{128, 128, 128}, {128, 255, 255}, {255, 128, 255}, {26, 255, 255}, {25, 255, 25}, {128, 25, 128}};
  // For 128 under 128 the missing alphas are about 0.498 each, so the result is 1 - 2 * 0.248, or
  // about 0.504, which is 128 again. If either is opaque the product is zero and the result is
  // 255.
  for (const Case& c : cases) {
    std::vector<Color32> pixels(9, Color32(10, 20, 30, c.skin));
    // The canvas writes straight into the vector's memory, so the vector must not be resized while
    // it is in use.
    WoundCanvas canvas{pixels.data(), 0, 0, 3, 3, 3, 3};
    WoundStampPicture stamp;
    stamp.width = stamp.height = 1;
    stamp.pixels = {Color32(150, 0, 0, c.stamp)};
    WoundPaint::composite(canvas, gs::Vec2(1, 1), stamp);
    // Index 4 is pixel (1, 1) of the 3 x 3 picture. The tolerance of 1 leaves room for rounding to
    // a byte.
    EXPECT_NEAR(pixels[4].a, c.expected, 1) << int(c.skin) << " under " << int(c.stamp);
    // Both alphas must be above 25. At 25 the pixel keeps its colour and its alpha, while a skin
    // alpha of 26 is painted in full.
    const bool painted = c.skin > 25 && c.stamp > 25;
    EXPECT_EQ(pixels[4].r, painted ? 150 : 10) << int(c.skin) << " under " << int(c.stamp);
  }
}

TEST_F(Layer, WorldPointsRoundToTheNearestPixelWithHalvesToEven) {
  // Two pixels per unit turn quarter units into exact halves. 0.75 gives 11.5 and 1.25 gives 12.5,
  // and both become 12; -0.75 gives 8.5 and becomes 8.
  painter->mPixelUnit = 2;  // the pivot is at pixel (10, 10)
  struct Case {
    float localX, pixelX;
  } cases[] = {{0.75f, 12}, {1.25f, 12}, {0.25f, 10}, {-0.25f, 10}, {-0.75f, 8}, {1.0f, 12}, {0.8f, 12}};
  for (const Case& c : cases)
    EXPECT_EQ(painter->pixelOf(gs::Vec3(c.localX, 0, 0)).x, c.pixelX) << c.localX;
  EXPECT_EQ(painter->pixelOf(gs::Vec3(0, 1.25f, 0)).y, 12);
  // With the layer moved to x = 5, the world point 5.75 is again 0.75 in the layer's space, hence
  // the same pixel 12.
  renderer->transform().setPosition(gs::Vec2(5, 1));
  EXPECT_EQ(painter->pixelOf(gs::Vec3(5.75f, 1, 0)).x, 12) << "in the layer's own space";
  EXPECT_EQ(WoundPaint::roundHalfEven(2.5f), 2);
  EXPECT_EQ(WoundPaint::roundHalfEven(3.5f), 4);
  EXPECT_EQ(WoundPaint::roundHalfEven(-2.5f), -2);
}

TEST_F(Layer, WithGoreOffBloodIsStampedButNoHoleIsCut) {
  ADUtil::mAuditState = 1;  // an audit build shows no gore
  painter->_Hit(gs::Vec2(10, 10), gs::Vec2(10, 10), Hole::Level5, Blood::Level0);
  // Proves that the hit was painted at all, so the alpha check below does not pass just because
  // nothing happened.
  EXPECT_EQ(at(10, 10), kRed);
  // Leaves out the outermost ring and checks every inner pixel. ASSERT stops at the first wrong
  // one.
  for (int y = 1; y < 19; ++y)
    for (int x = 1; x < 19; ++x) ASSERT_EQ(at(x, y).a, 255) << x << "," << y;
}

// A hit on the skin queues a stamp on every layer; each layer paints one queued stamp a frame.
TEST_F(Layer, AHitPassesDownTheLayersAndEachPaintsOneStampAFrame) {
  SpriteEffect* skin = painter;
  SpriteEffect* flesh = make("flesh", 20, 20);
  SpriteEffect* bone = make("bone", 20, 20);
  // Each layer knows only the next one below it, so a hit on the skin reaches the bone by way of
  // the flesh.
  skin->mSubEffect = flesh;
  flesh->mSubEffect = bone;
  // The hole types are given as skin first, then meat. Nothing is painted yet: each call adds one
  // entry to each of the three queues.
  for (int i = 0; i < 3; ++i) skin->Hit(gs::Vec3(0, 0, 0), Hole::Level3, Hole::Level1, Blood::Level2, gs::Vec2(), false);
  ASSERT_EQ(skin->mEffectData.size(), 3u);
  ASSERT_EQ(bone->mEffectData.size(), 3u);
  EXPECT_EQ(skin->mEffectData[0].skinHoleType, Hole::Level3);
  // skinHoleType holds the hole for the layer that owns the queue, so on the flesh it carries the
  // meat hole.
  EXPECT_EQ(flesh->mEffectData[0].skinHoleType, Hole::Level1) << "the flesh gets the meat hole";
  EXPECT_EQ(bone->mEffectData[0].skinHoleType, Hole::None) << "the bone only blood";
  EXPECT_EQ(bone->mEffectData[0].bloodType, Blood::Level2);
  // The world origin is the middle of the picture, pixel (10, 10).
  EXPECT_EQ(skin->mEffectData[0].skinPos, gs::Vec2(10, 10)) << "no random offset on the skin";
  EXPECT_TRUE(flesh->mIsMeat);
  EXPECT_FALSE(skin->mIsMeat);
  const gs::Vec2 fleshHole = flesh->mEffectData[0].skinPos;
  // The offset runs from -5 up to, but not including, 7 pixels.
  EXPECT_GE(fleshHole.x, 10 - 5);
  EXPECT_LT(fleshHole.x, 10 + 7) << "below the skin the offset is random";
  // The queue moves into a batch at the next physics step, which paints its first stamp.
  for (int i = 0; i < 10 && !skin->mEffectData.empty(); ++i) h.frames(1);
  EXPECT_EQ(skin->stampsPainted(), 1);
  EXPECT_EQ(bone->stampsPainted(), 1);
  EXPECT_TRUE(skin->mEffectData.empty());
  h.frames(1);
  EXPECT_EQ(skin->stampsPainted(), 2);
  h.frames(1);
  EXPECT_EQ(skin->stampsPainted(), 3);
  EXPECT_EQ(flesh->stampsPainted(), 3);
  // Three stamps took three painting frames, and the finished batch is gone.
  EXPECT_EQ(skin->pendingBatches(), 0u);
}

// Two figures on atlases of their own, each with two parts: stamps all over one part of the first
// leave its other part and the whole second figure as they were.
TEST(WoundAtlas, AStampChangesOnlyItsOwnPictureOfItsOwnFigure) {
  gs::test::HeadlessEngine h;
  // Both figures use these same two pictures, so a painter that wrote to the source instead of the
  // atlas would change both.
  auto partA = solid(24, 24, kSkin, gs::Vec2(12, 12));
  auto partB = solid(24, 24, Color32(90, 120, 90, 255), gs::Vec2(12, 12));
  struct Figure {
    gs::FigureAtlasLink* link;
    SpriteEffect* painter;
    gs::SpriteRenderer* other;
  };
  auto figure = [&](const char* name) {
    gs::GameObject* root = h.scene().createObject(name);
    auto* link = root->addComponent<gs::FigureAtlasLink>();
    gs::GameObject* a = root->createChild("a");
    gs::GameObject* b = root->createChild("b");
    auto* ra = a->addComponent<gs::SpriteRenderer>(partA);
    auto* rb = b->addComponent<gs::SpriteRenderer>(partB);
    // The order of adding gives the region number: part a is 0 and part b is 1, which is used
    // below to find the neighbour.
    link->add(*ra);
    link->add(*rb);
    auto* p = a->addComponent<SpriteEffect>();
    p->mRender = ra;
    p->mAtlas = link;
    // At 30 x 30 the stamps are larger than the 24 x 24 part, so any placement would spill over
    // the part's edges if it were not cut.
    for (int i = 0; i < 5; ++i) p->mBloodSprites[size_t(i)] = solid(30, 30, kRed, gs::Vec2(15, 15));
    for (int i = 0; i < 6; ++i) p->mBulletHoleSprites[size_t(i)] = solid(30, 30, kRed, gs::Vec2(15, 15));
    return Figure{link, p, rb};
  };
  Figure one = figure("one"), two = figure("two");
  // The atlases are built during a frame, so they can be read only after this.
  h.frames(1);
  ASSERT_TRUE(one.link->atlas());
  ASSERT_TRUE(two.link->atlas());
  // The check on the second figure would mean little if both shared a texture.
  ASSERT_NE(one.link->atlas()->texture(), two.link->atlas()->texture());
  const std::vector<Color32> otherFigure = two.link->atlas()->texture()->pixels32();
  const gs::PixelRect neighbour = one.link->atlas()->region(1);
  std::vector<Color32> before;
  ASSERT_TRUE(one.link->atlas()->texture()->getPixels32(neighbour.x0, neighbour.y0, neighbour.width(), neighbour.height(), before));
  // Two opposite corners, then one point outside each side. Even from outside the stamps overlap
  // the part: at x = -5 a stamp covers -20 to 9.
  for (gs::Vec2 at : {gs::Vec2(0, 0), gs::Vec2(23, 23), gs::Vec2(-5, 12), gs::Vec2(30, 12), gs::Vec2(12, -5), gs::Vec2(12, 29)})
    one.painter->_Hit(at, at, Hole::Level0, Blood::Level0);
  // Makes sure something was painted; otherwise the unchanged pixels below would prove nothing.
  EXPECT_GT(one.painter->stampsPainted(), 0);
  std::vector<Color32> after;
  ASSERT_TRUE(one.link->atlas()->texture()->getPixels32(neighbour.x0, neighbour.y0, neighbour.width(), neighbour.height(), after));
  EXPECT_EQ(after, before) << "the neighbouring picture on the same atlas";
  EXPECT_EQ(two.link->atlas()->texture()->pixels32(), otherFigure) << "the other figure";
  // Checks the source at its centre, a spot the stamps did cover on the atlas copy.
  EXPECT_EQ(partA->texture()->getPixel32(12, 12), kSkin) << "the shared picture the atlas copied";
}

TEST(WoundAtlas, ANewDressingGivesTheFigureAFreshAtlasOfWhatItNowWears) {
  gs::test::HeadlessEngine h;
  auto first = solid(8, 8, kSkin, gs::Vec2(4, 4));
  auto second = solid(10, 6, kRed, gs::Vec2(5, 3));
  gs::GameObject* root = h.scene().createObject("figure");
  auto* link = root->addComponent<gs::FigureAtlasLink>();
  auto* r = root->createChild("part")->addComponent<gs::SpriteRenderer>(first);
  link->add(*r);
  h.frames(1);
  EXPECT_EQ(link->builds(), 1);
  // After the build the renderer no longer shows the sprite it was given but one that belongs to
  // the atlas.
  EXPECT_TRUE(link->owns(r->sprite().get()));
  // The frame that follows shows that a null sprite alone does not start a new build.
  r->setSprite(nullptr);  // a part hidden keeps the atlas
  h.frames(1);
  EXPECT_EQ(link->builds(), 1);
  // A sprite that is not from the atlas starts a new build in the next frame.
  r->setSprite(second);
  h.frames(1);
  EXPECT_EQ(link->builds(), 2);
  ASSERT_TRUE(link->owns(r->sprite().get()));
  // The atlas copy keeps the size and pivot of the picture it came from, so the part stays in
  // place.
  EXPECT_EQ(r->sprite()->rect().width, 10);
  EXPECT_EQ(r->sprite()->pivot(), gs::Vec2(5, 3));
  // The rectangle's corner is where the picture lies in the atlas; adding 2 reads a pixel well
  // inside it.
  EXPECT_EQ(r->sprite()->texture()->getPixel32(int(r->sprite()->rect().x) + 2, int(r->sprite()->rect().y) + 2), kRed);
  h.frames(3);
  EXPECT_EQ(link->builds(), 2) << "nothing changed since";
}


// A part of skin over flesh over bone, wired as a zombie's: a shot cuts the skin so the flesh
// shows, and the flesh so the bone shows, on screen.
TEST(WoundLayers, AHoleThroughTheSkinShowsTheFleshAndThroughTheFleshTheBone) {
  gs::test::RenderFixture f;
  const Color32 skin(80, 160, 80), flesh(170, 30, 30), bone(240, 240, 230);
  gs::Figure figure;
  figure.root = f.scene().createObject("zombie");
  figure.root->addComponent<gs::SortingGroup>();
  gs::GameObject* joint = figure.root->createChild("torso");
  // Counts up as the layers are made: bone 0, flesh 1, skin 2. The skin is drawn last and hides
  // the others until a hole opens.
  int order = 0;
  for (auto [name, colour] : {std::pair{"bone", bone}, std::pair{"flesh", flesh}, std::pair{"skin", skin}}) {
    auto* r = joint->createChild(name)->addComponent<gs::SpriteRenderer>(solid(60, 60, colour, gs::Vec2(30, 30)));
    r->setSortingOrder(order++);
    figure.layers["torso"][name] = r;
  }
  // Finds the layers by their names in figure.layers, adds the painters and links them. The result
  // holds the top painter of each joint, here that of the skin.
  auto tops = ZombieWoundLayers::attach(figure, f.h.engine.system<gs::Resources>());
  ASSERT_EQ(tops.size(), 1u);
  SpriteEffect* top = tops["torso"];
  ASSERT_NE(top, nullptr);
  ASSERT_TRUE(top->mSubEffect && top->mSubEffect->mSubEffect);
  // All three painters get holes of known size: 8 pixels at level 0 and 20 at level 1.
  for (SpriteEffect* p = top; p; p = p->mSubEffect.get()) {
    p->mBulletHoleSprites[0] = solid(8, 8, Color32(0, 0, 0), gs::Vec2(4, 4));
    p->mBulletHoleSprites[1] = solid(20, 20, Color32(0, 0, 0), gs::Vec2(10, 10));
    p->mHolePictures = {};
  }
  f.draw();
  // A pixel is 0.01 units wide, so the extra 0.005 aims at the middle of a pixel and not at the
  // border between two.
  EXPECT_EQ(f.atWorld(gs::Vec2(0.005f, 0.005f)), skin) << "unhurt";
  top->Hit(gs::Vec3(0, 0, 0), Hole::Level1, Hole::Level0, Blood::None, gs::Vec2(), false);
  // Several frames, because the stamp is queued first and painted only after a physics step has
  // taken it up.
  for (int i = 0; i < 5; ++i) f.draw();
  EXPECT_EQ(f.atWorld(gs::Vec2(0.005f, 0.005f)), bone) << "through both holes";
  // The skin's 20-pixel hole reaches 0.10 units from the centre: 0.075 lies inside it and 0.155
  // outside.
  EXPECT_EQ(f.atWorld(gs::Vec2(0.075f, 0.005f)), flesh) << "through the skin's hole only";
  EXPECT_EQ(f.atWorld(gs::Vec2(0.155f, 0.005f)), skin) << "beside the wound";
  // The test never added this link itself; attach() put it on the root.
  auto* link = figure.root->getComponent<gs::FigureAtlasLink>();
  ASSERT_NE(link, nullptr);
  // Layers on separate textures could not be drawn in one batch, so this also shows that painting
  // did not take a layer off the atlas.
  EXPECT_EQ(f.rs().lastFrame().batches, 1) << "the part's three layers on one atlas";
}

}  // namespace
