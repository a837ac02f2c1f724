// What the render system puts on screen: tint, draw order, transforms, flips, lines, camera tilt,
// texture edits, several cameras.
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingGroup.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using namespace gs;
using namespace gs::test;

// A picture split into two colours: left and right halves, or bottom and top halves.
std::shared_ptr<Sprite> halves(int w, int h, Color32 first, Color32 second, bool vertical,
                               Vec2 pivot = {0.5f, 0.5f}) {
  // Columns count from the left and rows from the bottom. For a 20 px wide picture split left and
  // right, columns 0 to 9 take the first colour and 10 to 19 the second.
  auto t = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->setPixel32(x, y, (vertical ? y < h / 2 : x < w / 2) ? first : second);
  return Sprite::whole(t, pivot);
}

class Draw : public ::testing::Test, public RenderFixture {};

TEST_F(Draw, TintMultipliesTheSpriteAndAlphaBlendsOverWhatIsBehind) {
  addSprite("opaque", solidSprite(20, kWhite), {-0.5f, 0})->setColor(Color(1, 0.5f, 0.25f));
  addSprite("half", solidSprite(20, kWhite), {0.5f, 0})->setColor(Color(1, 0.5f, 0.25f, 0.5f));
  draw();
  // The tint scales each channel of white: 0.5 gives 128 and 0.25 gives 64. The second sprite then
  // keeps half of that over black, hence 128, 64 and 32.
  EXPECT_TRUE(near(atWorld({-0.5f, 0}), Color32(255, 128, 64))) << atWorld({-0.5f, 0});
  EXPECT_TRUE(near(atWorld({0.5f, 0}), Color32(128, 64, 32))) << atWorld({0.5f, 0});
  EXPECT_EQ(atWorld({0, 0}), kBlack) << "the camera cleared to its background";
  // 20 px at 100 px per unit is 0.2 units.
  EXPECT_TRUE(near(atWorld({-0.5f + 0.09f, 0.09f}), Color32(255, 128, 64)));
  // The sprite's edge is 0.1 from its centre, so 0.09 above is still inside and 0.11 is outside.
  EXPECT_EQ(atWorld({-0.5f + 0.11f, 0}), kBlack);
  EXPECT_EQ(rs().lastFrame().renderers, 2);
}

// Each row: which of three overlapping sprites, created in this order, is on top.
struct OrderCase {
  const char* what;
  const char* layer[3];
  int order[3];
  // Index of the sprite expected on top, which is also the index of its colour in the test's
  // colours array.
  int winner;
};

class DrawOrder : public Draw, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, LayerThenOrderThenCreation) {
  const OrderCase& c = GetParam();
  // "Late" is left out on purpose: the last case names it on a sprite, and it must then come in
  // front of "Foreground" even though that sprite has order 9.
  rs().sortingLayers().setOrder({"Background", "Default", "Foreground"});
  const Color32 colours[3] = {kRed, kGreen, kBlue};
  for (int i = 0; i < 3; ++i) {
    SpriteRenderer* r = addSprite(str("s", i), solidSprite(20, colours[i]));
    r->setSortingLayerName(c.layer[i]);
    r->setSortingOrder(c.order[i]);
  }
  draw();
  EXPECT_EQ(atWorld({0, 0}), colours[c.winner]) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    ::testing::Values(
        OrderCase{"same layer and order: the last created", {"Default", "Default", "Default"}, {0, 0, 0}, 2},
        OrderCase{"higher order wins", {"Default", "Default", "Default"}, {5, -1, 3}, 0},
        OrderCase{"a later layer beats any order", {"Foreground", "Default", "Background"}, {-100, 100, 1000}, 0},
        OrderCase{"layer first, then order", {"Default", "Foreground", "Foreground"}, {50, 2, 1}, 1},
        OrderCase{"a new layer goes in front", {"Foreground", "Late", "Default"}, {9, 0, 0}, 1}));

