#include <cmath>
#include <cstdint>

#include "Figure.h"

namespace artgen {

Picture beginPart(const RigPart& part, int facing) {
  Picture p(part.width, part.height, part.pivot);
  p.originAtPivot();
  if (facing > 0) cairo_scale(p.cr(), -1, 1);
  return p;
}

double childDistance(const Rig& rig, const std::string& child) {
  const RigPart& c = rig.part(child);
  return std::hypot(c.position.x, c.position.y) * rig.pixelsPerUnit;
}

namespace {

// The near and far versions of a two-sided part: zombies face smaller x, so their right side is
// the far one; the player faces larger x, so its left side is.
struct Side {
  const char* part;   // the rig part whose frame is used
  bool far;
};

std::string layerWord(Layer l) {
  switch (l) {
    case Layer::Skin: return "";
    case Layer::Flesh: return "meat";
    case Layer::Bone: return "bone";
  }
  return "";
}

using DrawFn = std::function<void(const Picture&, const FigureStyle&, const Rig&, Layer, int, bool)>;

// Grows a pixel mask by `steps` pixels (four-neighbour steps).
std::vector<uint8_t> grown(std::vector<uint8_t> mask, int w, int h, int steps) {
  for (int s = 0; s < steps; ++s) {
    std::vector<uint8_t> next = mask;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (!mask[y * w + x] && ((x > 0 && mask[y * w + x - 1]) || (x + 1 < w && mask[y * w + x + 1]) ||
                                 (y > 0 && mask[(y - 1) * w + x]) || (y + 1 < h && mask[(y + 1) * w + x])))
          next[y * w + x] = 1;
    mask = std::move(next);
  }
  return mask;
}

// Clothes, outlines and hands reach past the body's own outline, and a hole cut there must still
// show flesh: the flesh picture gets a meat underlay, drawn before the flesh itself, wherever every
// skin variant of its slot is drawn. Only where all of them are: the sheet pairs skin and flesh
// freely, and flesh beyond a skin's edge would show round it as a red rim.
void meatUnderlay(const Picture& flesh, const RigPart& part, const Rig& rig, const FigureStyle& s, int skins, bool withFar,
                  const DrawFn& draw) {
  const int w = part.width, h = part.height;
  std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 1);
  for (int v = 0; v < skins; ++v)
    for (int f = 0; f < (withFar ? 2 : 1); ++f) {
      Picture skin = beginPart(part, rig.facing);
      draw(skin, s, rig, Layer::Skin, v, f == 1);
      cairo_surface_t* surf = skin.c().surface();
      cairo_surface_flush(surf);
      const unsigned char* data = cairo_image_surface_get_data(surf);
      const int stride = cairo_image_surface_get_stride(surf);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if ((*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) >> 24) <= 200) mask[y * w + x] = 0;
    }
  // The inner edge: pixels of the mask within a few pixels of its border.
  std::vector<uint8_t> outside(mask.size());
  for (size_t i = 0; i < mask.size(); ++i) outside[i] = !mask[i];
  const std::vector<uint8_t> nearEdge = grown(outside, w, h, 4);
  const std::vector<uint8_t> nearShade = grown(outside, w, h, 9);
  auto argb = [](const Rgb& c) {
    auto ch = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return 0xff000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
  };
  const uint32_t outline = argb(ink::kOutline), dark = argb(hex(0x6a1018)), meat = argb(ink::kMeat);
  cairo_surface_t* surf = flesh.c().surface();
  cairo_surface_flush(surf);
  unsigned char* data = cairo_image_surface_get_data(surf);
  const int stride = cairo_image_surface_get_stride(surf);
  for (int y = 1; y + 1 < h; ++y)  // the outermost ring stays clear
    for (int x = 1; x + 1 < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      if (!mask[i]) continue;
      *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = nearEdge[i] ? outline : nearShade[i] ? dark : meat;
    }
  cairo_surface_mark_dirty(surf);
}

void addPart(Catalog& cat, const Rig& rig, const FigureStyle& s, const std::string& rigPart, const std::string& word,
             Layer layer, int count, bool withFar, DrawFn draw, int skinCount = 0, bool skinFar = false) {
  const RigPart& part = rig.part(rigPart);
  const char* layerKey = layer == Layer::Skin ? "skin" : layer == Layer::Flesh ? "flesh" : "bone";
  const std::string folder = rig.folder + part.layers.at(layerKey).folder;
  for (int v = 0; v < count; ++v) {
    for (int f = 0; f < (withFar ? 2 : 1); ++f) {
      const bool far = f == 1;
      // Skulls and ribs are bones by name already.
      const std::string layerTag = (word == "skull" || word == "rib") ? "" : layerWord(layer);
      std::string name = s.name + "_" + word + layerTag + "_" + std::to_string(v + 1) + (far ? "_far" : "");
      cat.add(folder + name, "figure:" + s.name, [&rig, &s, part, layer, v, far, draw, skinCount, skinFar] {
        Picture p = beginPart(part, rig.facing);
        if (layer == Layer::Flesh) meatUnderlay(p, part, rig, s, skinCount, skinFar, draw);
        draw(p, s, rig, layer, v, far);
        return p;
      });
    }
  }
}

}  // namespace

