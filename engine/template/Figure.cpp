/*
 * Turns a parsed rig and a choice of clothes into game objects that draw a figure. buildFigure
 * makes the root and hands it to dressFigure, which first creates a joint object per rig part and
 * collects picture paths from picturePath, then has chooseFigureSprites load them, and last hangs
 * renderers on the joints. The rig is read without being changed, so one loaded Rig can serve many
 * figures. Pictures that fail to load end up in the figure's missing list instead of stopping the
 * build.
 */
#include "engine/template/Figure.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Str.h"
#include "engine/io/Resources.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace gs {
namespace {

// The part's picture stems by layer, from the part's name without its side.
struct Stems {
  const char* prefix;
  const char* skin;
  const char* flesh;
  const char* bone;
  bool farVariant;  // the turned-away side has a darker "_far" skin
};

// Rows are matched by the start of the part's name, first match wins, so "forearmL" and "forearmR"
// share a row. A null stem means the part has no picture for that layer.
const Stems kStems[] = {
    {"head", "head", "headmeat", "skull", false},
    {"torso", "body", "bodymeat", "rib", false},
    {"upperArm", "upperarm", "upperarmmeat", "upperarmbone", false},
    {"forearm", "forearm", "forearmmeat", "forearmbone", true},
    {"thigh", "thigh", "thighmeat", "thighbone", true},
    {"calf", "calf", "calfmeat", "calfbone", true},
    {"shoe", "shoe", nullptr, nullptr, false},
};

// The order in which layer children are created under a joint. Drawing order comes from the rig's
// layer orders instead.
const char* const kLayers[] = {"bone", "flesh", "skin"};

// Limb names are compared by prefix so that left and right get the same tint. Heads and shoes
// match no rule and stay white.
Color tintOf(const std::string& part, const Dressing& d) {
  if (startsWith(part, "upperArm")) return d.upperArm;
  if (startsWith(part, "forearm")) return d.forearm;
  if (part == "torso") return d.body;
  if (startsWith(part, "thigh") || startsWith(part, "calf")) return d.leg;
  return Color::white();
}

Vec2 vec(RigPoint p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

}  // namespace

std::shared_ptr<Rig> Rig::loadResource(Resources& resources, const std::string& path) {
  auto text = resources.readText(path, ".json");
  if (!text) return nullptr;
  std::string error;
  auto file = parseRig(*text, path + ".json", error);
  if (!file) {
    Log::error("Rig: " + error);
    return nullptr;
  }
  auto rig = std::make_shared<Rig>();
  rig->file = std::move(*file);
  return rig;
}

// Example: with facing -1, part "forearmR", layer "skin" and outfit 2, `right` and `facing < 0`
// are both true, so the name ends in "forearm_2_far". "forearmL" gives "forearm_2".
std::string picturePath(const RigFile& rig, const RigPart& part, const std::string& layer, const Dressing& d) {
  auto l = part.layers.find(layer);
  if (l == part.layers.end()) return {};
  for (const Stems& s : kStems) {
    if (!startsWith(part.name, s.prefix)) continue;
    const char* stem = layer == "skin" ? s.skin : layer == "flesh" ? s.flesh : s.bone;
    if (!stem) return {};
    // Zombies face smaller x, so their right side is the far one; the player's left is.
    const bool right = endsWith(part.name, "R");
    const bool far = s.farVariant && layer == "skin" && right == (rig.facing < 0);
    int n = 1;  // bones have one variant
    // Heads are numbered on their own, while the skins of the other parts share the outfit number.
    if (layer == "skin") n = std::string(s.prefix) == "head" ? d.head : d.outfit;
    if (layer == "flesh") n = d.flesh;
    return str(rig.folder, l->second.folder, rig.figure, "_", stem, "_", n, far ? "_far" : "");
  }
  return {};
}

void chooseFigureSprites(Resources& resources, const RigFile& rig, std::vector<FigurePicture>& pictures) {
  (void)rig;
  for (FigurePicture& p : pictures) p.sprite = resources.load<Sprite>(p.path);
}

// Null covers an unknown part, a layer the part lacks and a layer whose picture did not load.
SpriteRenderer* Figure::layer(const std::string& part, const std::string& layer) const {
  auto p = layers.find(part);
  if (p == layers.end()) return nullptr;
  auto l = p->second.find(layer);
  return l == p->second.end() ? nullptr : l->second;
}

Figure dressFigure(Resources& resources, const RigFile& rig, const Dressing& d, GameObject& root) {
  Figure f;
  f.root = &root;
  // The joints first (parents come before children in a rig), then every picture at once.
  std::map<std::string, GameObject*> joints;
  std::vector<FigurePicture> pictures;
  for (const RigPart& part : rig.parts) {
    // at() throws when the parent has no joint yet; parseRig refuses rigs where a parent comes
    // after its child.
    GameObject* parent = part.parent.empty() ? &root : joints.at(part.parent);
    GameObject* joint = parent->createChild(part.name);
    joint->transform().setLocalPosition(vec(part.position));
    joint->transform().setLocalRotation(static_cast<float>(part.rotation));
    joints[part.name] = joint;
    auto node = d.nodes.find(part.name);
    // A node's picture is stored with an empty layer name, which the second loop uses to tell it
    // from the layer pictures. A part with pictures of its own does not consult the dressing's
    // nodes.
    if (!part.hasPicture && node != d.nodes.end()) {
      pictures.push_back({part.name, "", node->second, nullptr});
      continue;
    }
    for (const char* layer : kLayers) {
      std::string path = picturePath(rig, part, layer, d);
      if (!path.empty()) pictures.push_back({part.name, layer, std::move(path), nullptr});
    }
  }
  chooseFigureSprites(resources, rig, pictures);
  for (const FigurePicture& pic : pictures) {
    if (!pic.sprite) {
      f.missing.push_back(pic.path);
      continue;
    }
    // The name was copied from this rig's parts in the loop above, so find cannot return null
    // here.
    const RigPart& part = *rig.find(pic.part);
    GameObject* joint = joints.at(pic.part);
    if (pic.layer.empty()) {
      // A node's renderer sits on the joint itself and takes the part's order, whereas a layer
      // gets a child object and the layer's own order.
      joint->addComponent<SpriteRenderer>(pic.sprite)->setSortingOrder(part.order);
      continue;
    }
    GameObject* o = joint->createChild(pic.layer);
    auto* r = o->addComponent<SpriteRenderer>(pic.sprite);
    r->setSortingOrder(part.layers.at(pic.layer).order);
    if (pic.layer == "skin") r->setColor(tintOf(part.name, d));
    f.layers[pic.part][pic.layer] = r;
  }
  return f;
}

Figure buildFigure(Scene& scene, Resources& resources, const RigFile& rig, const Dressing& d, Vec2 feet, int order) {
  GameObject* root = scene.createObject(rig.figure);
  root->transform().setPosition(feet);
  root->addComponent<SortingGroup>()->setSortingOrder(order);
  return dressFigure(resources, rig, d, *root);
}

}  // namespace gs
