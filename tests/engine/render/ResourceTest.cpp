// Loading textures, sprites and fonts by resource path.
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/render/Font.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using namespace gs;
using namespace gs::test;

// The test framework builds a new fixture for each test, so no cached resource carries over from
// one to the next. The folder is declared before the loader because the loader is constructed from
// its path.
class SpriteFiles : public ::testing::Test {
 protected:
  TempDir dir;
  Resources res{dir.path()};
  // Writes "<path>.png" (w x h, bottom-left pixel red, the rest blue) and, if given, its JSON.
  void picture(const std::string& path, int w, int h, const std::string& json = {}) {
    // The parent folder has to exist before the picture is saved; for "ui/panel" that is "ui".
    files::createDirectories(files::join(dir.path(), path.substr(0, path.find_last_of('/'))));
    Texture2D t(w, h, kBlue);
    t.setPixel32(0, 0, kRed);
    // A failed ASSERT returns from this helper but not from the test that called it. It also
    // requires the helper to return void.
    ASSERT_TRUE(t.savePng(res.fullPath(path, ".png")));
    if (!json.empty()) {
      ASSERT_TRUE(files::writeAtomic(res.fullPath(path, ".json"), json));
    }
  }
};

TEST_F(SpriteFiles, WithoutJsonTheSpriteIsCentredAt100PixelsPerUnit) {
  picture("texture/僵尸/头/head3", 40, 20);
  // The folders have Chinese names, so this covers paths outside ASCII as well.
  auto s = res.load<Sprite>("texture/僵尸/头/head3");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->name(), "head3");
  EXPECT_EQ(s->rect(), Rect(0, 0, 40, 20));
  // The pivot is held in pixels, so the centre of a 40 x 20 picture is (20, 10).
  EXPECT_EQ(s->pivot(), Vec2(20, 10));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100);
  EXPECT_TRUE(s->border().empty());
  EXPECT_EQ(s->texture()->getPixel32(0, 0), kRed) << "the file's bottom-left pixel";
  // Compares pointers: loading the picture by itself returns the very texture that the sprite
  // uses.
  EXPECT_EQ(s->texture(), res.load<Texture2D>("texture/僵尸/头/head3")) << "one texture per path";
  EXPECT_EQ(s, res.load<Sprite>("texture/僵尸/头/head3")) << "cached";
}

TEST_F(SpriteFiles, JsonGivesPivotPixelsPerUnitAndBorder) {
  picture("ui/panel", 30, 30, R"({"pivot":[3,27.5],"pixelsPerUnit":50,"border":[10,8,6,4]})");
  auto s = res.load<Sprite>("ui/panel");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->pivot(), Vec2(3, 27.5f));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 50);
  EXPECT_EQ(s->border(), (SpriteBorder{10, 8, 6, 4}));
  // The corner is the negated pivot over the scale, -3 / 50 = -0.06 and -27.5 / 50 = -0.55, and
  // each side is 30 / 50 = 0.6.
  EXPECT_EQ(s->localBounds(), Rect(-0.06f, -0.55f, 0.6f, 0.6f));
  EXPECT_FLOAT_EQ(s->pivotNormalized().x, 0.1f);
}

TEST_F(SpriteFiles, BrokenJsonFailsTheLoadAndNamesTheFile) {
  struct Case { const char* json; const char* says; };
  // The first two are rejected as a whole, the others by field. An index in a message counts from
  // 0, so "pivot"[1] is the second number.
  const Case cases[] = {
      {"{\"pivot\":[1,2", "not a JSON object"},
      {"[1,2]", "not a JSON object"},
      {R"({"pivot":[1]})", "\"pivot\" must be an array of 2"},
      {R"({"pivot":[1,"a"]})", "\"pivot\"[1] is not a number"},
      {R"({"pixelsPerUnit":0})", "\"pixelsPerUnit\" must be a number above 0"},
      {R"({"border":[1,2,3]})", "\"border\" must be an array of 4"},
  };
  int i = 0;
  for (const Case& c : cases) {
    // A new path for each case, because the loader remembers results by path. The picture itself
    // is valid, so a null sprite can be blamed on the JSON.
    std::string path = str("bad/p", i++);
    picture(path, 4, 4, c.json);
    // Begins anew in each round, so a message from an earlier case cannot satisfy this one.
    LogCapture log;
    EXPECT_EQ(res.load<Sprite>(path), nullptr) << c.json;
    EXPECT_TRUE(log.contains(res.fullPath(path, ".json"))) << c.json;
    EXPECT_TRUE(log.contains(c.says)) << c.json;
  }
}

