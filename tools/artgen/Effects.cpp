/*
 * Paints blood, wounds, smoke, fire and gore from code and registers one job per picture.
 * addEffectJobs stores small lambdas; each one, when run, makes its own canvas, seeds its own
 * generator where the drawing is random, moves the origin to a chosen point and paints from back
 * to front. splashPoints and softBlob supply shapes that several pictures share. No changing state
 * passes between jobs, but within a drawing the order of random draws matters: an added or removed
 * draw alters the values that follow it.
 */
#include "Effects.h"

#include <cmath>

#include "PartKit.h"

namespace artgen {

namespace {

// Builds a star outline of lobes * 2 points, alternating far (0.85 to 1.25 r) and near (0.5 to
// 0.72 r). Neighbours lie pi / lobes apart and each angle shifts by at most 0.12, so the points
// keep their angular order while that step exceeds 0.24. Ten lobes, the most used here, give
// 0.314; from 14 lobes on, neighbours could swap and the outline could cross itself.
std::vector<Pt> splashPoints(Rng& rng, Pt c, double r, int lobes) {
  std::vector<Pt> pts;
  const double start = rng.range(0, 6.28);
  for (int i = 0; i < lobes * 2; ++i) {
    const double a = start + M_PI * i / lobes + rng.range(-0.12, 0.12);
    const double rr = r * (i % 2 == 0 ? rng.range(0.85, 1.25) : rng.range(0.5, 0.72));
    pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
  }
  return pts;
}

// Blood stamps: the painter copies their colours where they are opaque enough, so the colour
// varies inside; their alpha falls off softly at the rim.
Picture bloodStamp(int level) {
  const double r = kBloodRadius[level];
  // Leaves 1.65 r plus 6 pixels on each side of the centre. The farthest droplets reach 1.3 r +
  // 0.16 r = 1.46 r, so they and the blur fit. Level 0 has r = 13 and gets 43 + 12 = 55 pixels.
  const int size = static_cast<int>(std::ceil(r * 3.3)) + 12;
  Picture p = Picture::centred(size, size);
  Rng rng("blood_stamp_" + std::to_string(level));
  cairo_translate(p.cr(), size / 2.0, size / 2.0);
  const Canvas& c = p.c();
  c.fill(smooth(splashPoints(rng, {0, 0}, r * 0.9, 6 + level), 0.8), ink::kBlood);
  c.fill(smooth(blobPoints(rng, {r * 0.1, r * 0.05}, r * 0.5, 0.3, 8)), ink::kBloodDark.mix(ink::kBlood, 0.4));
  // Loose droplets around the rim, from 5 at level 0 to 13 at level 4. Their distances start at
  // 0.95 r, so some touch the splash and others stand apart.
  for (int i = 0; i < 5 + level * 2; ++i) {
    const double a = rng.range(0, 6.28), d = r * rng.range(0.95, 1.3), dr = r * rng.range(0.07, 0.16);
    c.fill(oval(std::cos(a) * d, std::sin(a) * d, dr, dr), ink::kBlood.mix(ink::kBloodDark, rng.range(0, 0.4)));
  }
  c.fill(oval(-r * 0.3, -r * 0.3, r * 0.2, r * 0.12), ink::kBloodLit);
  p.canvas->blur(level < 2 ? 1 : 2);
  return p;
}

// Hole stamps: only their shape matters to the painter (opaque enough means cut).
Picture holeStamp(int level) {
  const double r = kHoleRadius[level];
  // Holes have no loose droplets, so a smaller margin than for blood is enough: the outline points
  // reach 1.25 r and the canvas gives 1.4 r + 4. Level 0 has r = 4 and gets 12 + 8 = 20 pixels.
  const int size = static_cast<int>(std::ceil(r * 2.8)) + 8;
  Picture p = Picture::centred(size, size);
  Rng rng("hole_stamp_" + std::to_string(level));
  cairo_translate(p.cr(), size / 2.0, size / 2.0);
  const Canvas& c = p.c();
  c.fill(smooth(splashPoints(rng, {0, 0}, r, 4 + level), 0.85), hex(0x2a0608));
  c.fill(smooth(blobPoints(rng, {0, 0}, r * 0.6, 0.2, 7)), hex(0x0e0204));
  p.canvas->blur(1);
  return p;
}

// Uses no random numbers: the drops differ only in size, from 30 by 44 pixels for i = 1 to 48 by
// 68 for i = 4.
Picture dropPicture(int i) {
  const int w = 24 + i * 6, h = 36 + i * 8;
  Picture p = Picture::centred(w, h);
  cairo_translate(p.cr(), w / 2.0, h / 2.0);
  const double r = w * 0.32;
  // The outline starts at the tip, 0.42 h above the centre, widens to its full r at 0.18 h below
  // it and closes at 0.38 h, so the weight hangs low. The left points mirror the right ones.
  p.c().cel(smooth({{0, -h * 0.42}, {r * 0.7, 0}, {r, h * 0.18}, {0, h * 0.38}, {-r, h * 0.18}, {-r * 0.7, 0}}, 0.9),
            Tone{ink::kBlood, ink::kBloodLit, ink::kBloodDark}, {3, 2, 0});
  p.c().fill(oval(-r * 0.35, h * 0.08, r * 0.22, r * 0.3), hex(0xff8a8a, 0.8));
  return p;
}

// Stacks overlapping radial gradients into one cloud. A lobe ends at most 0.45 r + 0.7 r = 1.15 r
// from the centre, which is 0.368 of the size; a 96 pixel picture thus keeps over 12 clear pixels
// on each side for the blur. The alpha of `outer` is ignored, since the gradient ends at zero.
Picture softBlob(const std::string& seed, int size, const Rgb& inner, const Rgb& outer, int lobes, int blurRadius) {
  Picture p = Picture::centred(size, size);
  Rng rng(seed);
  cairo_t* cr = p.cr();
  cairo_translate(cr, size / 2.0, size / 2.0);
  const double r = size * 0.32;
  for (int k = 0; k < lobes; ++k) {
    const double a = rng.range(0, 6.28), d = r * rng.range(0.1, 0.45);
    const double rr = r * rng.range(0.45, 0.7);
    cairo_pattern_t* g = cairo_pattern_create_radial(std::cos(a) * d, std::sin(a) * d, 0, std::cos(a) * d, std::sin(a) * d, rr);
    cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, inner.a);
    // Fading to zero exactly at the arc's radius keeps the circles from showing a hard edge where
    // they overlap.
    cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, std::cos(a) * d, std::sin(a) * d, rr, 0, 2 * M_PI);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so this releases only ours; without
    // it each lobe would leak one.
    cairo_pattern_destroy(g);
  }
  p.canvas->blur(blurRadius);
  return p;
}

