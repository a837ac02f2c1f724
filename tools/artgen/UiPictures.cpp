/*
 * Composes the larger illustrated pictures: a small and a big scene per game mode, the wordless
 * help pictures and two home backgrounds. Each is painted back to front, from gradients and flat
 * bands through silhouettes to glows, frames or a vignette, so the order of the calls decides what
 * covers what. Figures are modelled in units of a hundredth of their height with the feet at the
 * origin, then moved and scaled into place. Each picture function creates its own random generator
 * and hands it on to its helpers, so adding or removing a random element shifts the values that
 * later elements get. addUiPictureJobs registers them all.
 */
#include <cmath>
#include <functional>

#include "PartKit.h"
#include "Ui.h"

namespace artgen {

namespace {

void fillRect(cairo_t* cr, double x, double y, double w, double h, const Rgb& c) {
  setColor(cr, c);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void vgradient(cairo_t* cr, double x, double y, double w, double h, const Rgb& top, const Rgb& bottom) {
  // The gradient line runs from y to y + h in the current coordinates, so it follows the caller's
  // transform. The context takes its own reference to the pattern, so the destroy at the end
  // releases just this function's one.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void halo(cairo_t* cr, Pt c, double r, const Rgb& col) {
  cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, col.a);
  // The outer stop repeats the colour with zero alpha, so only the opacity falls off towards the
  // rim. The alpha of col is the strength at the centre.
  cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A zombie as a dark shape reaching forward (to the left), feet at `at`, `h` tall.
void zombieShape(const Canvas& c, Pt at, double h, const Rgb& col, Rng& rng) {
  // Body units have y negative upwards. The head tops out at 84 units, so h = 220 gives k = 2.2
  // and a figure about 185 px high.
  const double k = h / 100.0;
  cairo_save(c.cr());
  cairo_translate(c.cr(), at.x, at.y);
  cairo_scale(c.cr(), k, k);
  // One random value varies the whole pose: it shifts head and eye sideways, and lowers one hand
  // while raising the other by the same amount.
  const double lean = rng.range(-4, 4);
  c.fill(smooth({{-8, -60}, {14, -62}, {18, -30}, {10, -4}, {4, 0}, {0, -26}, {-6, 0}, {-12, -4}, {-16, -30}}, 0.8), col);
  c.fill(oval(-8 + lean, -72, 11, 12), col);
  c.fill(capsule({-6, -56}, 5, {-38, -54 + lean}, 4), col);
  c.fill(capsule({4, -54}, 5, {-30, -48 - lean}, 4), col);
  c.fill(oval(-13 + lean, -74, 2.2, 2.2), hex(0xff3a2a));
  cairo_restore(c.cr());
}

// Places buildings side by side until x1 is passed, so the last one may stick out beyond it.
// Widths follow the heights: 60 to 160 high gives 24 to 96 wide. A positive minH guarantees that
// each round moves x forward and the loop ends.
void skylineStrip(const Canvas& c, Rng& rng, double x0, double x1, double base, double minH, double maxH, const Rgb& col) {
  double x = x0;
  while (x < x1) {
    const double w = rng.range(minH * 0.4, maxH * 0.6), h = rng.range(minH, maxH);
    std::vector<Pt> pts = {{x, base}, {x, base - h}};
    // Three roof points at a quarter, half and three quarters of the width make a broken edge. A
    // positive offset lowers the point, so the roof can sink by up to 20 percent of h but rise by
    // just 8.
    for (double t = 0.25; t < 1; t += 0.25) pts.push_back({x + w * t, base - h + rng.range(-h * 0.08, h * 0.2)});
    pts.push_back({x + w, base - h * rng.range(0.7, 1.0)});
    pts.push_back({x + w, base});
    c.fill(poly(pts), col);
    x += w;
  }
}

// ---- mode pictures: a small scene per mode, drawn in a 640 x 360 frame ----

void modeScene(const Canvas& c, int mode) {
  cairo_t* cr = c.cr();
  // The seed name holds the mode but not the picture size, so the small and the big version start
  // from the same seed.
  Rng rng("mode_" + std::to_string(mode));
  switch (mode) {
    case 101:
    case 102: {  // corridor: a long hall running away
      vgradient(cr, 0, 0, 640, 360, hex(0x3a3a30), hex(0x1a1a16));
      // Ceiling and floor both narrow to the corners of the far wall, 240 to 400 across and 130 to
      // 230 down. Moving that wall means changing all three shapes.
      c.fill(poly({{0, 0}, {640, 0}, {400, 130}, {240, 130}}), hex(0x1e1e1a));
      c.fill(poly({{0, 360}, {640, 360}, {400, 230}, {240, 230}}), hex(0x4a4a3e));
      c.fill(rrect(240, 130, 160, 100, 0), hex(0x0c0c0a));
      for (int i = 0; i < 3; ++i) {
        // t runs from 0 for the nearest panel towards the far wall. The first is 40 wide and 180
        // high at x 40; the third, at t = 2/3, is about 27 wide and 120 high at x 153.
        const double t = i / 3.0;
        const double x = 40 + t * 170, hgt = 180 - t * 90;
        c.fill(rrect(x, 260 - hgt - (1 - t) * 40, 40 - t * 20, hgt, 2), hex(0x2e3a34));
      }
      halo(cr, {320, 30}, 200, hex(0xe8f0d0, 0.25));
      if (mode == 102) {
        c.fill(rrect(440, 60, 60, 20, 0), hex(0xc02a2a));
        c.fill(rrect(460, 40, 20, 60, 0), hex(0xc02a2a));
      }
      // Painted from far to near: feet move from y 250 to 310 and h grows from 110 to 190, so
      // nearer figures overlap those behind.
      for (int i = 0; i < 3; ++i) zombieShape(c, {300.0 + i * 70, 250.0 + i * 30}, 110 + i * 40, hex(0x0a0a08), rng);
      break;
    }
    case 103: {  // a room with a window
      vgradient(cr, 0, 0, 640, 360, hex(0x4a3a30), hex(0x2a2018));
      c.fill(rrect(360, 60, 180, 150, 0), hex(0x1a2a40));
      c.stroke(rrect(360, 60, 180, 150, 0), hex(0x2a1e16), 14);
      line(c, {{450, 60}, {450, 210}}, 10, hex(0x2a1e16));
      c.fill(oval(500, 100, 20, 20), hex(0xe8ecf0));
      c.cel(rrect(60, 230, 240, 60, 8), Tone::of(hex(0xd8d0c0)), {4, 2, 5});
      fillRect(cr, 0, 300, 640, 60, hex(0x1a120e));
      // Painted last so it stands before window and floor. With the feet at 320 the head tops out
      // near y 135, inside the window's 60 to 210.
      zombieShape(c, {420, 320}, 220, hex(0x0a0806), rng);
      break;
    }
    case 104: {  // defense: the barricade holds
      vgradient(cr, 0, 0, 640, 360, hex(0x3a1a1a), hex(0xb0502a));
      skylineStrip(c, rng, 0, 640, 260, 60, 160, hex(0x1a1012));
      fillRect(cr, 0, 260, 640, 100, hex(0x2a2624));
      // The horde comes before the planks, so the barricade covers the reaching hands: the first
      // figure's arms extend to about x 305 and the planks end at 320.
      for (int i = 0; i < 5; ++i) zombieShape(c, {360.0 + i * 55, 300.0 + (i % 2) * 20}, 130 + (i % 3) * 25, hex(0x0e0a0a), rng);
      for (int i = 0; i < 4; ++i) c.cel(rrect(120, 150 + i * 38.0, 200, 26, 4), Tone::of(hex(0x8a6a48)), {3, 2, 5});
      c.cel(rrect(140, 130, 22, 200, 3), Tone::of(hex(0x7a5a3a)), {3, 2, 5});
      c.cel(rrect(280, 130, 22, 200, 3), Tone::of(hex(0x7a5a3a)), {3, 2, 5});
      break;
    }
    case 105: {  // city park at night
      vgradient(cr, 0, 0, 640, 360, hex(0x060a1a), hex(0x1e2a40));
      halo(cr, {500, 80}, 90, hex(0xe8ecf0, 0.3));
      c.fill(oval(500, 80, 34, 34), hex(0xe8ecf0));
      // The tree outlines draw from the same generator as the zombies below, so changing the
      // number of trees or their points also changes the zombies' poses.
      for (int i = 0; i < 3; ++i)
        c.cel(smooth(blobPoints(rng, {100.0 + i * 170, 150}, 80, 0.25, 9)), Tone::of(hex(0x1e3020), 0.2, 0.35), {8, 4, 5});
      fillRect(cr, 0, 280, 640, 80, hex(0x1a2418));
      halo(cr, {240, 120}, 120, hex(0xf0d890, 0.3));
      line(c, {{240, 120}, {240, 300}}, 8, hex(0x1a1c1e));
      for (int i = 0; i < 4; ++i) zombieShape(c, {330.0 + i * 70, 310.0 + (i % 2) * 14}, 140 + (i % 2) * 30, hex(0x06080a), rng);
      break;
    }
    case 106: {  // street
      vgradient(cr, 0, 0, 640, 360, hex(0x2a2a34), hex(0x6a5a5a));
      skylineStrip(c, rng, 0, 640, 280, 120, 260, hex(0x16161c));
      fillRect(cr, 0, 280, 640, 80, hex(0x2a2a2c));
      for (double x = 20; x < 640; x += 120) fillRect(cr, x, 318, 60, 8, hex(0xd8c860, 0.7));
      c.cel(smooth({{380, 300}, {390, 250}, {440, 240}, {470, 210}, {560, 210}, {590, 250}, {620, 260}, {620, 300}}, 0.6), Tone::of(hex(0x5a3a2e)), {6, 3, 5});
      for (int i = 0; i < 3; ++i) zombieShape(c, {120.0 + i * 80, 320}, 150, hex(0x08080a), rng);
      break;
    }
    case 107: {  // rescue
      vgradient(cr, 0, 0, 640, 360, hex(0x1a2022), hex(0x5a5a48));
      fillRect(cr, 0, 60, 640, 220, hex(0x3a4240));
      for (double x = 30; x < 640; x += 110) fillRect(cr, x, 90, 70, 70, hex(0x0c1012));
      fillRect(cr, 0, 280, 640, 80, hex(0x2a2a28));
      // The body comes first, since the stripe and both wheels are painted over it.
      c.cel(smooth({{60, 300}, {60, 200}, {300, 196}, {320, 240}, {360, 250}, {370, 300}}, 0.5), Tone::of(hex(0xe8e8e0)), {6, 3, 5});
      fillRect(cr, 60, 250, 300, 14, hex(0xc02a2a));
      c.fill(oval(120, 300, 20, 20), hex(0x1a1a1a));
      c.fill(oval(320, 300, 20, 20), hex(0x1a1a1a));
      c.cel(rrect(420, 200, 34, 90, 10), Tone::of(hex(0xf4f4f4)), {3, 2, 4});
      c.cel(oval(437, 186, 16, 16), Tone::of(hex(0xe2b08c)), {2, 1, 4});
      for (int i = 0; i < 2; ++i) zombieShape(c, {530.0 + i * 60, 320}, 150, hex(0x08080a), rng);
      break;
    }
    case 108: {  // bridge at dusk
      vgradient(cr, 0, 0, 640, 360, hex(0x2a1a2a), hex(0xd06a3a));
      halo(cr, {320, 260}, 220, hex(0xffb060, 0.4));
      c.stroke(curve({{0, 120}, {160, 220}, {320, 120}, {480, 220}, {640, 120}}), hex(0x141014), 8);
      for (double x : {160.0, 480.0}) fillRect(cr, x - 12, 60, 24, 220, hex(0x141014));
      fillRect(cr, 0, 250, 640, 24, hex(0x141014));
      for (double x = 0; x < 640; x += 40) line(c, {{x, 250}, {x, 160 + std::fabs(std::fmod(x, 320.0) - 160) * 0.6}}, 2, hex(0x141014));
      // The water starts at y 274, where the deck ends, and covers the feet of the towers, which
      // reach down to 280.
      vgradient(cr, 0, 274, 640, 86, hex(0x3a2a3a), hex(0x1a1420));
      // Feet at y 250 rest on the upper edge of the deck.
      for (int i = 0; i < 4; ++i) zombieShape(c, {260.0 + i * 70, 250}, 90, hex(0x141014), rng);
      break;
    }
    default: {  // training
      vgradient(cr, 0, 0, 640, 360, hex(0x3a3c3a), hex(0x1e201e));
      // Rings go from large to small because each disc covers the middle of the one before. Odd
      // rings are cream and even ones red, so the centre, with radius 26, is cream.
      for (int r = 5; r >= 1; --r) c.cel(oval(320, 170, r * 26.0, r * 26.0), Tone::of(r % 2 ? hex(0xf0ece0) : hex(0xd83a2a)), {2, 1, 3});
      c.stroke(oval(320, 170, 150, 150), hex(0x1a1a1a), 6);
      line(c, {{320, 0}, {320, 360}}, 4, hex(0x1a1a1a, 0.7));
      line(c, {{140, 170}, {500, 170}}, 4, hex(0x1a1a1a, 0.7));
      for (int k = 0; k < 3; ++k) c.fill(oval(300 + k * 22.0, 150 + k * 18.0, 7, 7), hex(0x1a1a1a));
      break;
    }
  }
}

Picture modePicture(int mode, bool big) {
  const int w = big ? 640 : 200, h = big ? 360 : 200;
  Picture p = Picture::centred(w, h);
  const Canvas& c = p.c();
  const double inset = big ? 10 : 8, r = big ? 22 : 20;
  c.fill(rrect(2, 6, w - 4, h - 8, r), ink::kOutline.withAlpha(0.6));
  c.clipped(rrect(inset, inset, w - 2 * inset, h - 2 * inset - 4, r - 6), [&] {
    cairo_save(p.cr());
    // The scene is fitted by height. In the small picture 640 units become about 356 px, centred
    // on 200, so only x 140 to 500 of the scene can appear; whatever must be recognisable at that
    // size belongs in this range.
    const double k = big ? 1.0 : 200.0 / 360.0;
    cairo_translate(p.cr(), w / 2.0 - 320 * k, h / 2.0 - 180 * k);
    cairo_scale(p.cr(), k, k);
    modeScene(c, mode);
    // Undoing the scene transform here puts the vignette below in picture pixels, while the
    // rounded clip still applies to it.
    cairo_restore(p.cr());
    // Vignette.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h / 2.0, std::min(w, h) * 0.3, w / 2.0, h / 2.0, std::max(w, h) * 0.7);
    // Clear inside 0.3 of the shorter side, then darkening outwards. In the big picture it starts
    // 108 px from the centre and would reach 0.6 at 448, beyond the corners at about 367, so they
    // get roughly 0.46.
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.6);
    cairo_set_source(p.cr(), g);
    cairo_paint(p.cr());
    cairo_pattern_destroy(g);
  });
  // The frame is stroked after the clip ends and covers the edge of the scene. The thin dark
  // stroke on the same path then splits it, leaving 2.5 px of tan on each side in the big picture.
  c.stroke(rrect(inset, inset, w - 2 * inset, h - 2 * inset - 4, r - 6), hex(0x8a7a5a), big ? 8 : 6);
  c.stroke(rrect(inset, inset, w - 2 * inset, h - 2 * inset - 4, r - 6), ink::kOutline, 3);
  return p;
}

// ---- help pictures (800 x 480, no words: the texts come from the language sheet) ----

void finger(const Canvas& c, Pt tip) {
  // The fingertip surrounds the given point, rising 16 px above it, while the hand extends 160 px
  // down and up to 70 px to the right; leave that room when placing it.
  c.cel(smooth({{tip.x - 16, tip.y + 4}, {tip.x - 14, tip.y - 10}, {tip.x, tip.y - 16}, {tip.x + 14, tip.y - 10}, {tip.x + 18, tip.y + 60},
                 {tip.x + 60, tip.y + 90}, {tip.x + 70, tip.y + 160}, {tip.x - 30, tip.y + 160}, {tip.x - 34, tip.y + 90}, {tip.x - 18, tip.y + 60}},
                0.7),
        Tone::of(hex(0xe8b894)), {6, 4, 6});
  c.fill(rrect(tip.x - 9, tip.y - 10, 18, 16, 6), hex(0xf4dcd0));
}

void ripple(const Canvas& c, Pt at) {
  // Radii are 18, 36 and 54, with opacity falling from 0.65 through 0.4 to 0.15.
  for (int i = 1; i <= 3; ++i) c.stroke(oval(at.x, at.y, 18.0 * i, 18.0 * i), hex(0xf0ead8, 0.9 - i * 0.25), 5);
}

void playerShape(const Canvas& c, Pt feet, double h, const Rgb& col) {
  // Uses the same unit system as zombieShape but faces right, with the gun reaching 46 units
  // forward at 49 to 56 units above the feet.
  const double k = h / 100.0;
  cairo_save(c.cr());
  cairo_translate(c.cr(), feet.x, feet.y);
  cairo_scale(c.cr(), k, k);
  c.fill(smooth({{-10, -62}, {10, -62}, {14, -30}, {8, 0}, {2, 0}, {0, -26}, {-4, 0}, {-10, 0}, {-14, -30}}, 0.8), col);
  c.fill(oval(2, -72, 10, 11), col);
  c.fill(rrect(0, -56, 46, 7, 2), col);
  c.fill(capsule({0, -56}, 4, {22, -52}, 3.5), col);
  cairo_restore(c.cr());
}

Picture helpPicture(int n) {
  const int w = 800, h = 480;
  Picture p = Picture::centred(w, h);
  const Canvas& c = p.c();
  cairo_t* cr = p.cr();
  // Seeded per picture number, so editing one help picture does not disturb the random values of
  // another.
  Rng rng("help_" + std::to_string(n));
  c.fill(rrect(4, 4, w - 8, h - 8, 24), hex(0x24262a));
  c.clipped(rrect(4, 4, w - 8, h - 8, 24), [&] {
    vgradient(cr, 0, 0, w, h, hex(0x2e3236), hex(0x16181a));
    fillRect(cr, 0, 380, w, 100, hex(0x2a2a26));
  });
  const Rgb sil = hex(0x0c0c0e);
  switch (n) {
    case 1: {  // touch the field: the gun turns and fires there
      playerShape(c, {120, 390}, 230, hex(0x4a5a3a));
      zombieShape(c, {600, 390}, 260, hex(0x3a5a36), rng);
      const Pt aim{560, 200};
      // The line starts on the gun barrel: at h = 230 and feet at 390 the barrel covers y 261 to
      // 277. Moving the player means moving this point too.
      c.stroke(poly({{200, 262}, aim}), hex(0xe84a3a, 0.8), 4);
      cairo_save(cr);
      cairo_translate(cr, aim.x, aim.y);
      cairo_scale(cr, 0.7, 0.7);
      drawIcon(c, "crosshair");
      cairo_restore(cr);
      // The touch mark sits 60 px right of and 40 px below the aim point, so the fingertip leaves
      // the crosshair visible, which is about 35 px in radius at scale 0.7.
      ripple(c, {aim.x + 60, aim.y + 40});
      finger(c, {aim.x + 60, aim.y + 40});
      break;
    }
    case 2: {  // walk with the arrows, kick what comes close
      playerShape(c, {380, 390}, 230, hex(0x4a5a3a));
      zombieShape(c, {520, 390}, 240, hex(0x3a5a36), rng);
      // Each pair is a button centre and an icon name. The names must match iconTable entries,
      // because drawIcon passes over unknown ones without an error.
      for (auto [x, name] : {std::pair{110.0, "left"}, std::pair{250.0, "right"}, std::pair{690.0, "kick"}}) {
        cairo_save(cr);
        cairo_translate(cr, x, 120);
        c.cel(oval(0, 0, 62, 62), Tone::of(hex(0x4e524c)), {6, 4, 6});
        // Scaled after the disc is drawn, so the disc keeps its radius of 62 while the icon
        // shrinks from 128 to 96 px.
        cairo_scale(cr, 0.75, 0.75);
        drawIcon(c, name);
        cairo_restore(cr);
      }
      ripple(c, {250, 120});
      // Comes after the loop so that the hand lies on top of the right arrow's button.
      finger(c, {250, 120});
      break;
    }
    case 3: {  // reload and change guns
      for (auto [x, name] : {std::pair{220.0, "reload"}, std::pair{560.0, "switch_weapon"}}) {
        cairo_save(cr);
        cairo_translate(cr, x, 200);
        c.cel(oval(0, 0, 100, 100), Tone::of(hex(0x4e524c)), {8, 5, 6});
        cairo_scale(cr, 1.2, 1.2);
        drawIcon(c, name);
        cairo_restore(cr);
      }
      c.cel(rrect(150, 350, 40, 80, 6), Tone::of(hex(0x9ea3a8)), {4, 3, 5});
      c.cel(rrect(210, 340, 40, 90, 6), Tone::of(hex(0x9ea3a8)), {4, 3, 5});
      ripple(c, {560, 200});
      break;
    }
    default: {  // aim for the head
      zombieShape(c, {400, 420}, 360, hex(0x3a5a36), rng);
      // Placed by hand over the head: at h = 360 the head centre is 420 - 72 * 3.6 = 160.8 down
      // and 400 - 8 * 3.6 = 371.2 across, before the random lean. The ring has to move with the
      // zombie.
      c.stroke(oval(366, 160, 56, 56), hex(0xf8c020), 8);
      for (int k = 0; k < 4; ++k) {
        // These angles all point upwards, since y runs down, so the splashes fan out above the
        // ring on an ellipse of 90 by 80.
        const double a = rng.range(-2.6, -0.6);
        splat(c, rng, {366 + std::cos(a) * 90, 160 + std::sin(a) * 80}, rng.range(10, 20));
      }
      cairo_save(cr);
      cairo_translate(cr, 620, 140);
      drawIcon(c, "star_full");
      // Adds to the earlier translation, putting the coin at (620, 270) below the star.
      cairo_translate(cr, 0, 130);
      drawIcon(c, "coin");
      cairo_restore(cr);
      (void)sil;
      break;
    }
  }
  c.stroke(rrect(4, 4, w - 8, h - 8, 24), hex(0x8a7a5a), 6);
  return p;
}

// The survivor seen from behind the fire: a helmeted soldier aiming to the right.
void heroShape(const Canvas& c, Pt feet, double h, const Rgb& col) {
  const double k = h / 100.0;
  cairo_save(c.cr());
  cairo_translate(c.cr(), feet.x, feet.y);
  cairo_scale(c.cr(), k, k);
  // All parts form one path that is filled once. With a translucent colour, such as the rim light
  // on the home background, overlapping parts therefore do not show as darker patches.
  const Path body = [](cairo_t* cr) {
    polygonPath(cr, {{-10, -50}, {-20, -2}, {-10, 0}, {-2, -36}, {4, -36}, {14, 0}, {24, -2}, {12, -50}});  // legs
    polygonPath(cr, {{-22, -1}, {-8, -1}, {-8, 2}, {-24, 2}});
    polygonPath(cr, {{10, -1}, {26, -1}, {28, 2}, {10, 2}});
    smoothClosedPath(cr, {{-13, -50}, {-15, -70}, {-12, -82}, {4, -84}, {13, -78}, {13, -60}, {12, -50}}, 0.8);  // torso
    roundRectPath(cr, -24, -82, 12, 26, 3);  // pack
    ellipsePath(cr, 3, -90, 7, 8);           // head
    smoothClosedPath(cr, {{-7, -92}, {-3, -101}, {8, -101}, {13, -93}, {12, -90}, {-8, -89}}, 0.8);  // helmet
    capsulePath(cr, {6, -78}, 3.2, {22, -71}, 2.6);
    capsulePath(cr, {0, -76}, 3, {32, -72}, 2.4);
    roundRectPath(cr, -6, -75, 54, 4.5, 1.5);  // rifle
    roundRectPath(cr, 14, -72, 5, 9, 1);       // magazine
  };
  c.fill(body, col);
  cairo_restore(c.cr());
}

// ---- home backgrounds (1920 x 1080) ----

Picture homeBackground() {
  const int w = 1920, h = 1080;
  Picture p = Picture::centred(w, h);
  const Canvas& c = p.c();
  cairo_t* cr = p.cr();
  Rng rng("home_bg1");
  vgradient(cr, 0, 0, w, h, hex(0x12060a), hex(0x8a2a1a));
  halo(cr, {1380, 330}, 520, hex(0xff7a3a, 0.35));
  c.cel(oval(1380, 330, 170, 170), Tone{hex(0xf0d8b0), hex(0xfff0d8), hex(0xd8b890)}, {20, 0, 0});
  c.fill(oval(1330, 290, 28, 20), hex(0xd8c098));
  c.fill(oval(1440, 380, 20, 14), hex(0xd8c098));
  // Starts 40 px outside the picture so that no building begins at the visible edge. The second
  // strip is lower and darker and reads as nearer; the ground from y 840 hides the foot of it,
  // which lies at 860.
  skylineStrip(c, rng, -40, w + 40, 800, 220, 520, hex(0x1e0c10));
  skylineStrip(c, rng, -40, w + 40, 860, 120, 300, hex(0x140809));
  fillRect(cr, 0, 840, w, 240, hex(0x0c0606));
  // The horde, far ones small and pale, near ones large and dark.
  for (int row = 0; row < 4; ++row) {
    // From back to front the rows hold 14, 12, 10 and 8 zombies, with h going from about 120 to
    // 390 and feet from y 860 to 1040. Starting at x 700 keeps the left side free for the
    // survivor.
    const double scale = 120 + row * 90, base = 860 + row * 60;
    const Rgb col = hex(0x2a1416).mix(hex(0x050304), row / 3.0);
    for (int i = 0; i < 14 - row * 2; ++i) zombieShape(c, {rng.range(700, w + 60), base + rng.range(-10, 10)}, scale * rng.range(0.9, 1.1), col, rng);
  }
  // Rim light from the fires ahead: the same shape in orange, then the dark body a little behind it.
  heroShape(c, {336, 1090}, 760, hex(0xff8a3a, 0.9));
  // Shifted 8 px left of the orange copy, which stays visible as a thin edge on the right, towards
  // the horde. Swapping the two calls would hide the dark body.
  heroShape(c, {328, 1090}, 760, hex(0x040304));
  // Muzzle glow. The rifle ends 48 units ahead of the feet, which is 328 + 48 * 7.6, about x 693,
  // and near y 537, so this point must follow when the figure is moved or resized.
  halo(cr, {700, 520}, 60, hex(0xffd070, 0.6));
  // Blood thrown over the corners frames the title area.
  for (Pt at : {Pt{60, 80}, Pt{1860, 1000}, Pt{1800, 70}}) splat(c, rng, at, rng.range(40, 70));
  // Painted last and over the whole picture, so it darkens the blood in the corners too. It starts
  // 432 px from the centre.
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.4, w / 2.0, h / 2.0, w * 0.7);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.75);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  return p;
}

