/*
 * Paints the background pictures of five maps in code, four for each map, and registers them as
 * catalog jobs. Each picture function starts a layer as wide as the tile, seeds its own Rng from a
 * fixed name and paints from back to front, with y growing downward and the ground at the bottom
 * edge. The helpers take that Rng by reference, so one more or one fewer random draw changes every
 * random shape after it in the same picture. Shapes that may cross the tile's left or right end go
 * through wrap. addSceneryJobs ties the picture functions to the map table, which maps() hands
 * out.
 */
#include "Scenery.h"

#include <cmath>
#include <functional>

#include "PartKit.h"

namespace artgen {

namespace {

// The position in this table is the map number that addSceneryJobs uses, so reordering rows would
// put pictures in the wrong folders. Folders end in a slash because the picture's name is appended
// directly: row 0 with "bg_far" gives "texture/场景/场景1/bg_far".
const MapInfo kMaps[kMapCount] = {{"corridor", "texture/场景/场景1/"},
                                  {"defense", "texture/场景/场景2/"},
                                  {"park", "texture/场景/场景3/"},
                                  {"rescue", "texture/场景/场景4/"},
                                  {"training", "texture/场景/场景5/"}};

// Many fixed coordinates below add up to 2500, such as two shop fronts of 1250 or four steps of
// 625, so a change of tile width means reworking them as well.
constexpr int W = kTileWidth;

// Draws something at x and at its wrapped copies so the tile's two ends meet.
void wrap(double x, double width, const std::function<void(double)>& draw) {
  // The callback gets the left edge to draw at and may run more than once. With a tile of 2500, a
  // shape at 2400 that is 200 wide is drawn at 2400 and again at -100, where its last 100 px show
  // at the left end. Anything both copies must share has to be settled before the call.
  draw(x);
  if (x + width > W) draw(x - W);
  if (x < 0) draw(x + W);
}

// Fills the full tile width between y0 and y1 only. The pattern can be destroyed after the fill
// because cairo_set_source holds its own reference.
void gradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, y0, W, y1 - y0);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Both stops carry the same colour and only the alpha falls to 0 at radius r, so the light fades
// out without a rim or a dark edge.
void glow(cairo_t* cr, Pt c, double r, const Rgb& col) {
  cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, col.a);
  cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Soft stains: radial falloff, so walls look dirty without hard spots.
void stain(cairo_t* cr, Pt c, double rx, double ry, const Rgb& col) {
  // Scaling the context turns a unit circle into an ellipse of rx by ry. The source must be set
  // after the scale, since cairo fixes a pattern to the user space in force at that moment. Both
  // radii must be above zero: a zero scale cannot be inverted and puts the context into an error
  // state. The restore also brings back the caller's source.
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, col.a);
  cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// The range y0 to y1 limits the centres, not the stains, which can reach past it by their own ry.
// With rMax 160, rx lies between 64 and 160 and ry is 0.4 to 0.9 of that. Callers that need a hard
// edge clip first, as rescueWall does.
void grime(const Canvas& c, Rng& rng, double y0, double y1, int count, double rMax, const Rgb& col) {
  for (int i = 0; i < count; ++i) {
    const double x = rng.range(0, W), y = rng.range(y0, y1), rx = rng.range(rMax * 0.4, rMax), ry = rx * rng.range(0.4, 0.9);
    // wrap works with left edges while stain wants a centre, so rx is taken off before the call
    // and added back inside.
    wrap(x - rx, 2 * rx, [&](double xx) { stain(c.cr(), {xx + rx, y}, rx, ry, col); });
  }
}

// Water streaks running down from a line.
void streaks(const Canvas& c, Rng& rng, double y, double maxLen, int count, const Rgb& col) {
  for (int i = 0; i < count; ++i) {
    const double x = rng.range(0, W), len = rng.range(maxLen * 0.3, maxLen), w = rng.range(6, 26);
    // The gradient varies only with y, so one source serves the streak and its wrapped copy, which
    // differ only in x. It has to stay set until wrap has returned.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + len);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, col.a);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    cairo_set_source(c.cr(), g);
    wrap(x, w, [&](double xx) {
      cairo_rectangle(c.cr(), xx, y, w, len);
      cairo_fill(c.cr());
    });
    cairo_pattern_destroy(g);
  }
}

void cracks(const Canvas& c, Rng& rng, double y0, double y1, int count, const Rgb& col) {
  for (int i = 0; i < count; ++i) {
    // Four steps of at most 50 px add up to 200, so a crack that starts left of W - 200 ends
    // inside the tile and needs no wrapped copy. Its height can drift up to 120 px from where it
    // started, so it may leave the range y0 to y1.
    Pt p{rng.range(0, W - 200), rng.range(y0, y1)};
    std::vector<Pt> pts = {p};
    for (int k = 0; k < 4; ++k) {
      p = {p.x + rng.range(10, 50), p.y + rng.range(-30, 30)};
      pts.push_back(p);
    }
    c.stroke(poly(pts), col, 2.5);
  }
}

// Draws only the mortar lines, over whatever wall colour is already there. The clip trims the
// joints that run past the rectangle, so w and h need not be multiples of the brick size. bw and
// bh must be positive or the loops would never end.
void bricks(const Canvas& c, double x0, double y0, double w, double h, double bw, double bh, const Rgb& mortar) {
  cairo_save(c.cr());
  cairo_rectangle(c.cr(), x0, y0, w, h);
  cairo_clip(c.cr());
  int row = 0;
  for (double y = y0; y < y0 + h; y += bh, ++row) {
    line(c, {{x0, y}, {x0 + w, y}}, 2, mortar);
    // Odd rows start half a brick in: with bw 96 the joints fall at 0, 96, 192 in even rows and at
    // 48, 144, 240 in odd ones.
    for (double x = x0 + (row % 2) * bw / 2; x < x0 + w; x += bw) line(c, {{x, y}, {x, y + bh}}, 2, mortar);
  }
  cairo_restore(c.cr());
}

// A column of smoke rising and drifting; the stains are soft already, so no blur is needed.
void softSmoke(const Canvas& c, Rng& rng, double x, double base, double height, const Rgb& col) {
  for (int i = 0; i < 12; ++i) {
    // t runs from 0 at the base to exactly 1 at the twelfth puff. On the way up the radius grows
    // from 50 to 220, the alpha falls to half, and the drift reaches about 271 px to the right
    // (260 plus 80 * sin 3), give or take the random 20.
    const double t = i / 11.0;
    const double cx = x + std::sin(t * 3) * 80 * t + t * 260 + rng.range(-20, 20), cy = base - t * height, r = 50 + t * 170;
    wrap(cx - r, 2 * r, [&](double xx) { stain(c.cr(), {xx + r, cy}, r, r * 0.8, col.withAlpha(col.a * (1 - t * 0.5))); });
  }
}

// The pivot's y counts up from the bottom edge, so h means the top edge and 0 the bottom. Floors
// use the top and walls the bottom, and since both have placeY 0 they meet on one line. placeY
// travels with the picture as an extra value.
Picture layer(int h, double placeY, bool pivotTop) {
  Picture p(W, h, {0, pivotTop ? static_cast<double>(h) : 0.0});
  p.extra.push_back({"placeY", {placeY}});
  return p;
}

// ---- shared pieces ----

void skyline(const Canvas& c, Rng& rng, double base, double minH, double maxH, const Rgb& col, const Rgb& windows, double litShare) {
  double x = 0;
  while (x < W) {
    // x moves on by the building's width less up to 20 px, so neighbours touch or overlap and
    // leave no gap. The smallest step is 60, so the loop ends.
    const double w = rng.range(80, 220), h = rng.range(minH, maxH);
    const double bx = x;
    wrap(bx, w, [&](double xx) {
      c.fill(poly({{xx, base}, {xx, base - h}, {xx + w * 0.2, base - h}, {xx + w * 0.2, base - h - rng.range(0, 30)},
                   {xx + w * 0.35, base - h - 20}, {xx + w * 0.35, base - h}, {xx + w, base - h}, {xx + w, base}}),
             col);
    });
    // The window grid starts 24 px below the roof and stops short of the base and the right wall.
    // chance is asked once for each cell, lit or not, so a new spacing also changes every building
    // that follows.
    for (double wy = base - h + 24; wy < base - 16; wy += 26)
      for (double wx = bx + 12; wx < bx + w - 16; wx += 22)
        if (rng.chance(litShare)) {
          // The windows are wrapped by hand: each lit cell is drawn once, and one past the end
          // moves to the start of the tile. With a width of 2500, a window at 2510 lands at 10.
          // One subtraction is enough because a building starts before W and is under 220 wide.
          const double fx = wx >= W ? wx - W : wx;
          c.fill(rrect(fx, wy, 9, 12, 1), windows);
        }
    x += w - rng.range(0, 20);
  }
}

void ruinedSkyline(const Canvas& c, Rng& rng, double base, const Rgb& col) {
  double x = 0;
  while (x < W) {
    const double w = rng.range(120, 260), h = rng.range(200, 480);
    // The outline is built once with its left edge at 0, and each copy shifts those same points.
    // That way the jagged roof cut off at one end of the tile goes on unchanged at the other.
    std::vector<Pt> pts = {{0, base}, {0, base - h}};
    for (double t = 0.15; t < 1.0; t += 0.15) pts.push_back({w * t, base - h + rng.range(-20, 90)});
    pts.push_back({w, base - h * rng.range(0.6, 1.0)});
    pts.push_back({w, base});
    wrap(x, w, [&](double xx) {
      std::vector<Pt> m = pts;
      for (auto& p : m) p.x += xx;
      c.fill(poly(m), col);
    });
    x += w + rng.range(-30, 20);
  }
}

// ---- corridor ----
// Sizes follow the figures: 525 px is a person, so a metre is about 290 px.

Picture corridorFar() {
  Picture p = layer(1100, 0, false);
  const Canvas& c = p.c();
  Rng rng("corridor_far");
  // The base passed to skyline equals the picture's height, so the buildings stand on the bottom
  // edge. The two fire glows come after them and therefore tint the fronts as well as the sky.
  gradient(p.cr(), 0, 1100, hex(0x0a0e1c), hex(0x28283a));
  skyline(c, rng, 1100, 500, 1000, hex(0x141722), hex(0xd8b060, 0.8), 0.10);
  glow(p.cr(), {700, 1000}, 320, hex(0xc04018, 0.3));
  glow(p.cr(), {1900, 1040}, 260, hex(0xc04018, 0.28));
  return p;
}

void door(const Canvas& c, Rng& rng, double x, double floor, bool open) {
  const double w = 300, h = 620;
  c.cel(rrect(x - 22, floor - h - 22, w + 44, h + 22, 3), Tone::of(hex(0x3a3228)), {6, 3, 6});
  if (open) {
    c.fill(rrect(x, floor - h, w, h, 2), hex(0x0a080a));
    stain(c.cr(), {x + w * 0.5, floor - h * 0.3}, w * 0.4, h * 0.3, hex(0x2a2a30, 0.6));
    // The open leaf swings 70 px past the doorway on the right and needs free wall there. In
    // corridorWall the open door starts at 1370, so its leaf ends at 1740, short of the window
    // frame at 1832.
    c.cel(poly({{x + w, floor - h}, {x + w + 70, floor - h + 50}, {x + w + 70, floor + 20}, {x + w, floor}}), Tone::of(hex(0x46544c)), {6, 3, 6});
  } else {
    c.cel(rrect(x, floor - h, w, h, 2), Tone::of(hex(0x44524a), 0.2, 0.35), {10, 4, 6});
    c.cel(rrect(x + 60, floor - h + 70, w - 120, 180, 2), Tone::of(hex(0x7a8a68), 0.4, 0.3), {3, 2, 5});
    c.fill(rrect(x + 60, floor - h + 70, w - 120, 180, 2), hex(0x101418, 0.4));
    line(c, {{x + 60, floor - h + 160}, {x + w - 60, floor - h + 160}}, 5, hex(0x3a3228));
    c.cel(rrect(x + w - 60, floor - h * 0.48, 34, 14, 3), Tone::of(hex(0xb0a890)), {2, 1, 4});
    c.cel(rrect(x + 20, floor - 140, w - 40, 110, 3), Tone::of(hex(0x5a5e58)), {3, 2, 4});
    if (rng.chance(0.7)) splat(c, rng, {x + rng.range(40, w - 40), floor - rng.range(200, 400)}, rng.range(18, 30));
  }
  c.cel(rrect(x + 70, floor - h - 90, w - 140, 44, 4), Tone::of(hex(0xc8c0a0)), {3, 2, 4});
  line(c, {{x + 90, floor - h - 68}, {x + w - 90, floor - h - 68}}, 4, hex(0x3a3228));
}

Picture corridorWall() {
  const int h = 1100;
  Picture p = layer(h, 0, false);
  const Canvas& c = p.c();
  cairo_t* cr = p.cr();
  Rng rng("corridor_wall");
  const double floor = h;
  gradient(cr, 0, floor - 380, hex(0x4e4c40), hex(0x6c6a58));
  // Tiled lower wall.
  c.fill(rrect(0, floor - 380, W, 380, 0), hex(0x3c4e46));
  int row = 0;
  // The tiles cover the lowest 380 px. At 46 px a row that takes nine rows; the last runs off the
  // bottom edge, and the dark skirting drawn below covers the lowest 34 px.
  for (double y = floor - 380; y < floor; y += 46, ++row) {
    line(c, {{0, y}, {W, y}}, 2.5, hex(0x28342e));
    for (double x = (row % 2) * 31; x < W; x += 62) line(c, {{x, y}, {x, y + 46}}, 2, hex(0x28342e));
  }
  c.cel(rrect(-10, floor - 396, W + 20, 22, 3), Tone::of(hex(0x3a382e)), {4, 2, 4});
  c.fill(rrect(0, floor - 34, W, 34, 0), hex(0x1c1a16));
  // Ceiling with a pipe run and the lights.
  c.fill(rrect(0, 0, W, 110, 0), hex(0x18181a));
  for (double x = 0; x < W; x += 156) line(c, {{x, 0}, {x, 110}}, 2, hex(0x26262a));
  c.cel(rrect(-10, 122, W + 20, 22, 8), Tone::of(hex(0x5a5448)), {4, 2, 4});
  c.cel(rrect(-10, 150, W + 20, 14, 6), Tone::of(hex(0x6a3a2a)), {3, 1, 3});
  for (double x = 90; x < W; x += 312) c.cel(rrect(x, 116, 16, 54, 3), Tone::of(hex(0x3a3630)), {1, 1, 3});
  streaks(c, rng, 170, 420, 26, hex(0x2a261a, 0.35));
  for (int i = 0; i < 4; ++i) {
    const double x = 180 + i * 625;
    // The third lamp is out: it gets a dull tube and no beam. Each beam is as wide as its tube at
    // the ceiling and spreads by 200 px on both sides on its way to the floor, fading to nothing
    // there.
    const bool dead = i == 2;
    if (!dead) {
      cairo_save(cr);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 110, 0, floor);
      cairo_pattern_add_color_stop_rgba(g, 0, 0.95, 1.0, 0.85, 0.22);
      cairo_pattern_add_color_stop_rgba(g, 1, 0.95, 1.0, 0.85, 0.0);
      cairo_set_source(cr, g);
      cairo_move_to(cr, x, 110);
      cairo_line_to(cr, x + 260, 110);
      cairo_line_to(cr, x + 460, floor);
      cairo_line_to(cr, x - 200, floor);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      cairo_restore(cr);
    }
    c.cel(rrect(x, 96, 260, 26, 4), Tone::of(dead ? hex(0x5a5a50) : hex(0xf4f8e8), 0.2, 0.2), {3, 1, 5});
  }
  // Doors, and windows showing the night outside (the glass is see-through).
  for (int i = 0; i < 2; ++i) {
    const double x0 = i * 1250;
    door(c, rng, x0 + 120, floor - 34, i == 1);
    const double wx = x0 + 600, wy = 250, ww = 520, wh = 360;
    c.cel(rrect(wx - 18, wy - 18, ww + 36, wh + 36, 4), Tone::of(hex(0x3a3228)), {6, 3, 6});
    cairo_save(cr);
    // CLEAR erases the wall, the light beams and the inside of the frame down to full
    // transparency, leaving an 18 px rim of frame. So the frame must come before this step, and
    // the glass tint, blinds and bars after it. The restore brings back the normal operator;
    // without it the shapes that follow would erase instead of paint.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, wx, wy, ww, wh);
    cairo_fill(cr);
    cairo_restore(cr);
    c.fill(rrect(wx, wy, ww, wh, 0), hex(0x304050, 0.22));
    for (int b = 0; b < 7; ++b) c.cel(rrect(wx, wy + 4 + b * 20, ww, 12, 0), Tone::of(hex(0xb8b098, 0.9)), {2, 1, 0});
    c.stroke(curve({{wx + 80, wy}, {wx + 80, wy + 150}}), hex(0xd8d0b8), 2);
    line(c, {{wx + ww / 2, wy}, {wx + ww / 2, wy + wh}}, 12, hex(0x3a3228));
    line(c, {{wx, wy + wh * 0.55}, {wx + ww, wy + wh * 0.55}}, 12, hex(0x3a3228));
    if (i == 0) c.fill(poly({{wx + 290, wy + 220}, {wx + 440, wy + 226}, {wx + 380, wy + 330}, {wx + 330, wy + 270}}), hex(0x7a8a9a, 0.55));
  }
  // The dirt comes after the windows, so it also lies on the glass. Painted earlier, it would be
  // wiped out by the clearing there.
  grime(c, rng, 160, floor - 60, 30, 160, hex(0x18140c, 0.22));
  grime(c, rng, floor - 300, floor, 20, 120, hex(0x0e0a08, 0.3));
  cracks(c, rng, 200, floor - 420, 10, hex(0x2a2618, 0.8));
  for (int i = 0; i < 4; ++i) {
    // x stays below W - 260, so wrap runs the callback just once and the random numbers inside it
    // are drawn a single time.
    const double x = rng.range(0, W - 260), y = rng.range(floor - 560, floor - 200);
    wrap(x, 260, [&](double xx) {
      c.fill(capsule({xx, y}, 12, {xx + rng.range(90, 200), y + rng.range(60, 160)}, 5), ink::kBloodDark.withAlpha(0.75));
      splat(c, rng, {xx, y}, rng.range(20, 34));
    });
  }
  return p;
}

