/*
 * Turns one hit into decal stamps through threshold tables: the health left, h, against fractions
 * of the maximum m picks a branch, and a percent roll picks the variant. shotWounds puts that roll
 * in a Shot, which carries the hit, the random source and the growing plan into the table for the
 * gun class and body part. blastWounds fills its plan directly, with columns of stamps on legs and
 * torso and pushes for severed parts. Nothing is painted here. The number of draws differs by
 * branch, so moving or adding one changes what a given random sequence yields.
 */
#include "game/zombies/WoundDecalTables.h"

namespace {

using K = ZombieEachBody::EachBody;
constexpr int N = -1;  // no stamp of that kind

WoundStamp st(int blood, int skin, int meat, gs::Vec2 skinOffset = {}, gs::Vec2 meatOffset = {}) {
  return WoundStamp::of(blood, skin, meat, skinOffset, meatOffset);
}

gs::Vec2 vx(int x) { return gs::Vec2(static_cast<float>(x), 0); }
gs::Vec2 v(int x, int y) { return gs::Vec2(static_cast<float>(x), static_cast<float>(y)); }

// A zero vector comes back as zero, which avoids dividing by a zero length.
gs::Vec2 unit(gs::Vec2 p) {
  const float len = p.length();
  return len > 0 ? p * (1.0f / len) : gs::Vec2();
}

bool isHand(K k) { return k == K::isLoseShortHand || k == K::isLoseLongHand; }
bool isLeg(K k) { return k == K::isLoseShortLeg || k == K::isLoseLongLeg; }

// Working state of one shotWounds call. It refers to the caller's hit and rolls without copying
// them, so it must not outlive that call. `o` is the percent roll, 1 to 99 because the top of the
// range is excluded; a test such as o < 6 therefore holds for five values.
struct Shot {
  const ShotWound& hit;
  const WoundRolls& r;
  WoundPlan plan;
  int o = 0;
  float h() const { return hit.h; }
  float m() const { return hit.m; }
  void add(WoundStamp s) { plan.stamps.push_back(s); }
  void spray() { add(st(1, N, N, vx(r.range(-40, -35)))); }
  // Adds a burst at most once per shot: playHeadGore is both the result for the caller and the
  // guard against a second call. When the burst is not possible nothing is added, and stamps
  // already in the plan stay.
  void headBurst(int b, int k) {
    if (!hit.headBurstPossible || plan.playHeadGore) return;
    WoundStamp s = st(b, 2, k);
    s.atGorePoint = true;
    add(s);
    plan.playHeadGore = true;
  }
  // Splits the roll into near thirds: 1-32, 33-65 and 66-99.
  void burstByRoll() {
    if (o < 33)
      headBurst(0, 0);
    else if (o < 66)
      headBurst(1, 1);
    else
      headBurst(0, 2);
  }
};

// The health bands rise, so each else-if needs only its upper bound. With m 50 and h 20 the second
// band applies (10 to 25), and a roll of 92 there gives skin hole 1 with meat hole 0.
void handsAB(Shot& s) {
  const int o = s.o;
  const float h = s.h(), m = s.m();
  if (h < 0.2f * m) {
    auto small = [&](int meat) {
      // Drawn in its own statement because C++ does not fix the order in which function arguments
      // are evaluated. Two draws inside one call could swap between compilers; the tables below
      // use the same pattern.
      const int x = s.r.range(0, 10);
      s.add(st(N, 1, meat, vx(x), vx(s.r.range(0, 5))));
    };
    if (o < 6) {
      s.spray();
      small(N);
    } else if (o < 85) {
      small(N);
    } else if (o < 95) {
      small(0);
    } else {
      s.add(st(0, 3, 2));
    }
  } else if (h < 0.5f * m) {
    if (o < 11) {
      s.spray();
      s.add(st(N, 1, N, vx(s.r.range(0, 5))));
    } else if (o < 90) {
      s.add(st(N, 1, N, vx(s.r.range(0, 5))));
    } else if (o < 95) {
      s.add(st(N, 1, 0, vx(s.r.range(0, 5))));
    } else {
      s.add(st(0, 2, 1));
    }
  } else if (h < 0.9f * m) {
    if (o < 16) {
      s.spray();
      s.add(st(N, 0, N));
    } else if (o < 85) {
      s.add(st(N, 0, N));
    } else {
      s.add(st(N, 1, 0, {}, vx(s.r.range(-5, -3))));
    }
  } else {
    s.spray();
    s.add(st(N, 0, N, vx(s.r.range(-5, -3))));
  }
}

// Two bands can leave the plan empty: from 0.45 to 0.667 of the maximum a roll of 40 or more adds
// nothing, and the band up to 0.96 has a similar gap.
void headA(Shot& s) {
  const int o = s.o;
  const float h = s.h(), m = s.m();
  if (h < 0.45f * m) {
    s.add(st(N, 2, 1));
  } else if (h <= 0.667f * m) {
    if (o <= 39) {
      const int x = s.r.range(0, 50);
      s.add(st(N, 0, 0, v(x, s.r.range(-20, 20))));
    }
  } else if (h <= 0.71f * m) {
    s.burstByRoll();
  } else if (h <= 0.96f * m) {
    // With m 100 and a roll of 50, h 80 matches none of these tests and leaves no mark, while h 95
    // passes the last one and leaves skin hole 1.
    if (o <= 9) {
      const int x = s.r.range(54, 64);
      s.add(st(N, 1, 0, v(x, s.r.range(-10, 10))));
    } else if (o < 25) {
      const int x = s.r.range(54, 64);
      s.add(st(2, 1, N, v(x, s.r.range(-10, 10))));
    } else if (h >= 0.93f * m) {
      s.add(st(N, 1, N));
    }
  } else {
    s.add(st(2, 1, N));
  }
}

void headB(Shot& s) {
  const float h = s.h(), m = s.m();
  if (h < 0.35f * m) {
    s.add(st(N, 2, 1));
  } else if (h <= 0.75f * m) {
    s.burstByRoll();
  } else {
    s.add(st(2, N, N));
    const int w = s.r.range(54, 64);
    const int x = s.r.range(-10, 10);
    // The roll decides only whether a meat hole joins; the skin hole and the offset are the same
    // either way.
    s.add(st(N, 1, s.o <= 59 ? 0 : N, v(w, x)));
  }
}

// Every path adds exactly one stamp, so a torso hit of class A or B is never unmarked.
void torsoAB(Shot& s) {
  const int o = s.o;
  const float h = s.h(), m = s.m();
  if (h < 0.1f * m) {
    if (o < 80)
      s.add(st(3, 4, 2));
    else if (o < 90)
      s.add(st(3, 4, 2, vx(5)));
    else
      s.add(st(3, 5, 2));
  } else if (h < 0.35f * m) {
    if (o < 35)
      s.add(st(1, 3, 0, {}, vx(-5)));
    else if (o < 70)
      s.add(st(1, 3, 0));
    else
      s.add(st(1, 3, 1, {}, vx(-5)));
  } else if (h < 0.5f * m) {
    s.add(st(1, 2, 0, vx(o < 70 ? 0 : -5), vx(o < 35 ? -5 : 0)));
  } else if (h < 0.75f * m) {
    if (o < 40)
      s.add(st(0, 1, N));
    else if (o < 80)
      s.add(st(0, 1, N, vx(-5)));
    else if (o < 95)
      s.add(st(0, 1, 0, vx(-5)));
    else
      s.add(st(0, 2, 0));
  } else {
    if (o < 50)
      s.add(st(0, 0, N));
    else if (o < 95)
      s.add(st(0, 0, N, vx(-5)));
    else
      s.add(st(0, 2, 0, vx(-5)));
  }
}

void legsAB(Shot& s) {
  const int o = s.o;
  const float h = s.h(), m = s.m();
  // At 0.9 of the maximum or more the second test is skipped, so no draw is made and a stamp is
  // certain. Below that, half the hits leave the leg unmarked.
  if (h < 0.9f * m && s.r.range(0, 100) < 50) return;
  // These bands run downwards, unlike the other tables. Under half health the roll alone chooses
  // both the depth and the meat offset.
  if (h >= 0.8f * m) {
    s.add(st(0, 0, N, vx(o < 85 ? -5 : -10)));
  } else if (h >= 0.65f * m) {
    s.add(st(0, 0, 0, {}, vx(o < 40 ? 0 : o < 70 ? -5 : -10)));
  } else if (h >= 0.5f * m) {
    s.add(st(0, 1, 0, {}, vx(o < 60 ? 0 : o < 80 ? -5 : -10)));
  } else if (o < 74) {
    s.add(st(0, 3, 0, {}, vx(o < 27 ? -5 : o < 54 ? -10 : o < 64 ? 0 : 5)));
  } else if (o < 79) {
    s.add(st(0, 4, 1, {}, vx(-5)));
  } else if (o < 84) {
    s.add(st(0, 5, 2, {}, vx(-5)));
  } else if (o < 89) {
    s.add(st(0, 4, 1, {}, vx(5)));
  } else if (o < 94) {
    s.add(st(0, 5, 2, {}, vx(5)));
  } else if (o < 97) {
    s.add(st(0, 5, 3, {}, vx(5)));
  } else {
    s.add(st(0, 4, 2, {}, vx(5)));
  }
}

void classC(Shot& s) {
  const int o = s.o;
  const float h = s.h(), m = s.m();
  // The skin hole shared by the stomach and leg branches: 5 for rolls below 50, otherwise 4.
  const int s5 = o < 50 ? 5 : 4;
  const bool sg = s.hit.shotgun;
  const K k = s.hit.part;
  if (isHand(k)) {
    s.add(st(3, 2, 0));
  } else if (k == K::head) {
    s.add(st(2, 5, 5));
    s.headBurst(0, 2);
    // The draw is 0, 1 or 2, so a killing hit takes the head off two times in three. A hit that
    // does not kill makes no draw.
    if (s.hit.dead && s.r.range(0, 3) <= 1) s.plan.headOff = true;
  } else if (k == K::stomach) {
    if (h <= 0) {
      if (o < 45)
        s.add(st(1, 4, 0, vx(5), vx(5)));
      else if (o < 90)
        s.add(st(1, 5, 0, {}, vx(5)));
      else if (o < 95)
        s.add(st(1, 4, 0, vx(5), vx(10)));
      else
        s.add(st(1, 5, 0, {}, vx(10)));
      // A shotgun adds a second stamp 40 pixels along x. Its holes get shallower as the health
      // left rises: 3 here, then 2, then 1.
      if (sg) s.add(st(1, 3, 3, vx(40), vx(40)));
    } else if (h < 0.25f * m) {
      s.add(st(1, s5, 0));
      if (sg) s.add(st(1, 2, 2, vx(40), vx(40)));
    } else {
      s.add(o < 50 ? st(1, 3, N, vx(-5)) : st(1, 4, 0, vx(-5)));
      if (sg) s.add(st(1, 1, 1, vx(40), vx(40)));
    }
  } else if (isLeg(k)) {
    // One level serves both the skin and the meat hole of the shotgun's extra stamp; it goes up to
    // 2 at a tenth of the maximum or less.
    int sgSkin = 1;
    if (h <= 0) {
      s.add(st(1, s5, 1, {}, vx(5)));
      sgSkin = 2;
    } else if (h <= 0.1f * m) {
      s.add(st(1, 3, 0, vx(o < 50 ? 5 : 0), vx(5)));
      sgSkin = 2;
    } else if (h <= 0.4f * m) {
      if (o < 10)
        s.add(st(1, 1, 0, vx(10), vx(-5)));
      else if (o < 30)
        s.add(st(1, 1, 0, vx(5), vx(-5)));
      else
        s.add(st(1, 2, 0, vx(o < 80 ? 5 : 10)));
    } else {
      s.add(o < 80 ? st(1, 1, 0, {}, vx(-5)) : st(1, 1, N));
    }
    if (sg) s.add(st(1, sgSkin, sgSkin, vx(34), vx(34)));
  }
}

void limbsDE(Shot& s) {
  const int o = s.o;
  s.add(o < 45 ? st(4, 2, 1) : o < 85 ? st(4, 3, 2) : st(4, 4, 3));
}

void classD(Shot& s) {
  const int o = s.o;
  const K k = s.hit.part;
  if (k == K::head) {
    if (o <= 39) {
      s.add(st(2, N, N, vx(20)));
    } else if (o < 80) {
      s.add(st(2, 2, N, vx(20)));
      s.headBurst(2, 2);
    } else if (s.hit.headBurstPossible) {
      // Rolls from 80 up place two gore-point stamps, the second through headBurst so that the
      // animation flag is set. If the burst is not possible, these rolls add nothing.
      WoundStamp first = st(2, 2, 2);
      first.atGorePoint = true;
      s.add(first);
      s.headBurst(2, 2);
    }
  } else if (k == K::stomach) {
    if (s.h() > 0) {
      s.add(st(1, 2, 1));
      const int a = s.r.range(45, 50);
      s.add(st(1, 2, 1, vx(a), vx(s.r.range(45, 50))));
    } else {
      s.add(st(2, 4, 2, vx(10), vx(10)));
      s.add(st(2, 4, 2, vx(45), vx(45)));
    }
  } else {
    limbsDE(s);
  }
}

void classE(Shot& s) {
  const K k = s.hit.part;
  if (k == K::head) {
    s.add(st(1, 2, N, vx(20)));
  } else if (k == K::stomach) {
    if (s.h() > 0) {
      s.add(st(2, 2, 1));
      const int a = s.r.range(50, 60);
      s.add(st(2, 2, 1, vx(a), vx(s.r.range(50, 60))));
    } else {
      // x places the near stamp and y the far one: 5 and 50, or 10 and 45 for rolls from 85 up.
      const int x = s.o < 85 ? 5 : 10, y = s.o < 85 ? 50 : 45;
      s.add(st(2, 2, 1, vx(x), vx(x)));
      s.add(st(2, 2, 1, vx(y), vx(y)));
    }
  } else {
    limbsDE(s);
  }
}

}  // namespace

