#pragma once
// Which wound stamps a shot or a blast leaves on a body part, as plain tables: from the gun
// class, the part's kind, its health after the hit and the random rolls to a list of stamps (and,
// for a blast, the pushes). ZombieEachBody applies the list; tests read it directly.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "game/zombies/ZombieEachBody.h"

// Guns by how hard their wounds look, from the base gun id (gun id modulo 100).
enum class WoundGunClass { None, A, B, C, D, E };
WoundGunClass woundGunClassOf(int gunId);

// One stamp: blood level 0-4, skin and meat hole levels 0-5 (-1: none), offsets in pixels from
// the hit point's pixel.
struct WoundStamp {
  int blood = -1, skin = -1, meat = -1;
  gs::Vec2 skinOffset, meatOffset;
  bool atGorePoint = false;  // placed at a random gore point of the part instead of the hit point
  bool operator==(const WoundStamp&) const = default;
  // A stamp as the tables write it: blood, skin hole, meat hole (-1: none), then the offsets.
  static WoundStamp of(int blood, int skin, int meat, gs::Vec2 skinOffset = {}, gs::Vec2 meatOffset = {}) {
    WoundStamp s;
    s.blood = blood;
    s.skin = skin;
    s.meat = meat;
    s.skinOffset = skinOffset;
    s.meatOffset = meatOffset;
    return s;
  }
};

struct WoundPlan {
  std::vector<WoundStamp> stamps;
  std::vector<gs::Vec2> pushes;  // impulses on the part's physics node, at the point
  bool playHeadGore = false;     // the head-gore animation plays (once per part)
  bool headOff = false;          // the head comes off in pieces
};

// The random draws, in the order the tables make them: integers in [low, high), floats in
// [low, high].
struct WoundRolls {
  std::function<int(int low, int high)> range;
  std::function<float(float low, float high)> rangeF;
};

struct ShotWound {
  WoundGunClass gun = WoundGunClass::None;
  ZombieEachBody::EachBody part = ZombieEachBody::EachBody::stomach;
  float h = 0, m = 1;  // the part's health after the hit, and its maximum
  bool shotgun = false;
  bool headBurstPossible = false;  // the head-gore animation exists and has not played
  bool dead = false;
};
WoundPlan shotWounds(const ShotWound& hit, const WoundRolls& rolls);

struct BlastWound {
  ZombieEachBody::EachBody part = ZombieEachBody::EachBody::stomach;
  bool left = false;  // the part is on the zombie's left (its stamps take the left column)
  bool isOff = false, isFall = false, isDead = false;
  bool headBurstPossible = false;
};
WoundPlan blastWounds(const BlastWound& blast, const WoundRolls& rolls);
