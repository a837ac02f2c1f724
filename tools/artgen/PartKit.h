#pragma once
// Small drawing helpers shared by the figure and prop pictures.
#include <cmath>
#include <vector>

#include "Canvas.h"

namespace artgen {

inline Path smooth(std::vector<Pt> pts, double tension = 1.0) {
  return [pts = std::move(pts), tension](cairo_t* cr) { smoothClosedPath(cr, pts, tension); };
}
inline Path poly(std::vector<Pt> pts) {
  return [pts = std::move(pts)](cairo_t* cr) { polygonPath(cr, pts); };
}
inline Path polyline(std::vector<Pt> pts) {
  return [pts = std::move(pts)](cairo_t* cr) {
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  };
}
inline Path curve(std::vector<Pt> pts, double tension = 1.0) {
  return [pts = std::move(pts), tension](cairo_t* cr) { smoothOpenPath(cr, pts, tension); };
}
inline Path oval(double cx, double cy, double rx, double ry) {
  return [=](cairo_t* cr) { ellipsePath(cr, cx, cy, rx, ry); };
}
inline Path rrect(double x, double y, double w, double h, double r) {
  return [=](cairo_t* cr) { roundRectPath(cr, x, y, w, h, r); };
}
inline Path capsule(Pt a, double ra, Pt b, double rb) {
  return [=](cairo_t* cr) { capsulePath(cr, a, ra, b, rb); };
}
inline Path both(Path a, Path b) {
  return [a = std::move(a), b = std::move(b)](cairo_t* cr) {
    a(cr);
    b(cr);
  };
}
inline Pt lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Thin dark detail lines (folds, wrinkles, seams), drawn at a fixed device width.
inline void line(const Canvas& c, std::vector<Pt> pts, double width, const Rgb& color = ink::kOutline) {
  c.stroke(curve(std::move(pts)), color, width);
}

// A drip of blood running down from a point.
void bloodDrip(const Canvas& c, Rng& rng, Pt from, double length, double width);
// A bite or gash: dark red with a wet highlight and a few drops.
void wound(const Canvas& c, Rng& rng, Pt at, double r);
// An irregular splash of blood with a few flying drops.
void splat(const Canvas& c, Rng& rng, Pt at, double r);
// Stitches across a line.
void stitches(const Canvas& c, Pt a, Pt b, int count, double size);
// Rot and bruise patches clipped to a shape.
void rot(const Canvas& c, const Path& shape, Rng& rng, Pt from, Pt to, int count, double size);

}  // namespace artgen
