/*
 * Draws the barricade, armour, seat, stickers, room decorations and map props as vector pictures,
 * and registers them as named jobs in a Catalog. addPropJobs and addArmourJobs are the entry
 * points: they pair an output name with a callable that returns a finished Picture. A drawing
 * function sets up its Picture and origin first, then paints back to front, so later calls cover
 * earlier ones. Floor props have their origin on the floor and wall pieces at the centre, while
 * armour uses the frame of a rig part. Rng objects are created inside the drawing functions, so
 * pictures share no random state.
 */
#include <cmath>
#include <functional>
#include <map>

#include "Figure.h"
#include "PartKit.h"
#include "Scenery.h"

namespace artgen {

namespace {

// A prop standing on the floor: origin at its bottom centre, y down.
Picture standing(int w, int h) {
  // The pivot keeps 12 pixels free under the floor line, for outlines and for shapes that sag a
  // little below y = 0. A picture 340 wide gets the pivot (170, 12), and the prop is then drawn
  // upwards with negative y.
  Picture p(w, h, {w / 2.0, 12});
  p.originAtPivot();
  return p;
}

// A picture drawn around its middle, for wall pieces, targets and stickers. At 140 by 140 the
// drawing area runs from -70 to 70 on both axes.
Picture hanging(int w, int h) {
  Picture p = Picture::centred(w, h);
  p.originAtPivot();
  return p;
}

// Shared so that the barricade, the target stands and the crate show the same wood.
const Tone kWood = Tone::of(hex(0x8a6a48), 0.3, 0.35);
const Tone kMetal = Tone::of(hex(0x7a7e82), 0.35, 0.35);

// Draws a board of width w along the line from a to b. The two points must differ, because the
// side offset is divided by their distance.
void plank(const Canvas& c, Pt a, Pt b, double w, const Tone& t, Rng& rng) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  // Half the width, turned at right angles to the board. For a level board 320 long and 44 wide
  // this gives (0, 22), so the corners lie 22 above and below the centre line; a sloping board
  // gets square ends the same way.
  const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
  c.cel(poly({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}), t, {4, 2, 4.5});
  line(c, {lerp(a, b, 0.1), lerp(a, b, 0.45)}, 1.8, t.dark);
  // The nail heads sit 8% in from each end, which is 25.6 pixels on a level board 320 long, so
  // they keep their relative place at any length or slope.
  c.fill(oval(a.x + dx * 0.08, a.y + dy * 0.08, 3, 3), hex(0x2a2a2a));
  c.fill(oval(b.x - dx * 0.08, b.y - dy * 0.08, 3, 3), hex(0x2a2a2a));
  (void)rng;
}

// Here x is the middle of the bag and y its base, so bags can be stacked by stepping y up. The
// lowest point sags to y + 4, which lets a bag on the floor bulge into the margin that standing
// leaves.
void sandbag(const Canvas& c, double x, double y, double w, double h, const Rgb& col) {
  c.cel(smooth({{x - w / 2, y}, {x - w / 2 + 6, y - h * 0.9}, {x, y - h}, {x + w / 2 - 6, y - h * 0.9}, {x + w / 2, y}, {x, y + 4}}, 0.8),
        Tone::of(col, 0.25, 0.35), {5, 2, 4.5});
  line(c, {{x - w * 0.3, y - h * 0.5}, {x + w * 0.3, y - h * 0.55}}, 2, col.shade(0.45));
}

// ---- barricade ----

Picture barricade(int frame) {
  // Frame 0 stands whole; each frame after it loses planks; the last lies in pieces.
  Picture p = standing(340, 520);
  const Canvas& c = p.c();
  // The name is the same for each frame, and plank takes no numbers from it, so the blood spots
  // get the first draws. A new draw placed before them would shift the spots.
  Rng rng("barricade");
  const int damage = frame;
  const bool broken = frame == 5;
  // The rotation below uses 0.3 of this, so the structure turns by 0.75 degrees per damage step:
  // frame 4 has a lean of 10 and turns by 3 degrees about the floor centre.
  const double lean = damage * 2.5;
  if (!broken) {
    cairo_save(p.cr());
    cairo_rotate(p.cr(), lean * M_PI / 180 * 0.3);
    c.cel(rrect(-140, -470, 30, 470, 4), kWood, {5, 2, 5});
    // The right post loses 6 pixels of height per step from its top. Start and height change
    // together so the foot stays on the floor: at frame 4 it runs from -446 to 0.
    c.cel(rrect(110, -470 + damage * 6, 30, 470 - damage * 6, 4), kWood, {5, 2, 5});
    const double ys[] = {-440, -370, -300, -230, -160};
    for (int i = 0; i < 5; ++i) {
      // Among the first damage planks, those whose index has the same parity as damage are left
      // out. Frame 4 skips planks 0 and 2 and keeps 1, 3 and 4.
      if (i < damage && i % 2 == damage % 2) continue;
      // The sign alternates so neighbouring planks slope opposite ways, and planks already reached
      // by the damage slope twice as far. Plank 1 has a tilt of 6 in frame 0 and (6 + 16) * 2 = 44
      // in frame 4. The tilt is added at one end and taken off at the other, so the middle stays
      // at ys[i].
      const double tilt = (i % 2 ? 1 : -1) * (6 + damage * 4) * (i < damage ? 2.0 : 1.0);
      plank(c, {-160, ys[i] + tilt}, {160, ys[i] - tilt}, 44, kWood, rng);
    }
    // The diagonal brace lies over the level planks and is gone from frame 4 on.
    if (damage < 4) plank(c, {-140, -120}, {140, -420}, 36, Tone::of(hex(0x7a5a3a), 0.3, 0.35), rng);
    // Barbed wire on top.
    for (double x = -150; x < 150; x += 30) {
      // Each step draws a peak 30 wide that ends where the next begins, so ten steps form one
      // unbroken wire from -150 to 150. The short second line is the barb.
      line(c, {{x, -478}, {x + 15, -492}, {x + 30, -478}}, 2.5, hex(0x5a5a5a));
      line(c, {{x + 12, -492}, {x + 18, -482}}, 2, hex(0x5a5a5a));
    }
    // Ends the lean. The sandbags, the hole and the blood after this are placed in upright floor
    // coordinates, so the bags stay level while the planks tip.
    cairo_restore(p.cr());
    for (int i = 0; i < 2; ++i) {
      if (damage >= 3 && i == 1) continue;
      sandbag(c, -100 + i * 200, 0, 140, 70, hex(0xa89868));
    }
    // Drawn after the outer bags so it overlaps them both. It stays in frames 0 to 4, whereas the
    // right-hand bag is dropped from frame 3.
    sandbag(c, 0, -2, 140, 72, hex(0xb0a070));
    if (damage >= 2) c.fill(poly({{-40, -300}, {10, -330}, {30, -280}}), hex(0x140e0a));
    // One splash per damage step, so frame 0 has none and frame 4 has four.
    for (int i = 0; i < damage; ++i) splat(c, rng, {rng.range(-120, 120), rng.range(-420, -120)}, rng.range(10, 18));
  } else {
    // The wreck is drawn without any rotation. The boards cross in a low heap, a stump 170 high is
    // left of one post, and the two bags come later so they lie in front.
    plank(c, {-160, -30}, {150, -60}, 40, kWood, rng);
    plank(c, {-120, -80}, {130, -20}, 40, kWood, rng);
    plank(c, {-150, -20}, {40, -150}, 32, kWood, rng);
    c.cel(rrect(60, -170, 30, 170, 4), kWood, {5, 2, 5});
    sandbag(c, -90, 0, 140, 60, hex(0xa89868));
    sandbag(c, 90, 0, 140, 56, hex(0xb0a070));
    splat(c, rng, {0, -60}, 24);
  }
  return p;
}

// ---- armour, drawn on the part frames so they sit on the part at the joint ----

void helmet(const Canvas& c, int v) {
  // Style 1 is an open shell with a brim line and a strap; any other value gives the closed shell
  // with a visor. Both are drawn around the head part's joint, with the face towards negative x.
  if (v == 1) {
    c.cel(smooth({{56, -64}, {54, -110}, {26, -142}, {-20, -148}, {-64, -128}, {-82, -100}, {-84, -88}, {-20, -96}, {40, -82}}),
          Tone::of(hex(0x5a6444), 0.3, 0.35), {10, 4, 5.5});
    c.stroke(curve({{-82, -92}, {-20, -98}, {54, -80}}), ink::kOutline, 4);
    line(c, {{50, -80}, {40, -20}}, 5, hex(0x2a2a22));
  } else {
    c.cel(smooth({{58, -40}, {56, -110}, {26, -146}, {-24, -150}, {-70, -126}, {-88, -90}, {-90, -40}, {-60, -20}, {20, -24}}),
          Tone::of(hex(0x3a3e46), 0.35, 0.35), {10, 4, 5.5});
    // The visor must follow the shell: its colours are partly transparent, so the shell shows
    // through like tinted glass.
    c.cel(smooth({{-90, -96}, {-84, -40}, {-56, -26}, {-40, -60}, {-46, -100}}), Tone{hex(0x3a5a6a, 0.55), hex(0xa0c8e0, 0.6), hex(0x1a2a34, 0.6)},
          {5, 3, 4});
    c.cel(rrect(-10, -160, 40, 18, 4), Tone::of(hex(0x2a2e34)), {2, 1, 4});
  }
}

void vest(const Canvas& c, int v, bool female) {
  // Narrows just the edge at negative x, where the points are multiplied by f: -78 becomes about
  // -71.8. The opposite edge keeps its place for both figures.
  const double f = female ? 0.92 : 1.0;
  const Rgb col = v == 1 ? hex(0x4a5038) : hex(0x2e3238);
  c.cel(smooth({{-70 * f, -128}, {-78 * f, -90}, {-74 * f, -20}, {50, -16}, {52, -90}, {40, -130}, {-10, -122}}, 0.8), Tone::of(col, 0.3, 0.35),
        {10, 4, 5.5});
  if (v == 1) {
    // Three pouches 24 wide at steps of 26, which leaves a gap of 2 between them. Only their
    // starting point is scaled by f, so the pouches keep their size on the narrower vest.
    for (int i = 0; i < 3; ++i) c.cel(rrect(-72 * f + i * 26.0, -76, 24, 30, 4), Tone::of(col.light(0.1)), {3, 2, 4});
  } else {
    c.cel(rrect(-66 * f, -116, 100, 90, 10), Tone::of(hex(0x4a4e56), 0.4, 0.35), {6, 3, 4.5});
    line(c, {{-60 * f, -70}, {30, -70}}, 3, hex(0x1a1c20));
  }
  line(c, {{-20, -124}, {-14, -16}}, 3, col.shade(0.5));
}

// Surrounds the joint of the upper arm, since the points lie on all sides of the origin and the
// pad therefore stays over the shoulder when the arm turns.
void shoulderPad(const Canvas& c) {
  c.cel(smooth({{-30, -26}, {0, -36}, {30, -26}, {32, 20}, {0, 30}, {-32, 20}}), Tone::of(hex(0x3a3e46), 0.4, 0.35), {6, 3, 5});
  line(c, {{-26, 0}, {26, 0}}, 3, hex(0x1a1c20));
}

// Stretches from the origin of the calf part down to ankle, so one shape fits legs of different
// length. The value has to be well above 20, or the lower points would rise past the upper ones at
// y = 14.
void shinGuard(const Canvas& c, double ankle) {
  c.cel(smooth({{-30, 10}, {-10, 2}, {4, 14}, {0, ankle - 6}, {-24, ankle}, {-32, ankle * 0.5}}), Tone::of(hex(0x3a3e46), 0.4, 0.35), {5, 3, 5});
  // The straps sit at fixed shares of the length: with an ankle distance of 100 they are at 30 and
  // 60.
  line(c, {{-26, ankle * 0.3}, {-4, ankle * 0.3}}, 3, hex(0x1a1c20));
  line(c, {{-26, ankle * 0.6}, {-4, ankle * 0.6}}, 3, hex(0x1a1c20));
}

// ---- the presentation variant's seat ----

Picture seat(int v, bool inner) {
  Picture p = standing(340, 380);
  const Canvas& c = p.c();
  Rng rng("matong_" + std::to_string(v));
  const Rgb porcelain = v == 1 ? hex(0xf2f4f4) : hex(0xd8d4c4);
  // Both outlines are made before the branch so that the hollow and the porcelain use the same
  // shapes. That keeps the inner picture exactly behind the outer one; changing one set of points
  // changes both.
  const Path bowl = smooth({{-120, -190}, {120, -200}, {110, -120}, {70, -60}, {60, 0}, {-70, 0}, {-80, -60}, {-118, -120}}, 0.8);
  const Path tank = rrect(60, -320, 90, 180, 14);
  if (inner) {
    // What shows where the porcelain is shot away: the dark hollow and a pipe.
    c.fill(bowl, hex(0x2a2a2e));
    c.fill(tank, hex(0x2a2a2e));
    c.cel(capsule({0, -120}, 20, {20, -10}, 18), Tone::of(hex(0x8a8a80)), {3, 2, 4});
    c.fill(oval(0, -170, 90, 20), hex(0x4a6a7a));
    // The inner picture ends here and so carries no neck point. Its look does not depend on v,
    // which only sets the porcelain colour and the stains further on.
    return p;
  }
  c.cel(tank, Tone::of(porcelain, 0.4, 0.3), {10, 5, 5.5});
  c.cel(rrect(52, -330, 106, 20, 8), Tone::of(porcelain.shade(0.05)), {4, 2, 5});
  c.cel(rrect(110, -300, 26, 10, 4), Tone::of(hex(0xb8b8b0)), {2, 1, 3.5});
  // The bowl is painted after the tank and before the rim, because it overlaps the tank's lower
  // part and the rim has to cover the bowl's top edge.
  c.cel(bowl, Tone::of(porcelain, 0.4, 0.3), {12, 5, 5.5});
  c.cel(smooth({{-130, -200}, {130, -212}, {126, -186}, {-126, -176}}, 0.8), Tone::of(porcelain.shade(0.08)), {4, 2, 5});
  line(c, {{-60, -150}, {-30, -100}, {-40, -40}}, 2.5, porcelain.shade(0.4));
  if (v == 2) {
    c.blotches(bowl, rng, {-120, -200}, {120, 0}, 8, 8, 20, hex(0x8a7a40, 0.3));
    line(c, {{-40, -190}, {-20, -150}, {-34, -120}}, 3, ink::kOutline);
  }
  // Attachment point for the neck, counted from the picture's lower left corner: 170 is half the
  // width, and 12 is the floor margin from standing. It therefore lies 205 above the floor, at the
  // height of the rim. A new picture width or margin has to be carried over here.
  p.extra.push_back({"neck", {170, 12 + 205}});
  return p;
}

// ---- stickers for the presentation variant ----

void stickerBorder(const Canvas& c, const Path& shape) {
  // Strokes are centred on the path, so the dark one reaches 11 outwards and the white one 8,
  // leaving a dark rim 3 wide around the white band. Call this before painting the sticker itself,
  // whose fills then hide the inner halves of both strokes.
  c.stroke(shape, ink::kOutline, 22);
  c.stroke(shape, hex(0xffffff), 16);
}

// Each case builds its full silhouette as one path for the border and then paints the pieces over
// it. The pieces repeat the numbers of the silhouette, so a change to one must be made in the
// other too, or the border no longer fits. Any number outside 1 to 9 gives the crown.
Picture sticker(int n) {
  Picture p = hanging(140, 140);
  const Canvas& c = p.c();
  Rng rng("sticker" + std::to_string(n));
  switch (n) {
    case 1: {  // toilet paper roll
      const Path s = both(rrect(-40, -40, 70, 80, 10), oval(30, 0, 18, 40));
      stickerBorder(c, s);
      c.cel(rrect(-40, -40, 70, 80, 10), Tone::of(hex(0xf4f4f0)), {5, 3, 4});
      c.cel(oval(30, 0, 18, 40), Tone::of(hex(0xe8e8e0)), {3, 2, 4});
      c.fill(oval(30, 0, 7, 14), hex(0x9a8a70));
      c.cel(poly({{-40, 30}, {-10, 30}, {-14, 56}, {-40, 56}}), Tone::of(hex(0xf4f4f0)), {2, 1, 4});
      break;
    }
    case 2: {  // plunger
      const Path s = both(rrect(-8, -56, 16, 80, 6), smooth({{-40, 50}, {-34, 22}, {34, 22}, {40, 50}}));
      stickerBorder(c, s);
      c.cel(rrect(-8, -56, 16, 80, 6), Tone::of(hex(0xc89858)), {3, 2, 4});
      c.cel(smooth({{-40, 50}, {-34, 22}, {34, 22}, {40, 50}}), Tone::of(hex(0xd83030)), {5, 3, 4});
      break;
    }
    case 3: {  // rubber duck
      const Path body = smooth({{-46, 10}, {-20, -6}, {20, -4}, {46, -20}, {40, 30}, {0, 44}, {-40, 34}});
      const Path head = oval(-20, -28, 24, 22);
      stickerBorder(c, both(body, head));
      c.cel(body, Tone::of(hex(0xf8d030)), {6, 3, 4});
      c.cel(head, Tone::of(hex(0xf8d030)), {4, 2, 4});
      c.cel(poly({{-44, -26}, {-60, -22}, {-44, -16}}), Tone::of(hex(0xf08020)), {2, 1, 3.5});
      c.fill(oval(-24, -32, 4, 4), ink::kOutline);
      break;
    }
    case 4: {  // toilet
      const Path s = both(rrect(14, -56, 30, 50, 6), smooth({{-44, -10}, {44, -12}, {34, 20}, {20, 50}, {-20, 50}, {-34, 20}}));
      stickerBorder(c, s);
      c.cel(rrect(14, -56, 30, 50, 6), Tone::of(hex(0xf0f4f4)), {3, 2, 4});
      c.cel(smooth({{-44, -10}, {44, -12}, {34, 20}, {20, 50}, {-20, 50}, {-34, 20}}), Tone::of(hex(0xf0f4f4)), {5, 3, 4});
      c.fill(oval(0, -8, 34, 6), hex(0x6ab0d8));
      break;
    }
    case 5: {  // star
      // The angle -pi/2 points the first tip straight up, because y grows downwards. A tip at 56
      // plus 11 of border reaches 67, just inside the picture's half size of 70.
      const Path s = [](cairo_t* cr) { starPath(cr, {0, 0}, 56, 24, 5, -M_PI / 2); };
      stickerBorder(c, s);
      c.cel(s, Tone::of(hex(0xf8c820)), {6, 3, 4});
      c.fill(oval(-8, -4, 4, 6), ink::kOutline);
      c.fill(oval(8, -4, 4, 6), ink::kOutline);
      line(c, {{-8, 10}, {0, 14}, {8, 10}}, 3);
      break;
    }
    case 6: {  // bubbles
      const Path s = both(oval(-16, 8, 34, 34), both(oval(24, -20, 22, 22), oval(26, 30, 14, 14)));
      stickerBorder(c, s);
      // These centres and radii must match the three ovals in s. The glint scales with the bubble:
      // at radius 34 it is moved 13.6 up and left of the centre and is 6.8 by about 4.8 in radius.
      for (auto [x, y, r] : {std::tuple{-16.0, 8.0, 34.0}, {24.0, -20.0, 22.0}, {26.0, 30.0, 14.0}}) {
        c.cel(oval(x, y, r, r), Tone{hex(0xb8e0f4), hex(0xffffff), hex(0x7ab0d0)}, {4, 3, 4});
        c.fill(oval(x - r * 0.4, y - r * 0.4, r * 0.2, r * 0.14), hex(0xffffff));
      }
      break;
    }
    case 7: {  // soap bar
      const Path s = rrect(-50, -30, 100, 60, 22);
      stickerBorder(c, s);
      c.cel(s, Tone::of(hex(0xf0a0c0)), {6, 3, 4});
      c.fill(oval(-10, -44, 12, 12), hex(0xffffff, 0.9));
      c.fill(oval(16, -50, 8, 8), hex(0xffffff, 0.9));
      break;
    }
    case 8: {  // toilet brush
      const Path s = both(rrect(-6, -60, 12, 70, 5), oval(0, 26, 26, 26));
      stickerBorder(c, s);
      c.cel(rrect(-6, -60, 12, 70, 5), Tone::of(hex(0x4a9ad8)), {3, 2, 4});
      c.cel(oval(0, 26, 26, 26), Tone::of(hex(0xe8e8e8)), {4, 3, 4});
      // Eight bristles at steps of 0.8 radians go nearly once round, 5.6 of about 6.28. They run
      // from 10 to 30 from the centre, so they stick out 4 beyond the head of radius 26.
      for (int i = 0; i < 8; ++i) line(c, {{std::cos(i * 0.8) * 10, 26 + std::sin(i * 0.8) * 10}, {std::cos(i * 0.8) * 30, 26 + std::sin(i * 0.8) * 30}}, 2.5, hex(0x9a9a9a));
      break;
    }
    case 9: {  // splash
      // The blob is random, so its path is kept and used for both border and fill. Calling
      // blobPoints a second time would take new numbers from rng and give another outline.
      const Path s = smooth(blobPoints(rng, {0, 0}, 48, 0.35, 10), 0.7);
      stickerBorder(c, s);
      c.cel(s, Tone::of(hex(0x4ab0e8)), {6, 3, 4});
      c.fill(oval(-14, -14, 10, 7), hex(0xffffff, 0.8));
      break;
    }
    default: {  // crown
      const Path s = poly({{-50, 30}, {-50, -30}, {-26, 0}, {0, -44}, {26, 0}, {50, -30}, {50, 30}});
      stickerBorder(c, s);
      c.cel(s, Tone::of(hex(0xf8c820)), {6, 3, 4});
      for (int i = -1; i <= 1; ++i) c.cel(oval(i * 28.0, 14, 7, 7), Tone::of(hex(0xd82a4a)), {2, 1, 3});
      break;
    }
  }
  return p;
}

// ---- room decorations ----

Picture wallDeco(int i) {
  Rng rng("walldeco" + std::to_string(i));
  switch (i) {
    case 1: {  // torn poster
      Picture p = hanging(220, 300);
      const Canvas& c = p.c();
      c.cel(poly({{-100, -140}, {100, -136}, {96, 100}, {40, 140}, {30, 110}, {-100, 138}}), Tone::of(hex(0xd8c8a0)), {6, 3, 4});
      c.fill(oval(0, -40, 60, 60), hex(0xb04030));
      c.fill(rrect(-70, 50, 140, 16, 2), hex(0x3a3a3a));
      c.fill(rrect(-70, 76, 100, 10, 2), hex(0x3a3a3a));
      splat(c, rng, {40, -80}, 18);
      return p;
    }
    case 2: {  // framed painting
      Picture p = hanging(300, 230);
      const Canvas& c = p.c();
      c.cel(rrect(-140, -105, 280, 210, 4), Tone::of(hex(0x6a4a2a)), {6, 3, 5});
      c.fill(rrect(-118, -84, 236, 168, 0), hex(0x6a8aa0));
      c.fill(poly({{-118, 84}, {-118, 20}, {-40, -30}, {30, 30}, {80, -10}, {118, 30}, {118, 84}}), hex(0x3a5a3a));
      c.fill(oval(60, -50, 18, 18), hex(0xf0d890));
      return p;
    }
    case 3: {  // notice board
      Picture p = hanging(320, 240);
      const Canvas& c = p.c();
      c.cel(rrect(-150, -110, 300, 220, 4), Tone::of(hex(0xb08a5a)), {6, 3, 5});
      for (int k = 0; k < 5; ++k) {
        // The ranges keep the notes on the board: a note is 70 by 60, so its right edge is at most
        // 130 and its lower edge at most 90, inside the board's 150 and 110. Notes may overlap,
        // and later ones lie on top.
        const double x = rng.range(-130, 60), y = rng.range(-95, 30);
        c.cel(rrect(x, y, 70, 60, 2), Tone::of(k % 2 ? hex(0xf0f0e8) : hex(0xe8e090)), {2, 1, 3});
        c.fill(oval(x + 35, y + 6, 4, 4), hex(0xc02a2a));
      }
      return p;
    }
    case 4: {  // clock
      Picture p = hanging(170, 170);
      const Canvas& c = p.c();
      c.cel(oval(0, 0, 76, 76), Tone::of(hex(0x3a3a3a)), {5, 3, 5});
      c.cel(oval(0, 0, 64, 64), Tone::of(hex(0xf0ece0)), {4, 2, 3});
      // Twelve marks 30 degrees apart, from radius 52 to 60, which keeps them within the face of
      // radius 64.
      for (int k = 0; k < 12; ++k) line(c, {{std::cos(k * M_PI / 6) * 52, std::sin(k * M_PI / 6) * 52}, {std::cos(k * M_PI / 6) * 60, std::sin(k * M_PI / 6) * 60}}, 3);
      line(c, {{0, 0}, {20, -36}}, 5);
      line(c, {{0, 0}, {40, 14}}, 3);
      // Comes after the hands so that this grey line crosses over them.
      line(c, {{-30, -50}, {30, 50}}, 2.5, hex(0x5a5a5a));
      return p;
    }
    case 5: {  // exit sign
      Picture p = hanging(260, 120);
      const Canvas& c = p.c();
      c.cel(rrect(-120, -50, 240, 100, 8), Tone::of(hex(0x2a9a4a), 0.3, 0.35), {5, 3, 5});
      c.fill(oval(-60, -24, 10, 10), hex(0xf0fff0));
      c.stroke(poly({{-60, -12}, {-66, 14}, {-84, 30}}), hex(0xf0fff0), 8);
      c.stroke(poly({{-66, 14}, {-48, 30}}), hex(0xf0fff0), 8);
      c.stroke(poly({{-84, -4}, {-60, -6}, {-40, 6}}), hex(0xf0fff0), 7);
      // The arrow is a single outline: a shaft from 0 to 60 that is 32 high, and a head that
      // widens to 56 and ends in a point at 90.
      c.fill(poly({{0, -16}, {60, -16}, {60, -28}, {90, 0}, {60, 28}, {60, 16}, {0, 16}}), hex(0xf0fff0));
      return p;
    }
    default: {  // fire alarm box and extinguisher
      Picture p = hanging(160, 300);
      const Canvas& c = p.c();
      c.cel(rrect(-50, -140, 100, 80, 6), Tone::of(hex(0xc82a2a)), {4, 2, 5});
      c.cel(oval(0, -100, 18, 18), Tone::of(hex(0xf0f0f0)), {2, 1, 3});
      c.cel(rrect(-30, -30, 60, 150, 20), Tone::of(hex(0xc82a2a)), {6, 3, 5});
      c.cel(rrect(-14, -50, 28, 24, 4), Tone::of(hex(0x2a2a2a)), {2, 1, 4});
      c.stroke(curve({{14, -40}, {46, -20}, {40, 40}}), ink::kOutline, 6);
      return p;
    }
  }
}

Picture furniture(int i) {
  Rng rng("furniture" + std::to_string(i));
  switch (i) {
    case 1: {  // a row of lockers
      Picture p = standing(420, 600);
      const Canvas& c = p.c();
      for (int k = 0; k < 3; ++k) {
        // Lockers 130 wide at steps of 134 start at -200, -66 and 68, which leaves a gap of 4 and
        // ends at 198.
        const double x = -200 + k * 134.0;
        c.cel(rrect(x, -580, 130, 580, 3), Tone::of(k == 1 ? hex(0x5a6a7a) : hex(0x6a7a8a), 0.3, 0.35), {8, 3, 5});
        for (int v = 0; v < 4; ++v) line(c, {{x + 30, -540 + v * 12.0}, {x + 100, -540 + v * 12.0}}, 3, hex(0x2a3038));
        c.cel(rrect(x + 100, -320, 12, 40, 3), Tone::of(hex(0xb0b0a8)), {1, 1, 3});
      }
      splat(c, rng, {20, -300}, 24);
      return p;
    }
    case 2: {  // filing cabinet
      Picture p = standing(220, 420);
      const Canvas& c = p.c();
      c.cel(rrect(-100, -400, 200, 400, 4), Tone::of(hex(0x7a7c70)), {8, 3, 5});
      for (int k = 0; k < 4; ++k) {
        // Drawers 88 high at steps of 97 leave 9 between them. The last one starts at -97 and ends
        // at -9, just above the floor.
        c.stroke(rrect(-88, -388 + k * 97.0, 176, 88, 3), ink::kOutline, 4);
        c.cel(rrect(-24, -350 + k * 97.0, 48, 12, 4), Tone::of(hex(0xb0b0a8)), {1, 1, 3});
      }
      // This panel starts at the top of the third drawer and is painted after the loop, so it
      // hides that drawer's handle at -156.
      c.cel(rrect(-88, -194, 176, 60, 3), Tone::of(hex(0x6a6c62)), {3, 2, 4});
      return p;
    }
    case 3: {  // knocked-over chair
      Picture p = standing(300, 220);
      const Canvas& c = p.c();
      c.cel(rrect(-120, -60, 220, 26, 6), Tone::of(hex(0x4a5a7a)), {4, 2, 5});
      c.cel(rrect(80, -200, 30, 170, 6), Tone::of(hex(0x4a5a7a)), {4, 2, 5});
      line(c, {{-100, -34}, {-130, 0}}, 8, hex(0x3a3c40));
      line(c, {{40, -34}, {70, 0}}, 8, hex(0x3a3c40));
      return p;
    }
    case 4: {  // hospital gurney
      Picture p = standing(620, 320);
      const Canvas& c = p.c();
      c.cel(rrect(-290, -210, 580, 40, 8), kMetal, {4, 2, 5});
      c.cel(smooth({{-280, -214}, {260, -220}, {280, -250}, {-200, -262}, {-280, -240}}), Tone::of(hex(0xe8e8e0)), {6, 3, 5});
      splat(c, rng, {-40, -236}, 30);
      for (double x : {-250.0, 230.0}) {
        line(c, {{x, -170}, {x, -30}}, 10, hex(0x4a4c50));
        // A wheel of radius 20 centred at -20 just touches the floor line, and the leg above it
        // ends at -30, hidden behind the wheel.
        c.cel(oval(x, -20, 20, 20), Tone::of(hex(0x2a2a2a)), {2, 1, 4});
      }
      return p;
    }
    case 5: {  // wheelchair
      Picture p = standing(300, 320);
      const Canvas& c = p.c();
      // The three colours have zero opacity, so the wheel stays open and shows what is behind it.
      // The grey ring is stroked separately on top.
      c.cel(oval(-20, -110, 104, 104), Tone{hex(0x2a2c30, 0.0), hex(0x2a2c30, 0.0), hex(0x2a2c30, 0.0)}, {0, 0, 12});
      c.stroke(oval(-20, -110, 100, 100), hex(0x6a6e74), 6);
      c.cel(rrect(-80, -170, 150, 24, 4), Tone::of(hex(0x3a3a44)), {3, 2, 5});
      c.cel(rrect(50, -300, 24, 150, 4), Tone::of(hex(0x3a3a44)), {3, 2, 5});
      c.cel(oval(100, -20, 18, 18), Tone::of(hex(0x2a2a2a)), {2, 1, 4});
      return p;
    }
    default: {  // dead vending machine
      Picture p = standing(300, 600);
      const Canvas& c = p.c();
      c.cel(rrect(-140, -580, 280, 580, 6), Tone::of(hex(0x8a2a2a), 0.3, 0.35), {10, 4, 5});
      c.fill(rrect(-110, -540, 160, 340, 2), hex(0x141618));
      for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k) c.cel(rrect(-100 + k * 50.0, -520 + r * 80.0, 36, 56, 4), Tone::of(hex(0x3a8ad8).mix(hex(0xd8a030), (r + k) % 2)), {2, 1, 3});
      c.fill(poly({{-60, -500}, {20, -420}, {-10, -300}}), hex(0xa0b0c0, 0.3));
      c.cel(rrect(-110, -150, 220, 60, 3), Tone::of(hex(0x1a1a1a)), {2, 1, 4});
      return p;
    }
  }
}

