#pragma once
// A Cairo image with the drawing moves every picture is made of: flat fills with one shadow and
// one highlight tone, bold dark outlines, smooth outlines through points, soft blurs.
#include <cairo.h>

#include <functional>
#include <vector>

#include "Color.h"
#include "Rng.h"

namespace artgen {

struct Pt {
  double x = 0, y = 0;
};

// Appends a path to the context in its current user space.
using Path = std::function<void(cairo_t*)>;

struct Cel {
  double shadow = 7;      // width of the shadow crescent, device pixels
  double highlight = 4;   // width of the highlight crescent
  double outline = 5;     // 0 draws no outline
  Rgb outlineColor = ink::kOutline;
};

struct Box {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive, device pixels, y down
  bool empty() const { return x1 < x0 || y1 < y0; }
  int width() const { return empty() ? 0 : x1 - x0 + 1; }
  int height() const { return empty() ? 0 : y1 - y0 + 1; }
};

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return mWidth; }
  int height() const { return mHeight; }
  cairo_t* cr() const { return mCr; }
  cairo_surface_t* surface() const { return mSurface; }

  void fill(const Path& path, const Rgb& color) const;
  void stroke(const Path& path, const Rgb& color, double width) const;
  // Base fill, a shadow crescent on the lower right and a highlight on the upper left (the light
  // comes from the upper left in device space whatever the transform), then the outline.
  void cel(const Path& path, const Tone& tone, const Cel& style = {}) const;
  // Runs `inside` with drawing clipped to the path.
  void clipped(const Path& path, const std::function<void()>& inside) const;
  // Scattered soft spots inside the path (rot, dirt, bruises).
  void blotches(const Path& path, Rng& rng, Pt from, Pt to, int count, double rMin, double rMax,
                const Rgb& color) const;
  void blur(int radius);
  // Multiplies every pixel's alpha by a factor.
  void fade(double factor);
  Box alphaBounds(double threshold = 0.1) const;
  double alphaAt(int x, int y) const;

 private:
  int mWidth, mHeight;
  cairo_surface_t* mSurface;
  cairo_t* mCr;
};

void setColor(cairo_t* cr, const Rgb& c);

// Path pieces.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void polygonPath(cairo_t* cr, const std::vector<Pt>& pts);
// A closed smooth outline through the points (Catmull-Rom turned into cubic Beziers).
void smoothClosedPath(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1.0);
void smoothOpenPath(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1.0);
// A limb between two joints: round ends of radius ra and rb joined by tangents.
void capsulePath(cairo_t* cr, Pt a, double ra, Pt b, double rb);
// An irregular round blob with n lobes.
std::vector<Pt> blobPoints(Rng& rng, Pt c, double r, double wobble, int n);
void starPath(cairo_t* cr, Pt c, double rOuter, double rInner, int points, double turn);

}  // namespace artgen
