/*
 * Paints the small symbols of the interface around the origin, so one drawing function serves both
 * a stand-alone icon picture and a larger picture that places the symbol itself. iconTable ties
 * each name to its function: addUiIconJobs walks it to register a 128 px picture per entry, and
 * drawIcon looks a name up in it and paints under the caller's current transform. The shotgun
 * shell icons are registered separately and are not reachable by name through drawIcon.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "PartKit.h"
#include "Ui.h"

namespace artgen {

namespace {

constexpr int S = 128;

// The origin moves to the middle of the picture before draw runs, which is what lets the symbol
// functions use coordinates around zero. The context belongs to this picture alone, so a symbol
// may change the transform without restoring it.
Picture icon(const std::function<void(const Canvas&)>& draw) {
  Picture p = Picture::centred(S, S);
  cairo_translate(p.cr(), S / 2.0, S / 2.0);
  draw(p.c());
  return p;
}

// Thick strokes with an outline: the look of every glyph icon.
void glyph(const Canvas& c, const Path& path, const Rgb& col, double w) {
  // The outline goes first and is 8 wider, so 4 px of it show on each side of the coloured stroke.
  c.stroke(path, ink::kOutline, w + 8);
  c.stroke(path, col, w);
}

const Rgb kGlyph = hex(0xf0ead8);

void coin(const Canvas& c) {
  c.cel(oval(0, 0, 50, 50), Tone::of(hex(0xe8b030), 0.45, 0.3), {7, 5, 6});
  c.stroke(oval(0, 0, 36, 36), hex(0xb07a18), 4);
  c.cel(smooth({{-8, -24}, {10, -24}, {14, 0}, {8, 24}, {-10, 24}, {-4, 0}}, 0.6), Tone::of(hex(0xf8d060)), {2, 1, 3});
}

void heart(const Canvas& c, const Rgb& col) {
  // Two mirrored Bezier curves run from the bottom point up to the notch at y -22 and back. The
  // control points must keep matching x values of opposite sign or the halves differ.
  const Path h = [](cairo_t* cr) {
    cairo_move_to(cr, 0, 44);
    cairo_curve_to(cr, -60, 0, -50, -50, 0, -22);
    cairo_curve_to(cr, 50, -50, 60, 0, 0, 44);
    cairo_close_path(cr);
  };
  c.cel(h, Tone::of(col, 0.4, 0.3), {7, 5, 6});
  c.fill(oval(-22, -18, 9, 6), hex(0xffffff, 0.6));
}

void lock(const Canvas& c) {
  // The shackle is drawn before the body, whose top edge at y -8 then covers the open ends at y
  // -4.
  c.stroke(curve({{-24, -4}, {-24, -30}, {0, -46}, {24, -30}, {24, -4}}), ink::kOutline, 22);
  c.stroke(curve({{-24, -4}, {-24, -30}, {0, -46}, {24, -30}, {24, -4}}), hex(0xa8aaa8), 12);
  c.cel(rrect(-40, -8, 80, 58, 10), Tone::of(hex(0xd8a030), 0.35, 0.3), {6, 4, 6});
  c.fill(oval(0, 14, 8, 8), ink::kOutline);
  c.fill(rrect(-3, 14, 6, 18, 2), ink::kOutline);
}

void advert(const Canvas& c) {
  c.cel(rrect(-50, -36, 100, 72, 12), Tone::of(hex(0xd83a2a), 0.35, 0.3), {6, 4, 6});
  c.cel(poly({{-14, -20}, {22, 0}, {-14, 20}}), Tone::of(hex(0xffffff), 0.2, 0.2), {2, 1, 4});
}

void star(const Canvas& c, bool full) {
  // The start angle of -pi/2 puts one point straight up, since y runs down. The centre is lowered
  // by 4 to balance the shape: the top point is at -50 and the two lowest points are near 48.
  const Path s = [](cairo_t* cr) { starPath(cr, {0, 4}, 54, 24, 5, -M_PI / 2); };
  if (full) c.cel(s, Tone::of(hex(0xf8c020), 0.45, 0.3), {7, 5, 6});
  else c.cel(s, Tone::of(hex(0x3a3a38), 0.15, 0.3), {5, 3, 6});
}

void pause(const Canvas& c) {
  c.cel(rrect(-30, -38, 20, 76, 5), Tone::of(kGlyph), {3, 2, 5});
  c.cel(rrect(10, -38, 20, 76, 5), Tone::of(kGlyph), {3, 2, 5});
}

void reload(const Canvas& c) {
  const Path arc = [](cairo_t* cr) { cairo_arc(cr, 0, 0, 34, -0.3, 4.6); };
  glyph(c, arc, kGlyph, 12);
  // Must equal the end angle of the arc above, because the arrowhead is placed there. At 4.6 rad
  // the arc ends at about (-4, -34), just left of the top and heading right, so the head points
  // right with its tip near x 18.
  const double a = 4.6;
  const Pt tip{std::cos(a) * 34, std::sin(a) * 34};
  c.cel(poly({{tip.x + 22, tip.y}, {tip.x - 6, tip.y - 18}, {tip.x - 6, tip.y + 18}}), Tone::of(kGlyph), {2, 1, 4});
}

void kick(const Canvas& c) {
  c.cel(smooth({{-20, -46}, {6, -46}, {8, 4}, {44, 14}, {46, 40}, {-24, 40}, {-26, 10}}, 0.6), Tone::of(hex(0x6a4a32), 0.3, 0.35), {6, 4, 6});
  c.cel(rrect(-28, 30, 76, 14, 4), Tone::of(hex(0x2a2624)), {2, 1, 4});
  for (int i = 0; i < 3; ++i) line(c, {{-46.0 - i * 4, -20.0 + i * 18}, {-34.0 - i * 4, -20.0 + i * 18}}, 6, hex(0xf0ead8));
}

void switchWeapon(const Canvas& c) {
  // The lower arc and its arrowhead are the upper ones turned half a circle, with every coordinate
  // negated. Change both halves together to keep the symbol balanced.
  const Path top = curve({{-38, -6}, {-20, -34}, {20, -34}, {36, -10}});
  const Path bottom = curve({{38, 6}, {20, 34}, {-20, 34}, {-36, 10}});
  glyph(c, top, kGlyph, 10);
  glyph(c, bottom, kGlyph, 10);
  c.cel(poly({{30, -24}, {48, 0}, {22, 0}}), Tone::of(kGlyph), {2, 1, 4});
  c.cel(poly({{-30, 24}, {-48, 0}, {-22, 0}}), Tone::of(kGlyph), {2, 1, 4});
  c.cel(rrect(-22, -8, 44, 14, 3), Tone::of(hex(0xa8aaa8)), {2, 1, 4});
}

void arrow(const Canvas& c, bool right) {
  // Multiplying each x by k mirrors the shape, so the tip is at 46 for right and -46 for left.
  const double k = right ? 1 : -1;
  c.cel(poly({{-30 * k, -20}, {4 * k, -20}, {4 * k, -44}, {46 * k, 0}, {4 * k, 44}, {4 * k, 20}, {-30 * k, 20}}), Tone::of(kGlyph, 0.25, 0.3), {5, 3, 6});
}

void cross(const Canvas& c) {
  glyph(c, poly({{-30, -30}, {30, 30}}), hex(0xe84a3a), 14);
  // glyph paints outline and colour together, so this bar's dark edge cuts across the first bar
  // where they meet.
  glyph(c, poly({{30, -30}, {-30, 30}}), hex(0xe84a3a), 14);
}

void back(const Canvas& c) {
  glyph(c, curve({{40, 30}, {30, -10}, {-10, -16}, {-30, -14}}), kGlyph, 12);
  c.cel(poly({{-48, -14}, {-20, -38}, {-20, 10}}), Tone::of(kGlyph), {2, 1, 4});
}

void gear(const Canvas& c) {
  const Path g = [](cairo_t* cr) {
    for (int i = 0; i < 16; ++i) {
      // Sixteen steps of 22.5 degrees alternate between radius 46 and 34, giving eight teeth. Each
      // step stops 0.05 rad short of the next angle, so the line to the other radius becomes a
      // slightly sloped flank.
      const double a = i * M_PI / 8, r = i % 2 ? 34 : 46;
      const double a2 = a + M_PI / 8;
      if (i == 0) cairo_move_to(cr, std::cos(a) * r, std::sin(a) * r);
      cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
      cairo_line_to(cr, std::cos(a2 - 0.05) * r, std::sin(a2 - 0.05) * r);
    }
    cairo_close_path(cr);
  };
  c.cel(g, Tone::of(hex(0xa8aaa8), 0.35, 0.35), {6, 4, 6});
  c.cel(oval(0, 0, 14, 14), Tone::of(hex(0x3a3a38)), {2, 1, 4});
}

void help(const Canvas& c) {
  c.cel(oval(0, 0, 50, 50), Tone::of(hex(0x3a7ac8), 0.35, 0.3), {6, 4, 6});
  glyph(c, curve({{-16, -14}, {-12, -30}, {10, -30}, {16, -16}, {0, -2}, {0, 12}}), kGlyph, 10);
  c.fill(oval(0, 30, 7, 7), kGlyph);
}

void sound(const Canvas& c, bool on) {
  c.cel(poly({{-40, -14}, {-20, -14}, {4, -36}, {4, 36}, {-20, 14}, {-40, 14}}), Tone::of(kGlyph), {3, 2, 5});
  if (on) {
    // Both waves are centred on the front of the cone at x 4 and open 0.8 rad above and below the
    // horizontal.
    glyph(c, [](cairo_t* cr) { cairo_arc(cr, 4, 0, 22, -0.8, 0.8); }, kGlyph, 7);
    glyph(c, [](cairo_t* cr) { cairo_arc(cr, 4, 0, 40, -0.8, 0.8); }, kGlyph, 7);
  } else {
    glyph(c, poly({{18, -18}, {46, 18}}), hex(0xe84a3a), 8);
    glyph(c, poly({{46, -18}, {18, 18}}), hex(0xe84a3a), 8);
  }
}

void home(const Canvas& c) {
  c.cel(poly({{-46, 0}, {0, -44}, {46, 0}, {34, 0}, {34, 40}, {-34, 40}, {-34, 0}}), Tone::of(kGlyph), {5, 3, 6});
  c.fill(rrect(-10, 12, 20, 28, 2), ink::kOutline);
}

void check(const Canvas& c) { glyph(c, polyline({{-34, 2}, {-10, 28}, {36, -26}}), hex(0x8ad84a), 14); }

void shopCart(const Canvas& c) {
  // One line draws the whole cart: handle, back, floor, front, then the rim running back to meet
  // the sloping back, which is at about x -29.5 where y is -14.
  glyph(c, polyline({{-48, -30}, {-34, -30}, {-20, 20}, {34, 20}, {44, -14}, {-28, -14}}), kGlyph, 8);
  c.cel(oval(-14, 36, 8, 8), Tone::of(kGlyph), {2, 1, 4});
  c.cel(oval(28, 36, 8, 8), Tone::of(kGlyph), {2, 1, 4});
}

void crosshair(const Canvas& c) {
  c.stroke(oval(0, 0, 34, 34), ink::kOutline, 10);
  c.stroke(oval(0, 0, 34, 34), hex(0xe84a3a), 4);
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2;
    // Each tick runs from radius 18 to 50 and so crosses the ring at 34.
    glyph(c, poly({{std::cos(a) * 18, std::sin(a) * 18}, {std::cos(a) * 50, std::sin(a) * 50}}), hex(0xe84a3a), 4);
  }
}

void ammoBullet(const Canvas& c) {
  // The scale stays on the context after the function returns, so a caller that goes on drawing
  // has to save and restore around it.
  cairo_scale(c.cr(), 1.35, 1.35);
  c.cel(smooth({{-10, -40}, {0, -52}, {10, -40}, {10, 0}, {-10, 0}}, 0.5), Tone::of(hex(0xc89040), 0.45, 0.3), {3, 2, 5});
  c.cel(rrect(-12, -2, 24, 46, 3), Tone::of(hex(0xe0b048), 0.45, 0.3), {3, 2, 5});
}

// Shotgun shell icons of the ammunition panel, one per colour.
void shellIcon(const Canvas& c, const Rgb& hull) {
  // Tilts the shell about 29 degrees to the left; like any transform set here it stays in force
  // afterwards.
  cairo_rotate(c.cr(), -0.5);
  c.cel(rrect(-20, -50, 40, 70, 8), Tone::of(hull, 0.4, 0.3), {7, 5, 6});
  line(c, {{-8, -42}, {-8, 10}}, 3, hull.shade(0.35));
  c.cel(rrect(-23, 16, 46, 32, 5), Tone::of(hex(0xd8b048), 0.5, 0.3), {4, 3, 6});
  c.fill(rrect(-23, 38, 46, 6, 2), hex(0xa07a28));
  c.fill(oval(0, -50, 14, 4), hull.shade(0.5));
}

}  // namespace

namespace {

// Built on the first call and then shared. Each name is both the file name under the icons folder
// and the key for drawIcon, so renaming an entry also affects the help pictures that ask for it by
// name.
const std::vector<std::pair<const char*, std::function<void(const Canvas&)>>>& iconTable() {
  static const std::vector<std::pair<const char*, std::function<void(const Canvas&)>>> icons = {
      {"coin", coin},
      {"life", [](const Canvas& c) { heart(c, hex(0xd8303a)); }},
      {"lock", lock},
      {"ad", advert},
      {"star_empty", [](const Canvas& c) { star(c, false); }},
      {"star_full", [](const Canvas& c) { star(c, true); }},
      {"pause", pause},
      {"reload", reload},
      {"kick", kick},
      {"switch_weapon", switchWeapon},
      {"left", [](const Canvas& c) { arrow(c, false); }},
      {"right", [](const Canvas& c) { arrow(c, true); }},
      {"close", cross},
      {"back", back},
      {"settings", gear},
      {"help", help},
      {"sound_on", [](const Canvas& c) { sound(c, true); }},
      {"sound_off", [](const Canvas& c) { sound(c, false); }},
      {"home", home},
      {"check", check},
      {"shop", shopCart},
      {"crosshair", crosshair},
      {"bullet", ammoBullet},
  };
  return icons;
}

}  // namespace

// An unknown name draws nothing and reports nothing. The symbol lands on the current origin at the
// current scale, so callers translate and scale first and restore afterwards, as the icon itself
// may alter the transform.
void drawIcon(const Canvas& canvas, const std::string& name) {
  for (const auto& [n, draw] : iconTable())
    if (name == n) draw(canvas);
}

void addUiIconJobs(Catalog& cat) {
  const std::string base = "texture/ui/icons/", g = "ui: icons";
  for (const auto& [name, draw] : iconTable()) {
    // A named copy, since C++17 lambdas cannot capture a structured binding; the job then owns its
    // drawing function.
    auto d = draw;
    cat.add(base + name, g, [d] { return icon(d); });
  }
  // The paths the ammunition panel and shop name.
  const std::pair<const char*, Rgb> shells[] = {{"redbullet", hex(0xd83a32)}, {"greenbullet", hex(0x4aa83e)},
                                                {"graybullet", hex(0x9a9aa0)}, {"bluebullet", hex(0x3a72d8)}};
  for (const auto& [name, col] : shells) {
    const Rgb hull = col;
    // The outer lambda is the job and the inner one fits shellIcon to the one-argument form that
    // icon() expects. Both hold the hull colour by value.
    cat.add(std::string("texture/ui/bulletType/") + name, "ui: ammunition", [hull] { return icon([hull](const Canvas& c) { shellIcon(c, hull); }); });
  }
}

}  // namespace artgen
