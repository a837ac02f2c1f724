#pragma once
// The figures' skeletons as assets/rigs/<figure>.json describes them: parts at their joints, the
// size and pivot of each part's pictures, and the picture layers (bone, flesh, skin) with their
// sorting orders. One reader for the game and the art generator, so both see the same rig; it
// depends on nothing but the JSON library (tools compile this file into their own programs).
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gs {

struct RigPoint {
  double x = 0, y = 0;
};

struct RigLayer {
  int slot = -1;       // the appearance slot the layer's picture is chosen by
  std::string folder;  // under the rig's folder, for example "头/"
  int order = 0;       // sorting order inside the figure
};

struct RigPart {
  std::string name;
  std::string parent;      // empty: the figure's root, at its feet
  RigPoint position;       // units, in the parent's space, y up
  double rotation = 0;     // degrees, counter-clockwise
  bool hasPicture = false;  // parts without pictures are nodes (the player's gun pivot)
  RigPoint size;           // pixels, the same for every layer and variant
  RigPoint pivot;          // pixels from the picture's bottom-left, y up
  int order = 0;           // of a node that shows a picture of its own (the held gun)
  std::map<std::string, RigLayer> layers;  // "skin", "flesh", "bone"
};

struct RigFile {
  std::string figure;
  std::string folder;  // "texture/僵尸/" or "texture/玩家/"
  double pixelsPerUnit = 100;
  int facing = -1;  // -1 faces smaller x (zombies)
  std::vector<RigPart> parts;  // every parent comes before its children

  const RigPart* find(const std::string& name) const;
};

// Reads a rig from its text; `source` names it in messages. Nothing, with a reason naming the
// source, the part and the field, when the text is not a rig (no exception leaves).
std::optional<RigFile> parseRig(const std::string& text, const std::string& source, std::string& error);

}  // namespace gs
