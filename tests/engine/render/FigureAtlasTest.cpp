// Figure atlases: the parts' pixels copied onto one texture with gutters, sprites that keep
// each part's pivot and name, stamps cut to their part, one batch per figure, uploads of just
// the stamped rectangle, and textures of figures that left coming back for the next ones.
#include <set>

#include "engine/core/SceneManager.h"
#include "engine/render/AtlasPacking.h"
#include "engine/render/FigureAtlas.h"
#include "engine/render/SortingGroup.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using namespace gs;
using namespace gs::test;

// A picture where every pixel differs from its neighbours and from other parts' pixels.
std::shared_ptr<Texture2D> patterned(int w, int h, int seed) {
  // Rows follow one another from the bottom up, so pixel (x, y) sits at index y * w + x.
  std::vector<Color32> px(static_cast<size_t>(w) * h);
  // A step in x moves red by 5 and a step in y moves green by 7, so a copy shifted by one pixel is
  // noticed. Seed 2 at (3, 1) gives red 74 + 15 = 89, green 7 + 2 = 9 and blue 3 ^ 1 = 2. Alpha
  // stays 255, so these pictures have no transparent margin that an atlas could cut away.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<size_t>(y) * w + x] = Color32(uint8_t(seed * 37 + x * 5), uint8_t(y * 7 + seed), uint8_t(x ^ y), 255);
  auto t = std::make_shared<Texture2D>(w, h, std::move(px));
  t->setName(str("part", seed));
  return t;
}

// Parts of a figure: pictures of several sizes, each at its own scale, one of them a rectangle
// of a shared sheet.
std::vector<std::shared_ptr<Sprite>> figureParts(int count) {
  // The result holds count + 1 sprites, because the piece of the sheet is added after the loop.
  // Tests that want 32 pieces therefore ask for 31.
  std::vector<std::shared_ptr<Sprite>> parts;
  for (int i = 0; i < count; ++i) {
    // Widths run from 6 to 28 and heights from 5 to 33, scattered by the remainders: part 0 is 6 x
    // 5, part 1 is 13 x 16 and part 2 is 20 x 27.
    int w = 6 + (i * 7) % 23, h = 5 + (i * 11) % 29;
    // The pivot is in pixels, and i % w keeps its x inside the picture. The border is not empty,
    // which makes the atlas keep the whole rectangle of these parts.
    auto s = Sprite::create(patterned(w, h, i), Rect(0, 0, float(w), float(h)), Vec2(float(i % w), 2.5f),
                            80.0f + float(i), SpriteBorder{1, 0, 2, 0});
    s->setName(str("piece", i));
    parts.push_back(s);
  }
  auto sheet = patterned(40, 30, 99);
  // This sprite covers x 10 to 21 and y 5 to 13 of the 40 x 30 sheet. A copy that started at the
  // sheet's corner, or took the whole sheet, would give other pixels.
  auto fromSheet = Sprite::create(sheet, Rect(10, 5, 12, 9), Vec2(6, 4));
  fromSheet->setName("fromSheet");
  parts.push_back(fromSheet);
  return parts;
}

// The far ends are exclusive: rect(0, 1, 2, 4) is 2 pixels wide and 3 high.
PixelRect rect(int x0, int y0, int x1, int y1) { return {x0, y0, x1, y1}; }

// Takes a rectangle in texture coordinates, so a part's source area and its atlas region can be
// compared pixel by pixel although they lie at different places.
std::vector<Color32> pixelsOf(const Texture2D& t, const PixelRect& r) {
  std::vector<Color32> out;
  t.getPixels32(r.x0, r.y0, r.width(), r.height(), out);
  return out;
}

