/*
 * Turns the pivot and muzzle pixels of a gun's JSON sidecar into a world offset; a missing
 * sidecar, broken JSON or a malformed point gives an empty result.
 */
#include "game/player/GunPicture.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/Resources.h"

namespace GunPicture {

std::optional<gs::Vec2> muzzleOffset(gs::Resources& resources, int baseId) {
  const auto text = resources.readText("texture/guns/gun_" + std::to_string(baseId), ".json");
  if (!text) return std::nullopt;
  // The false argument turns parse exceptions off: broken text yields a discarded value, which the
  // object test rejects.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const auto pivot = j.find("pivot"), muzzle = j.find("muzzle");
  const auto pair = [](const nlohmann::json& v) { return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number(); };
  if (pivot == j.end() || muzzle == j.end() || !pair(*pivot) || !pair(*muzzle)) return std::nullopt;
  // A scale of 0 or less falls back to 100. At 100, pivot (30, 40) and muzzle (180, 60) give (1.5,
  // 0.2).
  const float ppu = j.value("pixelsPerUnit", 100.0f) > 0 ? j.value("pixelsPerUnit", 100.0f) : 100.0f;
  // Sidecar points count pixels from the picture's bottom-left, as the pivot does.
  return gs::Vec2(((*muzzle)[0].get<float>() - (*pivot)[0].get<float>()) / ppu,
                  ((*muzzle)[1].get<float>() - (*pivot)[1].get<float>()) / ppu);
}

}  // namespace GunPicture