// Paints the ground seen from its back edge at the top to its near edge at the bottom. The key
// only seeds the random details, while the colours come from the caller, so two maps with the same
// colours would still get different stains and cracks.
Picture floorStrip(const std::string& key, const Rgb& base, const Rgb& alt, bool checker, const Rgb& lineCol, const Rgb& edge) {
  const int h = 400;
  Picture p = layer(h, 0, true);
  const Canvas& c = p.c();
  Rng rng(key + "_floor");
  gradient(p.cr(), 0, h, base.light(0.06), base.shade(0.4));
  c.fill(rrect(0, 0, W, 16, 0), edge);
  double y = 16;
  for (int r = 0; y < h; ++r) {
    // Each row is 16 px taller than the one behind it, which makes the ground seem to come closer.
    // The rows start at 16, 44, 88, 148, 224 and 316; the sixth would end at 424 and is cut by the
    // picture's edge at 400.
    const double rh = 28 + r * 16;
    if (checker)
      for (double x = (r % 2) * 100; x < W; x += 200) c.fill(rrect(x, y, 100, rh, 0), alt.withAlpha(0.5));
    line(c, {{0, y}, {W, y}}, 2, lineCol);
    y += rh;
  }
  grime(c, rng, 0, h, 30, 140, hex(0x0a0806, 0.22));
  cracks(c, rng, 40, h - 20, 8, lineCol.shade(0.4));
  for (int i = 0; i < 3; ++i) {
    // As on the corridor wall, the margin matches the width given to wrap, so each smear is drawn
    // once and its random end point is picked once.
    const double x = rng.range(0, W - 400), yy = rng.range(60, h - 80);
    wrap(x, 400, [&](double xx) {
      c.fill(capsule({xx, yy}, 18, {xx + rng.range(200, 400), yy + rng.range(-20, 40)}, 7), ink::kBloodDark.withAlpha(0.65));
    });
  }
  return p;
}