TEST(AtlasPacking, BoxesKeepAGutterAndStayOnTheTexture) {
  // One box, equal boxes, long thin ones beside an empty one, and a mix of large and small.
  const std::vector<std::vector<AtlasSize>> cases = {
      {{10, 10}},
      {{10, 10}, {10, 10}, {10, 10}, {10, 10}},
      {{1, 1}, {200, 3}, {3, 200}, {0, 5}, {17, 17}},
      {{64, 128}, {32, 64}, {32, 64}, {16, 16}, {120, 140}, {40, 30}, {40, 30}, {5, 90}},
  };
  for (const auto& sizes : cases) {
    AtlasLayout layout = AtlasPacking::pack(sizes);
    ASSERT_EQ(layout.boxes.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
      const PixelRect& a = layout.boxes[i];
      // A size without width still gets an entry, an empty box, so box i keeps belonging to size
      // i.
      if (sizes[i].width <= 0) {
        EXPECT_TRUE(a.empty());
        continue;
      }
      // Width and height are checked separately, so a box turned on its side to fit better would
      // fail.
      EXPECT_EQ(a.width(), sizes[i].width);
      EXPECT_EQ(a.height(), sizes[i].height);
      // Clipping to the texture gives back the same rectangle just when no part of the box sticks
      // out.
      EXPECT_EQ(a.clippedTo({0, 0, layout.width, layout.height}), a) << "box " << i << " is on the texture";
      // Looking back at earlier boxes covers each pair once, which is enough since a gap is the
      // same seen from either side.
      for (size_t j = 0; j < i; ++j) {
        const PixelRect& b = layout.boxes[j];
        if (b.empty()) continue;
        // Growing one box by a pixel on each side turns a missing gutter into an overlap. With a
        // ending at x 10, a neighbour starting at 10 overlaps the grown end of 11, while one
        // starting at 11 does not. Corners that meet diagonally are caught too.
        PixelRect grown{a.x0 - 1, a.y0 - 1, a.x1 + 1, a.y1 + 1};
        EXPECT_TRUE(grown.clippedTo(b).empty()) << "boxes " << i << " and " << j << " touch";
      }
    }
  }
  EXPECT_EQ(AtlasPacking::pack({{0, 0}}).width, 0);
}

TEST(FigureAtlas, PartsAreCopiedWithTheirPivotScaleBorderAndName) {
  FigureAtlases atlases;
  auto parts = figureParts(31);
  // A hole in the middle, not at the end, shows that the parts after it keep their indices:
  // sprites()[i] and region(i) must go on matching parts[i].
  parts.insert(parts.begin() + 3, nullptr);
  auto atlas = atlases.acquire(parts);
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->sprites().size(), parts.size());
  EXPECT_EQ(atlas->sprites()[3], nullptr) << "a missing part stays missing, in its place";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i]) continue;
    const Sprite& part = *parts[i];
    const Sprite& copy = *atlas->sprites()[i];
    EXPECT_EQ(copy.texture(), atlas->texture()) << "one texture for the whole figure";
    EXPECT_EQ(copy.name(), part.name());
    EXPECT_EQ(copy.pivot(), part.pivot());
    EXPECT_EQ(copy.pixelsPerUnit(), part.pixelsPerUnit());
    EXPECT_EQ(copy.border(), part.border());
    // The bounds follow from rectangle, pivot and scale together, so this catches a copy whose
    // separate values look right but which would be drawn elsewhere.
    EXPECT_EQ(copy.localBounds(), part.localBounds()) << "drawn at the same place and size";
    // The source side reads the part's own rectangle in its texture, which for the sheet piece is
    // an inner area and not the whole picture.
    EXPECT_EQ(pixelsOf(*atlas->texture(), atlas->region(i)), pixelsOf(*part.texture(), SpriteStamp::region(part)))
        << part.name();
  }
}

