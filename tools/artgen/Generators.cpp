/*
 * Fills one catalog family by family; figure jobs keep references into `rigs`, so that map must
 * outlive them.
 */
#include "Generators.h"

#include "Effects.h"
#include "Guns.h"
#include "Scenery.h"
#include "Ui.h"

namespace artgen {

Catalog buildCatalog(const std::map<std::string, Rig>& rigs) {
  Catalog c;
  addFigureJobs(c, rigs);
  addGunJobs(c);
  addEffectJobs(c);
  addSceneryJobs(c);
  addPropJobs(c);
  addArmourJobs(c, rigs);
  addUiJobs(c);
  return c;
}

}  // namespace artgen