// ---- defense: a street at dusk ----

Picture duskSky(const std::string& key, const Rgb& top, const Rgb& bottom, const Rgb& city, const Rgb& sun) {
  // At 1300 px this is 200 px taller than the walls. The order sets the depth: sun, smoke, then
  // the ruins over both, and last the small fires, whose glow falls on the ruins near the ground.
  Picture p = layer(1300, 0, false);
  const Canvas& c = p.c();
  Rng rng(key + "_far");
  gradient(p.cr(), 0, 1300, top, bottom);
  glow(p.cr(), {1600, 1150}, 800, sun);
  softSmoke(c, rng, 400, 1150, 1000, hex(0x1e1a1c, 0.55));
  softSmoke(c, rng, 1800, 1200, 900, hex(0x1e1a1c, 0.5));
  ruinedSkyline(c, rng, 1300, city);
  for (int i = 0; i < 6; ++i) glow(p.cr(), {rng.range(0, W), rng.range(1150, 1290)}, rng.range(60, 140), hex(0xff7a2a, 0.35));
  return p;
}

void shopFront(const Canvas& c, Rng& rng, double x, double floor, double w, const Rgb& wall, const Rgb& sign) {
  cairo_t* cr = c.cr();
  std::vector<Pt> facade = {{x, floor}, {x, 160}};
  // Adding up 0.1 in doubles reaches just under 1.0 at the tenth step, so the loop yields ten
  // points, the last practically at the right edge. The points at 0.5 and 0.6 sit 60 px lower,
  // which puts a dent in the middle of the broken top.
  for (double t = 0.1; t < 1.0; t += 0.1) facade.push_back({x + w * t, rng.range(60, 220) + (t > 0.4 && t < 0.7 ? 60 : 0)});
  facade.push_back({x + w, 140});
  facade.push_back({x + w, floor});
  c.cel(poly(facade), Tone::of(wall, 0.12, 0.35), {10, 4, 6});
  // The clip keeps the mortar lines inside the broken outline, so no bricks hang in the air above
  // the wall.
  c.clipped(poly(facade), [&] { bricks(c, x, 0, w, 320, 96, 40, wall.shade(0.35)); });
  c.cel(rrect(x - 6, 200, 40, floor - 200, 2), Tone::of(wall.shade(0.15)), {4, 2, 5});
  // Sign board and awning.
  c.cel(rrect(x + 80, 330, w - 160, 110, 6), Tone::of(sign, 0.25, 0.35), {6, 3, 6});
  c.cel(oval(x + 160, 385, 34, 34), Tone::of(sign.light(0.5)), {2, 1, 4});
  for (int i = 0; i < 3; ++i) c.fill(rrect(x + 230 + i * 90.0, 370, 60, 24, 4), sign.shade(0.5));
  std::vector<Pt> awning = {{x + 40, 470}, {x + w - 40, 470}, {x + w - 10, 560}, {x + 10, 560}};
  c.cel(poly(awning), Tone::of(hex(0x7a3a2e), 0.2, 0.35), {8, 3, 6});
  for (double ax = x + 40; ax < x + w - 40; ax += 90) c.fill(poly({{ax, 470}, {ax + 45, 470}, {ax + 40, 560}, {ax - 5, 560}}), hex(0xc8b8a0, 0.6));
  // Shop window (dark, broken) and a half-open shutter door.
  const double wx = x + 60, wy = 600, ww = w * 0.55, wh = floor - 620 - 60;
  c.fill(rrect(wx, wy, ww, wh, 2), hex(0x0c0e12));
  stain(cr, {wx + ww * 0.6, wy + wh * 0.6}, ww * 0.4, wh * 0.4, hex(0x3a2a2a, 0.5));
  for (int k = 0; k < 3; ++k) c.fill(poly({{wx + 40 + k * 120.0, wy}, {wx + 90 + k * 120.0, wy}, {wx + k * 120.0, wy + wh}, {wx - 50 + k * 120.0 + 40, wy + wh}}), hex(0x8a9aaa, 0.08));
  c.fill(poly({{wx + ww * 0.5, wy}, {wx + ww * 0.7, wy}, {wx + ww * 0.62, wy + wh * 0.4}}), hex(0x8a9aaa, 0.25));
  c.stroke(rrect(wx, wy, ww, wh, 2), hex(0x2a2624), 14);
  const double dx = wx + ww + 60, dw = w - ww - 160;
  c.fill(rrect(dx, wy - 40, dw, floor - wy + 40, 2), hex(0x0a0a0c));
  // The shutter covers 55% of the height below wy: with floor 1100 it hangs from 560 to 835, and
  // the rest of the doorway stays dark.
  c.cel(rrect(dx, wy - 40, dw, (floor - wy) * 0.55, 2), Tone::of(hex(0x6a6a66)), {6, 3, 5});
  for (double yy = wy - 30; yy < wy - 40 + (floor - wy) * 0.55; yy += 22) line(c, {{dx + 6, yy}, {dx + dw - 6, yy}}, 2.5, hex(0x4a4a46));
  // The streaks are spread over the whole tile, not just this shop. They start at 300 because the
  // broken top can reach down to 280 at most, so each one begins on wall.
  streaks(c, rng, 300, 300, 6, hex(0x1a1614, 0.35));
  c.fill(rrect(x, floor - 60, w, 60, 0), wall.shade(0.45));
}