Picture toiletBackground() {
  const int w = 1920, h = 1080;
  Picture p = Picture::centred(w, h);
  const Canvas& c = p.c();
  cairo_t* cr = p.cr();
  Rng rng("home_bg2");
  fillRect(cr, 0, 0, w, h, hex(0x5a9ac8));
  // Each 120 px cell gets a 112 px tile, leaving 8 px joints in which the base colour shows.
  // Column plus row decides the shade, which gives a chequered wall.
  for (double y = 0; y < h; y += 120)
    for (double x = 0; x < w; x += 120) fillRect(cr, x + 4, y + 4, 112, 112, (static_cast<int>(x / 120 + y / 120) % 2) ? hex(0x7ab4dc) : hex(0x6aa8d4));
  fillRect(cr, 0, 820, w, 260, hex(0x2a4a6a));
  for (int i = 0; i < 5; ++i) {
    // Figures stand 360 px apart, from x 260 to 1700, and every part is placed relative to x and
    // y. Within a figure the order matters: cistern, bowl, head, then the face.
    const double x = 260 + i * 360, y = 860;
    c.cel(rrect(x + 70, y - 260, 80, 160, 12), Tone::of(hex(0xf2f4f4)), {8, 4, 6});
    c.cel(smooth({{x - 100, y - 160}, {x + 110, y - 168}, {x + 100, y - 100}, {x + 60, y - 40}, {x + 50, y + 10}, {x - 60, y + 10}, {x - 70, y - 40},
                  {x - 100, y - 100}},
                 0.8),
          Tone::of(hex(0xf2f4f4)), {10, 5, 6});
    c.cel(oval(x, y - 250, 64, 70), Tone::of(hex(0xe8b894)), {8, 4, 6});
    c.fill(oval(x - 20, y - 262, 10, 12), hex(0xffffff));
    // Both pupils sit 2 px left of their eye whites, so the figures glance to the left.
    c.fill(oval(x - 22, y - 260, 5, 6), ink::kOutline);
    c.fill(oval(x + 14, y - 262, 10, 12), hex(0xffffff));
    c.fill(oval(x + 12, y - 260, 5, 6), ink::kOutline);
    c.cel(rrect(x - 24, y - 224, 48, 14, 6), Tone{hex(0x4a1018), hex(0x6a2028), hex(0x2a060c)}, {2, 0, 4});
  }
  // Translucent bubbles go on last, over wall and figures alike. Their centres stay above y 800,
  // though the largest, with radius 30, can still dip into the floor band at 820.
  for (int i = 0; i < 40; ++i) {
    const double r = rng.range(8, 30);
    const Pt at{rng.range(0, w), rng.range(0, 800)};
    c.cel(oval(at.x, at.y, r, r), Tone{hex(0xd8f0ff, 0.6), hex(0xffffff, 0.8), hex(0xa0c8e0, 0.6)}, {3, 2, 3});
  }
  return p;
}

}  // namespace

void addUiPictureJobs(Catalog& cat) {
  // Modes 101 to 109 give 18 pictures. 109 has no case of its own and gets the training scene from
  // the default branch, as would any number added here without a matching case in modeScene.
  for (int mode = 101; mode <= 109; ++mode) {
    const std::string base = "texture/ui/LevelSelectPanel/mode_" + std::to_string(mode);
    cat.add(base + "_small", "ui: modes", [mode] { return modePicture(mode, false); });
    cat.add(base + "_big", "ui: modes", [mode] { return modePicture(mode, true); });
  }
  // Numbers 1 to 3 have their own cases in helpPicture and 4 falls to its default. The lambda
  // copies n because the loop variable changes.
  for (int n = 1; n <= 4; ++n) cat.add("texture/ui/help/help_" + std::to_string(n), "ui: help and home", [n] { return helpPicture(n); });
  cat.add("texture/ui/homepage/bg1", "ui: help and home", homeBackground);
  cat.add("texture/ui/homepage/bg2", "ui: help and home", toiletBackground);
}

}  // namespace artgen