TEST_F(Draw, SortingLayerOrderCanBeChangedAndIdsStay) {
  SortingLayers& layers = rs().sortingLayers();
  layers.setOrder({"Back", "Front"});
  // "Default" was not in the list given, yet it is kept and put at the back.
  EXPECT_EQ(layers.order(), (std::vector<std::string>{"Default", "Back", "Front"}));
  int back = layers.find("Back");
  SpriteRenderer* a = addSprite("a", solidSprite(20, kRed));
  a->setSortingLayerName("Front");
  SpriteRenderer* b = addSprite("b", solidSprite(20, kGreen));
  // Set by id where the other sprite is set by name, so both ways in are covered; the name read
  // back must agree with the id.
  b->setSortingLayerID(back);
  EXPECT_EQ(b->sortingLayerName(), "Back");
  draw();
  EXPECT_EQ(atWorld({0, 0}), kRed);
  // Reordering moves the layers but not their ids. Sprite b still holds the id of "Back", which is
  // now the front layer, so it covers a without being touched.
  layers.setOrder({"Front", "Default", "Back"});
  EXPECT_EQ(layers.find("Back"), back);
  draw();
  EXPECT_EQ(atWorld({0, 0}), kGreen);

  LogCapture log;
  // An id that no layer has falls back to "Default" and leaves a message in the log. The capture
  // is created just before, so it listens when the message comes.
  b->setSortingLayerID(99);
  EXPECT_EQ(b->sortingLayerName(), "Default");
  EXPECT_TRUE(log.contains("sorting layer id 99"));
}

// Two figures, each with a sorting group, overlapping. Inside a figure the parts keep their own
// orders; between figures only the groups' orders count.
TEST_F(Draw, SortingGroupsOrderWholeFigures) {
  GameObject* a = scene().createObject("ZombieA");
  a->transform().setPosition(Vec2(-0.1f, 0));
  SortingGroup* ga = a->addComponent<SortingGroup>();
  ga->setSortingOrder(5);
  // Positions under a parent are local. The body spans x -0.25 to 0.05, the arm -0.35 to -0.05,
  // and B's body -0.05 to 0.25, which gives the overlaps sampled below.
  SpriteRenderer* aBody = addSprite("body", solidSprite(30, kRed), {}, &a->transform());
  aBody->setSortingOrder(100);
  SpriteRenderer* aArm = addSprite("arm", solidSprite(30, kWhite), {-0.1f, 0}, &a->transform());
  aArm->setSortingOrder(-100);

  GameObject* b = scene().createObject("ZombieB");
  b->transform().setPosition(Vec2(0.1f, 0));
  SortingGroup* gb = b->addComponent<SortingGroup>();
  gb->setSortingOrder(6);
  addSprite("body", solidSprite(30, kGreen), {}, &b->transform())->setSortingOrder(0);

  // Ungrouped, between the groups by order.
  SpriteRenderer* loose = addSprite("loose", solidSprite(10, kBlue), {0.0f, 0.12f});
  loose->setSortingOrder(7);

  draw();
  // At x = 0 the two bodies overlap and A's arm does not reach, so this compares the figures
  // alone.
  EXPECT_EQ(atWorld({0.0f, 0}), kGreen) << "B's group order 6 beats A's body order 100";
  EXPECT_EQ(atWorld({-0.2f, 0}), kRed) << "inside A the body (100) covers the arm (-100)";
  // Left of the body's edge at -0.25 the arm has nothing over it, which shows that it is drawn and
  // merely hidden at -0.2.
  EXPECT_EQ(atWorld({-0.3f, 0}), kWhite);
  EXPECT_EQ(atWorld({0.0f, 0.12f}), kBlue) << "order 7 in front of both groups";

  // The zombies' periodic re-sort: A moves in front.
  ga->setSortingOrder(10);
  draw();
  EXPECT_EQ(atWorld({0.0f, 0}), kRed);
  EXPECT_EQ(atWorld({0.0f, 0.12f}), kRed) << "the loose sprite is now behind A";

  // Without its group A's parts sort on their own: the arm (-100) goes behind B, the body in front.
  ga->setEnabled(false);
  draw();
  EXPECT_EQ(atWorld({0.0f, 0}), kRed);
  // With the group off, the body's own order is compared with B's group order: 100 was above 6,
  // and -50 is below it.
  aBody->setSortingOrder(-50);
  draw();
  EXPECT_EQ(atWorld({0.0f, 0}), kGreen);

  // A part moved under the other figure joins that figure's group.
  ga->setEnabled(true);
  aBody->setSortingOrder(100);
  aArm->transform().setParent(&b->transform());
  // Set after the change of parent, and in world space, so the arm spans x -0.15 to 0.15 whatever
  // its old local position was. At 0.1 it overlaps B's body but not A's, which ends at 0.05.
  aArm->transform().setPosition(Vec2(0.0f, 0));
  draw();
  EXPECT_EQ(atWorld({0.0f, 0}), kRed) << "A (10) is in front of B";
  EXPECT_EQ(atWorld({0.1f, 0}), kGreen) << "the arm sorts inside B now, under B's body";
}