Picture defenseWall() {
  const int h = 1100;
  Picture p = layer(h, 0, false);
  const Canvas& c = p.c();
  Rng rng("defense_wall");
  const double floor = h;
  // Both shops draw from the same generator one after the other, so a change to the first also
  // reshapes the second one's top and all the dirt after it.
  shopFront(c, rng, 0, floor, 1250, hex(0x4a3a34), hex(0x3a6a7a));
  shopFront(c, rng, 1250, floor, 1250, hex(0x3a3c42), hex(0x8a6a2a));
  // A pillar across the tile's seam, so copies side by side meet on the same stone.
  wrap(-30, 60, [&](double xx) { c.cel(rrect(xx, 120, 60, floor - 120, 3), Tone::of(hex(0x4a4440), 0.15, 0.35), {4, 2, 5}); });
  grime(c, rng, 0, floor, 30, 200, hex(0x120c0a, 0.25));
  cracks(c, rng, 40, floor - 80, 14, hex(0x1a1412, 0.8));
  for (int i = 0; i < 3; ++i) splat(c, rng, {rng.range(100, W - 100), rng.range(floor - 500, floor - 150)}, rng.range(20, 34));
  // Scorch marks.
  stain(c.cr(), {900, 500}, 260, 200, hex(0x0a0808, 0.5));
  stain(c.cr(), {2100, 700}, 200, 260, hex(0x0a0808, 0.45));
  return p;
}