// A part's transparent margins take no room: the copy is cut to what shows (a clear pixel kept
// around it), its pivot moves with the cut, and it draws exactly where and as the part did.
TEST(FigureAtlas, APartIsCutToWhatShowsAndDrawsAsBefore) {
  constexpr int W = 40, H = 30;
  std::vector<Color32> px(static_cast<size_t>(W) * H);
  // The opaque block spans x 11 to 24 and y 8 to 19, so it is 14 x 12 pixels. The rest of the 40 x
  // 30 picture stays transparent.
  for (int y = 8; y < 20; ++y)
    for (int x = 11; x < 25; ++x) px[static_cast<size_t>(y) * W + x] = Color32(uint8_t(x * 9), uint8_t(y * 5), 90, 255);
  auto picture = std::make_shared<Texture2D>(W, H, std::move(px));
  auto part = Sprite::create(picture, Rect(0, 0, W, H), Vec2(20, 3), 50.0f);
  // Same picture, rectangle and pivot as the part above; the border alone decides that this one is
  // not cut.
  auto sliced = Sprite::create(picture, Rect(0, 0, W, H), Vec2(20, 3), 50.0f, SpriteBorder{2, 2, 2, 2});
  FigureAtlases atlases;
  auto atlas = atlases.acquire({part, sliced});
  ASSERT_TRUE(atlas);
  const PixelRect cut = atlas->region(0);
  // One clear pixel on each side of the block makes 14 + 2 by 12 + 2. The cut therefore starts at
  // x 10 and y 7.
  EXPECT_EQ(cut.width(), 14 + 2);
  EXPECT_EQ(cut.height(), 12 + 2);
  // The new pivot is (10, -4), below the cut rectangle. A pivot outside its sprite is valid here
  // and must not be clamped, or the part would move on the screen.
  EXPECT_EQ(atlas->sprites()[0]->pivot(), Vec2(20 - 10, 3 - 7)) << "the pivot moves with the cut";
  EXPECT_EQ(atlas->region(1).width(), W) << "a 9-sliced part keeps its whole rectangle";

  // Each shot gets an engine of its own, so the two pictures differ in nothing but the sprite. The
  // atlas sprite is drawn here by a fixture other than the pool that made it.
  auto draw = [&](const std::shared_ptr<Sprite>& sprite) {
    RenderFixture f;
    f.addSprite("part", sprite, Vec2(0.1f, -0.2f));
    f.draw();
    std::vector<Color32> shot;
    for (int y = 0; y < RenderFixture::H; ++y)
      for (int x = 0; x < RenderFixture::W; ++x) shot.push_back(f.at(x, y));
    return shot;
  };
  const std::vector<Color32> before = draw(part), after = draw(atlas->sprites()[0]);
  int shown = 0;
  // The bottom-left corner of the shot is background, so this counts the pixels that differ from
  // it. At 50 pixels per unit the block covers about 28 x 24 screen pixels, far above the limit of
  // 50. Without this check two blank shots would count as equal.
  for (const Color32& c : before) shown += near(c, before.front(), 3) ? 0 : 1;
  EXPECT_GT(shown, 50) << "the part is on the screen";
  int differ = 0;
  for (size_t i = 0; i < before.size(); ++i) differ += near(before[i], after[i], 3) ? 0 : 1;
  EXPECT_EQ(differ, 0);
}

// A wound stamped across the edge of one part's region changes only that region: not the
// neighbours, not the gutter, not the part's own picture, not another figure's atlas.
TEST(FigureAtlas, AStampAtTheEdgeOfARegionLeavesEveryOtherPixel) {
  FigureAtlases atlases;
  auto parts = figureParts(32);
  auto atlas = atlases.acquire(parts);
  // Asking twice with the same parts gives two atlases with separate pixels, which lets one figure
  // be wounded without marking the other.
  auto other = atlases.acquire(parts);
  ASSERT_TRUE(atlas && other);
  const std::vector<Color32> sourceBefore = parts[5]->texture()->pixels32();
  const std::vector<Color32> otherBefore = other->texture()->pixels32();
  std::vector<Color32> wound(9 * 9, Color32(150, 0, 0, 255));
  StampImage image = StampImage::of(wound, 9, 9);

  for (size_t part = 0; part < atlas->size(); ++part) {
    PixelRect r = atlas->region(part);
    const int w = r.width(), h = r.height();
    // Positions are counted from the region's bottom-left corner and may be negative. The first
    // four hang over a corner by 4 pixels, as w - 5 + 9 = w + 4. The last two leave a single
    // column inside: -8 + 9 = 1 on the left, and w - 1 on the right.
    const std::pair<int, int> spots[] = {{-4, -4}, {w - 5, h - 5}, {-4, h - 5}, {w - 5, -4}, {-8, h / 2}, {w - 1, h / 2}};
    for (auto [x, y] : spots) {
      // Taken anew for each stamp, because the wounds of earlier rounds stay in the texture.
      std::vector<Color32> before = atlas->texture()->pixels32();
      PixelRect changed = atlas->stamp(part, x, y, image, StampBlend::Replace);
      // The stamp is moved into atlas coordinates and cut to the region. At -4 on a region wide
      // enough, columns r.x0 to r.x0 + 4 change, 5 of the 9.
      EXPECT_EQ(changed, rect(r.x0 + x, r.y0 + y, r.x0 + x + 9, r.y0 + y + 9).clippedTo(r));
      const Texture2D& t = *atlas->texture();
      for (int py = 0; py < t.height(); ++py)
        for (int px = 0; px < t.width(); ++px) {
          size_t k = static_cast<size_t>(py) * t.width() + px;
          bool inStamp = changed.contains(px, py);
          // An ASSERT ends the test at the first wrong pixel; an EXPECT could print a message for
          // thousands of them. Replace copies the stamp exactly, so no tolerance is needed.
          ASSERT_EQ(t.pixels32()[k], inStamp ? wound[0] : before[k])
              << "part " << part << " stamped at " << x << "," << y << ": pixel " << px << "," << py;
        }
    }
  }
  EXPECT_EQ(parts[5]->texture()->pixels32(), sourceBefore) << "the figure's pixels are its own copy";
  EXPECT_EQ(other->texture()->pixels32(), otherBefore) << "another figure with the same parts is untouched";
  EXPECT_TRUE(atlas->stamp(0, 500, 500, image, StampBlend::Replace).empty()) << "wholly outside";
  // An index past the last part is answered with an empty rectangle, just like a stamp that misses
  // its region, so callers can test both in one way.
  EXPECT_TRUE(atlas->stamp(999, 0, 0, image, StampBlend::Replace).empty()) << "no such part";
}

