#pragma once
// Wound stamps, particle sprites and gore.
#include "Catalog.h"

namespace artgen {

// Radii in pixels of the five blood splashes and the six bullet holes, smallest first.
inline constexpr double kBloodRadius[5] = {13, 19, 27, 37, 50};
inline constexpr double kHoleRadius[6] = {4, 6, 9, 13, 18, 24};

void addEffectJobs(Catalog& catalog);

}  // namespace artgen
