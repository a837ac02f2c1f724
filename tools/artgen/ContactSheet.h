#pragma once
// One PNG showing everything generated, grouped, with the figures assembled from their rigs.
#include <map>
#include <string>
#include <vector>

#include "Catalog.h"
#include "Rig.h"

namespace artgen {

// `cell` is the thumbnail box size; figures are drawn at `figureScale`.
void writeContactSheet(const std::vector<Thumb>& thumbs, const std::map<std::string, Rig>& rigs, const std::string& assetDir,
                       const std::string& file, int cell, double figureScale, const std::string& onlyGroup = "");

}  // namespace artgen
