// Pictures as big as the screen, drawn upright, mirrored and tilted, through the UI painter and
// through sprites, land texel for texel where they belong. Each texel's colour spells its own
// position, so a drawn pixel tells which texel it came from. SDL's software renderer once read
// far outside such pictures (wrong colours, or a crash under the sanitizers).
#include <cmath>
#include <ostream>
#include <vector>

#include "engine/render/ScreenPainter.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using namespace gs;
using namespace gs::test;

constexpr int kTexW = 1920, kTexH = 1080;
constexpr int kOutW = 1280, kOutH = 720;

// x in red and the high nibble of blue, y in green and the low nibble: unique up to 4096 x 4096.
Color32 texelColour(int x, int y) {
  return {uint8_t(x & 255), uint8_t(y & 255), uint8_t(((x >> 8) << 4) | (y >> 8)), 255};
}
Vec2 texelOf(Color32 c) { return {float(c.r + 256 * (c.b >> 4)), float(c.g + 256 * (c.b & 15))}; }

std::shared_ptr<Texture2D> positionPicture() {
  auto t = std::make_shared<Texture2D>(kTexW, kTexH);
  for (int y = 0; y < kTexH; ++y)
    for (int x = 0; x < kTexW; ++x) t->setPixel32(x, y, texelColour(x, y));
  t->setFilterMode(FilterMode::Point);  // a blend of two texels would spell neither
  return t;
}

struct BigCase {
  const char* what;
  float rotation;  // degrees, about the screen's centre
  float scale;     // of the picture's pixels on screen
  bool mirrored;   // left-right
};

// So gtest names the case instead of dumping its bytes.
void PrintTo(const BigCase& c, std::ostream* os) { *os << c.what; }

const BigCase kCases[] = {
    {"upright, shrunk to the screen", 0, 2.0f / 3, false},
    {"upright, one texel a pixel", 0, 1, false},
    {"mirrored, shrunk to the screen", 0, 2.0f / 3, true},
    {"tilted and enlarged", 8, 1.2f, false},
    {"mirrored, tilted the other way", -12, 1.3f, true},
    {"a quarter turn", 90, 1.2f, false},
};

class BigPicture : public ::testing::TestWithParam<BigCase> {
 protected:
  HeadlessEngine h{outputConfig(kOutW, kOutH)};
  OffscreenTarget target{kOutW, kOutH};
  std::shared_ptr<Sprite> sprite = Sprite::whole(positionPicture());

  // Picture pixels (origin at its centre) to screen pixels (origin bottom-left).
  Mat3 pictureToScreen() const {
    const BigCase& c = GetParam();
    return Mat3::trs({kOutW / 2.0f, kOutH / 2.0f}, c.rotation, {c.mirrored ? -c.scale : c.scale, c.scale});
  }
  Color32 at(int x, int y) const {
    uint32_t v = target.pixelRGBA(x, kOutH - 1 - y);
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
  }
  // Every 7th pixel that shows the picture away from its edges must come from a texel near the
  // one under the pixel's centre: SDL itself samples up to two texels off when it shrinks or
  // turns a picture, pieces of a cut triangle up to one more.
  void expectTexelsInPlace() const {
    Mat3 back = pictureToScreen().inverse();
    int checked = 0, wrong = 0;
    for (int y = 1; y < kOutH; y += 7)
      for (int x = 3; x < kOutW; x += 7) {
        Vec2 p = back.point({x + 0.5f, y + 0.5f});
        Vec2 want{p.x + kTexW / 2.0f, p.y + kTexH / 2.0f};
        if (want.x < 3 || want.y < 3 || want.x > kTexW - 3 || want.y > kTexH - 3) continue;
        ++checked;
        Color32 c = at(x, y);
        Vec2 got = texelOf(c);
        if (c.a == 255 && std::fabs(got.x - want.x) <= 2.5f && std::fabs(got.y - want.y) <= 2.5f) continue;
        if (++wrong <= 5)
          ADD_FAILURE() << GetParam().what << ": pixel (" << x << ", " << y << ") shows " << c << ", texel ("
                        << got.x << ", " << got.y << "), want about (" << want.x << ", " << want.y << ")";
      }
    EXPECT_GT(checked, 5000) << GetParam().what;
    EXPECT_EQ(wrong, 0) << GetParam().what << ": of " << checked << " pixels checked";
  }
};

TEST_P(BigPicture, ThroughThePainterEveryPixelShowsItsOwnTexel) {
  target.clear(Color(1, 0, 1, 1));
  {
    ScreenPainter p(h.engine.system<RenderSystem>(), target.renderer(), kOutW, kOutH);
    ImageDraw d;
    d.sprite = sprite.get();
    d.rect = {-kTexW / 2.0f, -kTexH / 2.0f, float(kTexW), float(kTexH)};
    d.transform = pictureToScreen();
    p.drawImage(d);
  }
  expectTexelsInPlace();
}

TEST_P(BigPicture, AsASpriteEveryPixelShowsItsOwnTexel) {
  const BigCase& c = GetParam();
  GameObject* camObj = h.scene().createObject("Main Camera");
  camObj->transform().setPosition(Vec3(0, 0, -10));
  Camera* camera = camObj->addComponent<Camera>();
  camera->setOrthographicSize(kOutH / 200.0f);  // 100 px per unit, as the sprite
  GameObject* o = h.scene().createObject("picture");
  o->transform().setLocalRotation(c.rotation);
  o->transform().setLocalScale({c.scale, c.scale});
  o->addComponent<SpriteRenderer>(sprite)->setFlipX(c.mirrored);
  h.frames(1);
  target.clear(Color(1, 0, 1, 1));
  h.engine.render(target.renderer(), kOutW, kOutH);
  expectTexelsInPlace();
}

INSTANTIATE_TEST_SUITE_P(Cases, BigPicture, ::testing::ValuesIn(kCases));

}  // namespace