// ---- city park at night ----

void tree(const Canvas& c, Rng& rng, double x, double floor, double h, const Rgb& leaf) {
  // The trunk ends at 0.55 of the height while the leaf clumps are centred between 0.6 and 0.95
  // with radii of at least 0.16, so the crown hides the trunk's cut top. All sizes but the trunk's
  // width and the branch's reach scale with h.
  c.cel(poly({{x - 40, floor}, {x - 22, floor - h * 0.55}, {x + 22, floor - h * 0.55}, {x + 44, floor}}), Tone::of(hex(0x2a2018)), {8, 3, 6});
  // The same curve is stroked twice, 18 px dark and then 10 px brown, which leaves a 4 px outline
  // on both sides.
  c.stroke(curve({{x, floor - h * 0.5}, {x + 60, floor - h * 0.66}, {x + 120, floor - h * 0.72}}), ink::kOutline, 18);
  c.stroke(curve({{x, floor - h * 0.5}, {x + 60, floor - h * 0.66}, {x + 120, floor - h * 0.72}}), hex(0x2a2018), 10);
  for (int k = 0; k < 7; ++k) {
    const Pt at{x + rng.range(-h * 0.3, h * 0.3), floor - h * rng.range(0.6, 0.95)};
    c.cel(smooth(blobPoints(rng, at, h * rng.range(0.16, 0.24), 0.22, 10)), Tone::of(leaf, 0.18, 0.35), {16, 6, 6});
  }
}

void lamp(const Canvas& c, cairo_t* cr, double x, double floor, double h, bool lit) {
  if (lit)
    wrap(x - 300, 720, [&](double xx) {
      glow(cr, {xx + 360, floor - h + 20}, 340, hex(0xf0d890, 0.3));
      stain(cr, {xx + 360, floor - 10}, 260, 40, hex(0xf0d890, 0.2));
    });
  c.cel(rrect(x - 9, floor - h, 18, h, 4), Tone::of(hex(0x2e3032)), {3, 2, 5});
  c.cel(rrect(x - 20, floor - 60, 40, 60, 4), Tone::of(hex(0x2e3032)), {3, 2, 5});
  c.stroke(curve({{x, floor - h + 6}, {x + 30, floor - h - 34}, {x + 66, floor - h}}), ink::kOutline, 14);
  c.stroke(curve({{x, floor - h + 6}, {x + 30, floor - h - 34}, {x + 66, floor - h}}), hex(0x2e3032), 7);
  c.cel(poly({{x + 40, floor - h}, {x + 92, floor - h}, {x + 80, floor - h + 26}, {x + 52, floor - h + 26}}),
        Tone::of(lit ? hex(0xfff0b0) : hex(0x4a4a44)), {3, 1, 5});
}

// The bench covers x - 10 to x + 550 and is not wrapped, so callers must place it well inside the
// tile. floor is where its feet stand.
void bench(const Canvas& c, double x, double floor) {
  const Tone wood = Tone::of(hex(0x5a4030), 0.25, 0.35);
  for (int i = 0; i < 3; ++i) c.cel(rrect(x, floor - 250 + i * 34.0, 540, 24, 4), wood, {4, 2, 5});
  c.cel(rrect(x - 10, floor - 140, 560, 26, 4), wood, {4, 2, 5});
  for (double lx : {x + 30, x + 480}) {
    c.cel(rrect(lx, floor - 150, 26, 150, 3), Tone::of(hex(0x2a2c2e)), {2, 1, 5});
    c.cel(rrect(lx - 6, floor - 260, 16, 120, 3), Tone::of(hex(0x2a2c2e)), {2, 1, 5});
  }
}

