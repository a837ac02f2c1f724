#pragma once
// Figures put together from their rig ("rigs/man", read from assets/rigs/man.json) and their
// layered part pictures: one object per rig part at its joint, one child per layer (bone, flesh,
// skin) with a sprite renderer sorted by the rig's order. A template node {"rig": "rigs/man",
// "dressing": {...}} builds its figure this way; so do tests and tools that show figures.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/template/RigFile.h"

namespace gs {

class GameObject;
class Resources;
class Scene;
class Sprite;
class SpriteRenderer;

// A rig as a cached resource.
struct Rig {
  RigFile file;
  const RigPart* part(const std::string& name) const { return file.find(name); }
  // "<path>.json"; none (with the reason logged) when it cannot be read.
  static std::shared_ptr<Rig> loadResource(Resources& resources, const std::string& path);
};

// Which variants to wear, and the tints of the skin layers.
struct Dressing {
  int head = 1, outfit = 1, flesh = 1;
  Color upperArm = Color::white(), forearm = Color::white(), body = Color::white(), leg = Color::white();
  std::map<std::string, std::string> nodes;  // picture shown at a node part ("gunSprite" -> a gun)
};

// The picture of one layer of one part: "<folder><layer folder><figure>_<part>_<n>", with "_far"
// on the forearm, thigh and calf of the side turned away from the viewer. Empty when the part has
// no such layer.
std::string picturePath(const RigFile& rig, const RigPart& part, const std::string& layer, const Dressing& d);

// One picture a figure shows: where, which file, and the sprite drawn for it.
struct FigurePicture {
  std::string part;
  std::string layer;  // "bone", "flesh", "skin", or "" for a node's picture
  std::string path;
  std::shared_ptr<Sprite> sprite;  // null when the picture did not load
};

// The one place where a figure's part sprites are chosen before renderers get them: each
// picture's own sprite. A figure that needs pictures of its own (a zombie, which is wounded)
// gets a FigureAtlasLink on its root, which copies what the renderers show onto the figure's
// atlas before the first draw and again whenever the figure is dressed anew.
void chooseFigureSprites(Resources& resources, const RigFile& rig, std::vector<FigurePicture>& pictures);

struct Figure {
  GameObject* root = nullptr;
  // Renderers by part, then layer; only layers whose picture loaded.
  std::map<std::string, std::map<std::string, SpriteRenderer*>> layers;
  std::vector<std::string> missing;  // pictures that did not load
  SpriteRenderer* layer(const std::string& part, const std::string& layer) const;
};

// Builds the rig's parts below `root` (which becomes the figure's root, at its feet).
Figure dressFigure(Resources& resources, const RigFile& rig, const Dressing& d, GameObject& root);
// A new figure at the root of the scene, standing with its feet at `feet`, in a sorting group
// sorted at `order`.
Figure buildFigure(Scene& scene, Resources& resources, const RigFile& rig, const Dressing& d, Vec2 feet, int order);

}  // namespace gs