Picture litter(int i) {
  Rng rng("litter" + std::to_string(i));
  // One size serves all kinds of litter, so the picture is made before the switch. Numbers outside
  // 1 to 5 give the box.
  Picture p = standing(200, 110);
  const Canvas& c = p.c();
  switch (i) {
    case 1:
      for (int k = 0; k < 4; ++k)
        c.cel(poly({{-80 + k * 36.0, -6}, {-40 + k * 36.0, -14}, {-30 + k * 36.0, -2}, {-70 + k * 36.0, 4}}), Tone::of(hex(0xeeeee4)), {2, 1, 3});
      break;
    case 2:
      c.cel(rrect(-40, -30, 70, 30, 10), Tone::of(hex(0xc83a2a)), {3, 2, 4});
      c.fill(rrect(-20, -24, 30, 16, 2), hex(0xf0f0f0));
      break;
    case 3:
      c.cel(smooth({{-70, -8}, {20, -18}, {40, -30}, {70, -28}, {70, -14}, {40, -12}, {20, 4}, {-70, 6}}), Tone{hex(0x3a7a4a, 0.9), hex(0x8ad8a0, 0.9), hex(0x1a4a2a, 0.9)},
            {4, 3, 4});
      break;
    case 4:
      c.cel(smooth({{-70, -4}, {-40, -24}, {10, -20}, {60, -30}, {70, 0}, {-60, 6}}), Tone::of(hex(0xd8d0c0)), {3, 2, 4});
      splat(c, rng, {0, -10}, 18);
      break;
    case 5:
      c.cel(smooth({{-70, 0}, {-76, -60}, {-30, -96}, {30, -90}, {70, -50}, {66, 0}}), Tone::of(hex(0x2a2a2e), 0.3, 0.35), {6, 3, 5});
      line(c, {{-20, -90}, {0, -104}, {16, -90}}, 4);
      break;
    default:
      c.cel(rrect(-70, -80, 140, 80, 3), Tone::of(hex(0xa8845a)), {5, 2, 5});
      line(c, {{-70, -60}, {70, -60}}, 3, hex(0x6a4a2a));
      break;
  }
  return p;
}

