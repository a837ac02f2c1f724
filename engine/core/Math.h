/*
 * Supplies inline value types that share no state, with angles passed in degrees and turned into
 * radians just at the trigonometric calls. Mat3 treats a Vec2 as a column vector, so in a product
 * the right-hand matrix is applied first. For degenerate input normalized() gives the zero vector
 * and inverse() the identity, instead of dividing by almost nothing.
 */
#pragma once
// Small value types for 2D work: vectors, colours, rectangles and the 2D affine matrix.
#include <cmath>
#include <cstdint>

namespace gs {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrLength() const { return x * x + y * y; }
  // A length of 1e-9 or less gives (0, 0), so the result is not certain to have unit length.
  Vec2 normalized() const { float l = length(); return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{}; }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // Positive when b lies counter-clockwise from a: (1, 0) with (0, 1) gives 1, and swapping them
  // gives -1.
  static constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  // t is not clamped: from x = 0 to x = 10, t = 1.5 gives 15.
  static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // Angle of the vector in degrees, counter-clockwise from +x.
  float angleDeg() const { return std::atan2(y, x) * kRad2Deg; }
  static Vec2 fromAngleDeg(float deg) { return {std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)}; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // Dividing by 255 rather than 256 makes a full byte come out as exactly 1.
  static Color fromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  static Color lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // The edges count as inside, so a point on the border of two adjoining rectangles is in both. A
  // negative width or height contains nothing.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform: | a c tx |
//                      | b d ty |
struct Mat3 {
  // (a, b) is the image of the x axis and (c, d) that of the y axis. The defaults form the
  // identity, which identity() and inverse() rely on when they return {}.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Mat3 identity() { return {}; }
  // Scales, then rotates, then translates. With t = (5, 0), 90 degrees and s = (2, 1), the point
  // (1, 0) goes to (2, 0), (0, 2) and finally (5, 2), up to rounding.
  static Mat3 trs(Vec2 t, float rotDeg, Vec2 s) {
    float cs = std::cos(rotDeg * kDeg2Rad), sn = std::sin(rotDeg * kDeg2Rad);
    Mat3 m;
    m.a = cs * s.x; m.b = sn * s.x;
    m.c = -sn * s.y; m.d = cs * s.y;
    m.tx = t.x; m.ty = t.y;
    return m;
  }
  // (A * B).point(p) equals A.point(B.point(p)) up to rounding, so an outer transform belongs on
  // the left.
  Mat3 operator*(const Mat3& o) const {
    Mat3 m;
    m.a = a * o.a + c * o.b; m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d; m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx; m.ty = b * o.tx + d * o.ty + ty;
    return m;
  }
  Vec2 point(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out tx and ty: a direction or offset does not change when the origin moves.
  Vec2 vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float determinant() const { return a * d - b * c; }
  Mat3 inverse() const {
    float det = determinant();
    // A matrix that flattens the plane has no inverse. A uniform scale of 1e-7 already lands here,
    // its determinant being about 1e-14.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Mat3 m;
    m.a = d * id; m.b = -b * id; m.c = -c * id; m.d = a * id;
    // Uses the inverted a, b, c and d, so it must follow them. For scale 2 and tx = 6, m.a is 0.5
    // and m.tx is -3, which takes 10 back to 2.
    m.tx = -(m.a * tx + m.c * ty); m.ty = -(m.b * tx + m.d * ty);
    return m;
  }
};

// A NaN fails both comparisons and comes back unchanged.
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
// Wraps an angle in degrees into (-180, 180].
inline float wrapAngle(float deg) {
  // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough: 270
  // becomes -90, and -180 becomes 180.
  deg = std::fmod(deg, 360.0f);
  if (deg > 180.0f) deg -= 360.0f;
  if (deg <= -180.0f) deg += 360.0f;
  return deg;
}

}  // namespace gs