Picture parkFar() {
  Picture p = layer(1300, 0, false);
  const Canvas& c = p.c();
  Rng rng("park_far");
  gradient(p.cr(), 0, 1300, hex(0x060a1a), hex(0x1e2a40));
  // Stars come first, so that the moon and the buildings painted later hide the ones behind them.
  for (int i = 0; i < 180; ++i) c.fill(oval(rng.range(0, W), rng.range(0, 800), 1.8, 1.8), hex(0xd8e0f0, rng.range(0.3, 0.9)));
  glow(p.cr(), {1800, 280}, 260, hex(0xd8e0f0, 0.25));
  c.cel(oval(1800, 280, 80, 80), Tone::of(hex(0xe8ecf0), 0.1, 0.15), {14, 0, 0});
  c.fill(oval(1780, 260, 14, 10), hex(0xc8ccd4));
  c.fill(oval(1820, 300, 9, 7), hex(0xc8ccd4));
  skyline(c, rng, 1300, 350, 800, hex(0x10141e), hex(0xe8c870, 0.7), 0.16);
  for (double x = -100; x < W + 100; x += 140)
    c.fill(smooth(blobPoints(rng, {x, 1230}, 110, 0.25, 9)), hex(0x0c140e));
  return p;
}

Picture parkWall() {
  const int h = 1100;
  Picture p = layer(h, 0, false);
  const Canvas& c = p.c();
  Rng rng("park_wall");
  const double floor = h;
  for (int i = 0; i < 4; ++i) {
    const double x = 200 + i * 625 + rng.range(-60, 60), th = rng.range(1000, 1150);
    // A tree draws many random numbers, and one near the seam is drawn twice. Both copies restart
    // from this one seed and so grow the same crown, and the outer generator moves on by the same
    // amount whether or not there is a copy.
    const uint64_t seed = rng.next();
    wrap(x - 400, 800, [&](double xx) {
      Rng same(seed);
      tree(c, same, xx + 400, floor - 60, th, hex(0x1e3020));
    });
  }
  for (double x = 0; x < W; x += 125) {
    // The shrub's points are made around x = 0 and only shifted for each copy, so both sides of
    // the seam show the same leaves. With a radius near 120 and a step of 125, neighbours overlap
    // into one hedge.
    const auto pts = blobPoints(rng, {0, floor - 200}, 120, 0.18, 10);
    wrap(x - 130, 260, [&](double xx) {
      std::vector<Pt> m = pts;
      for (auto& p : m) p.x += xx + 130;
      c.cel(smooth(m), Tone::of(hex(0x22381f), 0.2, 0.4), {12, 5, 6});
    });
  }
  // Railing posts at a spacing that divides the tile, so the seam falls between two of them.
  for (double x = 25; x < W; x += 62.5) c.cel(rrect(x, floor - 360, 12, 320, 3), Tone::of(hex(0x26282c)), {2, 1, 4});
  for (double x = 25; x < W; x += 62.5) c.fill(poly({{x - 4, floor - 360}, {x + 16, floor - 360}, {x + 6, floor - 390}}), hex(0x26282c));
  line(c, {{0, floor - 340}, {W, floor - 340}}, 10, hex(0x26282c));
  line(c, {{0, floor - 120}, {W, floor - 120}}, 10, hex(0x26282c));
  c.fill(rrect(0, floor - 50, W, 50, 0), hex(0x2a2a24));
  // The lamps come after the hedge and railing and stand in front of them. The third one is dark,
  // and the benches are painted last, in front of the posts.
  for (int i = 0; i < 4; ++i) lamp(c, p.cr(), 500 + i * 625, floor - 20, 1000, i != 2);
  bench(c, 820, floor - 40);
  bench(c, 1930, floor - 40);
  grime(c, rng, 400, floor, 20, 160, hex(0x040806, 0.3));
  splat(c, rng, {940, floor - 170}, 26);
  return p;
}

// ---- rescue: outside a hospital ----

Picture rescueFar() {
  Picture p = layer(1300, 0, false);
  const Canvas& c = p.c();
  Rng rng("rescue_far");
  gradient(p.cr(), 0, 1300, hex(0x1a2022), hex(0x5a5a48));
  // The smoke rises to y 100, but the hospital painted next covers everything from y 200 down, so
  // only the part above the roof stays visible.
  softSmoke(c, rng, 300, 1000, 900, hex(0x181a1a, 0.55));
  softSmoke(c, rng, 1700, 1000, 900, hex(0x181a1a, 0.5));
  // The hospital's upper floors.
  c.cel(rrect(-10, 200, W + 20, 1100, 0), Tone::of(hex(0x4a5250), 0.1, 0.3), {0, 0, 0});
  for (double y = 260; y < 1250; y += 330)
    for (double x = 60; x < W; x += 310) {
      // About one window in ten burns. The choice is kept in a variable because the fill and the
      // glow must agree; asking chance again would give another answer.
      const bool fire = rng.chance(0.1);
      c.fill(rrect(x, y, 200, 240, 3), fire ? hex(0xe07a2a) : hex(0x0c1012));
      if (fire) glow(p.cr(), {x + 100, y + 120}, 260, hex(0xff9040, 0.35));
      c.stroke(rrect(x, y, 200, 240, 3), hex(0x262a2a), 12);
      line(c, {{x + 100, y}, {x + 100, y + 240}}, 8, hex(0x262a2a));
    }
  // The two bars of the cross are both 260 by 80 and share the centre (1250, 100), so they have to
  // be moved together.
  c.fill(rrect(1120, 60, 260, 80, 0), hex(0xb02424));
  c.fill(rrect(1210, -30, 80, 260, 0), hex(0xb02424));
  grime(c, rng, 200, 1300, 40, 220, hex(0x101010, 0.25));
  streaks(c, rng, 200, 600, 30, hex(0x101210, 0.3));
  return p;
}