Picture target(int i) {
  Picture p = hanging(220, 320);
  const Canvas& c = p.c();
  // The pale sheet is the background for all variants and has to come first; the silhouettes and
  // rings are painted onto it.
  c.cel(rrect(-96, -150, 192, 300, 4), Tone::of(hex(0xf0ece0)), {6, 3, 5});
  switch (i) {
    case 1:
      // Runs from the largest ring, radius 80, down to 16, since a larger disc painted later would
      // cover the smaller ones. Odd rings are dark, so the outermost and the innermost both are.
      for (int r = 5; r >= 1; --r) c.cel(oval(0, -10, r * 16.0, r * 16.0), Tone::of(r % 2 ? hex(0x1a1a1a) : hex(0xf0ece0)), {1, 0, 2});
      c.fill(oval(0, -10, 8, 8), hex(0xd82a2a));
      break;
    case 2: {  // zombie silhouette
      const Path s = smooth({{-20, -130}, {20, -130}, {30, -96}, {70, -70}, {80, 140}, {-80, 140}, {-70, -70}, {-30, -96}});
      c.fill(s, hex(0x3a5a3a));
      c.fill(oval(0, -100, 30, 34), hex(0x3a5a3a));
      c.stroke(oval(0, -100, 14, 14), hex(0xf0ece0), 3);
      c.stroke(oval(0, 0, 30, 30), hex(0xf0ece0), 3);
      break;
    }
    case 3: {  // plain silhouette with score rings
      c.fill(oval(0, -96, 34, 38), hex(0x1a1a1a));
      c.fill(smooth({{-80, 140}, {-70, -40}, {0, -60}, {70, -40}, {80, 140}}), hex(0x1a1a1a));
      // The rings are taller than wide, from 22 by 28 up to 66 by 84 in radius, and are centred at
      // y = 20 on the chest.
      for (int r = 1; r <= 3; ++r) c.stroke(oval(0, 20, r * 22.0, r * 28.0), hex(0xf0ece0), 3);
      break;
    }
    default:
      for (int k = 0; k < 3; ++k)
        c.cel(rrect(-70 + k * 50.0, -40, 36, 110, 10), Tone{hex(0x3a8a4a, 0.9), hex(0x9ae0a8, 0.9), hex(0x1a4a2a, 0.9)}, {4, 3, 4});
      break;
  }
  return p;
}

