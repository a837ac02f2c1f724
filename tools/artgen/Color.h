#pragma once
// Colours as the drawings use them: straight (not premultiplied) RGBA in [0, 1].
#include <algorithm>
#include <cstdint>

namespace artgen {

struct Rgb {
  double r = 0, g = 0, b = 0, a = 1;

  Rgb withAlpha(double alpha) const { return {r, g, b, alpha}; }
  Rgb mix(const Rgb& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
  // Shadow and highlight tones keep the hue but shift it a little towards purple and yellow,
  // which reads warmer than plain darkening.
  Rgb shade(double k) const { return mix(Rgb{0.16, 0.10, 0.20, a}, k); }
  Rgb light(double k) const { return mix(Rgb{1.0, 0.98, 0.88, a}, k); }
  Rgb scaled(double k) const {
    return {std::clamp(r * k, 0.0, 1.0), std::clamp(g * k, 0.0, 1.0), std::clamp(b * k, 0.0, 1.0), a};
  }
  Rgb times(const Rgb& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

constexpr Rgb hex(uint32_t rgb, double alpha = 1.0) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// A flat fill with its one highlight and one shadow tone.
struct Tone {
  Rgb base, lit, dark;
  static Tone of(const Rgb& base, double litK = 0.35, double darkK = 0.32) {
    return {base, base.light(litK), base.shade(darkK)};
  }
};

namespace ink {
inline constexpr Rgb kOutline = hex(0x1b1420);
inline constexpr Rgb kBlood = hex(0xb3081a);
inline constexpr Rgb kBloodDark = hex(0x5e0410);
inline constexpr Rgb kBloodLit = hex(0xe8283a);
inline constexpr Rgb kBone = hex(0xe9dfc4);
inline constexpr Rgb kMeat = hex(0xa8242c);
inline constexpr Rgb kFat = hex(0xe8c77a);
}  // namespace ink

}  // namespace artgen