Picture rescueWall() {
  const int h = 1100;
  Picture p = layer(h, 0, false);
  const Canvas& c = p.c();
  Rng rng("rescue_wall");
  const double floor = h;
  cairo_t* cr = p.cr();
  // Hospital ground floor: canopy, the entrance, boarded windows, police tape.
  c.fill(rrect(0, 120, W, floor - 120, 0), hex(0x5a605e));
  c.cel(rrect(-10, 100, W + 20, 44, 4), Tone::of(hex(0x3a3e3e)), {4, 2, 6});
  for (double x = 0; x <= W; x += 500) line(c, {{x, 144}, {x, floor}}, 6, hex(0x464c4a));
  // The sign, the dark entrance and its four panels are all centred on 1250. The panels fill the
  // opening exactly: 4 * 195 = 780.
  c.cel(rrect(700, 150, 1100, 70, 6), Tone::of(hex(0xd8d8d0)), {6, 3, 6});
  c.fill(rrect(760, 172, 980, 26, 3), hex(0xb02424));
  c.fill(rrect(860, 260, 780, floor - 290, 0), hex(0x0a0c0e));
  for (int k = 0; k < 4; ++k) c.stroke(rrect(860 + k * 195.0, 260, 195, floor - 290, 0), hex(0x8a908e), 10);
  c.fill(poly({{1060, 400}, {1200, 380}, {1180, 600}, {1100, 520}}), hex(0x8a9aaa, 0.2));
  for (double wx : {80.0, 1950.0}) {
    c.fill(rrect(wx, 300, 460, 420, 2), hex(0x0c0e10));
    c.stroke(rrect(wx, 300, 460, 420, 2), hex(0x2a2e2e), 14);
    // Only the upper corners of each board are random, by up to 20 px, so the boards look nailed
    // on askew while keeping their place 100 px apart.
    for (int k = 0; k < 4; ++k)
      c.cel(poly({{wx - 20, 340 + k * 100.0 + rng.range(-20, 20)}, {wx + 480, 320 + k * 100.0 + rng.range(-20, 20)},
                  {wx + 480, 370 + k * 100.0}, {wx - 20, 390 + k * 100.0}}),
            Tone::of(hex(0x7a5a3a), 0.25, 0.35), {4, 2, 5});
  }
  for (double x = 0; x < W; x += 60) {
    // One 60 px step of tape is a yellow half sloping down 6 px and a black half climbing back, so
    // each step joins the next at the same height.
    c.fill(poly({{x, floor - 420}, {x + 30, floor - 414}, {x + 30, floor - 388}, {x, floor - 394}}), hex(0xe8c830));
    c.fill(poly({{x + 30, floor - 414}, {x + 60, floor - 420}, {x + 60, floor - 394}, {x + 30, floor - 388}}), hex(0x1a1a1a));
  }
  glow(cr, {400, 200}, 300, hex(0xff3030, 0.12));
  glow(cr, {2100, 200}, 300, hex(0x3050ff, 0.12));
  // The wall starts at y 120, but stains can spread above that. The clip keeps them off the strip
  // over the wall. The streaks start at 144, the lower edge of the canopy.
  c.clipped(rrect(0, 120, W, floor - 120, 0), [&] {
    grime(c, rng, 100, floor, 30, 200, hex(0x101010, 0.25));
    streaks(c, rng, 144, 500, 20, hex(0x1a1c1a, 0.35));
  });
  for (int i = 0; i < 5; ++i) splat(c, rng, {rng.range(0, W), rng.range(floor - 450, floor - 80)}, rng.range(20, 36));
  c.fill(rrect(0, floor - 50, W, 50, 0), hex(0x2e3232));
  return p;
}

// ---- training ground: an indoor range ----

Picture trainingFar() {
  Picture p = layer(1300, 0, false);
  const Canvas& c = p.c();
  Rng rng("training_far");
  gradient(p.cr(), 0, 1300, hex(0x16181a), hex(0x2c2e30));
  for (double x = 0; x < W; x += 500) {
    c.fill(rrect(x + 80, 140, 340, 300, 0), hex(0x3a4a5a, 0.7));
    for (int k = 1; k < 4; ++k) line(c, {{x + 80 + k * 85.0, 140}, {x + 80 + k * 85.0, 440}}, 8, hex(0x16181a));
    line(c, {{x + 80, 290}, {x + 420, 290}}, 8, hex(0x16181a));
  }
  // Each step draws one V between the two beams, from 40 down to 110 and back up, so the zigzag
  // joins up at every multiple of 250.
  for (double x = 0; x < W; x += 250) {
    line(c, {{x, 40}, {x + 125, 110}}, 8, hex(0x0c0e10));
    line(c, {{x + 125, 110}, {x + 250, 40}}, 8, hex(0x0c0e10));
  }
  line(c, {{0, 40}, {W, 40}}, 12, hex(0x0c0e10));
  line(c, {{0, 110}, {W, 110}}, 12, hex(0x0c0e10));
  grime(c, rng, 0, 1300, 30, 220, hex(0x080808, 0.25));
  return p;
}