Picture sprayPicture(int i) {
  const int w = 110, h = 54;
  // The pivot is the wound end, 8 pixels from the left edge at half height, and the drawing origin
  // is moved to the same point.
  Picture p(w, h, {8, h / 2.0});
  Rng rng("spray_" + std::to_string(i));
  cairo_translate(p.cr(), 8, h / 2.0);
  for (int k = 0; k < 14; ++k) {
    // Scaling y by x / w turns the streaks into a cone: at x = 4 they stray about 0.6 pixels from
    // the axis, at x = 90 about 13.
    const double x = rng.range(4, w - 20), y = rng.range(-h * 0.3, h * 0.3) * (x / w);
    // Streaks get thinner with distance: the width factor falls from nearly 1 at the wound to
    // about 0.6 at x = 90.
    const double len = rng.range(8, 22), wd = rng.range(3, 7) * (1 - x / w * 0.5);
    p.c().fill(capsule({x, y}, wd, {x + len, y * 1.1}, wd * 0.5), ink::kBlood.mix(ink::kBloodDark, rng.range(0, 0.5)));
  }
  p.c().fill(smooth({{0, -8}, {30, -10}, {50, 0}, {30, 10}, {0, 8}}), ink::kBlood);
  return p;
}

Picture flamePicture(int frame) {
  const int w = 96, h = 128;
  // The pivot counts y from the bottom edge while cairo counts from the top, so 12 here and h - 12
  // in the translation name the same point at the flame's foot.
  Picture p(w, h, {w / 2.0, 12});
  Rng rng("flame_" + std::to_string(frame));
  cairo_translate(p.cr(), w / 2.0, h - 12.0);
  auto tongue = [&](double scale, const Rgb& col) {
    // Starts at the left foot, runs over five peaks with a dip after each and returns by the right
    // foot. Each call draws new random numbers, so the inner tongues are not plain scaled copies
    // of the outer one.
    std::vector<Pt> pts = {{-34 * scale, 0}, {-30 * scale, -40 * scale}};
    for (int i = 0; i < 5; ++i) {
      const double x = -24 * scale + i * 12 * scale;
      // The middle peak, i = 2 at x = 0, rises 20 * scale higher so that the flame comes to a
      // point. The sideways shift of 4 pixels is not scaled and so bends the small tongues
      // relatively more.
      pts.push_back({x + rng.range(-4, 4), -(60 + rng.range(0, 40)) * scale - (i == 2 ? 20 * scale : 0)});
      pts.push_back({x + 6 * scale, -(40 + rng.range(0, 15)) * scale});
    }
    pts.push_back({30 * scale, -40 * scale});
    pts.push_back({34 * scale, 0});
    pts.push_back({0, 8 * scale});
    p.c().fill(smooth(pts, 0.6), col);
  };
  // Largest and darkest first; each later tongue is smaller and brighter and would be hidden if
  // drawn earlier.
  tongue(1.0, hex(0xe8401a, 0.9));
  tongue(0.72, hex(0xff9a24));
  tongue(0.42, hex(0xfff0a0));
  p.canvas->blur(1);
  return p;
}

