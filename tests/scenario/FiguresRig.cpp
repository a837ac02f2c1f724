/*
 * Turns a rig's JSON into a tree of scene objects with one sprite renderer per picture layer.
 * loadRig parses the parts and rejects a rig whose parent names do not resolve, and build relies
 * on that while it makes the joints and asks picturePath for the resource of each layer. The
 * Dressing chooses the picture variants, the skin tints and the pictures shown at node parts. A
 * picture that does not load is listed in Figure::missing, and the rest of the figure is still
 * built.
 */
#include "tests/scenario/FiguresRig.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Str.h"
#include "engine/io/Resources.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace figures {
namespace {
using nlohmann::json;

// Anything but a two-element array gives the default vector; loadRig passes a null json for an
// absent key and so ends up here too.
gs::Vec2 vec2(const json& v) { return v.is_array() && v.size() == 2 ? gs::Vec2(v[0].get<float>(), v[1].get<float>()) : gs::Vec2(); }

// The part's picture stems by layer, from the part's name without its side.
struct Stems {
  const char* prefix;
  const char* skin;
  const char* flesh;
  const char* bone;
  bool farVariant;  // the turned-away side has a darker "_far" skin
};

// picturePath takes the first row whose prefix fits, so a prefix that begins with another one has
// to stand above it. A null stem means the part has no picture for that layer.
const Stems kStems[] = {
    {"head", "head", "headmeat", "skull", false},
    {"torso", "body", "bodymeat", "rib", false},
    {"upperArm", "upperarm", "upperarmmeat", "upperarmbone", false},
    {"forearm", "forearm", "forearmmeat", "forearmbone", true},
    {"thigh", "thigh", "thighmeat", "thighbone", true},
    {"calf", "calf", "calfmeat", "calfbone", true},
    {"shoe", "shoe", nullptr, nullptr, false},
};

// The prefix tests cover both sides of a limb, while the torso must match by its whole name. Heads
// and shoes fall through to white.
gs::Color tintOf(const std::string& part, const Dressing& d) {
  if (gs::startsWith(part, "upperArm")) return d.upperArm;
  if (gs::startsWith(part, "forearm")) return d.forearm;
  if (part == "torso") return d.body;
  if (gs::startsWith(part, "thigh") || gs::startsWith(part, "calf")) return d.leg;
  return gs::Color::white();
}

// Transform of a part, made on first request so parents exist before their children.
gs::Transform* partObject(gs::Scene& scene, const Rig& rig, const std::string& name, gs::GameObject* root,
                          std::map<std::string, gs::GameObject*>& made) {
  auto it = made.find(name);
  if (it != made.end()) return &it->second->transform();
  // The result is used unchecked: build passes names from the rig itself, and loadRig has made
  // sure each parent exists. A child listed before its parent makes the parent here by recursion,
  // and the parent's own turn then finds it in `made`.
  const RigPart* p = rig.part(name);
  gs::Transform* parent = p->parent.empty() ? &root->transform() : partObject(scene, rig, p->parent, root, made);
  gs::GameObject* o = scene.createObject(name, parent);
  o->transform().setLocalPosition(p->position);
  o->transform().setLocalRotation(p->rotation);
  made[name] = o;
  return &o->transform();
}

}  // namespace

