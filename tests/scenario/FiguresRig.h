#pragma once
// Figures put together in a scene from their rig (assets/rigs/<figure>.json, shipped as
// "rigs/<figure>") and their layered part pictures, the way the figure templates do: one object
// per rig part at its joint, one child per layer (bone, flesh, skin) with a sprite renderer sorted
// by the rig's order inside the figure's sorting group.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace gs {
class GameObject;
class Resources;
class Scene;
class SpriteRenderer;
}  // namespace gs

namespace figures {

struct RigLayer {
  int slot = -1;       // the appearance slot (RoleAppearance.PositionEnum)
  std::string folder;  // under the figure folder
  int order = 0;       // sorting order inside the figure
};

struct RigPart {
  std::string name, parent;  // parent empty: the figure's root, at its feet
  gs::Vec2 position;         // units, in the parent's space
  float rotation = 0;        // degrees
  bool hasPicture = false;   // parts without pictures are nodes (the player's gun pivot)
  gs::Vec2 size, pivot;      // pixels, the same for every layer and variant
  int order = 0;             // of a node that carries a picture of its own (the held gun)
  std::map<std::string, RigLayer> layers;  // "skin", "flesh", "bone"
};

struct Rig {
  std::string figure, folder;
  float pixelsPerUnit = 100;
  int facing = -1;  // -1: faces smaller x (zombies)
  std::vector<RigPart> parts;
  const RigPart* part(const std::string& name) const;
};

// The rig resource ("rigs/man"); nothing, with the reason, when it cannot be read.
std::optional<Rig> loadRig(gs::Resources& resources, const std::string& path, std::string& error);

// Which variants to wear, and the sheet-style tints of the skin layers.
struct Dressing {
  int head = 1, outfit = 1, flesh = 1;
  gs::Color upperArm = gs::Color::white(), forearm = gs::Color::white(), body = gs::Color::white(),
            leg = gs::Color::white();
  std::map<std::string, std::string> nodes;  // picture shown at a node part ("gunSprite" -> a gun)
};

// The picture of one layer of one part: "<folder><layer folder><figure>_<part>_<n>", with "_far"
// on the forearm, thigh and calf of the side turned away from the viewer.
std::string picturePath(const Rig& rig, const RigPart& part, const std::string& layer, const Dressing& d);

struct Figure {
  gs::GameObject* root = nullptr;
  // Renderers by part, then layer; only layers whose picture loaded.
  std::map<std::string, std::map<std::string, gs::SpriteRenderer*>> layers;
  std::vector<std::string> missing;  // pictures that did not load
  gs::SpriteRenderer* layer(const std::string& part, const std::string& layer) const;
};

// Builds the figure standing with its feet at `feet`, its group sorted at `order`.
Figure build(gs::Scene& scene, gs::Resources& resources, const Rig& rig, const Dressing& d, gs::Vec2 feet, int order);

}  // namespace figures