TEST(FigureAtlas, StampBlendsPaintInsideTheOutlineAndEraseCutsHoles) {
  struct Case {
    const char* what;
    StampBlend blend;
    Color32 under, stamp, result;
  };
  // Paint by 128/255 mixes red to about 100, green 100 down to 50 and blue 200 down to 100, while
  // alpha keeps its old value. Over a clear pixel the colour does change but alpha stays 0, so
  // nothing shows. Erase scales alpha alone, 200 * (1 - 128/255) being about 100, and ignores the
  // stamp's colour.
  const Case cases[] = {
      {"replace takes the stamp as it is", StampBlend::Replace, {10, 20, 30, 255}, {200, 0, 0, 100}, {200, 0, 0, 100}},
      {"paint mixes by the stamp's alpha", StampBlend::Paint, {0, 100, 200, 255}, {200, 0, 0, 128}, {100, 50, 100, 255}},
      {"paint keeps transparent pixels transparent", StampBlend::Paint, {0, 0, 0, 0}, {200, 0, 0, 255}, {200, 0, 0, 0}},
      {"erase takes alpha away", StampBlend::Erase, {50, 60, 70, 255}, {0, 0, 0, 255}, {50, 60, 70, 0}},
      {"erase by half", StampBlend::Erase, {50, 60, 70, 200}, {9, 9, 9, 128}, {50, 60, 70, 100}},
  };
  for (const Case& c : cases) {
    auto sprite = Sprite::whole(std::make_shared<Texture2D>(4, 4, c.under));
    std::vector<Color32> one{c.stamp};
    SpriteStamp::stamp(*sprite, 1, 2, StampImage::of(one, 1, 1), c.blend);
    // One step of tolerance leaves the rounding of the mix open.
    EXPECT_TRUE(near(sprite->texture()->getPixel32(1, 2), c.result, 1)) << c.what << ": "
                                                                         << sprite->texture()->getPixel32(1, 2);
    EXPECT_EQ(sprite->texture()->getPixel32(2, 2), c.under) << c.what;
  }
  auto sprite = Sprite::whole(std::make_shared<Texture2D>(4, 4, kBlack));
  int visited = 0;
  // The rectangle reaches past the left and top of the 4 x 4 picture. It is clipped to x 0 to 1
  // and y 1 to 3 before the callback runs, so the callback sees 6 valid pixels and needs no range
  // checks of its own.
  PixelRect done = SpriteStamp::edit(*sprite, {-2, 1, 2, 9}, [&](int x, int y, Color32& p) {
    EXPECT_TRUE(x >= 0 && x < 2 && y >= 1 && y < 4) << x << "," << y;
    p = kGreen;
    ++visited;
  });
  EXPECT_EQ(visited, 2 * 3);
  EXPECT_EQ(done, rect(0, 1, 2, 4));
  // Three pixels cannot fill a 2 x 2 image. The mismatch is reported as an empty rectangle, and no
  // pixels beyond the three are read.
  EXPECT_TRUE(SpriteStamp::stamp(*sprite, 0, 0, StampImage::of(std::vector<Color32>(3), 2, 2), StampBlend::Replace)
                  .empty())
      << "an image of the wrong size stamps nothing";
}

