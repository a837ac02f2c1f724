#pragma once
// Puts a figure together from its written part pictures, as the templates will: for review on the
// contact sheet and for the checks of the tests.
#include <map>
#include <string>

#include "Rig.h"

namespace artgen {

struct Dressing {
  std::map<std::string, std::string> skin;  // rig part -> resource path of its skin picture
  std::map<std::string, std::string> flesh;
  std::map<std::string, std::string> bone;
  Rgb arm{1, 1, 1}, fore{1, 1, 1}, body{1, 1, 1}, leg{1, 1, 1};
  double skinAlpha = 1;  // below 1 shows the layers underneath
  std::map<std::string, double> pose;  // extra rotation per part, degrees
  std::map<std::string, std::string> nodes;  // rig nodes without layers (the player's guns) -> picture
};

// A dressing from variant numbers, with the figure's file names.
Dressing dressFigure(const Rig& rig, int head, int outfit, int flesh);
// A walking pose for reviews: zombies reach forward, the player aims.
std::map<std::string, double> reviewPose(const Rig& rig, int step);

// Draws the figure with its feet at (x, y) on the context (pixels, y down), `scale` pixels per pixel.
void drawFigure(cairo_t* cr, const Rig& rig, const Dressing& d, const std::string& assetDir, double x, double y, double scale);

}  // namespace artgen
