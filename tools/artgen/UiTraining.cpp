// The training setup's zombie pictures: one figure per zombie type for the type chooser, the
// dark silhouette of the preview row, and the fifteen strips that show which types are chosen.
#include <algorithm>
#include <string>
#include <vector>

#include "PartKit.h"
#include "Ui.h"

namespace artgen {

namespace {

const Rgb kSkin = hex(0x8ea45c);
const Rgb kEye = hex(0xff3a2a);
const Rgb kShadowShape = hex(0x3a3a36);

struct Part {
  Path path;
  Rgb color;
};

// A zombie of a training type (1 walker, 2 woman, 3 runner, 4 brute) reaching to the left, in
// units where the figure is about 100 tall, feet on the origin and y down. Far limbs come
// first and darker, so the near ones overlap them.
std::vector<Part> zombieParts(int type) {
  std::vector<Part> p;
  switch (type) {
    case 2: {  // woman: long hair, a dress, thin arms
      const Rgb dress = hex(0x9a3a44), hair = hex(0x4a2e22);
      p.push_back({capsule({4, -40}, 5, {9, -2}, 4), kSkin.shade(0.3)});
      p.push_back({capsule({2, -74}, 4, {-26, -66}, 3.5), kSkin.shade(0.3)});
      p.push_back({smooth({{6, -100}, {14, -92}, {12, -66}, {2, -70}}, 0.8), hair.shade(0.2)});
      p.push_back({capsule({-2, -40}, 5, {-8, -2}, 4), kSkin});
      p.push_back({smooth({{-8, -80}, {8, -80}, {16, -34}, {-14, -32}}, 0.7), dress});
      p.push_back({oval(-2, -88, 9, 10.5), kSkin});
      p.push_back({smooth({{-10, -96}, {2, -101}, {12, -94}, {10, -70}, {3, -80}, {-4, -92}}, 0.8), hair});
      p.push_back({capsule({-3, -76}, 4, {-32, -72}, 3.5), kSkin});
      break;
    }
    case 3: {  // runner: bent low, legs in a long stride, arms swinging
      const Rgb top = hex(0xc8a844), legs = hex(0x3c4a5e);
      p.push_back({capsule({6, -42}, 6.5, {24, -4}, 5.5), legs.shade(0.3)});
      p.push_back({capsule({-8, -70}, 5, {12, -52}, 4), kSkin.shade(0.3)});
      p.push_back({capsule({0, -42}, 6.5, {-22, -14}, 5.5), legs});
      p.push_back({capsule({-22, -14}, 5.5, {-24, 0}, 5), legs});
      p.push_back({smooth({{-26, -76}, {-6, -80}, {10, -48}, {-6, -40}}, 0.7), top});
      p.push_back({oval(-30, -80, 9.5, 10), kSkin});
      p.push_back({capsule({-14, -72}, 5, {-44, -58}, 4), kSkin});
      break;
    }
    case 4: {  // brute: a wide back, a small head sunk between the shoulders, big fists
      const Rgb vest = hex(0x5a6a4a), legs = hex(0x4a3a2e);
      p.push_back({capsule({8, -40}, 9, {12, -2}, 8), legs.shade(0.3)});
      p.push_back({capsule({10, -72}, 8, {-24, -50}, 7), kSkin.shade(0.3)});
      p.push_back({oval(-26, -50, 9, 9), kSkin.shade(0.3)});
      p.push_back({capsule({-6, -40}, 9, {-10, -2}, 8), legs});
      p.push_back({smooth({{-22, -84}, {22, -86}, {26, -44}, {-18, -38}}, 0.7), vest});
      p.push_back({oval(-8, -93, 9.5, 9.5), kSkin});
      p.push_back({capsule({-8, -72}, 8.5, {-38, -54}, 7), kSkin});
      p.push_back({oval(-40, -52, 10, 10), kSkin});
      break;
    }
    default: {  // walker: torn shirt, arms held out, a slight lean
      const Rgb shirt = hex(0x5a7290), legs = hex(0x5a4634);
      p.push_back({capsule({5, -42}, 6.5, {10, -2}, 5.5), legs.shade(0.3)});
      p.push_back({capsule({4, -74}, 5, {-28, -64}, 4), kSkin.shade(0.3)});
      p.push_back({capsule({-1, -42}, 6.5, {-6, -2}, 5.5), legs});
      p.push_back({smooth({{-10, -80}, {12, -80}, {14, -40}, {-8, -38}}, 0.7), shirt});
      p.push_back({oval(-4, -90, 10, 11), kSkin});
      p.push_back({capsule({-4, -76}, 5, {-36, -70}, 4), kSkin});
      break;
    }
  }
  return p;
}

Pt eyeOf(int type) {
  switch (type) {
    case 2: return {-6, -90};
    case 3: return {-34, -82};
    case 4: return {-13, -95};
    default: return {-9, -92};
  }
}

// Drawn at `feet` (pixels, y down), `height` tall: in colour, or as one flat shape of `shape`.
void zombie(const Canvas& c, int type, Pt feet, double height, bool inColour, const Rgb& shape = kShadowShape) {
  const double k = height / 100.0;
  cairo_save(c.cr());
  cairo_translate(c.cr(), feet.x, feet.y);
  cairo_scale(c.cr(), k, k);
  const double outline = std::max(2.0, 5.0 * k);
  for (const Part& part : zombieParts(type)) {
    if (inColour) c.cel(part.path, Tone::of(part.color), {3 * k + 1, 2 * k + 1, outline});
    else c.cel(part.path, Tone{shape, shape, shape}, {0, 0, outline * 0.8, shape.scaled(0.6)});
  }
  const Pt eye = eyeOf(type);
  c.fill(oval(eye.x, eye.y, 2.4, 2.4), inColour ? kEye : kEye.withAlpha(0.7));
  if (inColour) c.fill(oval(eye.x + 1, eye.y + 7, 3, 1.4), ink::kOutline);  // a slack mouth
  cairo_restore(c.cr());
}

// The chooser's picture of one type: 180 x 220, the figure standing in the lower part.
Picture typePicture(int type) {
  Picture p = Picture::centred(180, 220);
  zombie(p.c(), type, {104, 206}, 170, true);
  return p;
}

// One figure of the preview row: a pale shape with red eyes that reads on the dark row, 120 x 168.
Picture previewSilhouette() {
  Picture p = Picture::centred(120, 168);
  zombie(p.c(), 1, {66, 160}, 150, false, hex(0x9aa088));
  return p;
}

// Which types a combination picture shows, in the order of its index (the training setup's
// table); picture 0 also stands for no choice at all.
const char* const kCombinations[15] = {"1111", "1110", "1101", "0111", "1011", "1100", "1010", "1001",
                                       "0110", "0101", "0011", "1000", "0100", "0010", "0001"};

// 260 x 96: the four types side by side, the chosen ones in colour, the others as grey shapes.
Picture combinationPicture(int index) {
  Picture p = Picture::centred(260, 96);
  const std::string key = kCombinations[index];
  for (int t = 0; t < 4; ++t) {
    const bool chosen = key[static_cast<size_t>(t)] == '1';
    const double x = 40 + t * 62;
    if (chosen) p.c().cel(rrect(x - 28, 6, 56, 84, 10), Tone::of(hex(0x3e6a2e), 0.2, 0.2), {2, 1, 3});
    else p.c().cel(rrect(x - 28, 6, 56, 84, 10), Tone::of(hex(0x2a2a28), 0.1, 0.2), {1, 1, 3});
    zombie(p.c(), t + 1, {x + 4, 86}, 72, chosen, hex(0x50504a));
  }
  return p;
}

}  // namespace

void addUiTrainingJobs(Catalog& cat) {
  const std::string base = "texture/ui/training/", g = "ui: training";
  for (int type = 1; type <= 4; ++type)
    cat.add(base + "zombie_" + std::to_string(type), g, [type] { return typePicture(type); });
  cat.add(base + "silhouette", g, previewSilhouette);
  for (int i = 0; i < 15; ++i) cat.add(base + "types_" + std::to_string(i), g, [i] { return combinationPicture(i); });
}

}  // namespace artgen
