/*
 * Paints the torso picture in fixed coordinates around the pelvis, as dressed skin, flesh or
 * bones. drawTorso picks the layer. Skin goes through skinTorsoCut, which for garments that hang
 * over the thighs runs skinTorso twice under two clips and then covers the body's outline below
 * the hip cut. skinTorso works from the inside out: skin or lining, garment, details, then stains.
 * Skirt, dress and coat go on in garmentTail in DrawLimbs.cpp, so the colours there and here have
 * to agree.
 */
#include <cmath>

#include "Figure.h"
#include "PartKit.h"

namespace artgen {

namespace {

// The torso in its joint frame (the pelvis), y down, chest towards smaller x.
std::vector<Pt> torsoOutline(const FigureStyle& s) {
  if (s.female)
    return {{-42, -148}, {-58, -132}, {-70, -110}, {-66, -88}, {-52, -62}, {-56, -34}, {-60, -8}, {-44, 16},
            {-6, 24}, {44, 14}, {52, -18}, {38, -62}, {42, -100}, {32, -136}, {-10, -156}};
  // The hunch moves points of the back alone: at y = -100 from 46 out to 52, at y = -60 from 50 in
  // to 46. The female outline has returned by now and has no hunch.
  const double h = s.zombie ? 1.0 : 0.0;  // zombies hunch
  return {{-48, -152}, {-66, -136}, {-76, -108}, {-75, -72}, {-72, -36}, {-60, -6}, {-44, 16}, {-8, 26},
          {38, 18}, {50, -14}, {50 - 4 * h, -60}, {46 + 6 * h, -100}, {34 + 6 * h, -134}, {12 + 4 * h, -156}, {-16, -164}};
}

// Skin and flesh share this silhouette. The limbs widen with s.bulk; the torso does not.
Path torsoShape(const FigureStyle& s) { return smooth(torsoOutline(s), 0.9); }

const Outfit& torsoOutfitOf(const FigureStyle& s, int v) { return s.outfits[v % s.outfits.size()]; }

void bareChest(const Canvas& c, const FigureStyle& s, const Path& shape, Rng& rng) {
  const Rgb skin = s.limbSkin;
  c.cel(shape, Tone::of(skin), {10, 5, 5.5});
  line(c, {{-62, -100}, {-40, -92}, {-16, -100}}, 3, skin.shade(0.4));
  for (int i = 0; i < 4; ++i) line(c, {{-50 + i * 3.0, -84 + i * 10.0}, {-30, -78 + i * 10.0}, {-12, -82 + i * 10.0}}, 2, skin.shade(0.35));
  c.fill(oval(-48, -28, 3, 4), skin.shade(0.5));
  if (s.zombie) {
    rot(c, shape, rng, {-60, -140}, {40, 10}, 9, 18);
    wound(c, rng, {-30, -50}, 14);
  }
}

// Fills a strip from y - 8 down to a ragged edge, which hides the garment's own smooth hem. For y
// = 4 and x from -52 to 40 the edge has 11 points between y = 2 and 13.
void tornHem(const Canvas& c, Rng& rng, double y, double x0, double x1, const Rgb& col) {
  std::vector<Pt> pts = {{x0, y - 8}};
  for (double x = x0; x <= x1; x += 9) pts.push_back({x, y + rng.range(-2, 9)});
  pts.push_back({x1, y - 8});
  c.fill(poly(pts), col);
}

// n sets the amounts: n = 5 gives 7 broad patches and, by whole-number division, 3 splats.
void stains(const Canvas& c, const Path& shape, Rng& rng, int n) {
  c.blotches(shape, rng, {-60, -120}, {40, 20}, n + 2, 8, 16, hex(0x6a5a40, 0.22));
  c.clipped(shape, [&] {
    for (int i = 0; i < n / 2 + 1; ++i) splat(c, rng, {rng.range(-60, 30), rng.range(-120, 0)}, rng.range(7, 13));
  });
}

void folds(const Canvas& c, const Rgb& col, double hem) {
  line(c, {{-40, -60}, {-30, -40}, {-34, hem - 10}}, 2.5, col.shade(0.45));
  line(c, {{10, -90}, {16, -50}, {8, hem - 14}}, 2.5, col.shade(0.45));
}

void skinTorso(const Canvas& c, const FigureStyle& s, int variant);

// Garments that hang over the thighs keep to the body's outline below the hips, without an
// outline of their own there: the thighs carry them on, and the far thigh's part shows below.
void skinTorsoCut(const Canvas& c, const FigureStyle& s, int variant) {
  const Outfit& o = torsoOutfitOf(s, variant);
  if (!hangsOverThighs(o)) return skinTorso(c, s, variant);
  const Path shape = torsoShape(s);
  // Drawn twice, above and below the cut (a clip to the union of two paths would depend on
  // their directions); the drawing is seeded, so both halves meet.
  c.clipped(rrect(-200, -400, 400, 400 + kHipCut, 0), [&] { skinTorso(c, s, variant); });
  // The first clip ends at kHipCut and this one starts there, so the halves neither overlap nor
  // leave a gap. The inner clip narrows the lower half to the body, which trims a dress or coat
  // that reaches past it.
  c.clipped(rrect(-200, kHipCut, 400, 400, 0), [&] { c.clipped(shape, [&] { skinTorso(c, s, variant); }); });
  // The same mix as in garmentTail and for the skirt in skinTorso; change one alone and a seam
  // shows at the hips.
  const Rgb below = o.top == Top::Blouse ? o.cloth.mix(hex(0x9aa4b8), 0.55) : o.cloth;
  // Has to come last: it paints the garment's colour over the outline that the pass before left
  // below the cut, and at 7 it is wider than that outline.
  c.clipped(rrect(-200, kHipCut, 400, 400, 0), [&] { c.stroke(shape, below, 7); });
}

void skinTorso(const Canvas& c, const FigureStyle& s, int variant) {
  const Outfit& o = torsoOutfitOf(s, variant);
  // Made anew on each call, which skinTorsoCut relies on: its two passes then draw the same random
  // marks and the halves match. Passing one generator through both would break that.
  Rng rng(s.name + "_torso_" + std::to_string(variant));
  const Path shape = torsoShape(s);
  const Rgb cloth = o.cloth;
  const Tone clothTone = Tone::of(cloth, 0.3, 0.3);
  switch (o.top) {
    case Top::Bare:
      bareChest(c, s, shape, rng);
      c.cel(rrect(-58, -6, 100, 22, 6), Tone::of(hex(0xcabba0)), {3, 2, 4.5});  // waistband of the shorts
      break;
    case Top::TankTop: {
      bareChest(c, s, shape, rng);
      const Path top = smooth({{-74, -104}, {-64, -118}, {-56, -146}, {-46, -146}, {-44, -118}, {-2, -118}, {10, -150},
                               {24, -148}, {30, -120}, {48, -96}, {50, -40}, {48, 6}, {-58, 8}, {-72, -36}, {-76, -72}},
                              0.85);
      c.cel(top, clothTone, {9, 4, 5});
      folds(c, cloth, 0);
      tornHem(c, rng, 4, -52, 40, cloth.shade(0.2));
      stains(c, top, rng, 4);
      break;
    }
    case Top::Shirt:
    case Top::Scrubs:
    case Top::Sweater:
    case Top::Blouse: {
      c.cel(shape, Tone::of(s.limbSkin), {10, 5, 5.5});
      const bool tucked = o.top == Top::Blouse;
      // The blouse stops at -18, under the skirt painted later, whose top edge lies at about -22
      // to -24. The other tops hang loose to 12.
      const double hem = tucked ? -18 : 12;
      const Path top = smooth({{-50, -146}, {-60, -128}, {-67, -100}, {-63, -56}, {-56, hem - 8}, {-40, hem},
                               {40, hem - 2}, {44, -28}, {40, -80}, {32 + (s.zombie ? 6.0 : 0.0), -112}, {18, -144}, {-6, -150},
                               {-24, -126}},
                              0.9);
      c.cel(top, clothTone, {10, 5, 5.5});
      folds(c, cloth, hem);
      // Collar and neckline.
      c.cel(poly({{-40, -150}, {-22, -124}, {-10, -150}}), Tone::of(cloth.light(0.2)), {2, 1, 3.5});
      if (o.top == Top::Shirt) {
        for (int i = 0; i < 4; ++i) c.fill(oval(-36 + i * 2.0, -110 + i * 26.0, 2.6, 2.6), cloth.shade(0.6));
        line(c, {{-34, -120}, {-30, -70}, {-30, hem}}, 2, cloth.shade(0.5));
        // A loose tie.
        c.cel(poly({{-28, -124}, {-20, -120}, {-26, -64}, {-36, -56}, {-38, -70}}), Tone::of(hex(0x8a8a94)), {3, 2, 3.5});
      }
      if (o.top == Top::Scrubs) c.cel(rrect(-58, -96, 26, 24, 3), Tone::of(cloth.shade(0.08)), {2, 1, 3});
      if (o.top == Top::Sweater) {
        for (int i = 0; i < 9; ++i) line(c, {{-52 + i * 11.0, hem - 12}, {-52 + i * 11.0, hem - 2}}, 2, cloth.shade(0.4));
        c.stroke(curve({{-46, -146}, {-24, -126}, {-8, -150}}), cloth.shade(0.3), 5);
      }
      if (o.top == Top::Blouse) {
        // Skirt from the waist down over the thighs' tops.
        // The skirt's waist; the thighs carry it on from the hips.
        const Path skirt = smooth({{-58, -22}, {42, -24}, {50, 24}, {-54, 24}, {-63, -6}}, 0.7);
        c.cel(skirt, Tone::of(cloth.mix(hex(0x9aa4b8), 0.55)), {8, 4, 5});
        line(c, {{-30, -10}, {-31, 24}}, 2.5, cloth.shade(0.5));
        line(c, {{14, -12}, {15, 24}}, 2.5, cloth.shade(0.5));
      }
      if (s.zombie) {
        // The tear is skin painted over the cloth, not a hole, so it has to follow the garment.
        // The stains come last and can cover tear and wound too.
        std::vector<Pt> tear = {{-40, -64}, {-20, -74}, {-8, -56}, {-22, -40}, {-38, -44}};
        c.cel(smooth(tear), Tone::of(s.limbSkin), {3, 2, 3.5});
        wound(c, rng, {-24, -58}, 8);
        stains(c, top, rng, 5);
      }
      break;
    }
    case Top::Dress: {
      c.cel(shape, Tone::of(s.limbSkin), {10, 5, 5.5});
      // Down to the hips; the thighs carry the skirt on.
      const Path dress = smooth({{-48, -142}, {-62, -106}, {-56, -82}, {-46, -56}, {-58, -16}, {-55, 30}, {50, 30},
                                 {46, -16}, {32, -58}, {34, -98}, {20, -138}, {-6, -146}, {-26, -126}},
                                0.85);
      c.cel(dress, clothTone, {10, 5, 5.5});
      // Apron front and the red cross of a nurse's uniform.
      c.cel(smooth({{-54, -76}, {-20, -80}, {-18, 30}, {-54, 30}, {-54, -10}}), Tone::of(cloth.light(0.4)), {4, 2, 3.5});
      // Two bars with one centre, {-36, -117}: 16 by 6 and 6 by 16. Moving one means moving the
      // other.
      c.fill(rrect(-44, -120, 16, 6, 1), hex(0xc03030));
      c.fill(rrect(-39, -125, 6, 16, 1), hex(0xc03030));
      line(c, {{-46, -56}, {32, -58}}, 5, cloth.shade(0.4));
      if (s.zombie) stains(c, dress, rng, 6);
      break;
    }
    case Top::Jacket:
    case Top::Leather:
    case Top::LabCoat:
    case Top::Vest:
    case Top::Camo: {
      const bool coat = o.top == Top::LabCoat;
      // A coat reaches to 36, below the body's end at about 26, and is cut back by skinTorsoCut;
      // the thighs carry it on. The shorter tops end at 16.
      const double hem = coat ? 36 : 16;
      const Rgb inner = coat ? (o.legs == Legwear::ScrubPants ? hex(0xc8dceb) : hex(0xe4e6ee)) : cloth.shade(0.15);
      c.cel(shape, Tone::of(inner), {10, 5, 5.5});
      const Path jacket = smooth({{-52, -146}, {-62, -126}, {-69, -100}, {-66, -56}, {-60, hem - 6}, {-40, hem + 2},
                                  {46, hem}, {46, -28}, {42, -80}, {34 + (s.zombie ? 6.0 : 0.0), -112}, {20, -144}, {-6, -152},
                                  {-30, -134}},
                                 0.9);
      if (o.top == Top::Vest) {
        c.cel(jacket, clothTone, {10, 5, 5.5});
        const Path vest = smooth({{-58, -118}, {-66, -90}, {-62, -20}, {40, -22}, {40, -90}, {28, -126}, {-8, -120}}, 0.8);
        const Rgb vc = cloth.mix(hex(0x8a8a70), 0.45);
        c.cel(vest, Tone::of(vc), {8, 4, 5});
        for (int i = 0; i < 3; ++i) c.cel(rrect(-60 + i * 22.0, -72, 20, 26, 4), Tone::of(vc.shade(0.12)), {3, 2, 3.5});
        for (int i = 0; i < 3; ++i) line(c, {{-58 + i * 22.0, -64}, {-42 + i * 22.0, -64}}, 2, vc.shade(0.5));
        c.cel(rrect(-52, -108, 30, 14, 3), Tone::of(vc.shade(0.1)), {2, 1, 3});
      } else {
        c.cel(jacket, clothTone, {10, 5, 5.5});
      }
      // Lapels or collar.
      c.cel(poly({{-44, -148}, {-26, -110}, {-34, -96}, {-56, -128}}), Tone::of(cloth.light(0.12)), {3, 2, 4});
      c.cel(poly({{-20, -150}, {-4, -148}, {-16, -116}}), Tone::of(cloth.light(0.12)), {2, 1, 3.5});
      const double zx = o.top == Top::Leather ? -40 : -36;
      line(c, {{zx + 4, -104}, {zx, -50}, {zx + 2, hem}}, 3, cloth.shade(0.6));
      if (o.top == Top::Jacket || o.top == Top::Leather) {
        c.cel(rrect(-58, -30, 24, 14, 3), Tone::of(cloth.shade(0.1)), {2, 1, 3});
        folds(c, cloth, hem);
      }
      if (coat) {
        c.cel(rrect(-60, -100, 20, 20, 3), Tone::of(cloth.shade(0.05)), {2, 1, 3});
        line(c, {{-56, -106}, {-54, -96}}, 3, hex(0x3a5a9a));
        line(c, {{-50, -108}, {-49, -96}}, 3, hex(0x9a2a2a));
        line(c, {{20, -20}, {21, hem - 4}}, 2.5, cloth.shade(0.45));
      }
      if (o.top == Top::Camo) {
        // Dark patches first, then fewer and smaller light ones on top, so both colours stay
        // visible. They can cover the garment's edge, so an outline and the belt follow.
        c.blotches(jacket, rng, {-70, -150}, {46, hem}, 16, 7, 14, cloth.shade(0.25).withAlpha(0.8));
        c.blotches(jacket, rng, {-70, -150}, {46, hem}, 12, 5, 10, cloth.light(0.3).withAlpha(0.8));
        c.stroke(smooth({{-52, -146}, {-62, -126}, {-69, -100}, {-66, -56}, {-60, hem - 6}, {-40, hem + 2}, {46, hem},
                         {46, -28}, {42, -80}, {34, -112}, {20, -144}, {-6, -152}, {-30, -134}}, 0.9),
                 ink::kOutline, 5.5);
        line(c, {{-64, -20}, {44, -22}}, 7, hex(0x4a4a3a));
        c.cel(rrect(-20, -27, 16, 12, 2), Tone::of(hex(0xb0a070)), {2, 1, 3});
      }
      if (s.zombie) stains(c, jacket, rng, 5);
      else if (coat) c.blotches(jacket, rng, {-60, -40}, {40, hem}, 3, 3, 7, ink::kBlood.withAlpha(0.7));
      break;
    }
  }
}

void fleshTorso(const Canvas& c, const FigureStyle& s, int variant) {
  Rng rng(s.name + "_torsomeat_" + std::to_string(variant));
  const Path shape = torsoShape(s);
  c.cel(shape, Tone{ink::kMeat, hex(0xd04048), hex(0x6a1018)}, {10, 5, 5.5});
  c.clipped(shape, [&] {
    // Of the 12 units the clip keeps the inner 6, and the outline of 5.5 at the end covers 2.75 of
    // those, which leaves a rim of 3.25.
    c.stroke(shape, ink::kFat, 12);
    // Chest muscle and the belly's segments.
    c.cel(smooth({{-64, -118}, {-30, -130}, {-6, -110}, {-20, -88}, {-58, -86}}), Tone{hex(0xb83038), hex(0xd85058), hex(0x7a1420)}, {4, 2, 3});
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 2; ++k)
        c.cel(rrect(-58 + k * 20.0, -76 + r * 22.0, 18, 19, 6), Tone{hex(0xb02a34), hex(0xd04a52), hex(0x781420)}, {3, 2, 2.5});
    for (int i = 0; i < 8; ++i) line(c, {{0 + i * 5.0, -130}, {6 + i * 5.0, -70}, {2 + i * 5.0, -10}}, 2, hex(0x5a0a14, 0.45));
    // Odd variants, drawn after the belly's segments because the coils lie over them: x swings
    // between -36 and -20 while y goes down by 10 each time.
    if (variant % 2 == 1) {
      // An opened belly: coils of gut.
      for (int i = 0; i < 4; ++i)
        c.cel(oval(-36 + (i % 2) * 16.0, -40 + i * 10.0, 16, 8), Tone::of(hex(0xd88a90)), {2, 1.5, 3});
    }
    c.blotches(shape, rng, {-60, -140}, {40, 10}, 6, 4, 8, ink::kFat.withAlpha(0.5));
  });
  c.stroke(shape, ink::kOutline, 5.5);
}

void ribs(const Canvas& c, const FigureStyle& s, int variant) {
  const Tone bone = Tone::of(ink::kBone, 0.4, 0.3);
  const double back = s.female ? 26 : 28;
  // Pelvis.
  c.cel(smooth({{-44, -16}, {-20, -30}, {22, -28}, {36, -8}, {24, 14}, {-10, 18}, {-40, 8}}), bone, {5, 3, 4.5});
  c.fill(oval(-8, -2, 10, 8), hex(0x3a2024));
  // Ribs from the spine round to the breastbone.
  for (int i = 0; i < 6; ++i) {
    const double y = -132 + i * 15.0;
    // The third rib, i = 2, reaches furthest forward with -58; the first has -52 and the last -49,
    // which rounds the cage.
    const double front = -58 + std::fabs(i - 2) * 3.0;
    // Drawn twice, dark at 11 and bone at 6, which leaves a dark edge of 2.5 on both sides. The
    // collar bone does the same with 12 and 7.
    c.stroke(curve({{back - 4, y}, {0, y - 10}, {front + 6, y + 2}, {front + 14, y + 12}}), ink::kOutline, 11);
    c.stroke(curve({{back - 4, y}, {0, y - 10}, {front + 6, y + 2}, {front + 14, y + 12}}), ink::kBone, 6);
    // At 7 wide the dark stroke covers the bone of the fourth rib across its front, which looks
    // like a break.
    if (variant == 1 && i == 3) c.stroke(curve({{-20, y - 4}, {front + 6, y + 2}}), hex(0x3a2024), 7);
  }
  c.cel(rrect(-52, -136, 12, 70, 5), bone, {3, 2, 4});
  // Spine.
  for (int i = 0; i < 11; ++i) {
    // Vertebrae are 11 high at steps of 13.5, so 2.5 stays free between them. The sine bends the
    // spine back by about 4 near the middle and forward by about 1.4 at the bottom.
    const double y = -150 + i * 13.5;
    const double x = back + std::sin(i * 0.35) * 4.0;
    c.cel(rrect(x - 8, y, 16, 11, 3), bone, {2, 1, 3.5});
  }
  // Collar bone.
  c.stroke(curve({{-44, -142}, {-10, -150}, {16, -146}}), ink::kOutline, 12);
  c.stroke(curve({{-44, -142}, {-10, -150}, {16, -146}}), ink::kBone, 7);
  (void)variant;
}

}  // namespace

// The rig is left unnamed because the torso's size is fixed in the coordinates above; a rig with
// other proportions does not change this picture.
void drawTorso(const Picture& p, const FigureStyle& s, const Rig&, Layer layer, int variant) {
  const Canvas& c = p.c();
  switch (layer) {
    case Layer::Skin: skinTorsoCut(c, s, variant); break;
    case Layer::Flesh: fleshTorso(c, s, variant); break;
    case Layer::Bone: ribs(c, s, variant); break;
  }
}

}  // namespace artgen
