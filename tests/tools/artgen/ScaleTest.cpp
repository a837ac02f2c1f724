// The figures' scale is fixed by the zombie colliders (about 5.25 units standing) and by the
// wound offsets (a head 120-140 px across); the rigs must dress all 32 slots.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "ArtRun.h"
#include "Rig.h"

namespace fs = std::filesystem;
using namespace artgen;
using namespace artgen::test;

namespace {

struct Extent {
  double top = -1e9, bottom = 1e9;
};

// Where a picture's drawn pixels land in the figure's root space (units, y up), rest pose.
Extent placed(const Rig& rig, const RigPart& part, const std::string& png) {
  const Image img = loadPng(png);
  const Bounds b = opaqueBounds(img);
  Extent e;
  if (b.x1 < b.x0) return e;
  const Affine w = rig.world(part.name);
  for (int x : {b.x0, b.x1 + 1})
    for (int y : {b.y0, b.y1 + 1}) {
      const Pt local{(x - part.pivot.x) / rig.pixelsPerUnit, (img.height - y - part.pivot.y) / rig.pixelsPerUnit};
      const Pt p = w.apply(local);
      e.top = std::max(e.top, p.y);
      e.bottom = std::min(e.bottom, p.y);
    }
  return e;
}

std::vector<std::string> pictures(const std::string& out, const Rig& rig, const std::string& part, const char* layer) {
  std::vector<std::string> files;
  const fs::path dir = fs::path(out) / (rig.folder + rig.part(part).layers.at(layer).folder);
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".png" && e.path().filename().string().rfind(rig.figure + "_", 0) == 0) files.push_back(e.path().string());
  return files;
}

}  // namespace

TEST(ArtScale, EveryRigDressesEachOfThe32SlotsOnce) {
  // The appearance table's folders by slot; the skull (slot 2) comes from the template's list.
  const std::map<int, std::string> folders = {
      {0, "头/"},      {1, "头肉/"},    {2, "颅骨/"},    {3, "身体/"},    {4, "身体肉/"},  {5, "肋骨/"},    {6, "大臂/"},    {7, "大臂肉/"},
      {8, "大臂骨/"},  {9, "大臂/"},    {10, "大臂肉/"}, {11, "大臂骨/"}, {12, "小臂/"},   {13, "小臂肉/"}, {14, "小臂骨/"}, {15, "小臂/"},
      {16, "小臂肉/"}, {17, "小臂骨/"}, {18, "大腿/"},   {19, "大腿肉/"}, {20, "大腿骨/"}, {21, "大腿/"},   {22, "大腿肉/"}, {23, "大腿骨/"},
      {24, "小腿/"},   {25, "小腿肉/"}, {26, "小腿骨/"}, {27, "小腿/"},   {28, "小腿肉/"}, {29, "小腿骨/"}, {30, "鞋子/"},   {31, "鞋子/"}};
  const auto rigs = loadRigs(sourceDir() + "/assets/rigs");
  EXPECT_EQ(rigs.size(), 4u);
  for (const char* fig : {"man", "woman", "doctor", "player"}) EXPECT_TRUE(rigs.count(fig)) << fig;
  for (const auto& [name, rig] : rigs) {
    std::multiset<int> slots;
    for (const auto& part : rig.parts)
      for (const auto& [layerName, layer] : part.layers) {
        slots.insert(layer.slot);
        EXPECT_EQ(layer.folder, folders.at(layer.slot)) << name << " slot " << layer.slot;
      }
    for (int s = 0; s < 32; ++s) EXPECT_EQ(slots.count(s), 1u) << name << " slot " << s;
    EXPECT_EQ(slots.size(), 32u) << name;
    EXPECT_EQ(rig.folder, name == "player" ? "texture/玩家/" : "texture/僵尸/") << name;
  }
}

TEST(ArtScale, HeadsAreAboutAHundredAndThirtyPixelsAcross) {
  const std::string& out = generated();
  int heads = 0;
  for (const auto& [name, rig] : loadRigs(sourceDir() + "/assets/rigs"))
    for (const char* layer : {"skin", "flesh"})
      for (const auto& f : pictures(out, rig, "head", layer)) {
        const int w = opaqueBounds(loadPng(f)).width();
        EXPECT_GE(w, 120) << f;
        // Flesh lies under the hair and hats of every head variant, so it may be a little wider.
        EXPECT_LE(w, std::string(layer) == "skin" ? 140 : 150) << f;
        ++heads;
      }
  for (const char* n : {"mtr_1.1", "mtr_2.2", "mtr_9.1"}) {
    const int w = opaqueBounds(loadPng(out + "/texture/僵尸/头/" + n + ".png")).width();
    EXPECT_GE(w, 120) << n;
    EXPECT_LE(w, 140) << n;
  }
  EXPECT_GT(heads, 20);
}

TEST(ArtScale, StandingFiguresAreAbout525PixelsFromFeetToCrown) {
  const std::string& out = generated();
  for (const auto& [name, rig] : loadRigs(sourceDir() + "/assets/rigs")) {
    double feet = 1e9;
    for (const char* shoe : {"shoeL", "shoeR"})
      for (const auto& f : pictures(out, rig, shoe, "skin")) feet = std::min(feet, placed(rig, rig.part(shoe), f).bottom);
    // The root is at the feet.
    EXPECT_NEAR(feet, 0.0, 0.08) << name;
    for (const auto& f : pictures(out, rig, "head", "skin")) {
      const double height = placed(rig, rig.part("head"), f).top - feet;
      EXPECT_GE(height, 5.1) << f;
      EXPECT_LE(height, 5.5) << f;
    }
    for (const auto& f : pictures(out, rig, "head", "bone")) {
      // The bare head (no hair or hat) reaches the collider's top (5.25): the skull a scalp, about
      // 6 px, below it.
      const double crown = placed(rig, rig.part("head"), f).top - feet;
      EXPECT_NEAR(crown, 5.19, 0.12) << f;
    }
  }
}

TEST(ArtScale, TheWholeOutputStaysSmall) {
  uintmax_t bytes = 0;
  for (const auto& e : fs::recursive_directory_iterator(generated()))
    if (e.is_regular_file()) bytes += e.file_size();
  EXPECT_LT(bytes, 100u * 1024 * 1024);
}
