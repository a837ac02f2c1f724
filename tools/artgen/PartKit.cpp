/*
 * Paints injury and decay details onto a canvas: drips, gashes, splatters, stitched seams and
 * patches of rot. Shapes are built as rings of jittered points, smoothed and filled from the back
 * layer to the front. wound and splat may finish by hanging a bloodDrip below their centre. The
 * random helpers draw from the caller's generator, so adding, removing or reordering draws changes
 * what later calls paint.
 */
#include "PartKit.h"

namespace artgen {

void bloodDrip(const Canvas& c, Rng& rng, Pt from, double length, double width) {
  // One sideways offset bends the whole outline, more towards the tip, and the highlight reuses it
  // to stay inside the bent drip.
  const double wob = rng.range(-3, 3);
  std::vector<Pt> pts = {{from.x - width / 2, from.y}, {from.x + width / 2, from.y},
                         {from.x + width * 0.35 + wob * 0.3, from.y + length * 0.6},
                         {from.x + width * 0.6 + wob, from.y + length},
                         {from.x - width * 0.2 + wob, from.y + length + width * 0.5},
                         {from.x - width * 0.45 + wob * 0.5, from.y + length * 0.55}};
  c.fill(smooth(pts, 0.8), ink::kBlood);
  c.fill(oval(from.x + wob * 0.8 + width * 0.1, from.y + length * 0.9, width * 0.18, width * 0.3), ink::kBloodLit);
}

void wound(const Canvas& c, Rng& rng, Pt at, double r) {
  // A torn gash: a ragged slit a little longer than wide, dark inside, with a wet rim.
  const double ang = rng.range(-0.6, 0.6);
  // Rotates each rim point about the centre by up to 0.6 radians, about 34 degrees, either way.
  const double ca = std::cos(ang), sa = std::sin(ang);
  auto rim = [&](double len, double wid, double wobble) {
    std::vector<Pt> pts;
    const int n = 12;
    for (int i = 0; i < n; ++i) {
      const double t = 2 * M_PI * i / n;
      const double x = std::cos(t) * len * (1 + rng.range(-wobble, wobble)), y = std::sin(t) * wid * (1 + rng.range(-wobble, wobble));
      pts.push_back({at.x + x * ca - y * sa, at.y + x * sa + y * ca});
    }
    return pts;
  };
  // Wet rim first, then the dark slit over it: for r = 10 the half-axes are 12.5 by 8.5 and 9 by
  // 3.5 before wobble.
  c.fill(smooth(rim(r * 1.25, r * 0.85, 0.25), 0.8), ink::kBlood.withAlpha(0.92));
  c.fill(smooth(rim(r * 0.9, r * 0.35, 0.3), 0.8), ink::kBloodDark);
  c.stroke(curve({{at.x - r * 0.8 * ca, at.y - r * 0.8 * sa + r * 0.25}, {at.x + r * 0.7 * ca, at.y + r * 0.7 * sa + r * 0.3}}), ink::kBloodLit, 1.6);
  for (int i = 0; i < 3; ++i) {
    const double a = rng.range(0, 6.28), d = r * rng.range(1.3, 1.9);
    c.fill(oval(at.x + std::cos(a) * d, at.y + std::sin(a) * d, r * 0.12, r * 0.12), ink::kBlood);
  }
  if (rng.chance(0.7)) bloodDrip(c, rng, {at.x, at.y + r * 0.5}, r * rng.range(1.0, 2.2), r * 0.45);
}

void splat(const Canvas& c, Rng& rng, Pt at, double r) {
  std::vector<Pt> pts;
  // Even points reach out and odd ones pull in, making seven spikes. Keep the count even, or two
  // long points would meet where the ring closes.
  const int n = 14;
  const double start = rng.range(0, 6.28);
  for (int i = 0; i < n; ++i) {
    const double a = start + 6.2832 * i / n;
    const double rr = r * (i % 2 == 0 ? rng.range(0.9, 1.5) : rng.range(0.45, 0.7));
    pts.push_back({at.x + std::cos(a) * rr, at.y + std::sin(a) * rr * 0.85});
  }
  c.fill(smooth(pts, 0.7), ink::kBlood.withAlpha(0.92));
  c.fill(oval(at.x + r * 0.1, at.y + r * 0.1, r * 0.45, r * 0.35), ink::kBloodDark.withAlpha(0.6));
  for (int i = 0; i < 4; ++i) {
    // Loose drops are centred at 1.5 r or more, the furthest a spike point reaches.
    const double a = rng.range(0, 6.28), d = r * rng.range(1.5, 2.4), dr = r * rng.range(0.1, 0.22);
    c.fill(oval(at.x + std::cos(a) * d, at.y + std::sin(a) * d, dr, dr), ink::kBlood);
  }
  if (rng.chance(0.5)) bloodDrip(c, rng, {at.x, at.y + r * 0.5}, r * rng.range(1.0, 2.0), r * 0.35);
}

void stitches(const Canvas& c, Pt a, Pt b, int count, double size) {
  line(c, {a, b}, 2.5, ink::kOutline.mix(hex(0x5a1a22), 0.4));
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  // Unit normal to the seam, so each stitch crosses it at a right angle and is twice size long.
  // The two ends must be distinct points, as this divides by their distance.
  const double nx = -dy / len, ny = dx / len;
  for (int i = 0; i < count; ++i) {
    // The half step centres each stitch in its share of the seam: four stitches sit at 0.125,
    // 0.375, 0.625 and 0.875.
    Pt m = lerp(a, b, (i + 0.5) / count);
    line(c, {{m.x - nx * size, m.y - ny * size}, {m.x + nx * size, m.y + ny * size}}, 2.5, hex(0x2a1a1e));
  }
}

void rot(const Canvas& c, const Path& shape, Rng& rng, Pt from, Pt to, int count, double size) {
  c.blotches(shape, rng, from, to, count, size * 0.5, size, hex(0x5a3a5e, 0.28));
  // The + 1 keeps at least one blotch requested when count is 0 or 1; a count of 5 asks for 3.
  c.blotches(shape, rng, from, to, count / 2 + 1, size * 0.3, size * 0.6, hex(0x3e5a2a, 0.30));
  c.blotches(shape, rng, from, to, count / 2 + 1, size * 0.15, size * 0.35, hex(0xe8e6b0, 0.18));
}

}  // namespace artgen