TEST_F(Draw, NestedGroupsSortInsideTheirParentGroup) {
  GameObject* outer = scene().createObject("outer");
  outer->addComponent<SortingGroup>()->setSortingOrder(0);
  GameObject* inner = scene().createObject("inner", &outer->transform());
  inner->addComponent<SortingGroup>()->setSortingOrder(1);
  // The -1000 is compared only within the inner group. If it leaked out, the green outer part at 0
  // would cover this one.
  addSprite("innerPart", solidSprite(20, kRed), {}, &inner->transform())->setSortingOrder(-1000);
  addSprite("outerPart", solidSprite(20, kGreen), {}, &outer->transform())->setSortingOrder(0);
  // Behind the outer group, whose order is 0, so blue would show only if the groups' orders were
  // mixed up.
  addSprite("other", solidSprite(20, kBlue), {})->setSortingOrder(-1);
  draw();
  EXPECT_EQ(atWorld({0, 0}), kRed) << "the inner group (1) beats the outer part (0) inside the outer group";
}

TEST_F(Draw, AGroupThatComesGoesOrMovesIsSeenByWhatSortsBelowIt) {
  GameObject* outer = scene().createObject("outer");
  SortingGroup* outerGroup = outer->addComponent<SortingGroup>();
  outerGroup->setSortingOrder(3);
  addSprite("outerPart", solidSprite(20, kGreen), {}, &outer->transform())->setSortingOrder(0);
  GameObject* inner = scene().createObject("inner", &outer->transform());
  addSprite("innerPart", solidSprite(20, kRed), {}, &inner->transform())->setSortingOrder(-1000);
  addSprite("loose", solidSprite(20, kBlue), {})->setSortingOrder(2);
  struct Step {
    const char* what;
    std::function<void()> change;
    Color32 seen;
  };
  // Filled in by the second step and used by a later one; the steps capture it by reference, so
  // that they see the group once it exists.
  SortingGroup* innerGroup = nullptr;
  // The steps build on one another and must run in this order. All three sprites stay on the same
  // spot, so the colour at the centre tells which sorts in front.
  const Step steps[] = {
      {"the outer group (3) in front, its green part over the red", [] {}, kGreen},
      {"a group comes on the inner part (1): red over green inside the outer group",
       [&] { (innerGroup = inner->addComponent<SortingGroup>())->setSortingOrder(1); }, kRed},
      {"the outer group goes: blue (2) over the inner group (1) and green (0)", [&] { outerGroup->setEnabled(false); },
       kBlue},
      {"the outer group back", [&] { outerGroup->setEnabled(true); }, kRed},
      {"the inner group moved out: it sorts by its own 1, under the outer group",
       [&] { inner->transform().setParent(nullptr); }, kGreen},
      {"and back in", [&] { inner->transform().setParent(&outer->transform()); }, kRed},
      {"the inner group switched off: its part sorts at -1000 inside the outer group",
       [&] { innerGroup->setEnabled(false); }, kGreen},
      {"the outer object hidden", [&] { outer->setActive(false); }, kBlue},
  };
  // Drawing after each change means that an order remembered from the previous draw would show up
  // as the wrong colour.
  for (const Step& s : steps) {
    s.change();
    draw();
    EXPECT_EQ(atWorld({0, 0}), s.seen) << s.what;
  }
}

