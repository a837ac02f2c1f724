// Pixels in memory, partial uploads, PNG files and GPU copies across renderers.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using namespace gs;
using namespace gs::test;

// Draws the whole texture over a square target of `size` pixels, 1:1 when they are the same size.
void drawWhole(const std::shared_ptr<Texture2D>& t, OffscreenTarget& target, int size) {
  DrawList list;
  const float n = static_cast<float>(size);
  const Vec2 quad[4] = {{0, 0}, {n, 0}, {n, n}, {0, n}};
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  target.clear(Color::black());
  list.reset(size);
  list.addQuad(t, quad, uv, kWhite);
  list.submit(target.renderer());
}

TEST(Texture2D, PixelsAreAddressedFromTheBottomLeft) {
  Texture2D t(4, 3);
  EXPECT_EQ(t.getPixel32(1, 1), Color32(0, 0, 0, 0)) << "new textures are transparent";
  t.setPixel32(0, 0, kRed);
  t.setPixel32(3, 2, kGreen);
  EXPECT_EQ(t.pixels32()[0], kRed) << "memory starts with the bottom row";
  EXPECT_EQ(t.pixels32()[11], kGreen);
  std::vector<Color> all = t.getPixels();
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ(all[11], Color(0, 1, 0, 1));

  // Reads outside clamp to the edge, writes outside change nothing.
  EXPECT_EQ(t.getPixel32(-5, -5), kRed);
  EXPECT_EQ(t.getPixel32(10, 10), kGreen);
  std::vector<Color32> before = t.pixels32();
  t.setPixel32(4, 0, kBlue);
  t.setPixel32(0, -1, kBlue);
  EXPECT_EQ(t.pixels32(), before);

  t.setPixel(1, 1, Color(0.5f, 0.25f, 1.0f, 0.1f));
  EXPECT_EQ(t.getPixel32(1, 1), Color32(128, 64, 255, 26));
}

TEST(Texture2D, BlocksMustFitAndKeepTheirRowOrder) {
  Texture2D t(8, 8, kBlack);
  std::vector<Color32> block(6, kRed);
  block[3] = kGreen;  // first pixel of the block's second row
  EXPECT_TRUE(t.setPixels32(2, 5, 3, 2, block));
  EXPECT_EQ(t.getPixel32(2, 6), kGreen);
  EXPECT_EQ(t.getPixel32(4, 5), kRed);
  EXPECT_EQ(t.getPixel32(5, 5), kBlack);
  std::vector<Color32> back;
  EXPECT_TRUE(t.getPixels32(2, 5, 3, 2, back));
  EXPECT_EQ(back, block);

  LogCapture log;
  EXPECT_FALSE(t.setPixels32(6, 6, 3, 2, block)) << "sticks out on the right";
  EXPECT_FALSE(t.setPixels32(0, 0, 2, 2, block)) << "wrong pixel count";
  EXPECT_FALSE(t.getPixels32(-1, 0, 2, 2, back));
  EXPECT_TRUE(t.getPixels(0, 0, 9, 1).empty());
  EXPECT_EQ(log.count("Texture2D"), 4);
  EXPECT_EQ(t.getPixel32(7, 7), kBlack);
}

TEST(Texture2D, RefusesImpossibleSizesAndWrongPixelCounts) {
  LogCapture log;
  Texture2D negative(-3, 4);
  EXPECT_EQ(negative.width(), 0);
  EXPECT_TRUE(negative.pixels32().empty());
  Texture2D huge(100000, 100000);
  EXPECT_EQ(huge.width(), 0);
  Texture2D wrong(2, 2, std::vector<Color32>(3, kRed));
  EXPECT_EQ(wrong.getPixel32(0, 0), Color32(0, 0, 0, 0));
  EXPECT_EQ(log.count("Texture2D"), 3);
  OffscreenTarget target(8, 8);
  EXPECT_EQ(negative.gpuTexture(target.renderer()), nullptr);
}