TEST_F(SpriteFiles, MissingPicturesAreNoneAndWarnedAboutOnce) {
  LogCapture log;
  EXPECT_EQ(res.load<Sprite>("texture/none"), nullptr);
  // The second attempt adds no message, which the count below proves: the failure is remembered
  // too.
  EXPECT_EQ(res.load<Sprite>("texture/none"), nullptr);
  EXPECT_EQ(log.count("texture/none"), 2) << "once for the sprite, once for its texture";
  files::writeAtomic(res.fullPath("texture/junk", ".png"), "garbage");
  EXPECT_EQ(res.load<Texture2D>("texture/junk"), nullptr);
  EXPECT_TRUE(log.contains("cannot read"));
}

TEST_F(SpriteFiles, APivotFromJsonPlacesTheSpriteOnScreen) {
  picture("feet", 20, 40, R"({"pivot":[0,0]})");
  RenderFixture f;
  // The fixture's engine has its own loader, which must be pointed at the temporary folder before
  // the sprite is asked for.
  f.h.engine.system<Resources>().setRoot(dir.path());
  SpriteRenderer* r = f.addSprite("zombie", f.h.engine.system<Resources>().load<Sprite>("feet"), {0, -0.3f});
  ASSERT_TRUE(r->sprite());
  f.draw();
  // Standing on its root: it rises 0.4 up and 0.2 right of the object.
  EXPECT_EQ(f.atWorld({0.1f, -0.1f}), kBlue);
  // At 100 pixels per unit this world point falls in screen pixel (100, 20), the first pixel right
  // of and above the pivot.
  EXPECT_EQ(f.atWorld({0.005f, -0.295f}), kRed) << "the picture's bottom-left pixel";
  EXPECT_EQ(f.atWorld({-0.05f, -0.1f}), kBlack);
  // The top edge lies at -0.3 + 0.4 = 0.1, so 0.15 is just above the picture.
  EXPECT_EQ(f.atWorld({0.1f, 0.15f}), kBlack);
}

TEST(Fonts, LoadFromTheAssetFolderBySizeAndMissingOnesAreNone) {
  Resources res(assetsDir());
  auto dejavu = res.load<Font>("fonts/DejaVuSans");
  auto wqy = res.load<Font>("fonts/wqy-microhei");
  ASSERT_TRUE(dejavu) << "fonts are copied by the build into " << assetsDir();
  ASSERT_TRUE(wqy);
  EXPECT_EQ(res.load<Font>("fonts/DejaVuSans"), dejavu);
  EXPECT_GT(dejavu->lineHeight(40), dejavu->lineHeight(20));
  Vec2 small = dejavu->measure("Gutshot", 20), big = dejavu->measure("Gutshot", 40);
  // Doubling the size need not double the width exactly, since glyph widths may be rounded, so 1.8
  // is asked for instead of 2.
  EXPECT_GT(big.x, small.x * 1.8f);
  EXPECT_GT(dejavu->measure("Gutshot", 20, true).x, small.x) << "bold from DejaVuSans-Bold";
  EXPECT_TRUE(dejavu->hasGlyphs("Coins: 120"));
  EXPECT_FALSE(dejavu->hasGlyphs("金币"));
  EXPECT_TRUE(wqy->hasGlyphs("金币 120"));
  LogCapture log;
  EXPECT_EQ(res.load<Font>("fonts/Nope"), nullptr);
  EXPECT_TRUE(log.contains("fonts/Nope"));
}

}  // namespace
