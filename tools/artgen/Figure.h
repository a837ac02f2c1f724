#pragma once
// The four figures (zombie man, zombie woman, the surviving doctor, the player) and the part
// pictures they are dressed with. Part pictures are drawn facing smaller x with the origin at the
// part's joint; the player's are mirrored when written.
#include <map>
#include <string>
#include <vector>

#include "Catalog.h"
#include "Rig.h"

namespace artgen {

enum class Layer { Skin, Flesh, Bone };

enum class Top { TankTop, Shirt, Jacket, Bare, Blouse, Dress, Sweater, LabCoat, Scrubs, Vest, Leather, Camo };
enum class Sleeve { None, Short, Rolled, Long };
enum class Legwear { Jeans, Slacks, Cargo, Shorts, Bare, Leggings, Stockings, ScrubPants, Camo };
enum class Footwear { Sneaker, Leather, Boot, Barefoot, Heel, Flat, Combat };

struct Outfit {
  Top top;
  Sleeve sleeve;
  Legwear legs;
  Footwear shoes;
  Rgb cloth;       // pale: the sheet's colours tint it
  Rgb trousers;    // pale as well
  Rgb shoeColor;   // shoes keep their own colours
};

enum class Hair { Bald, Tufts, Combover, Messy, Cap, Receding, Long, Ponytail, Bob, Bun, Short, SurgicalCap,
                  Helmet, Beanie, BackCap, Grey };
enum class Face { Groan, Stitched, Rotten, Snarl, Beard, Screamer, Smeared, Hollow, Glasses, Mask, Worried,
                  Goggles, Stern, Stubble, Scarred };

// Skirts, dresses and lab coats hang past the hips. Their part below the hips is drawn on each
// thigh picture (the whole width on both, so either leg alone still shows the whole garment and
// it swings with the legs); on the torso picture they stay inside the body's outline and lose it
// below `kHipCut`, where the thighs' part goes on.
inline bool hangsOverThighs(const Outfit& o) { return o.top == Top::Blouse || o.top == Top::Dress || o.top == Top::LabCoat; }
inline constexpr double kHipCut = 8;      // pixels below the pelvis joint, y down
inline constexpr double kTailTop = -19;   // where the thighs' part begins: just over the thigh's top

struct HeadLook {
  Hair hair;
  Face face;
  Rgb hairColor;
};

struct FigureStyle {
  std::string name;        // "man": also the file name prefix
  bool zombie = true;
  bool female = false;
  double bulk = 1.0;       // limb thickness factor
  Rgb headSkin;            // heads keep their colours
  Rgb limbSkin;            // skin on tinted parts: pale, the sheet tints it
  Rgb footSkin;            // bare feet keep their colours
  std::vector<HeadLook> heads;
  std::vector<Outfit> outfits;
  int fleshVariants = 2;
  int boneVariants = 1;
  int skullVariants = 2;
  Rgb previewArm, previewBody, previewLeg;  // sample tints for the contact sheet
};

const std::vector<FigureStyle>& figureStyles();

// Heads are drawn on one outline and scaled per figure to stay 120-140 px across.
double headScale(const FigureStyle& s);

// A part picture with the drawing origin at its joint, y down, facing smaller x.
Picture beginPart(const RigPart& part, int facing);

// Length from a part's joint to its child's joint, pixels.
double childDistance(const Rig& rig, const std::string& child);

void drawHead(const Picture& p, const FigureStyle& s, const Rig& rig, Layer layer, int variant);
void drawTorso(const Picture& p, const FigureStyle& s, const Rig& rig, Layer layer, int variant);
void drawUpperArm(const Picture& p, const FigureStyle& s, const Rig& rig, Layer layer, int variant);
void drawForearm(const Picture& p, const FigureStyle& s, const Rig& rig, Layer layer, int variant, bool far);
void drawThigh(const Picture& p, const FigureStyle& s, const Rig& rig, Layer layer, int variant, bool far);
void drawCalf(const Picture& p, const FigureStyle& s, const Rig& rig, Layer layer, int variant, bool far);
void drawShoe(const Picture& p, const FigureStyle& s, int variant);
// The presentation variant's cartoon heads ("mtr_1.1" ...), drawn on the zombie man's head frame.
void drawToiletHead(const Picture& p, const Rig& rig, int index, int expression);

// Registers every part picture of every figure.
void addFigureJobs(Catalog& catalog, const std::map<std::string, Rig>& rigs);

}  // namespace artgen