TEST_F(Draw, RotatedChildUnderAScaledParent) {
  GameObject* parent = scene().createObject("parent");
  parent->transform().setLocalScale({2, 1});
  // 20 x 10 px, left half red, right half green.
  SpriteRenderer* child = addSprite("child", halves(20, 10, kRed, kGreen, false), {}, &parent->transform());
  // The child is 0.2 x 0.1 units. Turned, it is 0.1 wide and 0.2 tall, and the parent's stretch of
  // 2 in x then makes it 0.2 x 0.2.
  child->transform().setLocalRotation(90);
  draw();
  // The child's x axis points up in the parent; the parent's x stretch then widens the child's
  // height: 0.1 across in child y becomes 0.2 across in world x.
  EXPECT_EQ(atWorld({0.0f, 0.05f}), kGreen) << "the child's +x now points up";
  EXPECT_EQ(atWorld({0.0f, -0.05f}), kRed);
  // Without the stretch the child would end at x = 0.05, so 0.08 tells the two apart.
  EXPECT_NE(atWorld({0.08f, 0.05f}), kBlack) << "stretched to 0.2 wide";
  EXPECT_EQ(atWorld({0.12f, 0.0f}), kBlack);
  EXPECT_EQ(atWorld({0.0f, 0.12f}), kBlack) << "height stays 0.2";
  // The bounds must include the parent's stretch as well, not just the child's own size.
  Rect box = child->bounds();
  EXPECT_NEAR(box.x, -0.1f, 1e-5);
  EXPECT_NEAR(box.width, 0.2f, 1e-5);
  EXPECT_NEAR(box.height, 0.2f, 1e-5);

  // A rotated parent with non-uniform scale shears the child: a diamond, not a rectangle.
  parent->transform().setLocalRotation(45);
  child->transform().setLocalRotation(45);
  child->setSprite(solidSprite(20, kWhite));
  draw();
  Vec2 corners[4];
  ASSERT_TRUE(child->worldCorners(corners));
  // Corners 1 and 3 are the neighbours of corner 0. A rectangle at any angle has a dot product of
  // 0 here; this shape has edges of (0.28, 0.14) and (-0.28, 0.14) before the parent's turn, which
  // give about -0.06.
  Vec2 edge = corners[1] - corners[0], other = corners[3] - corners[0];
  EXPECT_GT(std::fabs(Vec2::dot(edge, other)), 0.001f) << "sheared";
  Vec2 mid = (corners[0] + corners[2]) * 0.5f;
  EXPECT_EQ(atWorld(mid), kWhite);
  // Probes along the diagonal, first short of the corner and then past it, check that the drawn
  // shape ends where worldCorners() says.
  EXPECT_EQ(atWorld(Vec2::lerp(mid, corners[0], 0.8f)), kWhite);
  EXPECT_EQ(atWorld(Vec2::lerp(mid, corners[0], 1.2f)), kBlack);
}

TEST_F(Draw, FlipsMirrorAboutThePivot) {
  SpriteRenderer* x = addSprite("x", halves(20, 20, kRed, kGreen, false), {-0.5f, 0});
  SpriteRenderer* y = addSprite("y", halves(20, 20, kRed, kGreen, true), {0.5f, 0});
  // Pivot at the left edge: flipping x swings the picture to the other side of the object.
  SpriteRenderer* edge = addSprite("edge", solidSprite(20, kBlue, {0, 0.5f}), {0, 0});
  draw();
  EXPECT_EQ(atWorld({-0.55f, 0}), kRed);
  EXPECT_EQ(atWorld({-0.45f, 0}), kGreen);
  EXPECT_EQ(atWorld({0.5f, -0.05f}), kRed);
  EXPECT_EQ(atWorld({0.5f, 0.05f}), kGreen);
  EXPECT_EQ(atWorld({0.1f, 0}), kBlue);
  EXPECT_EQ(atWorld({-0.1f, 0}), kBlack);

  // The first two have their pivot in the centre, so they stay in place and swap halves. The blue
  // one goes from x 0..0.2 to -0.2..0.
  x->setFlipX(true);
  y->setFlipY(true);
  edge->setFlipX(true);
  draw();
  EXPECT_EQ(atWorld({-0.55f, 0}), kGreen);
  EXPECT_EQ(atWorld({-0.45f, 0}), kRed);
  EXPECT_EQ(atWorld({0.5f, -0.05f}), kGreen);
  EXPECT_EQ(atWorld({0.5f, 0.05f}), kRed);
  EXPECT_EQ(atWorld({0.1f, 0}), kBlack);
  EXPECT_EQ(atWorld({-0.1f, 0}), kBlue);
}