Picture targetStand(int i) {
  Picture p = standing(240, 360);
  const Canvas& c = p.c();
  switch (i) {
    case 1:
      c.cel(rrect(-100, -40, 200, 40, 4), kWood, {4, 2, 5});
      c.cel(rrect(-12, -340, 24, 310, 4), kWood, {4, 2, 5});
      break;
    case 2:
      c.stroke(poly({{-90, 0}, {-70, -330}, {70, -330}, {90, 0}}), ink::kOutline, 14);
      // The same path is stroked again at half the width, which leaves 3.5 of the dark stroke
      // showing on each side as an outline. The order matters: the wider stroke would hide the
      // thinner one.
      c.stroke(poly({{-90, 0}, {-70, -330}, {70, -330}, {90, 0}}), hex(0x6a6e74), 7);
      break;
    case 3:
      c.cel(rrect(-110, -150, 220, 150, 20), Tone::of(hex(0xc8a850)), {8, 3, 5});
      for (int k = 0; k < 6; ++k) line(c, {{-100, -130 + k * 22.0}, {100, -126 + k * 22.0}}, 2, hex(0x8a6a20));
      break;
    default:
      c.cel(rrect(-70, -190, 140, 190, 14), Tone::of(hex(0x3a5a8a), 0.3, 0.35), {8, 3, 5});
      line(c, {{-70, -130}, {70, -130}}, 4);
      line(c, {{-70, -60}, {70, -60}}, 4);
      break;
  }
  return p;
}

