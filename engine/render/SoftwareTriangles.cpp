#include "engine/render/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>

namespace gs {
namespace {

// Half of what a signed 32-bit product holds, so the estimate may be off by a factor of two.
constexpr double kProductLimit = 1073741824.0;
// Each cut quarters a triangle; 4^8 pieces of a triangle are far more than any screen needs.
constexpr int kMostCuts = 8;

// Which of the three corners to start from so that the one nearest the texture origin comes
// last. Only cyclic turns: they keep the winding, so SDL covers and samples exactly the same
// pixels.
template <class Reach>
int startForNearestLast(Reach reachOf) {
  int nearest = 0;
  for (int i = 1; i < 3; ++i)
    if (reachOf(i) < reachOf(nearest)) nearest = i;
  return (nearest + 1) % 3;
}

DrawVertex midpoint(const DrawVertex& a, const DrawVertex& b) {
  auto mid = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y) / 2); };
  return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.u + b.u) * 0.5f, (a.v + b.v) * 0.5f,
          {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)}};
}

bool sharesAnEdge(const int a[3], const int b[3]) {
  int shared = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (a[i] == b[j]) ++shared;
  return shared == 2;
}

// SDL takes the texel corners of a triangle as inclusive: those on its last column (row) move
// in by one.
void pullInLast(int t[3]) {
  int lo = std::min({t[0], t[1], t[2]}), hi = std::max({t[0], t[1], t[2]});
  if (hi > lo)
    for (int i = 0; i < 3; ++i)
      if (t[i] == hi) --t[i];
}
// What to hand SDL so that, after it pulls in the last column (row), it samples `t`.
void pushOutLast(int t[3]) {
  int lo = std::min({t[0], t[1], t[2]}), hi = std::max({t[0], t[1], t[2]});
  if (hi > lo)
    for (int i = 0; i < 3; ++i)
      if (t[i] == hi) ++t[i];
}

// Whole output pixels as SDL takes a vertex's position (it truncates), kept in int range.
int outputPixel(float position, float scale) {
  return static_cast<int>(std::clamp(position * scale, -1.0e9f, 1.0e9f));
}

bool distinct(const int k[3]) { return k[0] != k[1] && k[1] != k[2] && k[0] != k[2]; }

}  // namespace

SoftwareTriangles::Corners SoftwareTriangles::triangle(int i) const {
  return {{mSourceIndices[3 * i], mSourceIndices[3 * i + 1], mSourceIndices[3 * i + 2]}};
}

// How far into the texture a vertex lies, in texels, along its farther axis.
double SoftwareTriangles::reach(const DrawVertex& v) const {
  return std::max(std::fabs(double(v.u) * mTexW), std::fabs(double(v.v) * mTexH));
}