TEST_F(Draw, LineInItsObjectsSpaceFollowsTheObject) {
  GameObject* gun = scene().createObject("gun");
  gun->transform().setPosition(Vec2(-0.5f, -0.3f));
  gun->transform().setLocalRotation(90);
  gun->transform().setLocalScale({2, 2});
  LineRenderer* line = gun->addComponent<LineRenderer>();
  line->setUseWorldSpace(false);
  line->setPositions({Vec3(0, 0, 0), Vec3(0.2f, 0, 0)});
  line->setWidth(0.04f);
  line->setColor(Color(1, 0, 0));
  draw();
  // Along the gun's x axis (world up), 0.4 long after the scale; width unscaled.
  EXPECT_EQ(atWorld({-0.5f, -0.1f}), kRed);
  // The line runs from y = -0.3 to 0.1, so 0.05 is on it and 0.15 is past its end.
  EXPECT_EQ(atWorld({-0.5f, 0.05f}), kRed);
  EXPECT_EQ(atWorld({-0.5f, 0.15f}), kBlack);
  EXPECT_EQ(atWorld({-0.515f, -0.1f}), kRed);
  // Half the width is 0.02. Had the object's scale of 2 applied to the width, it would be 0.04 and
  // this point would be red.
  EXPECT_EQ(atWorld({-0.53f, -0.1f}), kBlack);
  EXPECT_EQ(atWorld({-0.3f, -0.3f}), kBlack) << "not along world x";

  gun->transform().setPosition(Vec2(0.5f, -0.3f));
  gun->transform().setLocalRotation(0);
  draw();
  EXPECT_EQ(atWorld({-0.5f, -0.1f}), kBlack);
  // Unturned, the line now runs along world x from 0.5 to 0.9.
  EXPECT_EQ(atWorld({0.8f, -0.3f}), kRed);

  // The same points in world space ignore the object.
  line->setUseWorldSpace(true);
  draw();
  // The points are now taken as they are, from (0, 0) to (0.2, 0), even though the object stands
  // at (0.5, -0.3).
  EXPECT_EQ(atWorld({0.1f, 0.0f}), kRed);
  EXPECT_EQ(atWorld({0.8f, -0.3f}), kBlack);

  // A bent line keeps its width through the corner.
  line->setPositions({Vec3(-0.6f, -0.2f, 0), Vec3(-0.2f, -0.2f, 0), Vec3(-0.2f, 0.2f, 0)});
  draw();
  EXPECT_EQ(atWorld({-0.4f, -0.2f}), kRed);
  EXPECT_EQ(atWorld({-0.2f, 0.0f}), kRed);
  EXPECT_EQ(atWorld({-0.2f, -0.2f}), kRed) << "corner";
  EXPECT_EQ(atWorld({-0.4f, 0.0f}), kBlack);
}