WoundGunClass woundGunClassOf(int gunId) {
  // Only the last two digits count, so 147 and 47 are both class D. An id outside the lists gives
  // None, for which shotWounds returns an empty plan.
  switch (gunId % 100) {
    case 1: case 4: case 7: case 8: case 9: case 14: case 15: case 17: case 19: case 30: return WoundGunClass::A;
    case 5: case 6: return WoundGunClass::B;
    case 31: case 38: case 39: case 45: case 46: return WoundGunClass::C;
    case 47: case 60: return WoundGunClass::D;
    case 49: return WoundGunClass::E;
    default: return WoundGunClass::None;
  }
}

WoundPlan shotWounds(const ShotWound& hit, const WoundRolls& rolls) {
  // The percent roll is the first draw of every shot, even for class None.
  Shot s{hit, rolls, {}, rolls.range(1, 100)};
  const K k = hit.part;
  switch (hit.gun) {
    case WoundGunClass::A:
    case WoundGunClass::B:
      if (isHand(k))
        handsAB(s);
      else if (k == K::head)
        (hit.gun == WoundGunClass::A ? headA : headB)(s);
      else if (k == K::stomach)
        torsoAB(s);
      else
        legsAB(s);
      break;
    case WoundGunClass::C: classC(s); break;
    case WoundGunClass::D: classD(s); break;
    case WoundGunClass::E: classE(s); break;
    case WoundGunClass::None: break;
  }
  // A member of a local is not moved implicitly on return; without std::move the vectors would be
  // copied.
  return std::move(s.plan);
}