void addFigureJobs(Catalog& cat, const std::map<std::string, Rig>& rigs) {
  for (const FigureStyle& s : figureStyles()) {
    const Rig& rig = rigs.at(s.name);
    const int outfits = static_cast<int>(s.outfits.size());
    const int heads = static_cast<int>(s.heads.size());
    using L = Layer;
    auto head = [](const Picture& p, const FigureStyle& st, const Rig& r, Layer l, int v, bool) { drawHead(p, st, r, l, v); };
    auto torso = [](const Picture& p, const FigureStyle& st, const Rig& r, Layer l, int v, bool) { drawTorso(p, st, r, l, v); };
    auto upper = [](const Picture& p, const FigureStyle& st, const Rig& r, Layer l, int v, bool) { drawUpperArm(p, st, r, l, v); };
    auto fore = [](const Picture& p, const FigureStyle& st, const Rig& r, Layer l, int v, bool far) { drawForearm(p, st, r, l, v, far); };
    auto thigh = [](const Picture& p, const FigureStyle& st, const Rig& r, Layer l, int v, bool far) { drawThigh(p, st, r, l, v, far); };
    auto calf = [](const Picture& p, const FigureStyle& st, const Rig& r, Layer l, int v, bool far) { drawCalf(p, st, r, l, v, far); };
    auto shoe = [](const Picture& p, const FigureStyle& st, const Rig&, Layer, int v, bool) { drawShoe(p, st, v); };

    addPart(cat, rig, s, "head", "head", L::Skin, heads, false, head);
    addPart(cat, rig, s, "head", "head", L::Flesh, s.fleshVariants, false, head, heads);
    addPart(cat, rig, s, "head", "skull", L::Bone, s.skullVariants, false, head);
    addPart(cat, rig, s, "torso", "body", L::Skin, outfits, false, torso);
    addPart(cat, rig, s, "torso", "body", L::Flesh, s.fleshVariants, false, torso, outfits);
    addPart(cat, rig, s, "torso", "rib", L::Bone, s.boneVariants, false, torso);
    addPart(cat, rig, s, "upperArmL", "upperarm", L::Skin, outfits, false, upper);
    addPart(cat, rig, s, "upperArmL", "upperarm", L::Flesh, s.fleshVariants, false, upper, outfits);
    addPart(cat, rig, s, "upperArmL", "upperarm", L::Bone, s.boneVariants, false, upper);
    addPart(cat, rig, s, "forearmL", "forearm", L::Skin, outfits, true, fore);
    addPart(cat, rig, s, "forearmL", "forearm", L::Flesh, s.fleshVariants, false, fore, outfits, true);
    addPart(cat, rig, s, "forearmL", "forearm", L::Bone, s.boneVariants, false, fore);
    addPart(cat, rig, s, "thighL", "thigh", L::Skin, outfits, true, thigh);
    addPart(cat, rig, s, "thighL", "thigh", L::Flesh, s.fleshVariants, false, thigh, outfits, true);
    addPart(cat, rig, s, "thighL", "thigh", L::Bone, s.boneVariants, false, thigh);
    addPart(cat, rig, s, "calfL", "calf", L::Skin, outfits, true, calf);
    addPart(cat, rig, s, "calfL", "calf", L::Flesh, s.fleshVariants, false, calf, outfits, true);
    addPart(cat, rig, s, "calfL", "calf", L::Bone, s.boneVariants, false, calf);
    addPart(cat, rig, s, "shoeL", "shoe", L::Skin, outfits, false, shoe);
  }
  // The presentation variant's heads sit in the zombies' head folder, on the zombie man's frame.
  const Rig& man = rigs.at("man");
  const RigPart& headPart = man.part("head");
  static const std::pair<int, int> toilet[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {8, 1}, {9, 1}};
  for (const auto& pair : toilet) {
    const int i = pair.first, e = pair.second;  // plain names: lambdas may not capture bindings
    const std::string name = "mtr_" + std::to_string(i) + "." + std::to_string(e);
    cat.add(man.folder + headPart.layers.at("skin").folder + name, "figure:presentation", [&man, headPart, i, e] {
      Picture p = beginPart(headPart, man.facing);
      drawToiletHead(p, man, i, e);
      return p;
    });
  }
}

}  // namespace artgen