TEST(Texture2D, ApplyUploadsOnlyTheChangedRectangles) {
  OffscreenTarget target(8, 8);
  Texture2D t(64, 64, kBlue);
  ASSERT_NE(t.gpuTexture(target.renderer()), nullptr);
  constexpr uint64_t kWhole = 64u * 64 * 4;
  EXPECT_EQ(t.uploadedBytes(), kWhole) << "the first copy is whole";

  std::vector<Color32> stamp(8 * 8, kRed);
  t.setPixels32(10, 20, 8, 8, stamp);
  t.gpuTexture(target.renderer());
  EXPECT_EQ(t.uploadedBytes(), kWhole) << "nothing goes up before apply";
  t.apply();
  t.gpuTexture(target.renderer());
  uint64_t sent = kWhole + 8u * 8 * 4;
  EXPECT_EQ(t.uploadedBytes(), sent) << "the stamp's rectangle, not its full rows";
  t.apply();
  t.gpuTexture(target.renderer());
  EXPECT_EQ(t.uploadedBytes(), sent) << "a second apply has nothing new";

  struct Case {
    const char* what;
    std::vector<PixelRect> writes;
    uint64_t bytes;
  };
  const std::vector<Case> cases = {
      {"two pixels apart go up on their own", {{0, 3, 1, 4}, {0, 5, 1, 6}}, 2u * 4},
      {"edge to edge become one box", {{0, 0, 4, 4}, {4, 0, 8, 2}}, 8u * 4 * 4},
      {"overlapping become one box", {{0, 0, 4, 4}, {2, 2, 6, 6}}, 6u * 6 * 4},
      {"a box that grows into an earlier one takes it in",
       {{0, 0, 2, 2}, {10, 0, 12, 2}, {2, 0, 10, 1}}, 12u * 2 * 4},
      {"past the limit, the box around them all",
       {{0, 0, 1, 1}, {4, 0, 5, 1}, {8, 0, 9, 1}, {12, 0, 13, 1}, {16, 0, 17, 1}, {20, 0, 21, 1},
        {24, 0, 25, 1}, {28, 0, 29, 1}, {32, 0, 33, 1}},
       33u * 1 * 4},
  };
  for (const Case& c : cases) {
    for (const PixelRect& r : c.writes) {
      std::vector<Color32> block(static_cast<size_t>(r.width() * r.height()), kGreen);
      t.setPixels32(r.x0, r.y0, r.width(), r.height(), block);
    }
    t.apply();
    t.gpuTexture(target.renderer());
    EXPECT_EQ(t.uploadedBytes() - sent, c.bytes) << c.what;
    sent = t.uploadedBytes();
  }

  // Single pixel writes, as a brush would make them, gather into the rectangle they cover.
  for (int y = 40; y < 44; ++y)
    for (int x = 30; x < 35; ++x) t.setPixel32(x, y, kWhite);
  t.apply();
  t.gpuTexture(target.renderer());
  EXPECT_EQ(t.uploadedBytes() - sent, 5u * 4 * 4);
  sent = t.uploadedBytes();

  t.markChanged({60, 60, 70, 70});
  t.apply();
  t.gpuTexture(target.renderer());
  EXPECT_EQ(t.uploadedBytes() - sent, 4u * 4 * 4) << "a mark past the edge is cut to the texture";
}

// What goes up in a rectangle must land where it belongs: the GPU copy is drawn 1:1 and
// compared with memory.
TEST(Texture2D, PartialUploadsPutThePixelsInTheirPlace) {
  constexpr int N = 16;
  OffscreenTarget target(N, N);
  auto t = std::make_shared<Texture2D>(N, N, kBlue);
  auto draw = [&] { drawWhole(t, target, N); };
  draw();
  std::vector<Color32> block(3 * 2);
  for (int i = 0; i < 6; ++i) block[size_t(i)] = Color32(uint8_t(40 * i), 200, uint8_t(255 - 40 * i));
  t->setPixels32(5, 9, 3, 2, block);
  t->setPixel32(N - 1, 0, kRed);
  t->apply();
  draw();
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      uint32_t v = target.pixelRGBA(x, N - 1 - y);
      Color32 got{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
      ASSERT_EQ(got, t->getPixel32(x, y)) << "at " << x << "," << y;
    }
}

// After a device reset every copy sends its whole picture again, once, before its next draw.
TEST(Texture2D, DeviceResetUploadsEveryCopyAgain) {
  HeadlessEngine h(outputConfig(8, 8));
  OffscreenTarget target(8, 8);
  Texture2D a(16, 16, kRed), b(8, 4, kGreen);
  a.gpuTexture(target.renderer());
  b.gpuTexture(target.renderer());
  a.setPixel32(1, 1, kBlue);
  a.apply();
  uint64_t beforeA = a.uploadedBytes(), beforeB = b.uploadedBytes();
  h.engine.system<RenderSystem>().deviceReset();
  a.gpuTexture(target.renderer());
  b.gpuTexture(target.renderer());
  EXPECT_EQ(a.uploadedBytes() - beforeA, 16u * 16 * 4) << "whole, the pending pixel with it";
  EXPECT_EQ(b.uploadedBytes() - beforeB, 8u * 4 * 4);
  a.gpuTexture(target.renderer());
  EXPECT_EQ(a.uploadedBytes() - beforeA, 16u * 16 * 4) << "once";
}