// ---- map props ----

Picture ambulance() {
  Picture p = standing(1200, 560);
  const Canvas& c = p.c();
  Rng rng("ambulance");
  const Path body = smooth({{-580, -60}, {-580, -500}, {300, -510}, {330, -400}, {500, -380}, {580, -250}, {590, -60}}, 0.5);
  c.cel(body, Tone::of(hex(0xe8e8e0), 0.25, 0.35), {16, 6, 6});
  c.fill(rrect(-580, -300, 1170, 50, 0), hex(0xc02a2a));
  // This bar and the next form a cross. Both are 60 by 160 and share the centre (-270, -390), so
  // they have to be moved together.
  c.fill(rrect(-300, -470, 60, 160, 0), hex(0xc02a2a));
  c.fill(rrect(-350, -420, 160, 60, 0), hex(0xc02a2a));
  c.fill(poly({{340, -390}, {480, -372}, {540, -270}, {340, -270}}), hex(0x141a20));
  c.cel(rrect(100, -500, 120, 30, 6), Tone::of(hex(0x3060e0)), {3, 2, 5});
  for (double x : {-380.0, 380.0}) {
    // The tyre reaches 10 below the floor line, which still fits in the margin of 12.
    c.cel(oval(x, -70, 80, 80), Tone::of(hex(0x1e1e20)), {6, 3, 6});
    c.cel(oval(x, -70, 34, 34), Tone::of(hex(0x7a7a7a)), {3, 2, 4});
  }
  c.blotches(body, rng, {-580, -500}, {590, -60}, 10, 20, 60, hex(0x3a2a1a, 0.35));
  splat(c, rng, {-100, -200}, 40);
  return p;
}