// What a wound stamp costs to upload: its rectangle, a small part of the whole atlas.
TEST(FigureAtlas, AStampUploadsItsRectangleOnly) {
  FigureAtlases atlases;
  auto atlas = atlases.acquire(figureParts(32));
  ASSERT_TRUE(atlas);
  OffscreenTarget target(8, 8);
  Texture2D& t = *atlas->texture();
  // The first request for the GPU texture sends the whole picture, at 4 bytes a pixel. It has to
  // come before the stamp, or the stamp would be hidden in that first full upload.
  t.gpuTexture(target.renderer());
  const uint64_t whole = uint64_t(t.width()) * t.height() * 4;
  EXPECT_EQ(t.uploadedBytes(), whole);
  std::vector<Color32> wound(6 * 5, kRed);
  // Part 7 is 9 x 24 pixels, so a 6 x 5 stamp at (1, 1) fits without being cut: 30 pixels, 120
  // bytes.
  PixelRect changed = atlas->stamp(7, 1, 1, StampImage::of(wound, 6, 5), StampBlend::Paint);
  t.gpuTexture(target.renderer());
  EXPECT_EQ(t.uploadedBytes() - whole, uint64_t(changed.width()) * changed.height() * 4);
  // Bounds the upload by the stamp's own size, since a changed rectangle reported too large would
  // still satisfy the line above.
  EXPECT_LE(t.uploadedBytes() - whole, 6u * 5 * 4);
}

// A figure of 32 atlas pieces looks like the same figure made of its separate pictures, and
// is one batch.
TEST(FigureAtlas, AFigureDrawsLikeItsPartsInOneBatch) {
  auto parts = figureParts(31);
  auto drawFigure = [&](bool fromAtlas, int& batches) {
    RenderFixture f;
    // The atlas comes from the pool of this fixture's render system. It is declared after the
    // fixture and so is released before the engine goes.
    std::shared_ptr<FigureAtlas> atlas = fromAtlas ? f.rs().figureAtlases().acquire(parts) : nullptr;
    GameObject* root = f.scene().createObject("zombie");
    root->addComponent<SortingGroup>();
    for (size_t i = 0; i < parts.size(); ++i) {
      // A grid of 7 columns that fits the view of 2 x 1 units: piece 8 goes to x -0.6 and y -0.22.
      // Rows are 18 screen pixels apart, less than the height of many pieces, so pieces overlap
      // and a wrong order would show.
      Vec2 at(-0.9f + 0.3f * float(i % 7), -0.4f + 0.18f * float(i / 7));
      SpriteRenderer* r = f.addSprite(str("part", i), fromAtlas ? atlas->sprites()[i] : parts[i], at, &root->transform());
      // Gives the overlapping pieces a fixed order, the same in both runs.
      r->setSortingOrder(int(i));
      r->setFlipX(i % 3 == 1);  // the far side of a figure
    }
    f.draw();
    batches = f.rs().lastFrame().batches;
    std::vector<Color32> shot;
    for (int y = 0; y < RenderFixture::H; ++y)
      for (int x = 0; x < RenderFixture::W; ++x) shot.push_back(f.at(x, y));
    return shot;
  };
  int separate = 0, together = 0;
  std::vector<Color32> a = drawFigure(false, separate), b = drawFigure(true, together);
  // Each piece has a texture of its own here, which breaks the batch every time. This shows that
  // the single batch below comes from the shared texture.
  EXPECT_EQ(separate, int(parts.size()));
  EXPECT_EQ(together, 1);
  ASSERT_EQ(a.size(), b.size());
  int differ = 0;
  // The counter rises for each pixel that differs, but a message is printed for the first five
  // alone. The short-circuit keeps matching pixels from being counted.
  for (size_t i = 0; i < a.size(); ++i)
    if (!near(a[i], b[i], 3) && differ++ < 5)
      ADD_FAILURE() << "pixel " << i % RenderFixture::W << "," << i / RenderFixture::W << ": " << a[i] << " alone, "
                    << b[i] << " from the atlas";
  EXPECT_EQ(differ, 0);
}