TEST(Texture2D, PngFilesKeepTheirTopRowAtTheTop) {
  TempDir dir;
  // A file written by someone else: top row red, the rest blue.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      uint8_t* p = px + y * s->pitch + x * 4;
      p[0] = y == 0 ? 255 : 0; p[1] = 0; p[2] = y == 0 ? 0 : 255; p[3] = 255;
    }
  ASSERT_EQ(IMG_SavePNG(s, dir.file("a.png").c_str()), 0);
  SDL_FreeSurface(s);

  auto t = Texture2D::loadPng(dir.file("a.png"));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 3);
  EXPECT_EQ(t->height(), 2);
  EXPECT_FALSE(t->holdsPixels()) << "not decoded before it is read or drawn";
  EXPECT_EQ(t->getPixel32(1, 1), kRed);
  EXPECT_TRUE(t->holdsPixels());
  EXPECT_EQ(t->getPixel32(1, 0), kBlue);

  t->setPixel32(0, 0, Color32(1, 2, 3, 4));
  ASSERT_TRUE(t->savePng(dir.file("b.png")));
  auto back = Texture2D::loadPng(dir.file("b.png"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels32(), t->pixels32());

  EXPECT_EQ(Texture2D::loadPng(dir.file("missing.png")), nullptr);
  files::writeAtomic(dir.file("junk.png"), "not a picture");
  EXPECT_EQ(Texture2D::loadPng(dir.file("junk.png")), nullptr);
  // A PNG header over pixels that do not decode: found out when first read.
  const std::string cut = files::readAll(dir.file("a.png")).value_or("");
  ASSERT_GT(cut.size(), 40u);
  files::writeAtomic(dir.file("cut.png"), cut.substr(0, 40));
  auto broken = Texture2D::loadPng(dir.file("cut.png"));
  ASSERT_TRUE(broken);
  LogCapture log;
  EXPECT_EQ(broken->getPixel32(0, 0), Color32(0, 0, 0, 0)) << "clear";
  EXPECT_EQ(log.count("Texture2D"), 1);
}

