// What the game's painters and tints rely on in the pictures themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "ArtRun.h"
#include "Rig.h"

namespace fs = std::filesystem;
using namespace artgen;
using namespace artgen::test;

namespace {


// Cuts the last four characters, so the path must end in ".png".
std::string sidecarOf(const std::string& png) { return png.substr(0, png.size() - 4) + ".json"; }

// The median brightness of the coloured areas: the dark ink of outlines and seams does not take
// a tint either way, so it is left out.
double luminance(const Image& img, double minAlpha) {
  // Gathers the straight colour of each pixel, so a half-transparent pale pixel counts as pale.
  std::vector<double> v;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.alpha(x, y) > minAlpha) {
        const double l = 0.3 * img.channel(x, y, 0) + 0.59 * img.channel(x, y, 1) + 0.11 * img.channel(x, y, 2);
        // Ink at or below 0.2 is dropped before the median is taken; otherwise a small picture
        // with heavy outlines could count as dark.
        if (l > 0.2) v.push_back(l);
      }
  if (v.empty()) return 0;
  // Only the middle element has to be in place, so a full sort is not needed. With an even count
  // this takes the upper of the two middle values: the third of four.
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// Even the faintest alpha counts as drawn here, unlike in opaqueBounds, which ignores anything up
// to its threshold.
bool ringIsClear(const Image& img) {
  for (int x = 0; x < img.width; ++x)
    if (img.alpha(x, 0) > 0 || img.alpha(x, img.height - 1) > 0) return false;
  for (int y = 0; y < img.height; ++y)
    if (img.alpha(0, y) > 0 || img.alpha(img.width - 1, y) > 0) return false;
  return true;
}

}  // namespace

// Flesh and bone show through holes cut in the skin, so every picture of a part shares the
// part's size and joint, whichever variant the sheet picks.
TEST(ArtPictures, EveryLayerOfAPartLinesUpWithTheRig) {
  const std::string& out = generated();
  for (const auto& [name, rig] : loadRigs(sourceDir() + "/assets/rigs")) {
    for (const auto& part : rig.parts) {
      for (const auto& [layerName, layer] : part.layers) {
        const auto files = figurePictures(out, rig, layer);
        EXPECT_FALSE(files.empty()) << name << " " << part.name << " " << layerName;
        for (const auto& f : files) {
          // A picture that cannot be read has size 0 and a sidecar that cannot be read has ok
          // false; the size checks below catch the first.
          const Image img = loadPng(f);
          const Sidecar s = loadSidecar(sidecarOf(f));
          EXPECT_EQ(img.width, part.width) << f;
          EXPECT_EQ(img.height, part.height) << f;
          EXPECT_DOUBLE_EQ(s.pivotX, part.pivot.x) << f;
          EXPECT_DOUBLE_EQ(s.pivotY, part.pivot.y) << f;
          // An entirely clear picture has a width of zero or less, so this catches it as well as a
          // mere speck.
          EXPECT_GT(opaqueBounds(img).width(), 10) << f << " is empty";
        }
      }
    }
  }
  // Armour pieces sit on their part at its joint.
  const Rig man = loadRig(sourceDir() + "/assets/rigs/man.json");
  // Each piece is paired with the rig part it covers. Width and the height of the joint must agree
  // with that part, or the piece would sit shifted on the figure.
  const std::pair<const char*, const char*> armour[] = {{"man_helmet_1", "head"}, {"man_vest_2", "torso"}, {"man_pad_1", "upperArmL"}, {"man_shin_1", "calfL"}};
  for (const auto& [file, partName] : armour) {
    const std::string base = out + "/texture/fight/armour/" + file;
    const Image img = loadPng(base + ".png");
    const Sidecar s = loadSidecar(base + ".json");
    EXPECT_EQ(img.width, man.part(partName).width) << file;
    EXPECT_DOUBLE_EQ(s.pivotY, man.part(partName).pivot.y) << file;
  }
}