TEST(FigureAtlas, TexturesOfFiguresThatLeftAreReusedCleared) {
  FigureAtlases atlases;
  auto parts = figureParts(32);
  auto first = atlases.acquire(parts);
  ASSERT_TRUE(first);
  std::shared_ptr<Texture2D> texture = first->texture();
  // Copied before the wound, as the reference for what a reused texture must look like.
  std::vector<Color32> fresh = texture->pixels32();
  std::vector<Color32> wound(12 * 12, kRed);
  first->stamp(2, 0, 0, StampImage::of(wound, 12, 12), StampBlend::Replace);
  std::shared_ptr<Sprite> leftover = first->sprites()[4];  // a corpse piece still on screen
  // The test's own reference must go too: while someone outside the pool holds the texture, it
  // counts as still in use.
  texture.reset();
  first.reset();
  // The texture is back in the pool although the leftover sprite still refers to it. Being free in
  // this count does not yet mean it can be handed out.
  EXPECT_EQ(atlases.stats().free, 1u);

  auto second = atlases.acquire(parts);
  EXPECT_NE(second->texture(), leftover->texture()) << "a texture still drawn is not handed out";
  EXPECT_EQ(atlases.stats().made, 2);
  // With the last sprite and the second atlas gone, both textures made so far are idle.
  leftover.reset();
  second.reset();

  auto third = atlases.acquire(parts);
  EXPECT_EQ(atlases.stats().reused, 1);
  EXPECT_EQ(atlases.stats().made, 2);
  // The whole texture is compared, gutters included. That works because the same parts are laid
  // out the same way, so old pixels outside the regions would be noticed as well.
  EXPECT_EQ(third->texture()->pixels32(), fresh) << "no wound of the figure before shows";

  // Fewer, smaller parts fit a returned texture; more parts than it holds get a new one.
  std::vector<std::shared_ptr<Sprite>> few(parts.begin(), parts.begin() + 8);
  // The third figure still holds one texture, so the one that serves these 8 parts is the other.
  auto small = atlases.acquire(few);
  EXPECT_EQ(atlases.stats().reused, 2) << "fits the second figure's texture";
  // Puts a texture back, so the next request finds an idle one that is too small and has to pass
  // it over.
  small.reset();
  auto many = figureParts(32);
  auto more = figureParts(32);
  // Two sets of 33 make 66 parts, twice what the earlier textures were made for.
  many.insert(many.end(), more.begin(), more.end());
  auto big = atlases.acquire(many);
  EXPECT_EQ(atlases.stats().made, 3);
  EXPECT_GT(big->texture()->height() * big->texture()->width(), third->texture()->height() * third->texture()->width());

  // The two figures still held keep their textures; trimming drops the idle one that the small
  // figure returned.
  atlases.trim();
  EXPECT_EQ(atlases.stats().free, 0u);
}

// Figures made in a running engine, destroyed, and replaced: the next figures get the
// textures of those that left, even though the render system drew them the frame before.
TEST(FigureAtlas, FiguresThatLeaveGiveTheirAtlasToTheNextOnes) {
  RenderFixture f;
  auto parts = figureParts(32);
  FigureAtlases& atlases = f.rs().figureAtlases();
  auto makeFigure = [&](float x) {
    auto atlas = atlases.acquire(parts);
    GameObject* root = f.scene().createObject("zombie");
    root->transform().setPosition(Vec2(x, 0));
    root->addComponent<SortingGroup>();
    for (size_t i = 0; i < parts.size(); ++i)
      f.addSprite(str("part", i), atlas->sprites()[i], {}, &root->transform())->setSortingOrder(int(i));
    // The atlas is returned beside the root so that the test decides when it is released. The
    // renderers hold its sprites on their own.
    return std::make_pair(root, atlas);
  };
  auto [a, atlasA] = makeFigure(-0.5f);
  auto [b, atlasB] = makeFigure(0.5f);
  f.draw();
  EXPECT_EQ(f.rs().lastFrame().batches, 2);
  // Dropping the atlases is not enough, as the sprite renderers still refer to the textures until
  // their objects are gone.
  atlasA.reset();
  atlasB.reset();
  destroy(a);
  destroy(b);
  // This frame must come before the third figure is made. Without it the old sprites would still
  // be in use and a third texture would be needed.
  f.draw();  // the objects go at the end of this frame
  auto [c, atlasC] = makeFigure(0);
  f.draw();
  // Two figures lived at once, so two textures were made, and the third figure took one of them.
  EXPECT_EQ(atlases.stats().made, 2);
  EXPECT_EQ(atlases.stats().reused, 1);
  EXPECT_EQ(f.rs().lastFrame().batches, 1);
}

// Atlases may outlive the pool that made them (a figure held past a scene's end).
TEST(FigureAtlas, AnAtlasMayOutliveItsPool) {
  // Declared outside the inner block, so the pool is destroyed first while this atlas is still
  // held.
  std::shared_ptr<FigureAtlas> kept;
  {
    FigureAtlases atlases;
    kept = atlases.acquire(figureParts(4));
  }
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->sprites().size(), 5u);
  // Releasing an atlas normally gives its texture back to the pool. Here the pool no longer
  // exists, and the release has to cope with that.
  kept.reset();
}

}  // namespace
