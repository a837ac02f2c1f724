#pragma once
// Gun pictures by base gun id (1-60): in the hands, on the back, in the shop, with their
// magazines, muzzle flashes and cartridge cases.
#include <string>

#include "Catalog.h"

namespace artgen {

enum class GunKind { Pistol, Revolver, Smg, Rifle, Sniper, Shotgun, Heavy, Launcher, Minigun };

GunKind gunKind(int baseId);
const char* gunKindName(GunKind k);

void addGunJobs(Catalog& catalog);

}  // namespace artgen
