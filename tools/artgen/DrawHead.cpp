/*
 * Draws figure heads in three layers, skin, flesh and bone, and a separate set of round cartoon
 * heads. drawHead scales the context and picks the layer painter; the painters work in one
 * neck-centred frame, so their features line up when layers are swapped. The skin layer is stacked
 * from back to front: rear hair, head, ear, face, front hair, wounds. Random details come from an
 * Rng seeded with the style name, layer and variant, and it is passed along that stack, so an
 * added or removed draw shifts the random values after it.
 */
#include <cmath>

#include "Figure.h"
#include "PartKit.h"

namespace artgen {

namespace {

// The head in its joint frame (the neck), y down, face towards smaller x.
struct HeadGeo {
  std::vector<Pt> outline;
  // Shared by both outlines below. The far eye has the smaller x and is drawn narrower, which
  // gives the three-quarter view. Several shapes further down use literal coordinates around these
  // points, so moving one here means checking those too.
  Pt eyeNear{-42, -80}, eyeFar{-68, -82}, mouth{-58, -38}, ear{20, -66};
};

// Picks the outline, which runs from the back of the neck over the skull and down the face. Both
// versions start and end at y = 8, just below the joint at 0, so the head overlaps the neck.
HeadGeo headGeo(const FigureStyle& s) {
  HeadGeo g;
  if (s.female) {
    g.outline = {{18, 8}, {28, -22}, {46, -58}, {46, -98}, {22, -124}, {-14, -130}, {-50, -118}, {-70, -98},
                 {-75, -82}, {-82, -66}, {-72, -60}, {-74, -48}, {-68, -38}, {-60, -20}, {-42, -6}, {-20, 8}};
  } else {
    g.outline = {{22, 8}, {30, -22}, {47, -56}, {47, -96}, {22, -123}, {-14, -128}, {-50, -117}, {-70, -97},
                 {-75, -80}, {-87, -62}, {-74, -57}, {-76, -46}, {-70, -36}, {-64, -16}, {-44, -4}, {-20, 8}};
  }
  return g;
}

// Skin and flesh both go through here, so that their edges coincide; a change in tension affects
// both.
Path headShape(const HeadGeo& g) { return smooth(g.outline, 0.9); }

// Living skin is mixed with brown at 0, 0.12 or 0.24, repeating every three variants. Zombie skin
// is mixed at 0.6 with one of five grey-greens, so neighbouring variants differ clearly.
Rgb skinOf(const FigureStyle& s, int variant) {
  if (!s.zombie) return s.headSkin.mix(hex(0xb07a5a), 0.12 * (variant % 3));
  static const Rgb shifts[] = {hex(0x93a57b), hex(0x8e9a86), hex(0x9aa07a), hex(0x8a9486), hex(0x98a288)};
  return s.headSkin.mix(shifts[variant % 5], 0.6);
}

void ear(const Canvas& c, const HeadGeo& g, const Rgb& skin, bool torn) {
  const Pt e = g.ear;
  std::vector<Pt> pts = {{e.x - 6, e.y - 16}, {e.x + 8, e.y - 14}, {e.x + 11, e.y + 2}, {e.x + 4, e.y + 16}, {e.x - 6, e.y + 12}};
  // Pulls the upper rear corner in and down, from 8 right and 14 up to 2 right and 6 up, which
  // leaves a notch in the outline.
  if (torn) pts[1] = {e.x + 2, e.y - 6};
  c.cel(smooth(pts), Tone::of(skin.shade(0.05)), {3, 2, 4});
  line(c, {{e.x - 1, e.y - 9}, {e.x + 5, e.y - 2}, {e.x + 1, e.y + 8}}, 2.5, skin.shade(0.55));
}

void zombieEye(const Canvas& c, Pt at, double rx, double ry, bool hanging, Rng& rng) {
  c.fill(oval(at.x, at.y, rx * 1.6, ry * 1.7), hex(0x3c2440, 0.75));
  if (hanging) {
    c.fill(oval(at.x, at.y, rx, ry), hex(0x1a0c12));
    line(c, {{at.x, at.y + ry * 0.5}, {at.x - 2, at.y + ry * 2.2}}, 2.5, hex(0x8a1a24));
    c.cel(oval(at.x - 2, at.y + ry * 2.8, rx * 0.8, rx * 0.8), Tone::of(hex(0xe6e0b4)), {2, 1.5, 3});
    c.fill(oval(at.x - 4, at.y + ry * 3.0, 2.2, 2.2), hex(0x8a1010));
    return;
  }
  c.cel(oval(at.x, at.y, rx, ry), Tone::of(hex(0xe8e2b4), 0.4, 0.25), {2, 1.5, 3});
  // The pupil is pushed towards smaller x, the way the face points, by a random share of the eye's
  // width.
  const double px = at.x - rx * rng.range(0.2, 0.45);
  // The floor of 1.8 keeps the pupil visible in the small far eye: with rx = 5 the factor gives
  // 1.4, while rx = 10 gives 2.8.
  c.fill(oval(px, at.y + 0.5, std::max(1.8, rx * 0.28), std::max(1.8, rx * 0.28)), hex(0x9a1414));
  line(c, {{at.x + rx * 0.2, at.y - ry * 0.3}, {at.x + rx * 0.7, at.y - ry * 0.1}}, 1.2, hex(0xb03030, 0.7));
}

// Iris, pupil and highlight are painted in that order, each over the last. Iris and pupil sit left
// of the centre so that the gaze follows the face, and nothing here draws from the Rng.
void humanEye(const Canvas& c, Pt at, double rx, double ry, const Rgb& iris) {
  c.cel(oval(at.x, at.y, rx, ry), Tone::of(hex(0xf4f0e8), 0.3, 0.2), {2, 1, 3});
  c.fill(oval(at.x - rx * 0.35, at.y + 0.5, rx * 0.45, ry * 0.7), iris);
  c.fill(oval(at.x - rx * 0.4, at.y + 0.5, rx * 0.2, ry * 0.32), hex(0x141014));
  c.fill(oval(at.x - rx * 0.2, at.y - ry * 0.3, 1.6, 1.6), hex(0xffffff));
}

void brow(const Canvas& c, Pt a, Pt b, double w, const Rgb& col) { c.stroke(curve({a, lerp(a, b, 0.5), b}), col, w); }

void mouthOpen(const Canvas& c, const Rgb& skin, Pt m, double w, double h, bool bloody) {
  std::vector<Pt> hole = {{m.x - w * 0.55, m.y - h * 0.35}, {m.x + w * 0.45, m.y - h * 0.3}, {m.x + w * 0.4, m.y + h * 0.4},
                          {m.x - w * 0.1, m.y + h * 0.6}, {m.x - w * 0.5, m.y + h * 0.35}};
  c.cel(smooth(hole, 0.8), Tone{hex(0x3a0c14), hex(0x5a1a22), hex(0x22060c)}, {3, 0, 4});
  // The teeth start above or below the opening, and the clip cuts their bases off at the lips.
  // Uppers are spaced w * 0.2 apart, so 6.8 for a width of 34, and every second one has a lower
  // tooth. The tongue goes on last, over the lower teeth.
  c.clipped(smooth(hole, 0.8), [&] {
    for (int i = 0; i < 5; ++i) {
      const double x = m.x - w * 0.5 + i * w * 0.2;
      c.cel(poly({{x, m.y - h * 0.45}, {x + w * 0.17, m.y - h * 0.45}, {x + w * 0.1, m.y - h * 0.05}}),
            Tone::of(hex(0xe0d49a)), {1.5, 0, 2});
      if (i % 2 == 0)
        c.cel(poly({{x + w * 0.05, m.y + h * 0.6}, {x + w * 0.2, m.y + h * 0.6}, {x + w * 0.13, m.y + h * 0.2}}),
              Tone::of(hex(0xd4c890)), {1.5, 0, 2});
    }
    c.fill(oval(m.x - w * 0.05, m.y + h * 0.45, w * 0.25, h * 0.2), hex(0x8a2a3a));
  });
  line(c, {{m.x - w * 0.5, m.y + h * 0.75}, {m.x, m.y + h * 0.85}}, 2.5, skin.shade(0.5));
  if (bloody) {
    // A fixed seed of its own, so the drip does not depend on the variant and leaves the caller's
    // random sequence alone.
    Rng rng("drool");
    bloodDrip(c, rng, {m.x - w * 0.1, m.y + h * 0.5}, h * 1.3, 6);
  }
}

void hairMass(const Canvas& c, std::vector<Pt> pts, const Rgb& col, double tension = 0.9) {
  c.cel(smooth(std::move(pts), tension), Tone::of(col, 0.3, 0.4), {6, 3, 5});
}

void strands(const Canvas& c, const std::vector<std::vector<Pt>>& lines, const Rgb& col) {
  for (const auto& l : lines) c.stroke(curve(l), col.shade(0.5), 2.2);
}

// Hair and hats that sit behind the head.
void hairBehind(const Canvas& c, const HeadLook& look) {
  const Rgb h = look.hairColor;
  // Must be painted before the head, which hides the inner edge of these shapes. The four styles
  // listed get their fringe from hairFront; the others have nothing behind the head.
  switch (look.hair) {
    case Hair::Long:
      hairMass(c, {{-30, -126}, {30, -118}, {54, -86}, {56, -30}, {50, 26}, {28, 36}, {10, 10}, {20, -40}, {-6, -80}}, h);
      break;
    case Hair::Ponytail:
      hairMass(c, {{36, -104}, {56, -92}, {58, -60}, {50, -20}, {40, 8}, {34, -30}, {40, -70}}, h);
      break;
    case Hair::Bob:
      hairMass(c, {{-40, -124}, {20, -128}, {52, -100}, {54, -50}, {46, -12}, {20, -14}, {0, -60}}, h);
      break;
    case Hair::Bun:
      hairMass(c, {{22, -136}, {46, -132}, {52, -112}, {36, -100}, {18, -112}}, h);
      break;
    default:
      break;
  }
}

// Paints over the finished face. Only Tufts draws from rng, so that style also shifts the random
// wound placed after it in headSkin.
void hairFront(const Canvas& c, const HeadLook& look, Rng& rng) {
  const Rgb h = look.hairColor;
  switch (look.hair) {
    case Hair::Bald:
      break;
    case Hair::Tufts:
      for (int i = 0; i < 6; ++i) {
        // The root height follows the curve of the skull: at x = -30 it is -124 + 25 * 0.18 =
        // -119.5, lower than near the crown.
        const double x = -30 + i * 13 + rng.range(-3, 3), y = -124 + std::fabs(x + 5) * 0.18;
        // Each tuft is two strokes, a wide dark one and a narrower coloured one over it. The dark
        // one reaches 12 to 18 up and the coloured one 10 to 15, which tends to leave a dark tip.
        c.stroke(curve({{x, y + 8}, {x + rng.range(-4, 4), y - 6}, {x + rng.range(-8, 8), y - rng.range(12, 18)}}), ink::kOutline, 7);
        c.stroke(curve({{x, y + 8}, {x + rng.range(-2, 2), y - 6}, {x + rng.range(-6, 6), y - rng.range(10, 15)}}), h.light(0.15), 3.5);
      }
      break;
    case Hair::Combover:
      hairMass(c, {{46, -92}, {30, -120}, {-10, -132}, {-50, -120}, {-40, -112}, {-8, -118}, {26, -104}, {40, -76}}, h);
      strands(c, {{{-40, -118}, {-6, -126}, {30, -112}}, {{-20, -116}, {12, -118}, {36, -98}}}, h);
      break;
    case Hair::Messy:
      hairMass(c, {{50, -70}, {52, -104}, {30, -130}, {0, -142}, {-30, -136}, {-58, -120}, {-66, -100}, {-52, -106},
                   {-44, -96}, {-30, -110}, {-14, -100}, {4, -114}, {20, -96}, {34, -100}, {36, -74}}, h, 0.7);
      strands(c, {{{-40, -124}, {-10, -132}, {20, -122}}, {{-20, -112}, {10, -120}, {32, -106}}}, h);
      break;
    // For the caps, the beanie and the helmet, hairColor is the colour of the headgear.
    case Hair::Cap: {
      const Rgb cap = look.hairColor;
      c.cel(smooth({{48, -84}, {42, -116}, {10, -136}, {-30, -132}, {-60, -112}, {-64, -100}, {-20, -108}, {30, -100}}),
            Tone::of(cap), {6, 3, 5});
      c.cel(smooth({{-50, -108}, {-88, -104}, {-90, -96}, {-56, -98}}, 0.6), Tone::of(cap.shade(0.2)), {3, 2, 5});
      line(c, {{-10, -134}, {-6, -108}}, 2.5, cap.shade(0.5));
      c.fill(oval(-8, -135, 5, 3), cap.shade(0.3));
      break;
    }
    case Hair::Receding:
      hairMass(c, {{48, -60}, {48, -100}, {26, -122}, {8, -120}, {20, -100}, {28, -70}, {34, -48}}, h);
      break;
    // Long and Bob share this fringe; what tells them apart is the mass that hairBehind draws.
    case Hair::Long:
    case Hair::Bob:
      hairMass(c, {{48, -60}, {48, -104}, {22, -132}, {-20, -138}, {-60, -118}, {-74, -92}, {-62, -96}, {-46, -110},
                   {-30, -104}, {-10, -116}, {14, -104}, {30, -80}}, h);
      strands(c, {{{-50, -116}, {-10, -128}, {26, -116}}, {{20, -110}, {38, -80}}}, h);
      break;
    case Hair::Ponytail:
    case Hair::Bun:
      hairMass(c, {{46, -70}, {48, -104}, {22, -130}, {-20, -136}, {-58, -118}, {-70, -98}, {-44, -110}, {-10, -118},
                   {20, -108}, {32, -84}}, h);
      strands(c, {{{-40, -120}, {0, -128}, {30, -112}}}, h);
      // The hair tie sits where the rear mass of the ponytail begins, near x = 42, y = -96.
      if (look.hair == Hair::Ponytail) c.cel(oval(42, -96, 8, 7), Tone::of(hex(0xb0303a)), {2, 1, 3});
      break;
    case Hair::Short:
      hairMass(c, {{48, -62}, {49, -100}, {24, -128}, {-14, -136}, {-52, -122}, {-66, -102}, {-46, -108}, {-14, -114},
                   {14, -104}, {30, -80}, {36, -58}}, h);
      break;
    case Hair::Grey:
      hairMass(c, {{48, -56}, {48, -96}, {30, -114}, {14, -112}, {24, -92}, {30, -62}, {36, -44}}, h);
      hairMass(c, {{-60, -110}, {-40, -124}, {-20, -128}, {-36, -118}}, h);
      break;
    case Hair::SurgicalCap:
      c.cel(smooth({{50, -80}, {46, -116}, {12, -140}, {-34, -134}, {-66, -108}, {-62, -96}, {-20, -104}, {30, -92}}),
            Tone::of(h.light(0.2)), {6, 3, 5});
      line(c, {{-58, -102}, {-20, -108}, {30, -96}, {48, -82}}, 2.5, h.shade(0.4));
      break;
    case Hair::Helmet:
      c.cel(smooth({{54, -70}, {52, -112}, {24, -140}, {-20, -146}, {-62, -124}, {-76, -100}, {-70, -92}, {-20, -100}, {40, -86}}),
            Tone::of(h), {8, 4, 5});
      c.stroke(curve({{-74, -96}, {-20, -102}, {50, -86}}), h.shade(0.5), 3);
      // Goggles strapped to the front of the helmet.
      c.cel(rrect(-66, -122, 34, 16, 7), Tone::of(hex(0x505458)), {2, 1, 4});
      c.cel(oval(-56, -114, 7, 6), Tone::of(hex(0xd8a43a), 0.5), {1.5, 1, 3});
      c.cel(oval(-40, -115, 6, 6), Tone::of(hex(0xd8a43a), 0.5), {1.5, 1, 3});
      line(c, {{-20, -112}, {20, -110}, {48, -96}}, 4, hex(0x2e2e2a));
      break;
    case Hair::Beanie:
      c.cel(smooth({{50, -78}, {44, -118}, {10, -142}, {-34, -138}, {-64, -112}, {-66, -100}, {-10, -108}, {36, -92}}),
            Tone::of(h), {6, 3, 5});
      c.cel(smooth({{-68, -104}, {-64, -92}, {-10, -98}, {44, -82}, {50, -92}, {-10, -110}}, 0.7), Tone::of(h.light(0.1)),
            {3, 2, 4});
      // Ribs fan out towards the brim, 12 apart at the top and 13 at the bottom. The tops follow
      // the dome: the middle one starts at y = -128, the outer two at -122.
      for (int i = 0; i < 7; ++i) line(c, {{-44 + i * 12.0, -128 + std::fabs(i - 3) * 2.0}, {-46 + i * 13.0, -106}}, 1.8, h.shade(0.45));
      break;
    case Hair::BackCap:
      c.cel(smooth({{48, -82}, {42, -116}, {8, -138}, {-32, -132}, {-62, -110}, {-62, -98}, {-20, -106}, {30, -98}}),
            Tone::of(h), {6, 3, 5});
      c.cel(smooth({{30, -104}, {50, -97}, {48, -89}, {30, -94}}, 0.6), Tone::of(h.shade(0.2)), {3, 2, 4});
      // The hair showing at the forehead has a fixed brown, because hairColor already went to the
      // cap.
      c.cel(smooth({{-60, -104}, {-40, -118}, {-10, -120}, {-30, -110}}), Tone::of(hex(0x3a2a22)), {2, 1, 3});
      break;
  }
}

// Works in two steps: eyes and brows depend on whether the figure is a zombie, then the switch
// adds mouth and extras by face kind. The switch does not look at s.zombie, so a face kind may be
// given to either sort of figure. Extras that cover an eye, such as a bruise, glasses or a scar,
// rely on the eyes being painted already.
void face(const Canvas& c, const FigureStyle& s, const HeadGeo& g, const HeadLook& look, const Rgb& skin, Rng& rng) {
  const Pt en = g.eyeNear, ef = g.eyeFar, m = g.mouth;
  const Rgb dark = skin.shade(0.55);
  // Cheek bone and jaw shadows give the face its form at small sizes.
  line(c, {{en.x - 6, en.y + 16}, {en.x + 10, en.y + 26}, {en.x + 22, en.y + 24}}, 2.5, skin.shade(0.4));
  line(c, {{-76, -60}, {-70, -58}}, 2.5, dark);
  if (s.zombie) {
    const bool hanging = look.face == Face::Hollow;
    zombieEye(c, ef, 5, 6, false, rng);
    if (look.face == Face::Hollow) {
      // Hollow has no near eyeball: a dark socket with a red floor takes its place and blood runs
      // from it. The far eye stays.
      c.fill(oval(en.x, en.y, 12, 11), hex(0x140608));
      c.fill(oval(en.x + 2, en.y + 3, 7, 5), hex(0x5a0a12));
      bloodDrip(c, rng, {en.x + 2, en.y + 9}, 34, 6);
    } else {
      zombieEye(c, en, 10, 8, hanging, rng);
    }
    // One heavy stroke spans both eyes, from x = -76 to -28 at y = -94, instead of two separate
    // brows.
    brow(c, {ef.x - 8, ef.y - 12}, {en.x + 14, en.y - 14}, 6, skin.shade(0.35));
  } else {
    const Rgb iris = look.face == Face::Goggles ? hex(0x3a6a8a) : hex(0x5a3a22);
    humanEye(c, ef, 4.5, 6, iris);
    humanEye(c, en, 9, 7, iris);
    const Rgb browCol = look.hairColor.shade(0.3);
    // With y pointing down, these brows rise towards the nose side: the far one goes from y = -91
    // up to -96, the near one from -96 down to -92. The other branch lowers the inner ends for a
    // firmer look.
    if (look.face == Face::Worried || look.face == Face::Mask) {
      brow(c, {ef.x - 6, ef.y - 9}, {ef.x + 6, ef.y - 14}, 4, browCol);
      brow(c, {en.x - 10, en.y - 16}, {en.x + 12, en.y - 12}, 5, browCol);
    } else {
      brow(c, {ef.x - 6, ef.y - 13}, {ef.x + 6, ef.y - 11}, 4, browCol);
      brow(c, {en.x - 12, en.y - 12}, {en.x + 12, en.y - 15}, 5.5, browCol);
    }
    line(c, {{-80, -62}, {-72, -56}}, 2.5, dark);
  }

  switch (look.face) {
    case Face::Groan:
      mouthOpen(c, skin, m, 34, 22, true);
      break;
    case Face::Screamer:
      mouthOpen(c, skin, {m.x + 2, m.y + 2}, 34, 30, false);
      break;
    case Face::Stitched:
      line(c, {{m.x - 16, m.y - 2}, {m.x + 18, m.y + 2}}, 3, dark);
      stitches(c, {m.x - 14, m.y - 1}, {m.x + 16, m.y + 2}, 5, 6);
      stitches(c, {-30, -110}, {10, -92}, 4, 5);
      c.fill(oval(en.x, en.y, 15, 12), hex(0x4a2a58, 0.35));
      break;
    case Face::Rotten: {
      mouthOpen(c, skin, m, 26, 16, false);
      std::vector<Pt> hole = {{-30, -52}, {-10, -56}, {-4, -40}, {-16, -28}, {-32, -34}};
      c.cel(smooth(hole), Tone{hex(0x6a1a22), hex(0x8a2a30), hex(0x3a0a12)}, {3, 0, 3.5});
      // The clip keeps the four teeth inside the hole in the cheek, so they look like teeth seen
      // through it.
      c.clipped(smooth(hole), [&] {
        for (int i = 0; i < 4; ++i) c.cel(rrect(-30 + i * 6.5, -46, 5.5, 9, 2), Tone::of(hex(0xe0d49a)), {1, 0, 1.5});
      });
      break;
    }
    case Face::Snarl:
      c.cel(smooth({{m.x - 18, m.y - 6}, {m.x + 14, m.y - 8}, {m.x + 16, m.y + 6}, {m.x - 14, m.y + 8}}, 0.7),
            Tone{hex(0x3a0c14), hex(0x5a1a22), hex(0x22060c)}, {2, 0, 3.5});
      // Tips alternate between 4 and 2 below the mouth's centre, which makes the row uneven. Both
      // stay above the lower edge of the opening, so no clip is used.
      for (int i = 0; i < 5; ++i)
        c.cel(poly({{m.x - 16 + i * 6.5, m.y - 6}, {m.x - 10 + i * 6.5, m.y - 6}, {m.x - 13 + i * 6.5, m.y + (i % 2 ? 2 : 4)}}),
              Tone::of(hex(0xe4d8a0)), {1, 0, 1.5});
      line(c, {{en.x - 16, en.y - 20}, {en.x + 12, en.y - 10}}, 5, skin.shade(0.5));
      break;
    case Face::Beard: {
      mouthOpen(c, skin, m, 26, 14, true);
      const Rgb h = look.hairColor;
      // Painted over the mouth and its drip, so the beard hides whatever falls inside its outline.
      c.cel(smooth({{-74, -44}, {-70, -26}, {-60, -8}, {-40, 4}, {-14, 6}, {6, -10}, {-6, -28}, {-30, -22}, {-48, -28}}, 0.8),
            Tone::of(h, 0.25, 0.35), {4, 2, 4});
      for (int i = 0; i < 9; ++i) {
        const double x = -66 + i * 8.0;
        // The strokes follow the chin: the middle one runs from y = -14 to 4, the outer ones from
        // -18 to -4. Each takes one random draw for its sideways lean.
        line(c, {{x, -14 + std::fabs(i - 4) * -1.0}, {x + rng.range(-3, 3), 4 - std::fabs(i - 4) * 2.0}}, 2, h.shade(0.5));
      }
      break;
    }
    case Face::Smeared:
      c.cel(smooth({{m.x - 14, m.y - 4}, {m.x + 12, m.y - 4}, {m.x + 10, m.y + 5}, {m.x - 12, m.y + 5}}, 0.7),
            Tone::of(hex(0x7a1a3a)), {2, 1, 3});
      line(c, {{m.x + 10, m.y}, {m.x + 26, m.y + 8}}, 5, hex(0x7a1a3a, 0.7));
      line(c, {{en.x, en.y + 8}, {en.x + 2, en.y + 30}}, 3.5, hex(0x201820, 0.7));
      line(c, {{ef.x, ef.y + 7}, {ef.x - 1, ef.y + 24}}, 3, hex(0x201820, 0.7));
      break;
    case Face::Hollow:
      c.cel(oval(m.x, m.y + 2, 12, 9), Tone{hex(0x2a0a10), hex(0x4a1a20), hex(0x1a0408)}, {2, 0, 3.5});
      break;
    case Face::Glasses:
      line(c, {{m.x - 10, m.y}, {m.x + 8, m.y - 2}}, 3, dark);
      c.stroke(oval(en.x, en.y, 14, 11), hex(0x2a2a2e), 3.5);
      c.stroke(oval(ef.x - 2, ef.y, 7, 10), hex(0x2a2a2e), 3);
      // The arm of the glasses ends at the ear, which headSkin has painted before the face, so it
      // lies on top.
      line(c, {{en.x + 14, en.y - 2}, {24, -70}}, 3, hex(0x2a2a2e));
      line(c, {{en.x - 14, en.y - 1}, {ef.x + 5, ef.y - 1}}, 2.5, hex(0x2a2a2e));
      break;
    // No mouth is drawn for this face, since the mask covers that area. The last line is the strap
    // up to the ear.
    case Face::Mask:
      c.cel(smooth({{-84, -58}, {-76, -24}, {-50, -8}, {-20, -6}, {10, -30}, {18, -52}, {-20, -60}, {-60, -66}}, 0.8),
            Tone::of(hex(0xb8e0da)), {4, 2, 4});
      line(c, {{-76, -46}, {-30, -44}, {8, -40}}, 2, hex(0x6a9a94));
      line(c, {{-72, -34}, {-30, -30}, {4, -28}}, 2, hex(0x6a9a94));
      line(c, {{14, -48}, {22, -66}}, 2.5, hex(0xe8e8e8));
      break;
    case Face::Worried:
      c.cel(oval(m.x, m.y + 2, 7, 6), Tone{hex(0x5a1a22), hex(0x7a2a32), hex(0x3a0a12)}, {1.5, 0, 3});
      c.cel(smooth({{-8, -112}, {-4, -100}, {-10, -96}, {-14, -102}}), Tone::of(hex(0xbfe4f4)), {1.5, 1, 2.5});
      break;
    // These two share a mouth and differ only in the iris colour chosen above.
    case Face::Goggles:
    case Face::Stern:
      line(c, {{m.x - 12, m.y + 1}, {m.x + 12, m.y - 1}}, 3.5, dark);
      line(c, {{m.x - 8, m.y + 12}, {m.x + 6, m.y + 12}}, 2.5, skin.shade(0.35));
      break;
    case Face::Stubble:
      line(c, {{m.x - 12, m.y}, {m.x + 10, m.y - 1}}, 3.5, dark);
      c.blotches(headShape(g), rng, {-74, -50}, {6, -2}, 40, 1.2, 2.0, look.hairColor.withAlpha(0.7));
      break;
    case Face::Scarred:
      line(c, {{m.x - 12, m.y}, {m.x + 12, m.y + 2}}, 3.5, dark);
      line(c, {{en.x - 8, en.y - 26}, {en.x + 10, en.y + 22}}, 4, hex(0xc0806a));
      stitches(c, {en.x - 6, en.y - 22}, {en.x + 8, en.y + 18}, 4, 4);
      break;
  }
}

// Assembles the skin layer. variant picks the look, wrapping round the list of heads, and also
// drives the skin tint, the seed and the damage, so the same look can return with different
// details. heads must not be empty, as its size is the divisor.
void headSkin(const Canvas& c, const FigureStyle& s, int variant) {
  const HeadGeo g = headGeo(s);
  const HeadLook& look = s.heads[variant % s.heads.size()];
  Rng rng(s.name + "_head_" + std::to_string(variant));
  const Rgb skin = skinOf(s, variant);
  hairBehind(c, look);
  const Path shape = headShape(g);
  c.cel(shape, Tone::of(skin), {9, 5, 5.5});
  if (s.zombie) {
    // Comes before the ear and face so that decay stays under the features.
    rot(c, shape, rng, {-70, -120}, {40, -10}, 7, 16);
    // Veins on the temple.
    line(c, {{0, -100}, {8, -88}, {4, -76}, {12, -64}}, 1.6, hex(0x4a3a5a, 0.6));
  }
  // Zombie variants 1, 4, 7 and so on get the torn ear.
  ear(c, g, skin, s.zombie && variant % 3 == 1);
  face(c, s, g, look, skin, rng);
  hairFront(c, look, rng);
  if (s.zombie) {
    // Comes after the front hair so that the damage shows on top of it. Even variants get a wound
    // at a random spot on the upper head, odd ones a drip from the forehead.
    if (variant % 2 == 0) wound(c, rng, {rng.range(-10, 20), rng.range(-104, -92)}, 9);
    else bloodDrip(c, rng, {-20, -120}, 40, 6);
  }
}

// Uses the same outline as the skin layer, filled with muscle, fibres and a rim of fat, then adds
// bare eyes and teeth at the places the skin layer has them.
void headFlesh(const Canvas& c, const FigureStyle& s, int variant) {
  const HeadGeo g = headGeo(s);
  Rng rng(s.name + "_headmeat_" + std::to_string(variant));
  const Path shape = headShape(g);
  c.cel(shape, Tone{ink::kMeat, hex(0xd04048), hex(0x6a1018)}, {9, 5, 5.5});
  c.clipped(shape, [&] {
    // Muscle fibres follow the face: round the eye, down the jaw, over the skull.
    for (int i = 0; i < 9; ++i) {
      // Nine short rays about 40 degrees apart ring the near eye. The centre -42, -80 repeats
      // eyeNear, and the inner radius of 18 by 16 clears the eyeball of 11 by 10 painted later.
      const double a = i * 0.7;
      line(c, {{-42 + std::cos(a) * 18, -80 + std::sin(a) * 16}, {-42 + std::cos(a) * 30, -80 + std::sin(a) * 28}}, 2, hex(0x5a0a14, 0.6));
    }
    for (int i = 0; i < 7; ++i) line(c, {{-60 + i * 14.0, -124}, {-56 + i * 12.0, -100}, {-50 + i * 11.0, -76}}, 2, hex(0x6a0c18, 0.5));
    for (int i = 0; i < 5; ++i) line(c, {{-2 + i * 6.0, -60}, {-12 + i * 5.0, -30}, {-26 + i * 4.0, -6}}, 2, hex(0x6a0c18, 0.55));
    c.blotches(shape, rng, {-70, -120}, {40, 0}, 8, 5, 10, ink::kFat.withAlpha(0.6));
    // Inside the clip only the inner half of this stroke shows, a rim 5 wide.
    c.stroke(shape, ink::kFat, 10);
  });
  // The fat rim covered the inner half of the first outline, so the outline is drawn again outside
  // the clip.
  c.stroke(shape, ink::kOutline, 5.5);
  c.cel(oval(g.eyeNear.x, g.eyeNear.y, 11, 10), Tone::of(hex(0xeae6d8)), {2, 1.5, 3});
  c.fill(oval(g.eyeNear.x - 5, g.eyeNear.y, 4, 4), hex(0x4a2a18));
  c.cel(oval(g.eyeFar.x, g.eyeFar.y, 5, 7), Tone::of(hex(0xeae6d8)), {1.5, 1, 2.5});
  // Six teeth of width 6 at steps of 7 leave gaps of 1. The upper row spans y = -46 to -35 and the
  // lower begins at -33, so the jaws stand slightly apart.
  for (int i = 0; i < 6; ++i) c.cel(rrect(-74 + i * 7.0, -46, 6, 11, 2), Tone::of(hex(0xe4dab0)), {1, 0, 1.8});
  for (int i = 0; i < 6; ++i) c.cel(rrect(-72 + i * 7.0, -33, 6, 10, 2), Tone::of(hex(0xd8cc9c)), {1, 0, 1.8});
  c.cel(smooth({{g.ear.x - 5, g.ear.y - 12}, {g.ear.x + 8, g.ear.y - 8}, {g.ear.x + 6, g.ear.y + 10}, {g.ear.x - 4, g.ear.y + 8}}),
        Tone::of(hex(0xc05060)), {2, 1, 3});
  if (variant % 2 == 1) wound(c, rng, {-6, -90}, 12);
}

// Has its own cranium and jaw shapes, lying mostly inside the head outline. Variant 1, and no
// other, is the damaged skull: it loses teeth and gains cracks and a wound.
void skull(const Canvas& c, const FigureStyle& s, int variant) {
  const HeadGeo g = headGeo(s);
  (void)g;
  Rng rng(s.name + "_skull_" + std::to_string(variant));
  const Tone bone = Tone::of(ink::kBone, 0.4, 0.3);
  // Neck vertebrae first, the skull over them.
  for (int i = 0; i < 3; ++i) c.cel(rrect(-8, -20 + i * 10.0, 22, 8, 3), bone, {2, 1, 3.5});
  const Path cranium = smooth({{36, -40}, {42, -90}, {18, -118}, {-16, -122}, {-50, -108}, {-66, -90}, {-70, -72},
                               {-62, -56}, {-40, -52}, {-10, -36}, {14, -28}});
  c.cel(cranium, bone, {8, 4, 5});
  // Jaw.
  const Path jaw = smooth({{-68, -40}, {-58, -16}, {-40, -8}, {-10, -12}, {6, -30}, {-6, -36}, {-30, -28}, {-52, -36}});
  c.cel(jaw, bone, {5, 3, 4.5});
  for (int i = 0; i < 6; ++i) {
    // Skips the third and fifth position in both rows at once, leaving gaps through upper and
    // lower teeth.
    if (variant == 1 && (i == 2 || i == 4)) continue;
    c.cel(rrect(-66 + i * 7.0, -52, 6, 12, 2), Tone::of(hex(0xf0e8d0)), {1, 0, 2});
    c.cel(rrect(-64 + i * 7.0, -39, 6, 10, 2), Tone::of(hex(0xe8dcc0)), {1, 0, 2});
  }
  // This socket and the next surround the two eye positions of the other layers, so eyes and holes
  // line up.
  c.cel(smooth({{-56, -92}, {-30, -96}, {-24, -76}, {-38, -64}, {-54, -70}}), Tone{hex(0x2a1a1e), hex(0x3a2a2e), hex(0x140a0e)}, {2, 0, 4});
  c.cel(smooth({{-72, -90}, {-62, -92}, {-60, -72}, {-70, -70}}), Tone{hex(0x2a1a1e), hex(0x3a2a2e), hex(0x140a0e)}, {1, 0, 3});
  c.cel(poly({{-70, -66}, {-62, -56}, {-72, -54}}), Tone{hex(0x2a1a1e), hex(0x3a2a2e), hex(0x140a0e)}, {1, 0, 3});
  line(c, {{-20, -60}, {4, -56}, {16, -66}}, 3, ink::kBone.shade(0.5));
  line(c, {{0, -110}, {6, -88}, {22, -80}}, 2, ink::kBone.shade(0.35));
  if (variant == 1) {
    line(c, {{-20, -120}, {-14, -104}, {-22, -94}, {-12, -82}}, 3, ink::kOutline);
    line(c, {{-14, -104}, {0, -100}}, 2.5, ink::kOutline);
    wound(c, rng, {10, -104}, 8);
  }
  // What follows is staining for zombies alone; a detail meant for every skull belongs above this
  // return.
  if (!s.zombie) return;
  c.blotches(cranium, rng, {-60, -120}, {40, -30}, 5, 4, 9, hex(0x8a6a4a, 0.3));
}

}  // namespace

// Shrinks the geometry above, so a point 100 above the neck ends up 92 or 94 above it. Code that
// places something against the finished head needs the same factor.
double headScale(const FigureStyle& s) { return s.female ? 0.92 : 0.94; }

void drawHead(const Picture& p, const FigureStyle& s, const Rig&, Layer layer, int variant) {
  const Canvas& c = p.c();
  // Scales about the origin, which is the neck joint, so the head shrinks without moving off the
  // body. It must come before the painters run.
  cairo_scale(p.cr(), headScale(s), headScale(s));
  switch (layer) {
    case Layer::Skin: headSkin(c, s, variant); break;
    case Layer::Flesh: headFlesh(c, s, variant); break;
    case Layer::Bone: skull(c, s, variant); break;
  }
}

// Paints a complete head in one call, without layers or headScale. index chooses the lasting
// traits, such as skin, eye size, hair and beard, while expression changes the mood, so one head
// can be drawn with several expressions.
void drawToiletHead(const Picture& p, const Rig&, int index, int expression) {
  const Canvas& c = p.c();
  Rng rng("mtr_" + std::to_string(index) + "." + std::to_string(expression));
  static const Rgb skins[] = {hex(0xf0c8a4), hex(0xd8a27a), hex(0xb07a54), hex(0xe8b890), hex(0x8a5a3c),
                              hex(0xf4d0b4), hex(0xc89070), hex(0xe0b088), hex(0xd09a78)};
  // Counts index from 1, and index must not be lower. With nine tones, index 10 gets the first one
  // again.
  const Rgb skin = skins[(index - 1) % 9];
  // A round cartoon head rising from its neck, face turned a little towards the camera.
  const Path shape = smooth({{26, 8}, {40, -30}, {52, -80}, {40, -118}, {4, -136}, {-40, -130}, {-68, -104}, {-76, -70},
                             {-72, -36}, {-54, -10}, {-26, 8}});
  c.cel(shape, Tone::of(skin), {9, 5, 5.5});
  c.cel(oval(44, -72, 10, 16), Tone::of(skin.shade(0.06)), {3, 2, 4});
  const bool angry = expression == 2 || index % 3 == 0;
  const Pt en{-30, -84}, ef{-58, -84};
  // Ranges from 9 to 12: index 7 gives 12, and the far eye is then 9 wide. Pupils scale along with
  // it.
  const double eyeR = 9 + (index % 4);
  c.cel(oval(en.x, en.y, eyeR, eyeR * 1.1), Tone::of(hex(0xffffff), 0.2, 0.15), {2, 1, 3.5});
  c.cel(oval(ef.x, ef.y, eyeR * 0.75, eyeR), Tone::of(hex(0xffffff), 0.2, 0.15), {2, 1, 3.5});
  // Drawn once and used for both pupils, so the eyes look the same way.
  const double look = rng.range(-4, 0);
  c.fill(oval(en.x + look - 2, en.y + 1, eyeR * 0.42, eyeR * 0.5), hex(0x1a1414));
  c.fill(oval(ef.x + look - 1, ef.y + 1, eyeR * 0.34, eyeR * 0.45), hex(0x1a1414));
  c.fill(oval(en.x + look, en.y - 3, 2.2, 2.2), hex(0xffffff));
  const Rgb browCol = skin.shade(0.75);
  if (angry) {
    line(c, {{en.x - 14, en.y - 22}, {en.x + 12, en.y - 14}}, 6, browCol);
    line(c, {{ef.x - 8, ef.y - 14}, {ef.x + 8, ef.y - 20}}, 5, browCol);
  } else {
    line(c, {{en.x - 12, en.y - 18}, {en.x, en.y - 22}, {en.x + 12, en.y - 18}}, 5, browCol);
    line(c, {{ef.x - 8, ef.y - 18}, {ef.x + 6, ef.y - 20}}, 4, browCol);
  }
  c.cel(smooth({{-50, -66}, {-60, -52}, {-48, -48}}), Tone::of(skin.shade(0.08)), {2, 1, 3.5});
  const Pt m{-40, -30};
  // Adding the two numbers gives neighbouring heads different mouths for the same expression:
  // index 3 with expression 1 grins, index 4 with expression 1 shouts.
  switch ((index + expression) % 4) {
    case 0:  // wide grin
      c.cel(smooth({{m.x - 26, m.y - 8}, {m.x + 24, m.y - 10}, {m.x + 14, m.y + 12}, {m.x - 16, m.y + 12}}, 0.7),
            Tone{hex(0x4a1018), hex(0x6a2028), hex(0x2a060c)}, {2, 0, 4});
      c.cel(rrect(m.x - 22, m.y - 9, 44, 8, 3), Tone::of(hex(0xfaf6ec)), {1, 0, 2.5});
      break;
    case 1:  // shout
      c.cel(oval(m.x, m.y + 2, 14, 16), Tone{hex(0x4a1018), hex(0x6a2028), hex(0x2a060c)}, {2, 0, 4});
      c.fill(oval(m.x, m.y + 10, 8, 5), hex(0xd05a6a));
      break;
    case 2:  // smug
      line(c, {{m.x - 20, m.y}, {m.x, m.y + 4}, {m.x + 20, m.y - 8}}, 4.5, skin.shade(0.7));
      break;
    default:  // teeth clenched
      c.cel(rrect(m.x - 20, m.y - 6, 40, 14, 5), Tone::of(hex(0xf4f0e4)), {1, 0, 3.5});
      // Four dividers, at x = -52, -44, -36 and -28, split the 40 wide plate into five teeth of 8.
      for (int i = 1; i < 5; ++i) line(c, {{m.x - 20 + i * 8.0, m.y - 6}, {m.x - 20 + i * 8.0, m.y + 8}}, 1.8);
      line(c, {{m.x - 20, m.y + 1}, {m.x + 20, m.y + 1}}, 1.8);
      break;
  }
  if (index % 2 == 0) {
    // A few hairs or a quiff so the ten heads tell apart.
    c.cel(smooth({{-44, -128}, {-20, -148}, {10, -140}, {0, -130}, {-24, -134}}), Tone::of(hex(0x3a2a20)), {3, 2, 4});
  }
  // The beard goes on after the mouth and overlaps its lower part.
  if (index >= 8) c.cel(smooth({{-70, -40}, {-50, 0}, {-10, 6}, {20, -16}, {-10, -14}, {-40, -18}}), Tone::of(hex(0x4a3a30)), {3, 2, 4});
  if (expression == 2) c.fill(oval(-6, -110, 6, 9), hex(0xbfe4f4));
}

}  // namespace artgen