Picture boomFrame(int frame) {
  // Eight frames: a white flash, a growing fireball, then dark smoke that thins out.
  const int size = 256;
  Picture p = Picture::centred(size, size);
  Rng rng("boom_" + std::to_string(frame));
  cairo_translate(p.cr(), size / 2.0, size / 2.0);
  // Maps frames 1 to 8 onto 0 to 1. The divisor depends on the frame count, so it has to change
  // together with the loop in addEffectJobs.
  const double t = (frame - 1) / 7.0;
  // The square root makes the ball grow fast and then slow down: r is 30 in frame 1, about 60 in
  // frame 2 and 110 in frame 8.
  const double r = 30 + 80 * std::sqrt(t);
  const Canvas& c = p.c();
  if (frame >= 3) {
    // Smoke stays at full strength until t = 0.4 and then thins: frame 3 is capped at 1, frame 8
    // gets 0.4. It is drawn before the fire, so in frames 3 to 6 the flames lie over it.
    const double a = std::min(1.0, 1.4 - t);
    for (int k = 0; k < 9; ++k) {
      const double ang = rng.range(0, 6.28), d = r * rng.range(0.3, 0.7);
      c.fill(smooth(blobPoints(rng, {std::cos(ang) * d, std::sin(ang) * d - t * 30}, r * rng.range(0.35, 0.55), 0.25, 8)),
             hex(0x3a3234, a * 0.9).mix(hex(0x6a5a50, a * 0.9), rng.unit() * 0.5));
    }
  }
  if (frame <= 6) {
    // Heat fades the fire as the smoke takes over, from 1 in frame 1 to about 0.29 in frame 6, the
    // last with flames.
    const double heat = 1.0 - t;
    c.fill(smooth(splashPoints(rng, {0, 0}, r * (0.95 - t * 0.3), 8), 0.8), hex(0xd83a14, 0.95 * heat + 0.05));
    c.fill(smooth(blobPoints(rng, {0, -r * 0.05}, r * 0.62 * (1 - t * 0.4), 0.25, 9)), hex(0xff9a24, heat));
    c.fill(smooth(blobPoints(rng, {0, -r * 0.1}, r * 0.36 * (1 - t * 0.5), 0.25, 8)), hex(0xfff4c0, heat));
  }
  if (frame == 1) c.fill(oval(0, 0, r * 1.1, r * 1.1), hex(0xffffff, 0.7));
  // Sparks stop after frame 4, where r is about 82 and they reach about 127 of the 128 pixels from
  // centre to edge. With the larger r of frame 5 they could leave the canvas.
  for (int k = 0; k < (frame <= 4 ? 10 : 0); ++k) {
    const double ang = rng.range(0, 6.28), d = r * rng.range(1.0, 1.5);
    c.fill(oval(std::cos(ang) * d, std::sin(ang) * d, 3, 3), hex(0xffd060));
  }
  p.canvas->blur(1);
  return p;
}