// The fight camera's shot tilt: rotated clockwise about the left edge of the view at height 0.
TEST_F(Draw, CameraTiltedAboutTheLeftEdgeOfTheView) {
  addSprite("far", solidSprite(10, kRed), {0.5f, 0});
  addSprite("near", solidSprite(10, kGreen), {-0.8f, 0});
  Transform& cam = camera->transform();
  float halfWidth = camera->orthographicSize() * camera->aspect();
  // The pixel numbers below rest on this: the view is 2 units wide over 200 pixels, so a unit is
  // 100 pixels.
  ASSERT_FLOAT_EQ(halfWidth, 1.0f);
  cam.rotateAround(Vec2(cam.position().x - halfWidth, 0), -10);
  EXPECT_NEAR(cam.rotation(), -10, 1e-4);
  draw();
  // The left edge point stays put on screen; the world turns counter-clockwise about it.
  Vec3 pivot = camera->WorldToScreenPoint(Vec3(-1, 0, 0));
  EXPECT_NEAR(pivot.x, 0, 1e-3);
  EXPECT_NEAR(pivot.y, H / 2.0f, 1e-3);
  float c = std::cos(10 * kDeg2Rad), s = std::sin(10 * kDeg2Rad);
  // The far sprite is 1.5 units, or 150 pixels, from the pivot. Turned by 10 degrees its centre
  // lands near pixel (147, 76), well clear of its old place at height 50.
  int fx = static_cast<int>(150 * c), fy = static_cast<int>(H / 2.0f + 150 * s);
  EXPECT_EQ(at(fx, fy), kRed) << "far sprite lifted by the tilt";
  EXPECT_EQ(at(150, 50), kBlack) << "where it was before";
  // At 20 pixels from the pivot the sprite rises by about 3, less than its half size of 5.
  int nx = static_cast<int>(20 * c), ny = static_cast<int>(H / 2.0f + 20 * s);
  EXPECT_EQ(at(nx, ny), kGreen) << "near the pivot it hardly moves";

  // Putting the camera straight again restores the view.
  cam.setRotation(0);
  // Turning about a point other than the camera's own moved it as well, so resetting the rotation
  // alone would leave the view shifted.
  cam.setPosition(Vec3(0, 0, -10));
  draw();
  EXPECT_EQ(at(150, 50), kRed);
}

TEST_F(Draw, PixelsWrittenIntoATextureShowOnTheNextFrameAfterApply) {
  auto tex = std::make_shared<Texture2D>(40, 40, kBlue);
  // Point sampling keeps the edges between the written blocks sharp, so the colours can be
  // compared exactly.
  tex->setFilterMode(FilterMode::Point);
  addSprite("part", Sprite::whole(tex));
  draw();
  EXPECT_EQ(atWorld({0.05f, 0.05f}), kBlue);

  std::vector<Color32> hole(10 * 10, Color32(0, 0, 0, 0));
  std::vector<Color32> blood(10 * 10, kRed);
  tex->setPixels32(20, 20, 10, 10, blood);
  tex->setPixels32(0, 0, 10, 10, hole);
  draw();
  EXPECT_EQ(atWorld({0.05f, 0.05f}), kBlue) << "not applied yet";
  tex->apply();
  draw();
  EXPECT_EQ(atWorld({0.05f, 0.05f}), kRed) << "texture pixel (25, 25) is 0.05 right and up of the centre";
  EXPECT_EQ(atWorld({-0.15f, -0.15f}), kBlack) << "the cleared corner lets the background through";
  // This is texture pixel (15, 15), between the two written blocks, and it must keep its colour.
  EXPECT_EQ(atWorld({-0.05f, -0.05f}), kBlue);

  // Damage makes a new texture and sprite over the old pivot and pixels per unit.
  SpriteRenderer* r = scene().find("part")->getComponent<SpriteRenderer>();
  // Copied from the texture's current pixels, so the red block and the hole carry over. The green
  // pixel goes in before the copy is first drawn.
  auto copy = std::make_shared<Texture2D>(40, 40, tex->pixels32());
  copy->setPixel32(0, 39, kGreen);
  // Reusing the old sprite's rect, pivot and scale keeps the picture the same size and in the same
  // place when the texture is swapped.
  r->setSprite(Sprite::createNormalized(copy, r->sprite()->rect(), r->sprite()->pivotNormalized(),
                                        r->sprite()->pixelsPerUnit()));
  draw();
  // The centre of the top-left texel (0, 39): 19.5 pixels left of and above the middle.
  EXPECT_EQ(atWorld({-0.195f, 0.195f}), kGreen);
  EXPECT_EQ(atWorld({0.05f, 0.05f}), kRed);
}