// The painter clears the outermost pixel ring of a part sprite before stamping; nothing drawn
// may depend on it.
TEST(ArtPictures, PartsAndStampsKeepTheirOuterRingClear) {
  const std::string& out = generated();
  int checked = 0;
  // Searched with all subfolders, so a new layer folder under one of these roots is checked
  // without a change here.
  for (const char* root : {"texture/僵尸", "texture/玩家", "texture/stamps"})
    for (const auto& e : fs::recursive_directory_iterator(fs::path(out) / root))
      if (e.path().extension() == ".png") {
        EXPECT_TRUE(ringIsClear(loadPng(e.path().string()))) << e.path();
        ++checked;
      }
  EXPECT_GT(checked, 200);
}

TEST(ArtPictures, StampsGrowAndFadeAtTheirEdges) {
  const std::string& out = generated();
  auto check = [&](const std::string& kind, int levels) {
    // Starting from 0 means level 0 must draw something too; after that each level must beat the
    // one before, and an equal area fails.
    int lastArea = 0;
    for (int l = 0; l < levels; ++l) {
      const std::string f = out + "/texture/stamps/" + kind + "_" + std::to_string(l) + ".png";
      const Image img = loadPng(f);
      // Inside the lambda this ends only the current kind's check; the test goes on with the next
      // one.
      ASSERT_TRUE(img.ok()) << f;
      int area = 0, soft = 0;
      for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
          const double a = img.alpha(x, y);
          if (a > 0.1) ++area;
          // The two counts overlap: a pixel with alpha 0.5 belongs to the area and to the soft
          // rim.
          if (a > 0.02 && a < 0.9) ++soft;
        }
      EXPECT_GT(area, lastArea) << f << " is not larger than the level before";
      // A soft rim at least one pixel wide all round.
      EXPECT_GE(soft, 2 * std::sqrt(M_PI * area)) << f;
      // The pivot must be the exact centre, which for an odd size falls on a half pixel: 12.5 for
      // a width of 25.
      const Sidecar s = loadSidecar(out + "/texture/stamps/" + kind + "_" + std::to_string(l) + ".json");
      EXPECT_DOUBLE_EQ(s.pivotX, img.width / 2.0) << f;
      EXPECT_DOUBLE_EQ(s.pivotY, img.height / 2.0) << f;
      lastArea = area;
    }
  };
  check("blood", 5);
  check("hole", 6);
  // Blood stamps paint their colour: a saturated red.
  const Image blood = loadPng(out + "/texture/stamps/blood_4.png");
  // Averages the straight colour of the mostly opaque pixels, so the faded rim neither darkens nor
  // dilutes the result.
  double r = 0, g = 0;
  int n = 0;
  for (int y = 0; y < blood.height; ++y)
    for (int x = 0; x < blood.width; ++x)
      if (blood.alpha(x, y) > 0.5) {
        r += blood.channel(x, y, 0);
        g += blood.channel(x, y, 1);
        ++n;
      }
  ASSERT_GT(n, 0);
  EXPECT_GT(r / n, 0.45);
  EXPECT_LT(g / n, 0.15);
}

// Arms, torsos, legs and guns are multiplied by sheet colours: a dark picture would swallow them.
TEST(ArtPictures, TintedPicturesArePale) {
  // Multiplying by a tint can only darken, so the picture itself must bring the brightness. A
  // median above 0.5 means that over half of the coloured area is pale, whatever small dark
  // details it has.
  const std::string& out = generated();
  for (const char* folder : {"大臂/", "小臂/", "身体/", "大腿/", "小腿/"})
    for (const char* root : {"texture/僵尸/", "texture/玩家/"})
      for (const auto& e : fs::directory_iterator(fs::path(out) / (std::string(root) + folder))) {
        if (e.path().extension() != ".png") continue;
        EXPECT_GT(luminance(loadPng(e.path().string()), 0.5), 0.5) << e.path();
      }
  for (int b = 1; b <= 60; ++b) {
    // A gun picture that is missing loads empty, gets a luminance of 0 and so fails here as well.
    const std::string f = out + "/texture/guns/gun_" + std::to_string(b) + ".png";
    EXPECT_GT(luminance(loadPng(f), 0.5), 0.5) << f;
  }
}

