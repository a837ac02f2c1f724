#pragma once
// The figures' skeletons as assets/rigs/<figure>.json describes them: the part pictures are drawn
// to the sizes and joints given there, and the zombie and player templates assemble them from it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

struct RigLayer {
  int slot = -1;
  std::string folder;  // under the rig's folder, for example "头/"
  int order = 0;       // sorting order inside the figure
};

struct RigPart {
  std::string name;
  std::string parent;    // empty: the figure's root, at its feet
  Pt position;           // units, in the parent's space, y up
  double rotation = 0;   // degrees, counter-clockwise
  bool hasPicture = false;
  int width = 0, height = 0;
  Pt pivot;              // pixels from the picture's bottom-left, y up
  int order = 0;         // for picture nodes without layers (the player's guns)
  std::map<std::string, RigLayer> layers;  // "skin", "flesh", "bone"
};

// A 2D affine transform in units, y up.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
  Pt apply(Pt p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine then(const Affine& local) const;  // this * local
  static Affine pose(Pt position, double degrees);
};

struct Rig {
  std::string figure;
  std::string folder;  // "texture/僵尸/" or "texture/玩家/"
  double pixelsPerUnit = 100;
  int facing = -1;     // -1 faces smaller x
  std::vector<RigPart> parts;

  const RigPart& part(const std::string& name) const;
  const RigPart* find(const std::string& name) const;
  // Joint-to-root transform of a part in the rest pose.
  Affine world(const std::string& name) const;
};

Rig loadRig(const std::string& file);
// Every rig in a folder by figure name.
std::map<std::string, Rig> loadRigs(const std::string& folder);

}  // namespace artgen