// A picture from a file that is only drawn lets its memory copy go once its GPU copy holds it;
// drawn again, on a new renderer or after a device reset, and read afterwards, it shows and gives
// the file's pixels, and a picture that was read keeps its copy.
TEST(Texture2D, ADrawnFilePictureLetsItsMemoryCopyGoAndReadsItBackWhenAsked) {
  HeadlessEngine h(outputConfig(8, 8));
  TempDir dir;
  Texture2D made(4, 4, kGreen);
  made.setPixel32(0, 3, kRed);
  ASSERT_TRUE(made.savePng(dir.file("p.png")));
  auto drawn = Texture2D::loadPng(dir.file("p.png"));
  ASSERT_TRUE(drawn);
  auto drawInto = [&](OffscreenTarget& target) {
    drawWhole(drawn, target, 8);
    return target.pixel(4, 4);
  };
  OffscreenTarget first(8, 8);
  EXPECT_EQ(drawInto(first), Color(0, 1, 0, 1));
  EXPECT_FALSE(drawn->holdsPixels());
  {
    OffscreenTarget second(8, 8);
    EXPECT_EQ(drawInto(second), Color(0, 1, 0, 1)) << "a new renderer gets the file's pixels";
  }
  h.engine.system<RenderSystem>().deviceReset();
  EXPECT_EQ(drawInto(first), Color(0, 1, 0, 1)) << "so does a reset device";
  EXPECT_FALSE(drawn->holdsPixels());
  EXPECT_EQ(drawn->pixels32(), made.pixels32());
  EXPECT_TRUE(drawn->holdsPixels());
  drawInto(first);
  EXPECT_TRUE(drawn->holdsPixels()) << "read once, kept";

  auto read = Texture2D::loadPng(dir.file("p.png"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->getPixel32(0, 3), kRed);
  read->gpuTexture(first.renderer());
  EXPECT_TRUE(read->holdsPixels());
  Texture2D own(4, 4, kBlue);
  own.gpuTexture(first.renderer());
  EXPECT_TRUE(own.holdsPixels()) << "made in memory: nothing to read it back from";
}

// The same texture drawn by two renderers, one of which goes away first: the texture must
// neither reuse nor free the dead renderer's copy.
// A texture written in place keeps its pixels only in a software renderer's copy once that is up
// to date: blocks read and write there, another renderer's copy is sent from there, a device
// reset keeps the picture, and the pixels come back into memory for whole-texture calls and
// before the renderer holding them goes.
TEST(Texture2D, PixelsHeldInASoftwareCopyStayThePicture) {
  HeadlessEngine h(outputConfig(8, 8));
  constexpr int N = 8;
  auto t = std::make_shared<Texture2D>(N, N, kBlue);
  t->setPixelsInSoftwareCopy(true);
  t->setPixel32(1, 6, kRed);
  t->apply();
  auto shown = [&](OffscreenTarget& target) {
    drawWhole(t, target, N);
    std::vector<Color32> out;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        uint32_t v = target.pixelRGBA(x, N - 1 - y);
        out.push_back({uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
      }
    return out;
  };
  std::vector<Color32> expected(size_t(N) * N, kBlue);
  expected[6 * N + 1] = kRed;
  auto first = std::make_unique<OffscreenTarget>(N, N);
  EXPECT_EQ(shown(*first), expected);
  EXPECT_FALSE(t->holdsPixels()) << "the software copy is the only one";

  std::vector<Color32> back;
  ASSERT_TRUE(t->getPixels32(0, 5, 3, 2, back));
  EXPECT_EQ(back, (std::vector<Color32>{kBlue, kBlue, kBlue, kBlue, kRed, kBlue}));
  const uint64_t sent = t->uploadedBytes();
  ASSERT_TRUE(t->setPixels32(4, 1, 2, 1, {kGreen, kGreen}));
  EXPECT_EQ(t->uploadedBytes() - sent, 2u * 4) << "written straight into the copy";
  t->apply();
  expected[1 * N + 4] = expected[1 * N + 5] = kGreen;
  EXPECT_EQ(shown(*first), expected);
  EXPECT_FALSE(t->holdsPixels()) << "blocks leave the pixels where they are";

  {
    OffscreenTarget second(N, N);
    EXPECT_EQ(shown(second), expected) << "sent from the software copy";
  }
  h.engine.system<RenderSystem>().deviceReset();
  EXPECT_EQ(shown(*first), expected) << "a reset device";
  ASSERT_TRUE(t->setPixels32(7, 7, 1, 1, {kRed}));
  t->apply();
  expected[7 * N + 7] = kRed;
  first.reset();  // its textures go with it
  EXPECT_TRUE(t->holdsPixels()) << "taken back before the renderer went";
  EXPECT_EQ(t->pixels32(), expected);

  OffscreenTarget third(N, N);
  EXPECT_EQ(shown(third), expected);
  EXPECT_FALSE(t->holdsPixels());
  EXPECT_EQ(t->pixels32(), expected) << "a whole read takes them back";
  EXPECT_TRUE(t->holdsPixels());
  t->setPixelsInSoftwareCopy(false);
  EXPECT_EQ(shown(third), expected);
  EXPECT_TRUE(t->holdsPixels()) << "told not to";
}

TEST(Texture2D, OutlivesTheRenderersItWasDrawnWith) {
  auto t = std::make_shared<Texture2D>(4, 4, kGreen);
  auto drawInto = [&](OffscreenTarget& target) {
    drawWhole(t, target, 8);
    return target.pixel(4, 4);
  };
  {
    OffscreenTarget first(8, 8);
    EXPECT_EQ(drawInto(first), Color(0, 1, 0, 1));
    OffscreenTarget second(8, 8);
    EXPECT_EQ(drawInto(second), Color(0, 1, 0, 1));
  }
  // New renderers may land on the old addresses.
  for (int i = 0; i < 3; ++i) {
    OffscreenTarget again(8, 8);
    t->setPixel32(0, 3, kRed);  // a corner away from the pixel read
    t->apply();
    EXPECT_EQ(drawInto(again), Color(0, 1, 0, 1));
  }
  t.reset();  // frees only live copies (ASan would see anything else)
}

}  // namespace
