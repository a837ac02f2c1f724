/*
 * Loads rig files into Rig objects and works out where a part stands in the whole figure. loadRigs
 * feeds the files of a folder to loadRig, which copies the parsed data into this tool's own types;
 * world then chains part poses from the root down.
 */
#include "Rig.h"

#include "engine/template/RigFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artgen {

// Combines two transforms so that l is applied first and this one after it. A parent at (10, 0)
// turned by 90 degrees puts a child at (5, 0) at (10, 5).
Affine Affine::then(const Affine& l) const {
  return {a * l.a + c * l.b, b * l.a + d * l.b, a * l.c + c * l.d, b * l.c + d * l.d,
          a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty};
}

Affine Affine::pose(Pt position, double degrees) {
  const double r = degrees * M_PI / 180.0;
  return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), position.x, position.y};
}

// The pointer refers into parts, so it is valid only until that vector changes. Null means no such
// part.
const RigPart* Rig::find(const std::string& name) const {
  for (const auto& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

const RigPart& Rig::part(const std::string& name) const {
  if (const RigPart* p = find(name)) return *p;
  throw std::runtime_error("rig " + figure + " has no part " + name);
}

// Recurses up the parents, so the chain must end at a part with an empty parent.
Affine Rig::world(const std::string& name) const {
  const RigPart& p = part(name);
  Affine local = Affine::pose(p.position, p.rotation);
  if (p.parent.empty()) return local;
  return world(p.parent).then(local);
}

Rig loadRig(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read rig " + file);
  std::stringstream text;
  text << in.rdbuf();
  // The game's own reader, so the pictures are drawn to the rig the game assembles.
  std::string error;
  std::optional<gs::RigFile> read = gs::parseRig(text.str(), file, error);
  if (!read) throw std::runtime_error("rig " + error);
  Rig rig;
  rig.figure = read->figure;
  rig.folder = read->folder;
  rig.pixelsPerUnit = read->pixelsPerUnit;
  rig.facing = read->facing;
  for (const gs::RigPart& rp : read->parts) {
    RigPart p;
    p.name = rp.name;
    p.parent = rp.parent;
    p.position = {rp.position.x, rp.position.y};
    p.rotation = rp.rotation;
    p.hasPicture = rp.hasPicture;
    p.width = static_cast<int>(rp.size.x);
    p.height = static_cast<int>(rp.size.y);
    p.pivot = {rp.pivot.x, rp.pivot.y};
    p.order = rp.order;
    for (const auto& [name, l] : rp.layers) p.layers[name] = {l.slot, l.folder, l.order};
    rig.parts.push_back(std::move(p));
  }
  return rig;
}

std::map<std::string, Rig> loadRigs(const std::string& folder) {
  std::map<std::string, Rig> rigs;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    Rig r = loadRig(entry.path().string());
    // If two files name the same figure, the first one read is kept.
    rigs.emplace(r.figure, std::move(r));
  }
  return rigs;
}

}  // namespace artgen
