#pragma once
// The maps' layered backgrounds. Every layer is one tile 25 units (2500 px) wide that repeats
// seamlessly; the map lays copies side by side.
#include "Catalog.h"

namespace artgen {

inline constexpr int kTileWidth = 2500;
// Map layers keep a copy at this scale for the contact sheet's map previews.
inline constexpr double kMapPreviewScale = 0.4;

// Map folders by map: corridor, defense, city park, rescue, training.
struct MapInfo {
  const char* key;     // "corridor"
  const char* folder;  // "texture/场景/场景1/"
};
const MapInfo* maps();  // five entries
inline constexpr int kMapCount = 5;

void addSceneryJobs(Catalog& catalog);
void addPropJobs(Catalog& catalog);

}  // namespace artgen
