/*
 * Holds the tables that describe the four figures: body proportions, skin colours, heads, outfits
 * and sample tints. makeStyles fills one style at a time, and figureStyles builds the list on
 * first use and then hands out the same one. addFigureJobs walks it, looks up each rig by the
 * style's name and draws one skin picture per head and per outfit. A table's length therefore sets
 * the number of pictures, and its order sets their numbering.
 */
#include "Figure.h"

namespace artgen {

namespace {

std::vector<FigureStyle> makeStyles() {
  std::vector<FigureStyle> all;

  FigureStyle man;
  man.name = "man";
  man.headSkin = hex(0x93a57b);
  man.limbSkin = hex(0xd3dcc4);
  man.footSkin = hex(0x8e9e78);
  // Position gives the file number: the first entry becomes head 1. The flesh underlay covers only
  // what all heads share, so a new, narrower head also shrinks the underlay of the flesh pictures.
  man.heads = {{Hair::Tufts, Face::Groan, hex(0x3a3430)},
               {Hair::Combover, Face::Stitched, hex(0x4a4038)},
               {Hair::Messy, Face::Rotten, hex(0x2c2624)},
               {Hair::Cap, Face::Snarl, hex(0x8c2a2a)},
               {Hair::Receding, Face::Beard, hex(0x5a4a3a)}};
  // The bare-chested entry repeats limbSkin as its cloth and footSkin as its shoe colour; change
  // them together.
  man.outfits = {{Top::TankTop, Sleeve::None, Legwear::Jeans, Footwear::Sneaker, hex(0xeae8e2), hex(0xbccbe0), hex(0xd8d2c4)},
                 {Top::Shirt, Sleeve::Rolled, Legwear::Slacks, Footwear::Leather, hex(0xe2e6ee), hex(0xc4c2bc), hex(0x4e3a2c)},
                 {Top::Jacket, Sleeve::Long, Legwear::Cargo, Footwear::Boot, hex(0xd6cebe), hex(0xcfccb8), hex(0x5c4a38)},
                 {Top::Bare, Sleeve::None, Legwear::Shorts, Footwear::Barefoot, hex(0xd3dcc4), hex(0xd8d0c4), hex(0x8e9e78)}};
  man.previewArm = hex(0xb4c2a0);
  man.previewBody = hex(0xc4bcae);
  man.previewLeg = hex(0xa4adc2);
  // Copies the style into the list, so later changes to `man` would not reach it.
  all.push_back(man);

  FigureStyle woman;
  woman.name = "woman";
  woman.female = true;
  woman.bulk = 0.86;
  woman.headSkin = hex(0xa0aa8c);
  woman.limbSkin = hex(0xdde0d0);
  woman.footSkin = hex(0x9aa488);
  woman.heads = {{Hair::Long, Face::Screamer, hex(0x2a1e1c)},
                 {Hair::Ponytail, Face::Smeared, hex(0x7a4a2a)},
                 {Hair::Bob, Face::Hollow, hex(0x1e1a22)},
                 {Hair::Bun, Face::Stitched, hex(0x9a8a6a)}};
  // With bare legs the trouser colour repeats limbSkin. The blouse and the dress also count as
  // hanging over the thighs.
  woman.outfits = {{Top::Blouse, Sleeve::Short, Legwear::Bare, Footwear::Heel, hex(0xeadfe4), hex(0xdde0d0), hex(0x8a1c2c)},
                   {Top::Dress, Sleeve::Short, Legwear::Stockings, Footwear::Flat, hex(0xe8eef2), hex(0xd8d4d8), hex(0x34343e)},
                   {Top::TankTop, Sleeve::None, Legwear::Jeans, Footwear::Sneaker, hex(0xe6e2ea), hex(0xbccbe0), hex(0xd8d2c4)},
                   {Top::Sweater, Sleeve::Long, Legwear::Leggings, Footwear::Boot, hex(0xdcd0c4), hex(0xc0bcc8), hex(0x4a3a32)}};
  woman.previewArm = hex(0xb8c4a8);
  woman.previewBody = hex(0xc8b8c0);
  woman.previewLeg = hex(0xb4b0bc);
  all.push_back(woman);

  FigureStyle doctor;
  doctor.name = "doctor";
  doctor.zombie = false;
  doctor.bulk = 0.95;
  doctor.headSkin = hex(0xe2b08c);
  doctor.limbSkin = hex(0xf6dcc6);
  doctor.footSkin = hex(0xe2b08c);
  doctor.heads = {{Hair::Grey, Face::Glasses, hex(0x9a9690)},
                  {Hair::SurgicalCap, Face::Mask, hex(0x6aa89a)},
                  {Hair::Short, Face::Worried, hex(0x3a2a22)}};
  doctor.outfits = {{Top::LabCoat, Sleeve::Long, Legwear::ScrubPants, Footwear::Flat, hex(0xf6f6f4), hex(0xc8dceb), hex(0x3c3c44)},
                    {Top::LabCoat, Sleeve::Long, Legwear::Slacks, Footwear::Leather, hex(0xf2f2ee), hex(0xc6c4c0), hex(0x4e3a2c)},
                    {Top::Scrubs, Sleeve::Short, Legwear::ScrubPants, Footwear::Sneaker, hex(0xcfe6de), hex(0xcfe6de), hex(0xe8e4dc)}};
  // One skull and one flesh picture replace the default two; boneVariants keeps its default of 1.
  doctor.skullVariants = 1;
  doctor.fleshVariants = 1;
  doctor.previewArm = hex(0xfaf4ee);
  doctor.previewBody = hex(0xf4f4f4);
  doctor.previewLeg = hex(0xe8eef6);
  all.push_back(doctor);

  FigureStyle player;
  player.name = "player";
  player.zombie = false;
  player.bulk = 1.05;
  player.headSkin = hex(0xd8a07c);
  player.limbSkin = hex(0xf2d4bc);
  player.footSkin = hex(0xd8a07c);
  player.heads = {{Hair::Helmet, Face::Goggles, hex(0x6e7050)},
                  {Hair::Beanie, Face::Stern, hex(0x3e4448)},
                  {Hair::Short, Face::Stubble, hex(0x4a3222)},
                  {Hair::BackCap, Face::Scarred, hex(0x2e3a4a)}};
  player.outfits = {{Top::Vest, Sleeve::Short, Legwear::Cargo, Footwear::Combat, hex(0xd4d2c0), hex(0xd2ccb4), hex(0x3c3a30)},
                    {Top::Leather, Sleeve::Long, Legwear::Jeans, Footwear::Boot, hex(0xc8b8a8), hex(0xbccbe0), hex(0x5c4a38)},
                    {Top::Camo, Sleeve::Rolled, Legwear::Camo, Footwear::Combat, hex(0xd2d6c0), hex(0xd2d6c0), hex(0x3a3628)}};
  player.skullVariants = 1;
  player.fleshVariants = 1;
  player.previewArm = hex(0xc4c8a8);
  player.previewBody = hex(0xb8bca0);
  player.previewLeg = hex(0xb0ae98);
  all.push_back(player);
  return all;
}

}  // namespace

// Must return the shared list and not a copy: the figure jobs keep references to its elements and
// use them when they run later. The static vector never changes after it is built, so those
// references stay valid.
const std::vector<FigureStyle>& figureStyles() {
  static const std::vector<FigureStyle> styles = makeStyles();
  return styles;
}

}  // namespace artgen