Picture carWreck() {
  Picture p = standing(1100, 420);
  const Canvas& c = p.c();
  Rng rng("car_wreck");
  const Path body = smooth({{-520, -60}, {-500, -200}, {-300, -220}, {-180, -360}, {200, -360}, {320, -220}, {520, -190}, {530, -60}}, 0.6);
  c.cel(body, Tone::of(hex(0x5a3a2e), 0.2, 0.4), {14, 5, 6});
  c.fill(poly({{-160, -340}, {0, -340}, {0, -230}, {-260, -230}}), hex(0x0e1014));
  c.fill(poly({{20, -340}, {190, -340}, {290, -230}, {20, -230}}), hex(0x0e1014));
  // The burn marks come before the wheels, so the tyres and hubs are painted over them.
  c.blotches(body, rng, {-520, -360}, {530, -60}, 14, 20, 70, hex(0x140a06, 0.5));
  for (double x : {-330.0, 330.0}) {
    c.cel(oval(x, -66, 70, 70), Tone::of(hex(0x1a1a1c)), {6, 3, 6});
    c.fill(oval(x, -66, 30, 30), hex(0x4a4a4a));
  }
  return p;
}

Picture sandbagWall() {
  Picture p = standing(620, 260);
  const Canvas& c = p.c();
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4 - r % 2; ++k) sandbag(c, -230 + k * 150.0 + (r % 2) * 75, -r * 70.0, 150, 76, hex(0xa89868).mix(hex(0x8a7a50), (k + r) % 2));
  return p;
}