namespace {

// The six stamps down a leg: blood 0 and the holes on the first four, meat holes only below.
void legColumn(WoundPlan& plan, const WoundRolls& r, int skinX, int meatLow, int meatHigh, int s, int m) {
  // The skin offsets stop at -60 while the meat offsets go on to -80. The last two skin entries
  // only fill the array, as those rows have neither blood nor a skin hole.
  const int skinY[] = {20, 0, -30, -60, -60, -60};
  const int meatY[] = {20, 0, -20, -40, -60, -80};
  for (int i = 0; i < 6; ++i) {
    // One x is drawn for each row even when `m` is -1, so the list is always six long and uses six
    // draws. In that case the last two stamps have no kind set at all.
    const bool upper = i < 4;
    plan.stamps.push_back(st(upper ? 0 : N, upper ? s : N, m, v(skinX, skinY[i]), v(r.range(meatLow, meatHigh), meatY[i])));
  }
}

// The ten stamps over a torso: two columns of five, blood 1 on each.
void torsoColumns(WoundPlan& plan, const WoundRolls& r, int skinX, int s, int m1, int m2) {
  struct Row {
    int skinY, meatLow, meatHigh;
    bool deep;  // takes the second meat hole
  };
  // The first and last rows are the deep ones. With m1 4 and m2 3 they get meat hole 3 and the
  // three between get 4. The last two rows share a skin position but draw their meat from separate
  // bands.
  const Row rows[] = {{0, -5, 5, true}, {40, 15, 25, false}, {80, 45, 55, false}, {120, 75, 85, false}, {120, 95, 105, true}};
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? -skinX : skinX;
    for (const Row& row : rows) {
      const int mx = side == 0 ? r.range(-30, -25) : r.range(25, 30);
      plan.stamps.push_back(st(1, s, row.deep ? m2 : m1, v(x, row.skinY), v(mx, r.range(row.meatLow, row.meatHigh))));
    }
  }
}

