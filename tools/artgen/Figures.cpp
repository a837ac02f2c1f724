#include <cmath>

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

void addPart(Catalog& cat, const Rig& rig, const FigureStyle& s, const std::string& rigPart, const std::string& word,
             Layer layer, int count, bool withFar,
             std::function<void(const Picture&, const FigureStyle&, const Rig&, Layer, int, bool)> draw) {
  const RigPart& part = rig.part(rigPart);
  const char* layerKey = layer == Layer::Skin ? "skin" : layer == Layer::Flesh ? "flesh" : "bone";
  const std::string folder = rig.folder + part.layers.at(layerKey).folder;
  for (int v = 0; v < count; ++v) {
    for (int f = 0; f < (withFar ? 2 : 1); ++f) {
      const bool far = f == 1;
      // Skulls and ribs are bones by name already.
      const std::string layerTag = (word == "skull" || word == "rib") ? "" : layerWord(layer);
      std::string name = s.name + "_" + word + layerTag + "_" + std::to_string(v + 1) + (far ? "_far" : "");
      cat.add(folder + name, "figure:" + s.name, [&rig, &s, part, layer, v, far, draw] {
        Picture p = beginPart(part, rig.facing);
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
    addPart(cat, rig, s, "head", "head", L::Flesh, s.fleshVariants, false, head);
    addPart(cat, rig, s, "head", "skull", L::Bone, s.skullVariants, false, head);
    addPart(cat, rig, s, "torso", "body", L::Skin, outfits, false, torso);
    addPart(cat, rig, s, "torso", "body", L::Flesh, s.fleshVariants, false, torso);
    addPart(cat, rig, s, "torso", "rib", L::Bone, s.boneVariants, false, torso);
    addPart(cat, rig, s, "upperArmL", "upperarm", L::Skin, outfits, false, upper);
    addPart(cat, rig, s, "upperArmL", "upperarm", L::Flesh, s.fleshVariants, false, upper);
    addPart(cat, rig, s, "upperArmL", "upperarm", L::Bone, s.boneVariants, false, upper);
    addPart(cat, rig, s, "forearmL", "forearm", L::Skin, outfits, true, fore);
    addPart(cat, rig, s, "forearmL", "forearm", L::Flesh, s.fleshVariants, false, fore);
    addPart(cat, rig, s, "forearmL", "forearm", L::Bone, s.boneVariants, false, fore);
    addPart(cat, rig, s, "thighL", "thigh", L::Skin, outfits, true, thigh);
    addPart(cat, rig, s, "thighL", "thigh", L::Flesh, s.fleshVariants, false, thigh);
    addPart(cat, rig, s, "thighL", "thigh", L::Bone, s.boneVariants, false, thigh);
    addPart(cat, rig, s, "calfL", "calf", L::Skin, outfits, true, calf);
    addPart(cat, rig, s, "calfL", "calf", L::Flesh, s.fleshVariants, false, calf);
    addPart(cat, rig, s, "calfL", "calf", L::Bone, s.boneVariants, false, calf);
    addPart(cat, rig, s, "shoeL", "shoe", L::Skin, outfits, false, shoe);
  }
  // The presentation variant's heads sit in the zombies' head folder, on the zombie man's frame.
  const Rig& man = rigs.at("man");
  const RigPart& headPart = man.part("head");
  static const std::pair<int, int> toilet[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {8, 1}, {9, 1}};
  for (auto [i, e] : toilet) {
    const std::string name = "mtr_" + std::to_string(i) + "." + std::to_string(e);
    cat.add(man.folder + headPart.layers.at("skin").folder + name, "figure:presentation", [&man, headPart, i, e] {
      Picture p = beginPart(headPart, man.facing);
      drawToiletHead(p, man, i, e);
      return p;
    });
  }
}

}  // namespace artgen
