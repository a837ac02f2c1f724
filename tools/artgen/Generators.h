#pragma once
// Each family of pictures registers its jobs here.
#include <map>
#include <string>

#include "Catalog.h"
#include "Rig.h"

namespace artgen {

void addFigureJobs(Catalog& catalog, const std::map<std::string, Rig>& rigs);
// Armour pieces sit on the part they cover, in the same frame as its picture.
void addArmourJobs(Catalog& catalog, const std::map<std::string, Rig>& rigs);

// Every job of every family.
Catalog buildCatalog(const std::map<std::string, Rig>& rigs);

}  // namespace artgen
