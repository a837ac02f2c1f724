/*
 * Paints a figure's limb pictures, from upper arm to shoe, with the joint at the origin and y
 * running down the limb. The draw functions at the end take lengths from the Rig where they need
 * them and call the functions in the unnamed namespace. Those build one silhouette and paint
 * flesh, bones or dressed skin on it, depending on the Layer. On skin the order counts: body,
 * marks, cloth, then the outline again, since cloth clipped to the limb covers the outline's inner
 * half. Random marks come from a generator seeded with the figure's name, the part and the
 * variant.
 */
#include <cmath>

#include "Figure.h"
#include "PartKit.h"

namespace artgen {

namespace {

// Variants beyond the list wrap round: with 3 outfits, variant 4 gets outfit 1. The list must not
// be empty, or the modulus divides by zero. torsoOutfitOf in DrawTorso.cpp picks the same way,
// which keeps sleeves and trousers in step with the torso.
const Outfit& outfitOf(const FigureStyle& s, int v) { return s.outfits[v % s.outfits.size()]; }

// fleshTorso writes out the same three colours for the torso; change both together or the limbs
// stop matching it.
const Tone kMeatTone{ink::kMeat, hex(0xd04048), hex(0x6a1018)};
const Tone kBoneTone = Tone::of(ink::kBone, 0.4, 0.3);

// Far limbs are drawn a step darker: they stand in the body's shadow.
Rgb depth(const Rgb& c, bool far) { return far ? c.scaled(0.82) : c; }

// Bulk widens a limb without lengthening it: at k = 1.5 a point {24, -22} becomes {36, -22}, so
// the joints stay where the rig puts them.
Path scaledX(std::vector<Pt> pts, double k) {
  for (auto& p : pts) p.x *= k;
  return smooth(std::move(pts), 0.9);
}

void meatLayer(const Canvas& c, const Path& shape, Rng& rng, double top, double bottom, double halfWidth) {
  c.cel(shape, kMeatTone, {7, 4, 5});
  c.clipped(shape, [&] {
    // Seven strands, furthest apart in the middle so that they swell like muscle: for halfWidth 24
    // the outermost, i = 3, runs through x = 20.16, 25.76 and 18.
    for (int i = -3; i <= 3; ++i)
      line(c, {{i * halfWidth * 0.28, top}, {i * halfWidth * 0.33 + 2, (top + bottom) / 2}, {i * halfWidth * 0.25, bottom}}, 2,
           hex(0x5a0a14, 0.5));
    c.stroke(shape, ink::kFat, 8);
    c.blotches(shape, rng, {-halfWidth, top}, {halfWidth, bottom}, 4, 3, 6, ink::kFat.withAlpha(0.55));
  });
  c.stroke(shape, ink::kOutline, 5);
}

// The shaft goes down first so that the knobs hide its ends. The knobs are not turned to follow
// the bone: the one at a swells upwards and the one at b downwards, so a has to be the upper end
// and the bone close to upright.
void longBone(const Canvas& c, Pt a, Pt b, double shaft, double knob) {
  c.cel(capsule(a, shaft, b, shaft), kBoneTone, {3, 2, 4});
  c.cel(smooth({{a.x - knob, a.y}, {a.x - knob * 0.4, a.y - knob}, {a.x + knob * 0.5, a.y - knob * 0.9}, {a.x + knob, a.y + knob * 0.2},
                {a.x + shaft, a.y + knob * 1.2}, {a.x - shaft, a.y + knob * 1.2}}),
        kBoneTone, {3, 2, 4});
  c.cel(smooth({{b.x - knob, b.y}, {b.x - shaft, b.y - knob * 1.2}, {b.x + shaft, b.y - knob * 1.2}, {b.x + knob, b.y},
                {b.x + knob * 0.5, b.y + knob * 0.8}, {b.x - knob * 0.5, b.y + knob * 0.8}}),
        kBoneTone, {3, 2, 4});
}

// Living figures return at once and take no number from rng. The wound stays 20 units off both
// ends, so from and to must be more than 40 apart in y. For the upper arm it lands at x from -8 to
// 8 and y from 0 to L - 20.
void skinDetails(const Canvas& c, const FigureStyle& s, const Path& shape, Rng& rng, Pt from, Pt to, bool woundIt) {
  if (!s.zombie) return;
  rot(c, shape, rng, from, to, 5, 12);
  if (woundIt) wound(c, rng, {rng.range(from.x * 0.4, to.x * 0.4), rng.range(from.y + 20, to.y - 20)}, 7);
}

// ---- upper arm ----

std::vector<Pt> upperArmPts(double L) {
  // L is the height of the elbow. The outline runs on to L + 19 and the forearm's starts 20 above
  // its own joint, so the two overlap by about 39 units, which covers the elbow when it bends.
  return {{-24, -24}, {0, -30}, {24, -22}, {26, 10}, {21, L * 0.6}, {18, L}, {0, L + 19}, {-18, L}, {-23, L * 0.55}, {-27, 4}};
}

void upperArm(const Canvas& c, const FigureStyle& s, double L, Layer layer, int variant) {
  const Path shape = scaledX(upperArmPts(L), s.bulk);
  Rng rng(s.name + "_upperarm_" + std::to_string(variant) + std::to_string(static_cast<int>(layer)));
  if (layer == Layer::Flesh) return meatLayer(c, shape, rng, -20, L, 24 * s.bulk);
  if (layer == Layer::Bone) return longBone(c, {0, -6}, {0, L}, 6.5 * s.bulk, 12 * s.bulk);
  const Outfit& o = outfitOf(s, variant);
  c.cel(shape, Tone::of(s.limbSkin), {7, 4, 5});
  line(c, {{-14, 20}, {-10, L * 0.5}}, 2.5, s.limbSkin.shade(0.35));
  // Even variants are wounded here and on the calf, odd ones on the forearm and thigh, which
  // spreads the wounds over a body whose parts share a variant.
  skinDetails(c, s, shape, rng, {-20, -20}, {20, L}, variant % 2 == 0);
  // Zero stands for no sleeve. With L = 100 a short one ends at 50, a rolled one at 80 and a long
  // one at 130, which is past the arm's end at 119, so there the clip sets the edge.
  double sleeveEnd = 0;
  switch (o.sleeve) {
    case Sleeve::None: break;
    case Sleeve::Short: sleeveEnd = L * 0.5; break;
    case Sleeve::Rolled: sleeveEnd = L * 0.8; break;
    case Sleeve::Long: sleeveEnd = L + 30; break;
  }
  if (o.top == Top::TankTop || o.top == Top::Bare) sleeveEnd = 0;
  if (sleeveEnd > 0) {
    const Rgb cloth = o.cloth;
    c.clipped(shape, [&] {
      c.cel(rrect(-40, -40, 80, sleeveEnd + 40, 4), Tone::of(cloth, 0.3, 0.3), {7, 4, 0});
      if (o.top == Top::Camo) c.blotches(shape, rng, {-24, -30}, {24, sleeveEnd}, 5, 5, 9, cloth.shade(0.25).withAlpha(0.8));
      line(c, {{-16, 10}, {-8, sleeveEnd * 0.6}}, 2.5, cloth.shade(0.45));
      if (s.zombie) if (rng.chance(0.6)) splat(c, rng, {rng.range(-14, 14), rng.range(0, sleeveEnd)}, 7);
    });
    // A cuff belongs to sleeves that end on this part. A long sleeve, at L + 30, fails the test
    // and gets its cuff at the wrist in forearm.
    if (sleeveEnd < L + 20) {
      const double h = o.sleeve == Sleeve::Rolled ? 14 : 7;
      c.cel(rrect(-24 * s.bulk, sleeveEnd - h, 48 * s.bulk, h + 2, 4), Tone::of(cloth.light(0.1)), {3, 2, 4});
    }
    c.stroke(shape, ink::kOutline, 5);
  }
}

// ---- forearm and hand ----

Path handShape(double W, double bulk, bool claw) {
  // Captures by value, so the path can still be drawn after this function has returned. W is the
  // height of the wrist.
  return [=](cairo_t* cr) {
    const double k = bulk * 1.12;
    smoothClosedPath(cr, {{-13 * k, W - 4}, {12 * k, W - 4}, {16 * k, W + 20}, {12 * k, W + 34}, {-2, W + 40},
                          {-16 * k, W + 32}, {-18 * k, W + 14}});
    // Fingers run from back to front, x = 10k down to -11k, and each tip lies 2 units higher than
    // the one before. A claw doubles the forward bend from 6 to 12. forearm repeats the spacing
    // and bend for finger bones, nails and creases, so change them together.
    for (int i = 0; i < 4; ++i) {
      const double x = (10 - i * 7.0) * k;
      const double curl = claw ? 12 : 6;
      capsulePath(cr, {x, W + 30}, 5 * k, {x - curl, W + 50 - i * 2.0}, 4.2 * k);
    }
    capsulePath(cr, {-12 * k, W + 8}, 5.5 * k, {-24 * k, W + 24}, 4.5 * k);
  };
}

void forearm(const Canvas& c, const FigureStyle& s, double W, Layer layer, int variant, bool far) {
  const double k = s.bulk;
  // Arm and hand stay separate paths so that a sleeve can be clipped to the one and a glove to the
  // other; both() joins them where skin or flesh covers the two.
  const Path arm = scaledX({{-20, -14}, {0, -20}, {20, -14}, {20, W * 0.4}, {14, W}, {-14, W}, {-19, W * 0.45}}, k);
  const Path hand = handShape(W, k, s.zombie);
  Rng rng(s.name + "_forearm_" + std::to_string(variant) + (far ? "f" : "n") + std::to_string(static_cast<int>(layer)));
  if (layer == Layer::Flesh) {
    meatLayer(c, both(arm, hand), rng, -16, W + 40, 17 * k);
    return;
  }
  if (layer == Layer::Bone) {
    longBone(c, {-4, -2}, {-5, W}, 4.5 * k, 9 * k);
    longBone(c, {6, 0}, {5, W}, 4 * k, 8 * k);
    c.cel(oval(0, W + 12, 12 * k, 9), kBoneTone, {2, 1, 3.5});
    for (int i = 0; i < 4; ++i) {
      const double x = (10 - i * 7.0) * k;
      c.cel(capsule({x, W + 20}, 3, {x - (s.zombie ? 12 : 6), W + 48}, 2.5), kBoneTone, {1, 1, 3});
    }
    c.cel(capsule({-10 * k, W + 8}, 3, {-22 * k, W + 24}, 2.5), kBoneTone, {1, 1, 3});
    return;
  }
  const Outfit& o = outfitOf(s, variant);
  const Rgb skin = depth(s.limbSkin, far);
  c.cel(both(arm, hand), Tone::of(skin), {7, 4, 5});
  line(c, {{-8, 12}, {-6, W * 0.7}}, 2, skin.shade(0.3));
  for (int i = 0; i < 4; ++i) {
    const double x = (10 - i * 7.0) * k;
    const double curl = s.zombie ? 12 : 6;
    if (s.zombie) c.fill(oval(x - curl - 1, W + 52 - i * 2.0, 3.2, 2.4), hex(0x2a2226));
    line(c, {{x, W + 28}, {x - curl * 0.4, W + 36}}, 1.8, skin.shade(0.45));
  }
  skinDetails(c, s, both(arm, hand), rng, {-18, -10}, {18, W + 40}, variant % 2 == 1);
  bool sleeve = (o.sleeve == Sleeve::Long) && o.top != Top::TankTop && o.top != Top::Bare;
  if (sleeve) {
    c.clipped(arm, [&] {
      const Rgb cloth = depth(o.cloth, far);
      // The cloth ends at W - 6, since it starts at -30 and is W + 24 high. The cuff from W - 12
      // to W is drawn afterwards and hides that edge.
      c.cel(rrect(-30, -30, 60, W + 24, 4), Tone::of(cloth, 0.3, 0.3), {7, 4, 0});
      line(c, {{-10, 10}, {-6, W * 0.6}}, 2.5, cloth.shade(0.45));
      if (o.top == Top::Camo) c.blotches(arm, rng, {-20, -20}, {20, W}, 5, 5, 9, cloth.shade(0.25).withAlpha(0.8));
    });
    c.stroke(arm, ink::kOutline, 5);
    c.cel(rrect(-15 * k, W - 12, 30 * k, 12, 4), Tone::of(depth(o.cloth, far).light(0.1)), {3, 2, 4});
  } else if (o.sleeve == Sleeve::Rolled && o.top != Top::TankTop) {
    c.cel(rrect(-19 * k, -14, 38 * k, 18, 6), Tone::of(depth(o.cloth, far)), {4, 2, 4});
  }
  if (s.zombie && variant % 4 == 3) {
    // A dirty bandage round the wrist.
    for (int i = 0; i < 3; ++i)
      c.cel(rrect(-14 * k, W * 0.55 + i * 9.0, 28 * k, 9, 3), Tone::of(hex(0xd8d2bc).mix(hex(0x9a3a30), i == 1 ? 0.3 : 0.0)), {2, 1, 3});
  }
  if (s.zombie) bloodDrip(c, rng, {-4, W + 20}, 16, 5);
  // The name is compared as text and also seeds the random marks, so renaming this figure loses
  // the gloves and changes its marks.
  if (s.name == "player") {
    // Fingerless gloves, pale like the rest so the sheet's colour tints them too.
    c.clipped(hand, [&] { c.cel(rrect(-30, W - 6, 60, 36, 3), Tone::of(depth(hex(0x9a968c), far)), {3, 2, 0}); });
    c.stroke(hand, ink::kOutline, 5);
  }
}

// ---- thigh ----

bool clothedLeg(Legwear l) { return l != Legwear::Bare && l != Legwear::Stockings; }

// Shared by thigh and calf, with top and end in the caller's frame. The caller has to draw the
// limb's outline again afterwards, and end must lie more than 30 below top to keep the splat's
// range in order.
void legCloth(const Canvas& c, const Outfit& o, const Path& shape, Rng& rng, double top, double end, bool far, bool zombie) {
  const Rgb cloth = depth(o.trousers, far);
  c.clipped(shape, [&] {
    c.cel(rrect(-60, top - 20, 120, end - top + 20, 4), Tone::of(cloth, 0.3, 0.3), {8, 4, 0});
    if (o.legs == Legwear::Jeans) {
      line(c, {{14, top}, {12, end}}, 2.5, cloth.shade(0.5));
      line(c, {{17, top}, {15, end}}, 1.5, hex(0xd8b070, 0.8));
    }
    if (o.legs == Legwear::Camo) c.blotches(shape, rng, {-40, top}, {40, end}, 9, 6, 11, cloth.shade(0.25).withAlpha(0.8));
    if (o.legs == Legwear::Leggings) c.fill(rrect(-60, top - 20, 120, end - top + 20, 0), hex(0x2a2630, 0.2));
    line(c, {{-14, top + 20}, {-10, (top + end) / 2}, {-16, end - 10}}, 2.5, cloth.shade(0.45));
    if (zombie) splat(c, rng, {rng.range(-20, 20), rng.range(top + 20, end - 10)}, 8);
  });
}

// The part of a skirt, dress or lab coat below the hips, across the whole thigh picture from
// `front` to `back`. Its top carries no outline: it goes on from the torso's garment.
void garmentTail(const Canvas& c, const FigureStyle& s, const Outfit& o, Rng& rng, double front, double back, bool far) {
  const bool coat = o.top == Top::LabCoat;
  const double hem = coat ? 84 : o.top == Top::Dress ? 54 : 56;
  // The blouse's skirt colour is mixed by the same formula in skinTorso and skinTorsoCut. They
  // have to agree or the skirt changes colour at the hips.
  const Rgb col = depth(o.top == Top::Blouse ? o.cloth.mix(hex(0x9aa4b8), 0.55) : o.cloth, far);
  // The points go down the back, along the hem and up the front. The filled polygon closes across
  // the top, but the last stroke follows them as an open line, which is what leaves the top
  // without an outline.
  std::vector<Pt> edge = {{back, kTailTop}, {back + 1, hem * 0.5}, {back + 2, hem}};
  // Works from back to front in steps of 9 and stops short of the front corner. With front -56 and
  // back 54 it gives 11 points, x = 46 down to -44. Zombies get a ragged edge, others a straight
  // one.
  for (double x = back - 8; x > front + 6; x -= 9) edge.push_back({x, hem + (s.zombie ? rng.range(-3, 8) : 0)});
  edge.push_back({front, hem});
  edge.push_back({front, kTailTop});
  const Path shape = poly(edge);
  c.cel(shape, Tone::of(col, 0.3, 0.3), {7, 0, 0});
  c.clipped(shape, [&] {
    if (o.top == Top::Dress) {
      // The nurse's apron on the front.
      c.cel(poly({{front - 4, kTailTop - 4}, {-8, kTailTop - 4}, {-9, hem - 6}, {front - 4, hem - 6}}), Tone::of(col.light(0.4)), {4, 0, 0});
      line(c, {{-8, kTailTop}, {-9, hem - 6}, {front, hem - 6}}, 3.5);
    } else if (coat) {
      c.cel(rrect(front + 5, 4, 22, 18, 3), Tone::of(col.shade(0.05)), {2, 1, 3});
      line(c, {{-24, kTailTop}, {-25, hem}}, 3, col.shade(0.6));  // the open front
      line(c, {{28, 16}, {30, hem}}, 2.5, col.shade(0.45));         // the vent
    } else {
      line(c, {{-20, kTailTop}, {-24, hem - 4}}, 2.5, col.shade(0.5));
      line(c, {{24, kTailTop}, {28, hem - 4}}, 2.5, col.shade(0.5));
    }
    if (s.zombie) {
      c.blotches(shape, rng, {front, 0}, {back, hem}, 3, 8, 14, hex(0x6a5a40, 0.22));
      splat(c, rng, {rng.range(front + 10, back - 10), rng.range(10, hem - 10)}, rng.range(6, 10));
    } else if (coat) {
      c.blotches(shape, rng, {front, 10}, {back, hem}, 2, 3, 6, ink::kBlood.withAlpha(0.7));
    }
  });
  c.stroke(polyline(edge), ink::kOutline, 5);
}

void thighLeg(const Canvas& c, const FigureStyle& s, const Path& shape, double K, const Outfit& o, Rng& rng, bool far, bool woundIt);

void thigh(const Canvas& c, const FigureStyle& s, double K, Layer layer, int variant, bool far, double front, double back) {
  const double k = s.bulk;
  // The top stays low over the hip joint: a skirt or coat tail on the picture has to cover it
  // without reaching above the waist.
  const Path shape = scaledX({{-36, -8}, {0, -16}, {34, -6}, {35, 20}, {28, K * 0.7}, {26, K}, {0, K + 20}, {-26, K},
                              {-35, K * 0.55}, {-38, 12}},
                             k);
  Rng rng(s.name + "_thigh_" + std::to_string(variant) + (far ? "f" : "n") + std::to_string(static_cast<int>(layer)));
  if (layer == Layer::Flesh) return meatLayer(c, shape, rng, -26, K + 10, 35 * k);
  if (layer == Layer::Bone) {
    longBone(c, {2, 4}, {0, K}, 7.5 * k, 15 * k);
    c.cel(oval(-6 * k, 0, 12 * k, 10), kBoneTone, {2, 1, 4});
    return;
  }
  const Outfit& o = outfitOf(s, variant);
  // The leg is painted before the garment that hangs over it. Both draw from the same rng, so an
  // extra random number in thighLeg also changes the tail's ragged hem and stains.
  thighLeg(c, s, shape, K, o, rng, far, variant % 2 == 1);
  if (hangsOverThighs(o)) garmentTail(c, s, o, rng, front, back, far);
}

void thighLeg(const Canvas& c, const FigureStyle& s, const Path& shape, double K, const Outfit& o, Rng& rng, bool far, bool woundIt) {
  const double k = s.bulk;
  const Rgb skin = depth(s.limbSkin, far);
  c.cel(shape, Tone::of(skin), {8, 4, 5});
  line(c, {{-22, 20}, {-16, K * 0.6}}, 2.5, skin.shade(0.35));
  skinDetails(c, s, shape, rng, {-30, -20}, {30, K}, woundIt);
  if (clothedLeg(o.legs)) {
    // Long trousers end at K + 30, past the thigh's lowest point at K + 20, so no hem shows here.
    // With K = 100 shorts end at 42.
    const double end = o.legs == Legwear::Shorts ? K * 0.42 : K + 30;
    legCloth(c, o, shape, rng, -30, end, far, s.zombie);
    if (o.legs == Legwear::Cargo) {
      c.cel(rrect(-2, K * 0.35, 26 * k, 30, 4), Tone::of(depth(o.trousers, far).shade(0.08)), {3, 2, 3.5});
      line(c, {{-2, K * 0.35 + 8}, {24 * k, K * 0.35 + 8}}, 2, depth(o.trousers, far).shade(0.5));
    }
    if (o.legs == Legwear::Shorts) {
      std::vector<Pt> hem;
      for (double x = -34; x <= 34; x += 8) hem.push_back({x, end + rng.range(-3, 6)});
      c.stroke(curve(hem), ink::kOutline, 4);
    }
    // The cloth has covered the marks from skinDetails, so the tear paints a fresh patch of skin
    // and a wound of its own. It uses the darkened skin colour and so matches a far leg.
    if (s.zombie && o.legs == Legwear::Jeans) {
      // Torn knee with the skin showing through.
      std::vector<Pt> tear = {{-24, K * 0.7}, {-4, K * 0.66}, {4, K * 0.82}, {-10, K * 0.95}, {-26, K * 0.88}};
      c.cel(smooth(tear), Tone::of(skin), {3, 2, 3.5});
      wound(c, rng, {-12, K * 0.8}, 6);
    }
    c.stroke(shape, ink::kOutline, 5);
  } else if (o.legs == Legwear::Stockings) {
    // Translucent, so rot and wounds below still show. From -40 with a height of K + 60 it reaches
    // K + 20, the end of the thigh.
    c.clipped(shape, [&] { c.fill(rrect(-60, -40, 120, K + 60, 0), hex(0x3a3440, 0.32)); });
    if (s.zombie) c.blotches(shape, rng, {-25, 0}, {25, K}, 3, 5, 9, skin.withAlpha(0.9));
    c.stroke(shape, ink::kOutline, 5);
  }
}

// ---- calf ----

void calf(const Canvas& c, const FigureStyle& s, double A, Layer layer, int variant, bool far) {
  const double k = s.bulk;
  const Path shape = scaledX({{-26, -16}, {0, -23}, {26, -12}, {31, A * 0.3}, {20, A * 0.75}, {16, A + 4}, {0, A + 15},
                              {-16, A + 4}, {-21, A * 0.5}, {-27, 2}},
                             k);
  Rng rng(s.name + "_calf_" + std::to_string(variant) + (far ? "f" : "n") + std::to_string(static_cast<int>(layer)));
  if (layer == Layer::Flesh) return meatLayer(c, shape, rng, -18, A + 10, 28 * k);
  if (layer == Layer::Bone) {
    longBone(c, {-4, -2}, {-3, A}, 6.5 * k, 12 * k);
    longBone(c, {8, 4}, {7, A - 4}, 3.5 * k, 6 * k);
    return;
  }
  const Outfit& o = outfitOf(s, variant);
  const Rgb skin = depth(s.limbSkin, far);
  c.cel(shape, Tone::of(skin), {8, 4, 5});
  line(c, {{-10, 10}, {-8, A * 0.7}}, 2.5, skin.shade(0.35));
  skinDetails(c, s, shape, rng, {-22, -16}, {24, A}, variant % 2 == 0);
  if (clothedLeg(o.legs) && o.legs != Legwear::Shorts) {
    // Tucked trousers run to A + 30, past the calf's end at A + 15, and need no hem. The others
    // stop at 0.88 of the length, 88 for A = 100, with a hem drawn there.
    const bool tucked = o.legs == Legwear::Cargo || o.legs == Legwear::Camo || o.legs == Legwear::Leggings;
    const double end = tucked ? A + 30 : A * 0.88;
    legCloth(c, o, shape, rng, -22, end, far, s.zombie);
    if (!tucked) {
      std::vector<Pt> hem;
      for (double x = -26; x <= 26; x += 7) hem.push_back({x, end + (s.zombie ? rng.range(-4, 6) : 0)});
      c.stroke(curve(hem), ink::kOutline, 4);
    }
    c.stroke(shape, ink::kOutline, 5);
  } else if (o.legs == Legwear::Stockings) {
    c.clipped(shape, [&] { c.fill(rrect(-60, -40, 120, A + 60, 0), hex(0x3a3440, 0.32)); });
    if (s.zombie) line(c, {{6, 10}, {4, A * 0.6}}, 3, skin);
    c.stroke(shape, ink::kOutline, 5);
  }
  if (o.shoes == Footwear::Sneaker) c.cel(rrect(-15 * k, A - 14, 30 * k, 18, 4), Tone::of(depth(hex(0xe8e6e0), far)), {3, 2, 4});
}

// ---- shoes ----

void shoe(const Canvas& c, const FigureStyle& s, int variant) {
  const Outfit& o = outfitOf(s, variant);
  const Rgb col = o.shoeColor;
  Rng rng(s.name + "_shoe_" + std::to_string(variant));
  // Footwear rests on this line or up to 2 units below it, so a change of shoes keeps the figure
  // at nearly the same height.
  const double sole = 24;
  switch (o.shoes) {
    case Footwear::Sneaker: {
      c.cel(smooth({{-14, -14}, {14, -14}, {22, 4}, {20, sole - 6}, {-58, sole - 6}, {-64, 10}, {-52, 0}, {-28, -4}}, 0.8),
            Tone::of(col), {6, 3, 5});
      c.cel(rrect(-66, sole - 10, 90, 12, 5), Tone::of(hex(0xf2f0ea)), {3, 2, 4.5});
      line(c, {{-40, 4}, {-10, 6}, {14, -4}}, 5, hex(0xb02a2a));
      for (int i = 0; i < 3; ++i) line(c, {{-30 + i * 7.0, -4 + i * 1.0}, {-26 + i * 7.0, 4}}, 2.2);
      break;
    }
    case Footwear::Leather:
      c.cel(smooth({{-14, -12}, {14, -12}, {20, 6}, {20, sole}, {-48, sole}, {-68, 18}, {-58, 6}, {-30, 0}}, 0.8),
            Tone::of(col, 0.45, 0.35), {6, 3, 5});
      c.cel(rrect(4, sole - 8, 18, 10, 2), Tone::of(col.shade(0.4)), {2, 1, 4});
      c.fill(oval(-46, 10, 10, 3), col.light(0.5));
      break;
    case Footwear::Boot:
    case Footwear::Combat: {
      const double top = o.shoes == Footwear::Combat ? -40 : -32;
      c.cel(smooth({{-18, top}, {18, top}, {22, 4}, {22, sole - 6}, {-58, sole - 6}, {-66, 12}, {-56, 0}, {-26, -6}, {-20, top + 16}}, 0.8),
            Tone::of(col, 0.35, 0.35), {6, 3, 5});
      c.cel(rrect(-68, sole - 11, 94, 13, 3), Tone::of(hex(0x2a2624)), {2, 1, 4.5});
      for (int i = 0; i < 5; ++i) line(c, {{-18, top + 6 + i * 8.0}, {-4, top + 10 + i * 8.0}}, 2.2, hex(0xc8b890));
      for (int x = -60; x < 20; x += 10) line(c, {{static_cast<double>(x), sole - 1}, {x + 5.0, sole - 1}}, 2, hex(0x5a5450));
      break;
    }
    case Footwear::Barefoot: {
      const Rgb skin = s.footSkin;
      c.cel(smooth({{-14, -16}, {14, -14}, {20, 8}, {16, sole}, {-50, sole}, {-62, 16}, {-50, 6}, {-24, -2}}, 0.85),
            Tone::of(skin), {6, 3, 5});
      for (int i = 0; i < 4; ++i) line(c, {{-56 + i * 7.0, sole - 8}, {-54 + i * 7.0, sole}}, 2, skin.shade(0.5));
      c.fill(oval(-56, sole - 3, 5, 3), hex(0x2a2226));
      // The same points as the foot drawn above; change both lists together so that the dirt stays
      // on the foot.
      c.blotches(smooth({{-14, -16}, {14, -14}, {20, 8}, {16, sole}, {-50, sole}, {-62, 16}, {-50, 6}, {-24, -2}}), rng,
                 {-60, 0}, {20, sole}, 5, 3, 7, hex(0x4a3a2a, 0.4));
      wound(c, rng, {-10, 6}, 5);
      break;
    }
    case Footwear::Heel:
      c.cel(smooth({{-12, -12}, {12, -12}, {16, 6}, {8, 10}, {-40, sole - 2}, {-62, sole}, {-60, 16}, {-30, 2}}, 0.8),
            Tone::of(col, 0.45, 0.35), {5, 3, 5});
      c.cel(poly({{6, 8}, {16, 6}, {14, sole}, {9, sole}}), Tone::of(col.shade(0.4)), {2, 1, 4});
      break;
    case Footwear::Flat:
      c.cel(smooth({{-14, -6}, {14, -8}, {18, 8}, {16, sole}, {-52, sole}, {-62, 16}, {-48, 8}, {-20, 4}}, 0.8),
            Tone::of(col, 0.4, 0.35), {5, 3, 5});
      c.fill(oval(-40, 10, 5, 3), col.light(0.4));
      break;
  }
}

}  // namespace

void drawUpperArm(const Picture& p, const FigureStyle& s, const Rig& rig, Layer layer, int variant) {
  upperArm(p.c(), s, childDistance(rig, "forearmL"), layer, variant);
}

void drawForearm(const Picture& p, const FigureStyle& s, const Rig& rig, Layer layer, int variant, bool far) {
  const RigPart& part = rig.part("forearmL");
  // The hand is part of this picture, so no child joint marks the wrist; it is set at 0.58 of
  // pivot.y, for example 87 when that is 150.
  forearm(p.c(), s, part.pivot.y * 0.58, layer, variant, far);
}

void drawThigh(const Picture& p, const FigureStyle& s, const Rig& rig, Layer layer, int variant, bool far) {
  // The picture's inner width, left and right of the joint, less the clear ring and the outline.
  const RigPart& part = rig.part("thighL");
  // front comes out negative and back positive. With pivot.x = 60 and a width of 120 a tail spans
  // -56 to 54.
  thigh(p.c(), s, childDistance(rig, "calfL"), layer, variant, far, -(part.pivot.x - 4), part.width - part.pivot.x - 6);
}

void drawCalf(const Picture& p, const FigureStyle& s, const Rig& rig, Layer layer, int variant, bool far) {
  calf(p.c(), s, childDistance(rig, "shoeL"), layer, variant, far);
}

void drawShoe(const Picture& p, const FigureStyle& s, int variant) { shoe(p.c(), s, variant); }

}  // namespace artgen