TEST(ArtPictures, EveryBaseGunHasItsPicturesAndAMuzzleAhead) {
  const std::string& out = generated();
  for (int b = 1; b <= 60; ++b) {
    const std::string n = std::to_string(b);
    for (const std::string& path : {"texture/guns/gun_" + n, "texture/guns/back/gun_" + n, "texture/ui/WeaponPanel/WeaponIcon/gun_" + n})
      EXPECT_TRUE(fs::exists(out + "/" + path + ".png")) << path;
    const Image img = loadPng(out + "/texture/guns/gun_" + n + ".png");
    const Sidecar s = loadSidecar(out + "/texture/guns/gun_" + n + ".json");
    // Must stop the test, since the at() below would throw on a missing key.
    ASSERT_EQ(s.numbers.count("muzzle"), 1u) << b;
    const auto& m = s.numbers.at("muzzle");
    // Pictures point to the right, so ahead means a larger x. With the grip at 40 a muzzle at 60
    // fails and one at 61 passes.
    EXPECT_GT(m[0], s.pivotX + 20) << "gun " << b << ": the muzzle must lie ahead of the grip";
    EXPECT_LE(m[0], img.width) << b;
    EXPECT_GT(m[1], 0) << b;
    EXPECT_LT(m[1], img.height) << b;
  }
}

TEST(ArtPictures, SlicedPicturesLeaveAMiddleToStretch) {
  const std::string& out = generated();
  int sliced = 0;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(out) / "texture/ui")) {
    if (e.path().extension() != ".json") continue;
    const Sidecar s = loadSidecar(e.path().string());
    auto it = s.numbers.find("border");
    // Only pictures whose sidecar has a border are sliced; the others are passed over, and the
    // count at the end makes sure that some were found.
    if (it == s.numbers.end()) continue;
    ++sliced;
    const Image img = loadPng(e.path().string().substr(0, e.path().string().size() - 5) + ".png");
    ASSERT_EQ(it->second.size(), 4u) << e.path();
    // Entries 0 and 2 share the width, 1 and 3 the height. The sum must stay below the size:
    // borders of 20 and 20 on a picture 40 wide would leave nothing to stretch.
    EXPECT_LT(it->second[0] + it->second[2], img.width) << e.path();
    EXPECT_LT(it->second[1] + it->second[3], img.height) << e.path();
  }
  EXPECT_GE(sliced, 10);
}

TEST(ArtPictures, MapLayersTileAndSpanTheWalkingWidth) {
  const std::string& out = generated();
  for (int m = 1; m <= 5; ++m)
    for (const char* layer : {"bg_far", "bg_wall", "bg_floor", "bg_front"}) {
      const std::string base = out + "/texture/场景/场景" + std::to_string(m) + "/" + layer;
      const Image img = loadPng(base + ".png");
      ASSERT_TRUE(img.ok()) << base;
      EXPECT_EQ(img.width, 2500) << base;
      // Copies laid side by side meet: the first and last columns match.
      double diff = 0;
      // Colour times alpha, so the hidden colour of clear pixels does not count, and a column that
      // is clear on one side and painted on the other does.
      for (int y = 0; y < img.height; ++y)
        for (int c = 0; c < 3; ++c) diff += std::fabs(img.channel(0, y, c) * img.alpha(0, y) - img.channel(img.width - 1, y, c) * img.alpha(img.width - 1, y));
      // The sum runs over three channels, so 0.12 per row allows an average difference of 0.04 in
      // each channel.
      EXPECT_LT(diff / img.height, 0.12) << base << " does not tile";
      EXPECT_EQ(loadSidecar(base + ".json").numbers.count("placeY"), 1u) << base;
    }
}

// Relies on the shared run being made without --no-contact; the sheet lies at the top of its
// folder.
TEST(ArtPictures, TheContactSheetShowsEverything) {
  const Image sheet = loadPng(generated() + "/contact_sheet.png");
  ASSERT_TRUE(sheet.ok());
  EXPECT_GE(sheet.width, 3000);
  EXPECT_GE(sheet.height, 3000);
}