Picture chunkPicture(int i) {
  const int size = 44 + (i % 3) * 10;
  Picture p = Picture::centred(size, size);
  Rng rng("chunk_" + std::to_string(i));
  cairo_translate(p.cr(), size / 2.0, size / 2.0);
  const double r = size * 0.32;
  // One outline serves the body, the clip and the final stroke. Calling blobPoints again would
  // draw other random values and the layers would no longer line up.
  const auto pts = blobPoints(rng, {0, 0}, r, 0.3, 7);
  p.c().cel(smooth(pts), Tone{ink::kMeat, hex(0xd84a52), hex(0x5a0a14)}, {4, 3, 4});
  // The clip cuts the 6 pixel fat stroke to its inner half, a rim about 3 pixels wide, and keeps
  // the fibres, which run from -r to r, inside the meat.
  p.c().clipped(smooth(pts), [&] {
    p.c().stroke(smooth(pts), ink::kFat, 6);
    for (int k = 0; k < 3; ++k) line(p.c(), {{-r, rng.range(-r, r)}, {0, rng.range(-r, r)}, {r, rng.range(-r, r)}}, 1.8, hex(0x5a0a14, 0.6));
  });
  // Drawn again because the fat rim has just covered the inner half of the first outline.
  p.c().stroke(smooth(pts), ink::kOutline, 4);
  if (i % 2 == 0) p.c().cel(capsule({-r * 0.3, -r * 0.2}, 4, {r * 0.8, -r * 0.7}, 3.5), Tone::of(ink::kBone), {2, 1, 3});
  return p;
}

Picture floorSplat(int i) {
  const int w = 150 + i * 20, h = 52;
  Picture p(w, h, {w / 2.0, h / 2.0});
  Rng rng("splat_" + std::to_string(i));
  cairo_translate(p.cr(), w / 2.0, h / 2.0);
  // Flattens the splat to lie on the floor. Everything below is laid out as if seen from above, so
  // round droplets come out as flat ellipses.
  cairo_scale(p.cr(), 1.0, 0.3);
  const double r = w * 0.3;
  p.c().fill(smooth(splashPoints(rng, {0, 0}, r, 7), 0.8), ink::kBloodDark.mix(ink::kBlood, 0.5));
  p.c().fill(smooth(blobPoints(rng, {0, 0}, r * 0.6, 0.3, 8)), ink::kBloodDark);
  for (int k = 0; k < 8; ++k) {
    const double a = rng.range(0, 6.28), d = r * rng.range(1.05, 1.4);
    p.c().fill(oval(std::cos(a) * d, std::sin(a) * d, r * 0.06, r * 0.06), ink::kBlood);
  }
  p.c().fill(oval(-r * 0.3, -r * 0.3, r * 0.25, r * 0.12), ink::kBloodLit.withAlpha(0.7));
  return p;
}