// The pointer leads into `parts`, so it holds only while that vector is unchanged. With duplicate
// names the first part wins.
const RigPart* Rig::part(const std::string& name) const {
  for (const RigPart& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

std::optional<Rig> loadRig(gs::Resources& resources, const std::string& path, std::string& error) {
  auto text = resources.readText(path, ".json");
  if (!text) {
    error = path + ".json cannot be read";
    return std::nullopt;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which is_object then
  // rejects.
  json doc = json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("parts")) {
    error = path + ".json is not a rig";
    return std::nullopt;
  }
  Rig rig;
  rig.figure = doc.value("figure", "");
  rig.folder = doc.value("folder", "");
  rig.pixelsPerUnit = doc.value("pixelsPerUnit", 100.0f);
  rig.facing = doc.value("facing", -1);
  for (const json& p : doc["parts"]) {
    RigPart part;
    part.name = p.value("name", "");
    part.parent = p.value("parent", "");
    part.position = vec2(p.value("position", json()));
    part.rotation = p.value("rotation", 0.0f);
    // The mere presence of "size" decides this; build shows a node picture only on parts without
    // it.
    part.hasPicture = p.contains("size");
    part.size = vec2(p.value("size", json()));
    part.pivot = vec2(p.value("pivot", json()));
    part.order = p.value("order", 0);
    const json layers = p.value("layers", json::object());
    for (const auto& [layer, l] : layers.items())
      part.layers[layer] = {l.value("slot", -1), l.value("folder", ""), l.value("order", 0)};
    rig.parts.push_back(std::move(part));
  }
  // Runs after all parts are read, so a child may be listed before its parent.
  for (const RigPart& p : rig.parts)
    if (!p.parent.empty() && !rig.part(p.parent)) {
      error = gs::str(path, ".json: part ", p.name, " hangs on ", p.parent, ", which the rig lacks");
      return std::nullopt;
    }
  return rig;
}

// For example, figure "man" with facing -1, part "forearmR", layer "skin" and outfit 1 gives the
// two folders followed by "man_forearm_1_far"; its bone layer gives "man_forearmbone_1". An empty
// result means there is no picture to load, which build skips without counting it as missing.
std::string picturePath(const Rig& rig, const RigPart& part, const std::string& layer, const Dressing& d) {
  auto l = part.layers.find(layer);
  if (l == part.layers.end()) return {};
  for (const Stems& s : kStems) {
    if (!gs::startsWith(part.name, s.prefix)) continue;
    const char* stem = layer == "skin" ? s.skin : layer == "flesh" ? s.flesh : s.bone;
    if (!stem) return {};
    // Zombies face smaller x, so their right side is the far one; the player's left is.
    const bool right = gs::endsWith(part.name, "R");
    const bool far = s.farVariant && layer == "skin" && right == (rig.facing < 0);
    int n = 1;  // bones have one variant
    if (layer == "skin") n = std::string(s.prefix) == "head" ? d.head : d.outfit;
    if (layer == "flesh") n = d.flesh;
    return gs::str(rig.folder, l->second.folder, rig.figure, "_", stem, "_", n, far ? "_far" : "");
  }
  return {};
}

gs::SpriteRenderer* Figure::layer(const std::string& part, const std::string& layer) const {
  auto p = layers.find(part);
  if (p == layers.end()) return nullptr;
  auto l = p->second.find(layer);
  return l == p->second.end() ? nullptr : l->second;
}

Figure build(gs::Scene& scene, gs::Resources& resources, const Rig& rig, const Dressing& d, gs::Vec2 feet, int order) {
  Figure f;
  f.root = scene.createObject(rig.figure);
  f.root->transform().setPosition(feet);
  f.root->addComponent<gs::SortingGroup>()->setSortingOrder(order);
  std::map<std::string, gs::GameObject*> made;
  for (const RigPart& part : rig.parts) {
    gs::Transform* joint = partObject(scene, rig, part.name, f.root, made);
    auto node = d.nodes.find(part.name);
    // A node's picture goes on the joint object itself, untinted and with the part's own order,
    // and is not entered in `layers`.
    if (!part.hasPicture && node != d.nodes.end()) {
      auto sprite = resources.load<gs::Sprite>(node->second);
      if (!sprite) f.missing.push_back(node->second);
      else joint->gameObject().addComponent<gs::SpriteRenderer>(sprite)->setSortingOrder(part.order);
      continue;
    }
    for (const char* layer : {"bone", "flesh", "skin"}) {
      const std::string path = picturePath(rig, part, layer, d);
      if (path.empty()) continue;
      auto sprite = resources.load<gs::Sprite>(path);
      if (!sprite) {
        f.missing.push_back(path);
        continue;
      }
      // The layer object gets no offset of its own, so the sprite's pivot is what lines the
      // picture up with the joint.
      gs::GameObject* o = scene.createObject(std::string(layer), joint);
      auto* r = o->addComponent<gs::SpriteRenderer>(sprite);
      // at() finds the layer here, because picturePath returns an empty path for one the part
      // lacks.
      r->setSortingOrder(part.layers.at(layer).order);
      if (std::string(layer) == "skin") r->setColor(tintOf(part.name, d));
      f.layers[part.name][layer] = r;
    }
  }
  return f;
}

}  // namespace figures