TEST_F(Draw, CamerasDrawByDepthIntoTheirViewports) {
  addSprite("world", solidSprite(200, kWhite));
  GameObject* o = scene().createObject("Overlay Camera");
  o->transform().setPosition(Vec3(0, 0, -10));
  Camera* right = o->addComponent<Camera>();
  // The right half of the screen, 100 x 100 pixels. Its camera sees 1 unit of height, so world (0,
  // 0) appears at pixel (150, 50), while the main camera shows it at (100, 50).
  right->setRect({0.5f, 0, 0.5f, 1});
  right->setOrthographicSize(0.5f);
  right->setBackgroundColor(Color(0, 0, 1));
  // The mask has one bit per layer. Bit 5 alone leaves out the white sprite, so the blue
  // background stays visible around the green one.
  right->setCullingMask(1u << 5);
  right->setDepth(1);
  SpriteRenderer* ui = addSprite("ui", solidSprite(10, kGreen));
  ui->gameObject()->setLayer(5);
  draw();
  EXPECT_EQ(at(50, 50), kWhite) << "main camera";
  EXPECT_EQ(at(150, 20), kBlue) << "the second camera cleared its half";
  EXPECT_EQ(at(150, 50), kGreen) << "and draws only layer 5, at its own centre";
  // The sprite covers pixels 95 to 105 in the main view. The test samples left of 100, where the
  // second camera's viewport begins and would hide it.
  EXPECT_EQ(at(97, 50), kGreen) << "the main camera draws layer 5 too";
  // A layer changed while drawn, or while switched off, counts from the next draw.
  ui->gameObject()->setLayer(0);
  draw();
  EXPECT_EQ(at(150, 50), kBlue) << "layer 0 is not the second camera's";
  ui->setEnabled(false);
  // The layer changes while the renderer is off, so switching it on again must pick up the new
  // layer rather than the one it had before.
  ui->gameObject()->setLayer(5);
  ui->setEnabled(true);
  draw();
  EXPECT_EQ(at(150, 50), kGreen);

  // Drawn first instead, the main camera covers it; without clearing the second keeps what is under it.
  right->setDepth(-1);
  // The main camera's own clear and its white sprite go over the right half, so nothing of the
  // second camera is left.
  draw();
  EXPECT_EQ(at(150, 20), kWhite);
  right->setDepth(1);
  // It draws last again but no longer fills its half with blue, so the main camera's white shows
  // around the green sprite.
  right->setClearFlags(Camera::ClearFlags::Nothing);
  draw();
  EXPECT_EQ(at(150, 20), kWhite);
  EXPECT_EQ(at(150, 50), kGreen);
}

TEST_F(Draw, OnlyEnabledRenderersOfActiveObjectsDraw) {
  SpriteRenderer* r = addSprite("s", solidSprite(20, kRed));
  draw();
  EXPECT_EQ(atWorld({0, 0}), kRed);
  r->setEnabled(false);
  draw();
  EXPECT_EQ(atWorld({0, 0}), kBlack);
  r->setEnabled(true);
  r->gameObject()->setActive(false);
  draw();
  EXPECT_EQ(atWorld({0, 0}), kBlack);
  r->gameObject()->setActive(true);
  // The object is active and the renderer enabled, so the missing sprite is the one reason that
  // nothing is drawn, and the frame does not count the renderer.
  r->setSprite(nullptr);
  draw();
  EXPECT_EQ(atWorld({0, 0}), kBlack);
  EXPECT_EQ(rs().lastFrame().renderers, 0);
  h.engine.scenes().destroy(r->gameObject());
  draw();
  // Unlike the frame's count of what was drawn, this one must reach 0 because the destroyed
  // object's renderer is gone from the render system.
  EXPECT_EQ(rs().rendererCount(), 0);
}

TEST_F(Draw, OffScreenSpritesAreCulled) {
  addSprite("in", solidSprite(20, kRed));
  // The view reaches from x = -1 to 1, so a sprite at 5 is far outside it.
  SpriteRenderer* out = addSprite("out", solidSprite(20, kRed), {5, 0});
  draw();
  EXPECT_EQ(rs().lastFrame().renderers, 1);
  // Visibility follows from drawing, which is why it is read after draw() both times. Once the
  // camera stands at x = 5, the same sprite counts as visible.
  EXPECT_FALSE(out->isVisible());
  camera->transform().setPosition(Vec3(5, 0, -10));
  draw();
  EXPECT_TRUE(out->isVisible());
}

}  // namespace
