// A bullet hole cut into a skin picture shows the flesh picture below it, so wherever a skin
// variant is drawn the flesh variants of its slot must be drawn too, or a hole would show the
// bone or the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ArtRun.h"
#include "Rig.h"

namespace fs = std::filesystem;
using namespace artgen;
using namespace artgen::test;

namespace {

// The figure's pictures in one layer folder; skin folders of a part hold only that part's
// pictures (the presentation heads have no figure prefix and are left out).
std::vector<std::string> pictures(const std::string& out, const Rig& rig, const RigLayer& layer) {
  std::vector<std::string> files;
  const fs::path dir = fs::path(out) / (rig.folder + layer.folder);
  if (!fs::exists(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".png" && e.path().filename().string().rfind(rig.figure + "_", 0) == 0) files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// The share of the skin's drawn pixels (alpha above 0.1, as the painter counts them) that have
// drawn flesh below.
double covered(const Image& skin, const Image& flesh) {
  int drawn = 0, under = 0;
  for (int y = 0; y < skin.height; ++y)
    for (int x = 0; x < skin.width; ++x)
      if (skin.alpha(x, y) > 0.1) {
        ++drawn;
        if (flesh.alpha(x, y) > 0.1) ++under;
      }
  return drawn == 0 ? 1.0 : static_cast<double>(under) / drawn;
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
      const auto skins = pictures(out, rig, skinLayer->second);
      const auto fleshes = pictures(out, rig, fleshLayer->second);
      ASSERT_FALSE(skins.empty()) << name << " " << part.name;
      ASSERT_FALSE(fleshes.empty()) << name << " " << part.name;
      for (const auto& f : fleshes) {
        const Image flesh = loadPng(f);
        ASSERT_TRUE(flesh.ok()) << f;
        for (const auto& s : skins) {
          const Image skin = loadPng(s);
          ASSERT_TRUE(skin.ok()) << s;
          ASSERT_EQ(skin.width, flesh.width) << s << " " << f;
          ASSERT_EQ(skin.height, flesh.height) << s << " " << f;
          EXPECT_GE(covered(skin, flesh), 0.98) << fs::path(s).filename() << " over " << fs::path(f).filename();
          ++pairs;
        }
      }
    }
  }
  EXPECT_GT(pairs, 100);
}