// The triangle's doubled area as SDL reckons it: in half pixels of the scaled output.
double SoftwareTriangles::area(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const {
  double cross = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
  return 4.0 * std::fabs(cross * mScaleX * mScaleY);
}

// The margin of two texels also covers the area itself and SDL's running sums, which stay
// within a few areas.
bool SoftwareTriangles::risky(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const {
  return (reach(c) + 2) * area(a, b, c) >= kProductLimit;
}

int SoftwareTriangles::cutsNeeded(const Corners& t) const {
  const DrawVertex* v[3] = {&mSource[t.k[0]], &mSource[t.k[1]], &mSource[t.k[2]]};
  int s = startForNearestLast([&](int i) { return reach(*v[i]); });
  if (!risky(*v[s], *v[(s + 1) % 3], *v[(s + 2) % 3])) return 0;
  // A piece's nearest corner reaches no farther than the farthest corner of the whole.
  double farthest = std::max({reach(*v[0]), reach(*v[1]), reach(*v[2])}) + 2;
  double a = area(*v[0], *v[1], *v[2]);
  int cuts = 1;
  while (cuts < kMostCuts && farthest * a / std::pow(4.0, cuts) >= kProductLimit) ++cuts;
  return cuts;
}

// Conservatively what SDL turns into one rectangle copy: two triangles sharing the diagonal
// from the top-left to the bottom-right corner of an upright rectangle, in one colour.
bool SoftwareTriangles::drawnAsRectangle(const Corners& first, const Corners& second) const {
  if (!distinct(first.k) || !distinct(second.k) || !sharesAnEdge(first.k, second.k)) return false;
  int corners[4] = {first.k[0], first.k[1], first.k[2], -1};
  for (int k : second.k)
    if (k != corners[0] && k != corners[1] && k != corners[2]) corners[3] = k;
  const DrawVertex& v0 = mSource[corners[0]];
  float x0 = v0.x, x1 = v0.x, y0 = v0.y, y1 = v0.y;
  for (int k : corners) {
    const DrawVertex& v = mSource[k];
    if (!(v.color == v0.color)) return false;
    x0 = std::min(x0, v.x); x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y); y1 = std::max(y1, v.y);
  }
  if (!(x0 < x1 && y0 < y1)) return false;
  auto isCorner = [&](int k, float x, float y) { return mSource[k].x == x && mSource[k].y == y; };
  for (int k : corners) {
    bool inFirst = k == first.k[0] || k == first.k[1] || k == first.k[2];
    bool inSecond = k == second.k[0] || k == second.k[1] || k == second.k[2];
    bool onDiagonal = isCorner(k, x0, y0) || isCorner(k, x1, y1);
    bool offDiagonal = isCorner(k, x1, y0) || isCorner(k, x0, y1);
    if (inFirst && inSecond ? !onDiagonal : !offDiagonal) return false;
  }
  return true;
}

// The texel SDL would sample at an output point of the whole triangle: texel corners as SDL
// takes them (truncated, the last column and row pulled in by one), spread over the corners'
// whole output pixels.
void SoftwareTriangles::startCutting(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  const DrawVertex* v[3] = {&a, &b, &c};
  int tx[3], ty[3];
  for (int i = 0; i < 3; ++i) {
    mWhole.x[i] = outputPixel(v[i]->x, mScaleX);
    mWhole.y[i] = outputPixel(v[i]->y, mScaleY);
    tx[i] = static_cast<int>(v[i]->u * mTexW);
    ty[i] = static_cast<int>(v[i]->v * mTexH);
  }
  pullInLast(tx);
  pullInLast(ty);
  for (int i = 0; i < 3; ++i) {
    mWhole.u[i] = tx[i];
    mWhole.v[i] = ty[i];
  }
  const Whole& w = mWhole;
  mWhole.area = (w.x[1] - w.x[0]) * (w.y[2] - w.y[0]) - (w.y[1] - w.y[0]) * (w.x[2] - w.x[0]);
}

void SoftwareTriangles::emitPiece(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int cuts) {
  if (cuts > 0) {
    DrawVertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    emitPiece(a, ab, ca, cuts - 1);
    emitPiece(ab, b, bc, cuts - 1);
    emitPiece(ca, bc, c, cuts - 1);
    emitPiece(ab, bc, ca, cuts - 1);
    return;
  }
  // Each corner gets the whole triangle's texel at the output pixel SDL puts it on, so the
  // pieces sample as the whole would have, to half a texel.
  DrawVertex v[3] = {a, b, c};
  int tx[3], ty[3];
  const Whole& w = mWhole;
  for (int i = 0; i < 3; ++i) {
    double px = outputPixel(v[i].x, mScaleX), py = outputPixel(v[i].y, mScaleY);
    double l[3];
    for (int k = 0; k < 3; ++k) {
      int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
      l[k] = ((w.x[k2] - w.x[k1]) * (py - w.y[k1]) - (w.y[k2] - w.y[k1]) * (px - w.x[k1])) / w.area;
    }
    double u = l[0] * w.u[0] + l[1] * w.u[1] + l[2] * w.u[2];
    double t = l[0] * w.v[0] + l[1] * w.v[1] + l[2] * w.v[2];
    tx[i] = std::clamp(static_cast<int>(std::lround(u)), 0, std::max(0, int(mTexW) - 1));
    ty[i] = std::clamp(static_cast<int>(std::lround(t)), 0, std::max(0, int(mTexH) - 1));
  }
  // SDL pulls in the piece's last column and row by one; ask for one more there.
  pushOutLast(tx);
  pushOutLast(ty);
  for (int i = 0; i < 3; ++i) {
    // Inside the texel, and never past 1, which SDL refuses.
    v[i].u = std::min(1.0f, (tx[i] + 0.5f) / mTexW);
    v[i].v = std::min(1.0f, (ty[i] + 0.5f) / mTexH);
  }
  // Pieces get vertices of their own, so SDL never takes two of them for a rectangle.
  int s = startForNearestLast([&](int i) { return reach(v[i]); });
  for (int i = 0; i < 3; ++i) {
    mIndices.push_back(static_cast<int>(mVertices.size()));
    mVertices.push_back(v[(s + i) % 3]);
  }
}

bool SoftwareTriangles::rewrite(const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount,
                                int textureWidth, int textureHeight, float scaleX, float scaleY) {
  mSource = vertices;
  mSourceIndices = indices;
  mTexW = static_cast<float>(textureWidth);
  mTexH = static_cast<float>(textureHeight);
  mScaleX = scaleX;
  mScaleY = scaleY;
  const int count = indexCount / 3;

  bool anyRisky = false;
  for (int i = 0; i < count && !anyRisky; ++i) {
    Corners t = triangle(i);
    anyRisky = risky(vertices[t.k[0]], vertices[t.k[1]], vertices[t.k[2]]);
  }
  if (!anyRisky) return false;

  // SDL pairs triangles from the front: a pair it copies as a rectangle starts afresh.
  mCuts.assign(static_cast<size_t>(count), 0);
  for (int i = 0; i < count; ++i) {
    if (i + 1 < count && drawnAsRectangle(triangle(i), triangle(i + 1))) {
      mCuts[size_t(i)] = mCuts[size_t(i) + 1] = -1;
      ++i;
      continue;
    }
    mCuts[size_t(i)] = cutsNeeded(triangle(i));
  }
  // Neighbours that share an edge are cut alike, so their pieces meet without cracks.
  int most = *std::max_element(mCuts.begin(), mCuts.end());
  if (most > 0) {
    const std::vector<int> before = mCuts;
    auto cutAlongside = [&](int i, int j) {
      return j >= 0 && j < count && before[size_t(j)] > 0 && sharesAnEdge(triangle(i).k, triangle(j).k);
    };
    for (int i = 0; i < count; ++i) {
      if (before[size_t(i)] < 0) continue;
      if (before[size_t(i)] > 0 || cutAlongside(i, i - 1) || cutAlongside(i, i + 1)) mCuts[size_t(i)] = most;
    }
  }
  mVertices.assign(vertices, vertices + vertexCount);
  mIndices.clear();
  for (int i = 0; i < count; ++i) {
    Corners t = triangle(i);
    const DrawVertex* v[3] = {&vertices[t.k[0]], &vertices[t.k[1]], &vertices[t.k[2]]};
    int cuts = mCuts[size_t(i)];
    if (cuts > 0) startCutting(*v[0], *v[1], *v[2]);
    if (cuts > 0 && mWhole.area != 0) {
      emitPiece(*v[0], *v[1], *v[2], cuts);
    } else if (cuts == 0 && risky(*v[0], *v[1], *v[2])) {
      int s = startForNearestLast([&](int j) { return reach(*v[j]); });
      for (int j = 0; j < 3; ++j) mIndices.push_back(t.k[(s + j) % 3]);
    } else {
      mIndices.insert(mIndices.end(), t.k, t.k + 3);
    }
  }
  return true;
}

}  // namespace gs
