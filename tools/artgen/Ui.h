#pragma once
// The UI skin: sliced panels and buttons, toggles, slider parts, icons, mode pictures, the
// ammunition colour icons, help pictures, the home backgrounds and the training setup's zombies.
#include <string>

#include "Catalog.h"

namespace artgen {

void addUiJobs(Catalog& catalog);
void addUiIconJobs(Catalog& catalog);
void addUiPictureJobs(Catalog& catalog);
void addUiTrainingJobs(Catalog& catalog);

// Draws a named icon of the UI set centred on the origin, 128 px across.
void drawIcon(const Canvas& canvas, const std::string& name);

}  // namespace artgen