Picture headBurst(int frame) {
  const int size = 220;
  Picture p = Picture::centred(size, size);
  Rng rng("headburst_" + std::to_string(frame));
  cairo_translate(p.cr(), size / 2.0, size / 2.0);
  // Maps frames 1 to 6 onto 0 to 1 and must follow the job count. The radius then grows evenly
  // from 30 to 100.
  const double t = (frame - 1) / 5.0;
  const double r = 30 + 70 * t;
  const Canvas& c = p.c();
  if (frame <= 4) c.fill(smooth(splashPoints(rng, {0, 0}, r * 0.8, 7), 0.8), ink::kBlood.withAlpha(1 - t * 0.6));
  for (int k = 0; k < 16; ++k) {
    const double a = rng.range(0, 6.28), d = r * rng.range(0.5, 1.1);
    // Drops shrink as they fly: the factor falls from 1.2 to 0.6, so 4 to 10 pixels become 2.4 to
    // 6 in the last frame.
    const double dr = rng.range(4, 10) * (1.2 - t * 0.6);
    c.fill(oval(std::cos(a) * d, std::sin(a) * d + t * 30, dr, dr), ink::kBlood.mix(ink::kBloodDark, rng.unit() * 0.5));
  }
  for (int k = 0; k < 5; ++k) {
    const double a = rng.range(0, 6.28), d = r * rng.range(0.4, 0.9);
    // t * 40 pulls the pieces down, a little more than the t * 30 of the drops, so the burst sags
    // as it spreads.
    const Pt at{std::cos(a) * d, std::sin(a) * d + t * 40};
    const auto pts = blobPoints(rng, at, 7 + rng.range(0, 5), 0.3, 6);
    c.cel(smooth(pts), Tone{ink::kMeat, hex(0xd84a52), hex(0x5a0a14)}, {2, 1, 3});
    if (k % 2 == 0) c.cel(capsule(at, 3, {at.x + 8, at.y - 6}, 2.5), Tone::of(ink::kBone), {1, 1, 2.5});
  }
  return p;
}

}  // namespace

void addEffectJobs(Catalog& cat) {
  // Stamp levels count from 0 because they index kBloodRadius and kHoleRadius; the bounds 5 and 6
  // must not exceed those arrays. The other numbered effects count from 1. Each lambda captures
  // its number by value, since the loop variable is gone when the loop ends.
  for (int l = 0; l < 5; ++l) cat.add("texture/stamps/blood_" + std::to_string(l), "stamps", [l] { return bloodStamp(l); });
  for (int l = 0; l < 6; ++l) cat.add("texture/stamps/hole_" + std::to_string(l), "stamps", [l] { return holeStamp(l); });
  const std::string fx = "effects";
  for (int i = 1; i <= 4; ++i) cat.add("texture/effects/blood/drop_" + std::to_string(i), fx, [i] { return dropPicture(i); });
  for (int i = 1; i <= 2; ++i)
    cat.add("texture/effects/blood/mist_" + std::to_string(i), fx,
            [i] { return softBlob("mist_" + std::to_string(i), 96, hex(0xc01020, 0.9), hex(0x7a0812), 6, 3); });
  for (int i = 1; i <= 3; ++i) cat.add("texture/effects/blood/spray_" + std::to_string(i), fx, [i] { return sprayPicture(i); });
  for (int i = 1; i <= 4; ++i)
    cat.add("texture/effects/smoke/puff_" + std::to_string(i), fx,
            [i] { return softBlob("puff_" + std::to_string(i), 128, hex(0xb8b4b0, 0.85), hex(0x6a6664), 7, 4); });
  for (int i = 1; i <= 2; ++i)
    cat.add("texture/effects/smoke/dust_" + std::to_string(i), fx,
            [i] { return softBlob("dust_" + std::to_string(i), 96, hex(0xa89880, 0.7), hex(0x6a5a48), 5, 4); });
  for (int i = 1; i <= 4; ++i) cat.add("texture/effects/fire/flame_" + std::to_string(i), fx, [i] { return flamePicture(i); });
  cat.add("texture/effects/fire/ember", fx, [] { return softBlob("ember", 32, hex(0xffe080), hex(0xff6010), 2, 1); });
  for (int i = 1; i <= 8; ++i) cat.add("texture/effects/explosion/boom_" + std::to_string(i), fx, [i] { return boomFrame(i); });
  cat.add("texture/effects/explosion/flash", fx, [] { return softBlob("flash", 192, hex(0xfff8e0), hex(0xff9020), 3, 3); });
  for (int i = 1; i <= 6; ++i) cat.add("texture/gore/chunk_" + std::to_string(i), "gore", [i] { return chunkPicture(i); });
  for (int i = 1; i <= 4; ++i) cat.add("texture/gore/splat_" + std::to_string(i), "gore", [i] { return floorSplat(i); });
  for (int i = 1; i <= 6; ++i) cat.add("texture/gore/headburst_" + std::to_string(i), "gore", [i] { return headBurst(i); });
}

}  // namespace artgen