// A severed hand's push by the blast roll; `strength` draws the long hand's force.
gs::Vec2 handPush(int a, const WoundRolls& r, bool longHand) {
  // The force is drawn before the direction, and each caller keeps it in a local to hold that
  // order. A short hand uses 2 and makes no draw.
  auto strength = [&] { return longHand ? r.rangeF(5, 8) : 2.0f; };
  if (a < 45) {
    const float f = strength();
    return unit(v(r.range(-5, -1), 10)) * f;
  }
  if (a < 50) return v(0, longHand ? 10 : 5);
  if (a < 55) return gs::Vec2(-0.5f, 0);
  if (a < 75) {
    const float f = strength();
    return unit(v(r.range(1, 5), 10)) * f;
  }
  if (a < 80) return unit(v(r.range(1, 5), 5)) * 0.5f;
  return v(0, -1);
}

}  // namespace

WoundPlan blastWounds(const BlastWound& b, const WoundRolls& r) {
  WoundPlan plan;
  // Drawn first for every blast, though only a severed hand, head or stomach reads it.
  const int a = r.range(1, 100);
  const int sk = b.isDead ? 5 : 3, mk = b.isDead ? 4 : 2;
  const K k = b.part;
  // A part still attached gets stamps but no push. Holes appear only with isFall; without it the
  // columns keep their blood and drop the holes. An attached short hand gets an empty plan.
  if (!b.isOff) {
    if (isLeg(k)) {
      int s = N, m = N;
      if (b.isFall) {
        s = b.isDead ? 5 : 3;
        m = b.isDead ? 3 : 1;
      }
      if (b.left)
        legColumn(plan, r, -30, -25, -15, s, m);
      else
        legColumn(plan, r, 30, 15, 25, s, m);
    } else if (k == K::isLoseLongHand) {
      plan.stamps.push_back(st(1, b.isFall ? 1 : N, N));
    } else if (k == K::head) {
      plan.stamps.push_back(b.isFall ? st(1, 5, 4, vx(-10), vx(10)) : st(1, N, N, vx(-10), vx(10)));
    } else if (k == K::stomach) {
      if (b.isFall)
        torsoColumns(plan, r, 30, sk, mk, b.isDead ? 3 : 2);
      else
        torsoColumns(plan, r, 30, N, N, N);
    }
    return plan;
  }
  if (isLeg(k)) {
    if (b.isFall) {
      const int s = b.isDead ? 5 : 3, m = b.isDead ? 3 : 1;
      if (b.left)
        legColumn(plan, r, -25, -20, -10, s, m);
      else
        legColumn(plan, r, 35, 10, 20, s, m);
      plan.pushes.push_back(unit(v(r.range(1, 4), 5)) * 2.0f);
    } else {
      // Six fixed positions with no draws; the last three coincide, so their blood lands on the
      // same spot.
      for (gs::Vec2 at : {v(-25, 20), v(-25, 0), v(-25, -30), v(-25, -60), v(-25, -60), v(-25, -60)})
        plan.stamps.push_back(st(0, N, N, at, at));
    }
  } else if (k == K::isLoseShortHand) {
    if (b.isFall) plan.pushes.push_back(handPush(a, r, false));
  } else if (k == K::isLoseLongHand) {
    if (b.isFall) plan.pushes.push_back(handPush(a, r, true));
    plan.stamps.push_back(st(1, 1, N));
  } else if (k == K::head) {
    if (!b.isFall) {
      plan.stamps.push_back(st(1, N, N, vx(-10), vx(10)));
    } else {
      // Only the animation depends on this roll (91 to 99) and on the burst being possible. The
      // gore-point stamp below is added either way.
      if (a > 90 && b.headBurstPossible) plan.playHeadGore = true;
      plan.stamps.push_back(st(1, sk, mk, vx(-10), vx(10)));
      WoundStamp gore = st(0, b.isDead ? 2 : N, 2);
      gore.atGorePoint = true;
      plan.stamps.push_back(gore);
      plan.pushes.push_back(gs::Vec2(a < 30 ? -0.5f : 0.5f, 0));
    }
  } else if (k == K::stomach) {
    if (b.isFall) {
      // A fixed push of length 150 along (1, -5), not varied by the roll.
      plan.pushes.push_back(gs::Vec2(29.41742f, -147.0871f));
      torsoColumns(plan, r, 25, 5, 4, 3);
    } else {
      torsoColumns(plan, r, 25, 0, N, N);
    }
    // About half the severed torsos get one more wound, whether or not isFall is set. Skin and
    // meat share one offset so that the two holes line up.
    if (a >= 51) {
      const int x = r.range(-5, 5);
      const gs::Vec2 at = v(x, r.range(20, 80));
      plan.stamps.push_back(st(1, 0, 0, at, at));
    }
  }
  return plan;
}