Picture barrel(bool burning) {
  // The burning barrel needs the extra height for its flames, whose tip is at -360; the plain
  // barrel ends at -260.
  Picture p = standing(200, burning ? 390 : 300);
  const Canvas& c = p.c();
  c.cel(rrect(-80, -260, 160, 260, 14), Tone::of(burning ? hex(0x3a3a3e) : hex(0x2a5a8a), 0.3, 0.4), {10, 4, 5});
  for (double y : {-200.0, -70.0}) line(c, {{-80, y}, {80, y}}, 5);
  if (burning) {
    c.fill(oval(0, -260, 76, 16), hex(0x1a0e08));
    // The flames start at the rim, over the dark opening, and the smaller bright one follows so
    // that it sits inside the larger.
    c.fill(smooth({{-60, -262}, {-40, -330}, {-10, -300}, {10, -360}, {30, -310}, {60, -262}}), hex(0xff8a20, 0.9));
    c.fill(smooth({{-30, -262}, {-10, -310}, {10, -290}, {30, -262}}), hex(0xfff0a0));
  }
  return p;
}

Picture bench() {
  Picture p = standing(580, 300);
  const Canvas& c = p.c();
  const Tone wood = Tone::of(hex(0x5a4030), 0.25, 0.35);
  // Slats 24 high at steps of 34 leave gaps of 10 in the backrest, which ends at -178, above the
  // seat at -150.
  for (int i = 0; i < 3; ++i) c.cel(rrect(-270, -270 + i * 34.0, 540, 24, 4), wood, {4, 2, 5});
  c.cel(rrect(-280, -150, 560, 26, 4), wood, {4, 2, 5});
  // The legs start 10 above the seat and are painted last, so they pass in front of it.
  for (double lx : {-240.0, 210.0}) c.cel(rrect(lx, -160, 26, 160, 3), Tone::of(hex(0x2a2c2e)), {2, 1, 5});
  return p;
}

Picture lampPost() {
  Picture p = standing(200, 1060);
  const Canvas& c = p.c();
  c.cel(rrect(-10, -1000, 20, 1000, 4), Tone::of(hex(0x2e3032)), {3, 2, 5});
  c.cel(rrect(-26, -70, 52, 70, 4), Tone::of(hex(0x2e3032)), {3, 2, 5});
  c.stroke(curve({{0, -996}, {36, -1040}, {76, -1000}}), ink::kOutline, 14);
  c.stroke(curve({{0, -996}, {36, -1040}, {76, -1000}}), hex(0x2e3032), 7);
  c.cel(poly({{48, -1000}, {100, -1000}, {90, -974}, {58, -974}}), Tone::of(hex(0xfff0b0)), {3, 1, 5});
  return p;
}

