/*
 * Draws shapes on an ARGB32 Cairo surface and edits or measures its pixels directly. Shapes arrive
 * as callbacks that append a path in the current user space; fill, stroke, cel and clipped first
 * clear any leftover path, then run the callback and consume the result. Stroke widths and cel
 * offsets are given in device pixels and converted through the current transform. The pixel
 * routines flush the surface before reading, and those that write mark it dirty afterwards. The
 * free path functions only append geometry, so they can be combined inside one callback.
 */
#include "Canvas.h"

#include <cmath>
#include <stdexcept>

namespace artgen {

void setColor(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The round joins and caps set here are the defaults for later strokes on this context.
Canvas::Canvas(int width, int height) : mWidth(width), mHeight(height) {
  mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo surface");
  mCr = cairo_create(mSurface);
  cairo_set_line_join(mCr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(mCr, CAIRO_LINE_CAP_ROUND);
}

// Releases the references taken in the constructor; copying is deleted, so each is released once.
Canvas::~Canvas() {
  cairo_destroy(mCr);
  cairo_surface_destroy(mSurface);
}

void Canvas::fill(const Path& path, const Rgb& color) const {
  cairo_new_path(mCr);
  path(mCr);
  setColor(mCr, color);
  cairo_fill(mCr);
}

void Canvas::stroke(const Path& path, const Rgb& color, double width) const {
  cairo_new_path(mCr);
  path(mCr);
  setColor(mCr, color);
  double w = width, unused = 0;
  // Under a scale of 2, a width of 6 becomes 3 user units and still covers 6 pixels. A mirrored x
  // axis makes the result negative, hence the fabs below.
  cairo_device_to_user_distance(mCr, &w, &unused);
  cairo_set_line_width(mCr, std::fabs(w));
  cairo_stroke(mCr);
}

// Paints dark over the whole shape, then base, then lit, all inside a clip of the shape, and
// strokes the outline last so that it covers the edges of the tones.
void Canvas::cel(const Path& path, const Tone& tone, const Cel& style) const {
  cairo_t* cr = mCr;
  cairo_new_path(cr);
  path(cr);
  // cairo_clip consumes the current path, so a copy is kept for the later passes. The copy is
  // owned here and freed at the end.
  cairo_path_t* shape = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_clip(cr);
  setColor(cr, tone.dark);
  cairo_paint(cr);
  // The base tone is the shape moved towards the light: what it leaves uncovered is the shadow.
  double sx = -style.shadow, sy = -style.shadow;
  cairo_device_to_user_distance(cr, &sx, &sy);
  cairo_save(cr);
  cairo_translate(cr, sx, sy);
  cairo_new_path(cr);
  cairo_append_path(cr, shape);
  setColor(cr, tone.base);
  cairo_fill(cr);
  cairo_restore(cr);
  if (style.highlight > 0) {
    double hx = style.highlight, hy = style.highlight;
    cairo_device_to_user_distance(cr, &hx, &hy);
    cairo_new_path(cr);
    cairo_append_path(cr, shape);
    // The path is not part of the state that save and restore handle, so both outlines survive the
    // restore while the shift does not.
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_append_path(cr, shape);
    cairo_restore(cr);
    // Even-odd fills what lies in exactly one of the two outlines. The part belonging only to the
    // shifted one falls outside the clip, which leaves the crescent on the upper left.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, tone.lit);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  }
  // Drops the clip before the outline, which straddles the edge: a width of 5 puts about 2.5
  // pixels on each side.
  cairo_restore(cr);
  if (style.outline > 0) {
    cairo_new_path(cr);
    cairo_append_path(cr, shape);
    setColor(cr, style.outlineColor);
    double w = style.outline, unused = 0;
    cairo_device_to_user_distance(cr, &w, &unused);
    cairo_set_line_width(cr, std::fabs(w));
    cairo_stroke(cr);
  }
  cairo_path_destroy(shape);
}

// The clip intersects any clip already active, so calls can nest. The callback must balance its
// own saves and restores, or the final restore undoes the wrong state.
void Canvas::clipped(const Path& path, const std::function<void()>& inside) const {
  cairo_save(mCr);
  cairo_new_path(mCr);
  path(mCr);
  cairo_clip(mCr);
  inside();
  cairo_restore(mCr);
}

void Canvas::blotches(const Path& path, Rng& rng, Pt from, Pt to, int count, double rMin, double rMax,
                      const Rgb& color) const {
  clipped(path, [&] {
    for (int i = 0; i < count; ++i) {
      // The order of these rng calls decides the picture for a given seed. Each blotch makes 11
      // range calls: two for the centre, one for the radius and eight in blobPoints.
      Pt c{rng.range(from.x, to.x), rng.range(from.y, to.y)};
      double r = rng.range(rMin, rMax);
      auto pts = blobPoints(rng, c, r, 0.35, 7);
      fill([&](cairo_t* cr) { smoothClosedPath(cr, pts); }, color);
    }
  });
}

// Three box passes approximate a Gaussian; the data is premultiplied, so all four channels blur alike.
void Canvas::blur(int radius) {
  if (radius <= 0) return;
  cairo_surface_flush(mSurface);
  unsigned char* data = cairo_image_surface_get_data(mSurface);
  const int stride = cairo_image_surface_get_stride(mSurface);
  // Sized for the longer side, since one buffer serves both rows and columns.
  std::vector<int> line(std::max(mWidth, mHeight) * 4);
  auto pass = [&](bool horizontal) {
    const int n = horizontal ? mWidth : mHeight;
    const int lines = horizontal ? mHeight : mWidth;
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
      auto px = [&](int i) -> unsigned char* {
        return horizontal ? data + l * stride + i * 4 : data + i * stride + l * 4;
      };
      // Results are written in place, so the sums must read from this copy of the original line.
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < 4; ++c) line[i * 4 + c] = px(i)[c];
      int sum[4] = {0, 0, 0, 0};
      for (int i = -radius; i <= radius; ++i)
        if (i >= 0 && i < n)
          for (int c = 0; c < 4; ++c) sum[c] += line[i * 4 + c];
      for (int i = 0; i < n; ++i) {
        // Pixels beyond the edge count as zero but the divisor stays the full window, so the
        // borders fade. With radius 2 on a line of 255s, pixel 0 becomes 3 * 255 / 5 = 153.
        for (int c = 0; c < 4; ++c) px(i)[c] = static_cast<unsigned char>(sum[c] / window);
        // Slides the window by one pixel, which keeps the cost per pixel independent of the
        // radius.
        int out = i - radius, in = i + radius + 1;
        for (int c = 0; c < 4; ++c) {
          if (out >= 0) sum[c] -= line[out * 4 + c];
          if (in < n) sum[c] += line[in * 4 + c];
        }
      }
    }
  };
  for (int k = 0; k < 3; ++k) {
    pass(true);
    pass(false);
  }
  cairo_surface_mark_dirty(mSurface);
}

void Canvas::fade(double factor) {
  cairo_surface_flush(mSurface);
  unsigned char* data = cairo_image_surface_get_data(mSurface);
  const int stride = cairo_image_surface_get_stride(mSurface);
  for (int y = 0; y < mHeight; ++y)
    for (int x = 0; x < mWidth * 4; ++x) {
      unsigned char& v = data[y * stride + x];
      // Colours are premultiplied, so all four bytes must scale together. The factor belongs in
      // [0, 1]; a larger one can push a byte past 255.
      v = static_cast<unsigned char>(std::lround(v * factor));
    }
  cairo_surface_mark_dirty(mSurface);
}

double Canvas::alphaAt(int x, int y) const {
  cairo_surface_flush(mSurface);
  const unsigned char* data = cairo_image_surface_get_data(mSurface);
  const int stride = cairo_image_surface_get_stride(mSurface);
  // ARGB32 is stored as a native-endian 32-bit word, so the shift finds alpha on any byte order.
  // The coordinates are not checked and must lie on the canvas.
  const uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  return (px >> 24) / 255.0;
}

Box Canvas::alphaBounds(double threshold) const {
  cairo_surface_flush(mSurface);
  const unsigned char* data = cairo_image_surface_get_data(mSurface);
  const int stride = cairo_image_surface_get_stride(mSurface);
  // The comparison is strict: 0.1 * 255 truncates to 25, so alpha 26 is the first to count.
  const unsigned limit = static_cast<unsigned>(threshold * 255.0);
  // Starts inverted, so a canvas with no pixel above the limit returns a box whose empty() is
  // true.
  Box b{mWidth, mHeight, -1, -1};
  for (int y = 0; y < mHeight; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < mWidth; ++x) {
      if ((row[x] >> 24) > limit) {
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
      }
    }
  }
  return b;
}

// Draws a unit circle under a scaled transform and restores before returning, so a later stroke
// keeps an even line width. Neither radius may be zero, because Cairo rejects a matrix that cannot
// be inverted.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps opposite corners from overlapping: a 40 by 10 box with radius 8 gets 5. Cairo joins the
  // four arcs with the straight sides.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, const std::vector<Pt>& pts) {
  if (pts.empty()) return;
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  cairo_close_path(cr);
}

