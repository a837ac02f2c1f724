// A bullet hole cut into a skin picture shows the flesh picture below it, so wherever a skin is
// drawn the flesh of its slot should be drawn too, or a hole would show the bone or the
// background. The sheet pairs skin and flesh variants freely, so flesh reaching past one skin's
// edge would show round it as a red rim: flesh covers what every skin variant of the slot draws,
// and what one variant draws beyond the others (long hair, a skirt over a leg) is left bare.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ArtRun.h"
#include "Rig.h"

namespace fs = std::filesystem;
using namespace artgen;
using namespace artgen::test;

namespace {


// The share of a's drawn pixels (alpha above 0.1, as the painter counts them) where b is drawn
// too.
double share(const Image& a, const Image& b) {
  int drawn = 0, both = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.alpha(x, y) > 0.1) {
        ++drawn;
        if (b.alpha(x, y) > 0.1) ++both;
      }
  return drawn == 0 ? 1.0 : static_cast<double>(both) / drawn;
}

// Flesh showing round a skin's edge, in pixels: flesh drawn (alpha above 0.5) where the skin is
// clear and more than two pixels from anything the skin draws (antialiased edges left aside).
int rim(const Image& skin, const Image& flesh) {
  int n = 0;
  for (int y = 0; y < skin.height; ++y)
    for (int x = 0; x < skin.width; ++x) {
      if (flesh.alpha(x, y) <= 0.5) continue;
      bool nearSkin = false;
      for (int dy = -2; dy <= 2 && !nearSkin; ++dy)
        for (int dx = -2; dx <= 2 && !nearSkin; ++dx) {
          const int sx = x + dx, sy = y + dy;
          nearSkin = sx >= 0 && sy >= 0 && sx < skin.width && sy < skin.height && skin.alpha(sx, sy) > 0.02;
        }
      if (!nearSkin) ++n;
    }
  return n;
}

}  // namespace

TEST(ArtCoverage, FleshLiesUnderEverySkinVariantOfItsSlot) {
  const std::string& out = generated();
  int pairs = 0;
  for (const auto& [name, rig] : loadRigs(sourceDir() + "/assets/rigs")) {
    for (const auto& part : rig.parts) {
      const auto skinLayer = part.layers.find("skin");
      const auto fleshLayer = part.layers.find("flesh");
      if (skinLayer == part.layers.end() || fleshLayer == part.layers.end()) continue;
      const auto skins = figurePictures(out, rig, skinLayer->second);
      const auto fleshes = figurePictures(out, rig, fleshLayer->second);
      ASSERT_FALSE(skins.empty()) << name << " " << part.name;
      ASSERT_FALSE(fleshes.empty()) << name << " " << part.name;
      // Drawn by every skin variant of the slot.
      Image common = loadPng(skins.front());
      for (const auto& s : skins) {
        const Image skin = loadPng(s);
        ASSERT_EQ(skin.width, common.width) << s;
        ASSERT_EQ(skin.height, common.height) << s;
        for (size_t i = 0; i < common.argb.size(); ++i)
          if ((skin.argb[i] >> 24) < (common.argb[i] >> 24)) common.argb[i] = skin.argb[i];
      }
      for (const auto& f : fleshes) {
        const Image flesh = loadPng(f);
        ASSERT_TRUE(flesh.ok()) << f;
        for (const auto& s : skins) {
          const Image skin = loadPng(s);
          ASSERT_TRUE(skin.ok()) << s;
          ASSERT_EQ(skin.width, flesh.width) << s << " " << f;
          ASSERT_EQ(skin.height, flesh.height) << s << " " << f;
          const std::string pair = fs::path(s).filename().string() + " over " + fs::path(f).filename().string();
          EXPECT_GE(share(common, flesh), 0.98) << pair;
          EXPECT_GE(share(skin, flesh), 0.8) << pair << ": too much of it sticks out past the other variants";
          // The sheet pairs skin and flesh freely: flesh wider than a skin shows as a red rim.
          EXPECT_LE(rim(skin, flesh), 20) << pair;
          ++pairs;
        }
      }
    }
  }
  EXPECT_GT(pairs, 100);
}
