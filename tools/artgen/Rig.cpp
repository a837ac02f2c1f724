#include "Rig.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace artgen {

Affine Affine::then(const Affine& l) const {
  return {a * l.a + c * l.b, b * l.a + d * l.b, a * l.c + c * l.d, b * l.c + d * l.d,
          a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty};
}

Affine Affine::pose(Pt position, double degrees) {
  const double r = degrees * M_PI / 180.0;
  return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), position.x, position.y};
}

const RigPart* Rig::find(const std::string& name) const {
  for (const auto& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

const RigPart& Rig::part(const std::string& name) const {
  if (const RigPart* p = find(name)) return *p;
  throw std::runtime_error("rig " + figure + " has no part " + name);
}

Affine Rig::world(const std::string& name) const {
  const RigPart& p = part(name);
  Affine local = Affine::pose(p.position, p.rotation);
  if (p.parent.empty()) return local;
  return world(p.parent).then(local);
}

Rig loadRig(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read rig " + file);
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error("rig " + file + ": " + e.what());
  }
  Rig rig;
  try {
    rig.figure = j.at("figure").get<std::string>();
    rig.folder = j.at("folder").get<std::string>();
    rig.pixelsPerUnit = j.value("pixelsPerUnit", 100.0);
    rig.facing = j.value("facing", -1);
    for (const auto& jp : j.at("parts")) {
      RigPart p;
      p.name = jp.at("name").get<std::string>();
      p.parent = jp.value("parent", std::string());
      p.position = {jp.at("position").at(0).get<double>(), jp.at("position").at(1).get<double>()};
      p.rotation = jp.value("rotation", 0.0);
      if (jp.contains("size")) {
        p.hasPicture = true;
        p.width = jp["size"].at(0).get<int>();
        p.height = jp["size"].at(1).get<int>();
        p.pivot = {jp.at("pivot").at(0).get<double>(), jp.at("pivot").at(1).get<double>()};
      }
      p.order = jp.value("order", 0);
      if (jp.contains("layers"))
        for (const auto& [layer, jl] : jp["layers"].items())
          p.layers[layer] = {jl.at("slot").get<int>(), jl.at("folder").get<std::string>(), jl.at("order").get<int>()};
      rig.parts.push_back(std::move(p));
    }
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error("rig " + file + ": " + e.what());
  }
  for (const auto& p : rig.parts)
    if (!p.parent.empty() && !rig.find(p.parent))
      throw std::runtime_error("rig " + file + ": part " + p.name + " names a missing parent " + p.parent);
  return rig;
}

std::map<std::string, Rig> loadRigs(const std::string& folder) {
  std::map<std::string, Rig> rigs;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    Rig r = loadRig(entry.path().string());
    rigs.emplace(r.figure, std::move(r));
  }
  return rigs;
}

}  // namespace artgen