Picture trashCan() {
  Picture p = standing(200, 280);
  const Canvas& c = p.c();
  c.cel(poly({{-70, -250}, {70, -250}, {60, 0}, {-60, 0}}), Tone::of(hex(0x3a4a3a), 0.3, 0.4), {8, 3, 5});
  c.cel(rrect(-80, -262, 160, 22, 6), Tone::of(hex(0x2a3a2a)), {3, 2, 5});
  // The grooves lean inwards with the sides: the bin narrows from 70 to 60, and the factor 0.85
  // takes a groove from 40 at the top to 34 at the bottom.
  for (double x = -40; x <= 40; x += 40) line(c, {{x, -230}, {x * 0.85, -20}}, 3, hex(0x2a3a2a));
  return p;
}

Picture crate() {
  Picture p = standing(300, 300);
  const Canvas& c = p.c();
  c.cel(rrect(-140, -280, 280, 280, 4), kWood, {8, 3, 5});
  // The frame is inset by 16 on each side, hence 280 - 32 = 248. The diagonal below runs between
  // two of its corners, so those numbers belong together.
  c.stroke(rrect(-124, -264, 248, 248, 2), kWood.dark, 5);
  line(c, {{-124, -264}, {124, -16}}, 10, kWood.dark);
  c.stroke(rrect(-140, -280, 280, 280, 4), ink::kOutline, 5);
  return p;
}

}  // namespace

// The names are joined directly to the map folders, so a folder has to end with its separator.
// Entries 0 to 4 of maps() are used and must exist. Loop counters are captured by value, so a job
// keeps its own number after the loop has moved on.
void addPropJobs(Catalog& cat) {
  // Frame 5 is included on purpose: it is the collapsed state that barricade draws in its own
  // branch.
  for (int f = 0; f <= 5; ++f) cat.add("texture/fight/barricade/barricade_" + std::to_string(f), "barricade and armour", [f] { return barricade(f); });

  const MapInfo* m = maps();
  for (int i = 1; i <= 10; ++i)
    cat.add(std::string(m[0].folder) + "马桶人版本/Sticker" + std::to_string(i), "presentation variant", [i] { return sticker(i); });
  for (int v = 1; v <= 2; ++v) {
    cat.add("texture/僵尸/马桶/matong_" + std::to_string(v), "presentation variant", [v] { return seat(v, false); });
  }
  cat.add("texture/僵尸/马桶/matong_inner_1", "presentation variant", [] { return seat(1, true); });

  const std::string corridor = m[0].folder, training = m[4].folder;
  for (int i = 1; i <= 6; ++i) {
    cat.add(corridor + "deco/wall_" + std::to_string(i), "room decorations", [i] { return wallDeco(i); });
    cat.add(corridor + "deco/furniture_" + std::to_string(i), "room decorations", [i] { return furniture(i); });
    cat.add(corridor + "deco/litter_" + std::to_string(i), "room decorations", [i] { return litter(i); });
  }
  for (int i = 1; i <= 4; ++i) {
    cat.add(training + "deco/target_" + std::to_string(i), "room decorations", [i] { return target(i); });
    cat.add(training + "deco/stand_" + std::to_string(i), "room decorations", [i] { return targetStand(i); });
  }
  const std::string g = "map props";
  cat.add(std::string(m[1].folder) + "prop/car_wreck", g, carWreck);
  cat.add(std::string(m[1].folder) + "prop/sandbags", g, sandbagWall);
  cat.add(std::string(m[1].folder) + "prop/barrel_burning", g, [] { return barrel(true); });
  cat.add(std::string(m[2].folder) + "prop/bench", g, bench);
  cat.add(std::string(m[2].folder) + "prop/lamp_post", g, lampPost);
  cat.add(std::string(m[2].folder) + "prop/trash_can", g, trashCan);
  cat.add(std::string(m[3].folder) + "prop/ambulance", g, ambulance);
  cat.add(std::string(m[3].folder) + "prop/barrel", g, [] { return barrel(false); });
  cat.add(std::string(m[3].folder) + "prop/sandbags", g, sandbagWall);
  cat.add(std::string(m[4].folder) + "prop/crate", g, crate);
  cat.add(std::string(m[4].folder) + "prop/sandbags", g, sandbagWall);
}

// A missing figure or part throws here, while jobs are being added, before any picture is drawn.
// Parts are copied into the jobs, but the rig is captured by reference, so the map passed in must
// stay alive and keep its entries until the jobs have run.
void addArmourJobs(Catalog& cat, const std::map<std::string, Rig>& rigs) {
  for (const char* fig : {"man", "woman"}) {
    const Rig& rig = rigs.at(fig);
    const bool female = std::string(fig) == "woman";
    const std::string base = "texture/fight/armour/" + std::string(fig) + "_";
    const RigPart head = rig.part("head"), torso = rig.part("torso"), arm = rig.part("upperArmL"), calf = rig.part("calfL");
    // Taken from the rig for each figure, so the shin guard follows the length of that figure's
    // leg.
    const double ankle = childDistance(rig, "shoeL");
    for (int v = 1; v <= 2; ++v) {
      cat.add(base + "helmet_" + std::to_string(v), "barricade and armour", [head, v, female, &rig] {
        Picture p = beginPart(head, rig.facing);
        const double k = female ? 0.92 : 0.94;
        // Scaling after beginPart shrinks the helmet about the origin set there and has to come
        // before the drawing call. The closed shell's top at -150 lands at -141 for the man and
        // -138 for the woman.
        cairo_scale(p.cr(), k, k);
        helmet(p.c(), v);
        return p;
      });
      cat.add(base + "vest_" + std::to_string(v), "barricade and armour", [torso, v, female, &rig] {
        Picture p = beginPart(torso, rig.facing);
        vest(p.c(), v, female);
        return p;
      });
    }
    // The pad and the shin guard have a single style, so they are added once per figure, outside
    // the loop over v. Both use the frames of the left-hand parts.
    cat.add(base + "pad_1", "barricade and armour", [arm, &rig] {
      Picture p = beginPart(arm, rig.facing);
      shoulderPad(p.c());
      return p;
    });
    cat.add(base + "shin_1", "barricade and armour", [calf, ankle, &rig] {
      Picture p = beginPart(calf, rig.facing);
      shinGuard(p.c(), ankle);
      return p;
    });
  }
}

}  // namespace artgen