Picture trainingWall() {
  const int h = 1100;
  Picture p = layer(h, 0, false);
  const Canvas& c = p.c();
  Rng rng("training_wall");
  const double floor = h;
  c.fill(rrect(0, 80, W, floor - 80, 0), hex(0x64665f));
  bricks(c, 0, 80, W, floor - 80, 250, 125, hex(0x4a4c46));
  // Lane boards with bar numbers, a hazard band and a target rail.
  for (int i = 0; i < 4; ++i) {
    const double x = 230 + i * 625;
    c.cel(rrect(x, 300, 170, 170, 10), Tone::of(hex(0xd8c84a)), {6, 3, 6});
    // The lane number is shown as bars, one for the first board up to four for the last. Even the
    // fourth bar ends at 138 px on a board 170 wide.
    for (int b = 0; b < i + 1; ++b) c.fill(rrect(x + 30 + b * 30.0, 330, 18, 110, 3), hex(0x1a1a1a));
    c.cel(rrect(x + 290, 80, 36, floor - 80, 4), Tone::of(hex(0x3a3c3a)), {4, 2, 5});
  }
  c.cel(rrect(-10, 150, W + 20, 26, 5), Tone::of(hex(0x3a3c3e)), {3, 2, 5});
  // The stripes lean 60 px to the right, so the loop starts one step before the tile: the stripe
  // at -100 reaches x = 10 at its foot. In a tile of 2500 the stripe at 2400 runs 10 px over the
  // end, and the two parts meet at the seam.
  for (double x = -100; x < W; x += 100) c.fill(poly({{x, floor - 190}, {x + 50, floor - 190}, {x + 110, floor - 100}, {x + 60, floor - 100}}), hex(0xd8b82a));
  c.fill(rrect(0, floor - 198, W, 10, 0), hex(0x1a1a1a));
  c.fill(rrect(0, floor - 100, W, 10, 0), hex(0x1a1a1a));
  c.fill(rrect(0, floor - 90, W, 90, 0), hex(0x3a3c3a));
  c.fill(rrect(0, 0, W, 80, 0), hex(0x1a1c1e));
  // A floor of 80 and a height of 1 reduce the lamp to its head, which hangs from y 79 to 105 just
  // under the ceiling strip. The lamp at x = 80 also lights the right end of the tile through the
  // wrap inside lamp.
  for (int i = 0; i < 4; ++i) lamp(c, p.cr(), 80 + i * 625, 80, 1, true);
  grime(c, rng, 80, floor, 30, 180, hex(0x101010, 0.22));
  streaks(c, rng, 180, 400, 16, hex(0x202220, 0.3));
  cracks(c, rng, 200, floor - 220, 10, hex(0x2a2c28, 0.8));
  return p;
}

// ---- foreground silhouettes ----

Picture front(const std::string& key, const Rgb& col) {
  // Low dark heaps along the bottom, with 700 to 1100 px left free between them so that they cover
  // little of the view. The layer's placeY is -4, where the others have 0.
  const int h = 260;
  Picture p = layer(h, -4, false);
  const Canvas& c = p.c();
  Rng rng(key + "_front");
  double x = rng.range(100, 400);
  while (x < W - 300) {
    const double w = rng.range(220, 420), hh = rng.range(60, 150);
    std::vector<Pt> pts = {{x, static_cast<double>(h)}};
    // The power of 0.6 makes the heap steep at the sides and broad on top: an eighth of the way
    // in, a heap 100 px high already stands at about 56 rather than 38, before the random 14 px.
    // Steps of 0.125 are exact in binary, so t reaches 1 and gives nine points.
    for (double t = 0; t <= 1.0001; t += 0.125) pts.push_back({x + w * t, h - hh * std::pow(std::sin(t * M_PI), 0.6) + rng.range(-14, 14)});
    pts.push_back({x + w, static_cast<double>(h)});
    c.fill(poly(pts), col);
    for (int k = 0; k < 4; ++k) {
      const double bx = x + rng.range(w * 0.1, w * 0.8), by = h - hh * rng.range(0.2, 0.7);
      c.fill(rrect(bx, by, rng.range(30, 70), rng.range(16, 30), 3), col.light(0.06));
    }
    x += w + rng.range(700, 1100);
  }
  return p;
}

}  // namespace

// Points to the first of kMapCount entries, which live as long as the program, so callers must not
// free it.
const MapInfo* maps() { return kMaps; }

// Registers four pictures for each map. What goes to the catalog is a function that makes the
// picture, so no drawing happens in this function itself. The name given to floorStrip, front and
// duskSky seeds their random details, and renaming it redraws them.
void addSceneryJobs(Catalog& cat) {
  const std::string g = "maps";
  // The number picks the row of kMaps, which supplies both the folder and the group label, such as
  // "maps: corridor" for 0. It must be below kMapCount, as nothing here checks it.
  auto add = [&](int map, const char* name, std::function<Picture()> make) {
    cat.add(std::string(kMaps[map].folder) + name, g + ": " + kMaps[map].key, std::move(make), kMapPreviewScale);
  };
  add(0, "bg_far", corridorFar);
  add(0, "bg_wall", corridorWall);
  add(0, "bg_floor", [] { return floorStrip("corridor", hex(0x58564a), hex(0x3a3a30), true, hex(0x2a2820), hex(0x1c1a16)); });
  add(0, "bg_front", [] { return front("corridor", hex(0x0c0a0a, 0.94)); });
  add(1, "bg_far", [] { return duskSky("defense", hex(0x2a1a2a), hex(0xb0502a), hex(0x1a1216), hex(0xe07030, 0.35)); });
  add(1, "bg_wall", defenseWall);
  add(1, "bg_floor", [] { return floorStrip("defense", hex(0x3a3a3c), hex(0x2e2e30), false, hex(0x26262a), hex(0x6a6660)); });
  add(1, "bg_front", [] { return front("defense", hex(0x100c0a, 0.95)); });
  add(2, "bg_far", parkFar);
  add(2, "bg_wall", parkWall);
  add(2, "bg_floor", [] { return floorStrip("park", hex(0x4a4638), hex(0x3a3a30), false, hex(0x2e2a22), hex(0x1e2a18)); });
  add(2, "bg_front", [] { return front("park", hex(0x060a06, 0.95)); });
  add(3, "bg_far", rescueFar);
  add(3, "bg_wall", rescueWall);
  add(3, "bg_floor", [] { return floorStrip("rescue", hex(0x3a3834), hex(0x2e2c2a), false, hex(0x24221e), hex(0x5a5a56)); });
  add(3, "bg_front", [] { return front("rescue", hex(0x0e0c0a, 0.95)); });
  add(4, "bg_far", trainingFar);
  add(4, "bg_wall", trainingWall);
  add(4, "bg_floor", [] { return floorStrip("training", hex(0x5a5a56), hex(0x4a4a46), false, hex(0x3a3a36), hex(0xd8b82a)); });
  add(4, "bg_front", [] { return front("training", hex(0x0c0c0c, 0.92)); });
}

}  // namespace artgen