namespace {
// Expects the current point to be at p1 and ends at p2. With tension 1, p0 (0, 0), p1 (6, 0) and
// p2 (12, 6), the first control point is p1 + (12, 6) / 6 = (8, 1). Tension 0 gives straight
// lines.
void catmullSegment(cairo_t* cr, Pt p0, Pt p1, Pt p2, Pt p3, double t) {
  const double k = t / 6.0;
  cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                 p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
}
}  // namespace

void smoothClosedPath(cairo_t* cr, const std::vector<Pt>& pts, double tension) {
  const size_t n = pts.size();
  if (n < 3) return;
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 0; i < n; ++i)
    catmullSegment(cr, pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n], tension);
  cairo_close_path(cr);
}

void smoothOpenPath(cairo_t* cr, const std::vector<Pt>& pts, double tension) {
  const size_t n = pts.size();
  if (n < 2) return;
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 0; i + 1 < n; ++i) {
    // The ends have no outer neighbour, so the end point itself stands in for it.
    Pt p0 = i == 0 ? pts[0] : pts[i - 1];
    Pt p3 = i + 2 < n ? pts[i + 2] : pts[n - 1];
    catmullSegment(cr, p0, pts[i], pts[i + 1], p3, tension);
  }
}

void capsulePath(cairo_t* cr, Pt a, double ra, Pt b, double rb) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double d = std::hypot(dx, dy);
  // Coincident centres give no direction for the tangents, so the larger circle is drawn alone.
  if (d < 1e-6) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, a.x, a.y, std::max(ra, rb), 0, 2 * M_PI);
    cairo_close_path(cr);
    return;
  }
  const double ang = std::atan2(dy, dx);
  // Half the angle of the arc around b. Equal radii give 90 degrees and two half circles; ra 10,
  // rb 5 and distance 10 give 60, so b gets 120 degrees and a the other 240. The clamp keeps acos
  // defined when one circle contains the other.
  const double off = std::acos(std::clamp((ra - rb) / d, -1.0, 1.0));
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.x, b.y, rb, ang - off, ang + off);
  cairo_arc(cr, a.x, a.y, ra, ang + off, ang - off + 2 * M_PI);
  cairo_close_path(cr);
}

std::vector<Pt> blobPoints(Rng& rng, Pt c, double r, double wobble, int n) {
  std::vector<Pt> pts;
  const double start = rng.range(0, 2 * M_PI);
  for (int i = 0; i < n; ++i) {
    const double a = start + 2 * M_PI * i / n;
    // Radius 10 with wobble 0.35 ranges from 6.5 to 13.5. Keep wobble below 1 so that no point
    // crosses the centre.
    const double rr = r * (1.0 + rng.range(-wobble, wobble));
    pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
  }
  return pts;
}

// Outer and inner corners alternate at equal angles: 5 points make 10 corners 36 degrees apart.
// turn is the angle of the first outer tip, in radians.
void starPath(cairo_t* cr, Pt c, double rOuter, double rInner, int points, double turn) {
  for (int i = 0; i < points * 2; ++i) {
    const double a = turn + M_PI * i / points;
    const double r = (i % 2 == 0) ? rOuter : rInner;
    const double x = c.x + std::cos(a) * r, y = c.y + std::sin(a) * r;
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

}  // namespace artgen
