/*
 * Draws sixty guns from a few rules, along with their magazines, icons, muzzle flashes and spent
 * cases. A gun number gives a kind, specFor turns the number into a GunSpec, gunBounds measures it
 * and drawGunShape paints it in a frame whose origin is the top of the grip. Held, slung, icon and
 * badge pictures share this path and differ in canvas, palette and scale. Specs are recomputed
 * from the number whenever needed, so nothing has to be kept in step between jobs. A part added to
 * drawGunShape must also fit gunBounds, or it is cut off.
 */
#include "Guns.h"

#include <algorithm>
#include <cmath>

#include "PartKit.h"

namespace artgen {

// The tests run upwards, so each needs only its upper limit: 31 fails the first five and becomes a
// shotgun. Numbers below 1 count as pistols and those above 59 as miniguns. specFor compares
// against absolute numbers within these ranges, so moving a limit also changes which variations
// apply.
GunKind gunKind(int b) {
  if (b <= 4) return GunKind::Pistol;
  if (b <= 6) return GunKind::Revolver;
  if (b <= 13) return GunKind::Smg;
  if (b <= 24) return GunKind::Rifle;
  if (b <= 30) return GunKind::Sniper;
  if (b <= 46) return GunKind::Shotgun;
  if (b <= 53) return GunKind::Heavy;
  if (b <= 59) return GunKind::Launcher;
  return GunKind::Minigun;
}

const char* gunKindName(GunKind k) {
  switch (k) {
    case GunKind::Pistol: return "pistol";
    case GunKind::Revolver: return "revolver";
    case GunKind::Smg: return "smg";
    case GunKind::Rifle: return "rifle";
    case GunKind::Sniper: return "sniper";
    case GunKind::Shotgun: return "shotgun";
    case GunKind::Heavy: return "heavy";
    case GunKind::Launcher: return "launcher";
    case GunKind::Minigun: return "minigun";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

namespace {

// Straight, Curved, Drum and Box come off the gun and are painted by drawMagazine. Tube and
// Cylinder belong to the gun's body and are painted by drawGunShape.
enum class Mag { None, Straight, Curved, Drum, Box, Tube, Cylinder };
enum class Stock { None, Solid, Skeleton, Wood, Bullpup, Stub };

// A gun laid out in its own frame: pixels, y down, origin at the top of the grip, muzzle at +x.
struct GunSpec {
  GunKind kind;
  double rear, front;        // receiver ends
  double muzzle;             // barrel end
  double top, bottom;        // receiver height above and below the line
  // Full thickness, centred on barrelY; the launcher and the minigun use much larger values.
  double barrel = 9;         // barrel thickness
  // Negative values lie above the top of the grip, since y runs down.
  double barrelY = -8;
  Mag mag = Mag::None;
  double magX = 20;          // front of the magazine well
  // The drum's drawing ignores this and has a fixed size.
  double magLen = 50;
  Stock stock = Stock::None;
  // The bullpup shape ignores this length, and a gun without a stock may still have it set.
  double stockLen = 0;
  bool scope = false, handguard = false, pump = false, suppressor = false, doubleBarrel = false, wood = false;
  bool carryHandle = false, bipod = false, underTube = false;
  double gripX = 0;
};

// Varies the guns of a kind by remainders of the number and by single exceptions. The result
// depends on b alone, so separate pictures of one gun agree. Later assignments in a case override
// earlier ones, so their order counts.
GunSpec specFor(int b) {
  Rng rng("gun_" + std::to_string(b));
  // The empty braces zero the fields without a default, so a case has to set only what differs.
  GunSpec s{};
  s.kind = gunKind(b);
  const int k = b;  // variation within a kind
  switch (s.kind) {
    case GunKind::Pistol:
      // The barrel ends 2 pixels past the slide. Gun 2 gets front 44 + 16 = 60 and muzzle 62.
      s.rear = -26; s.front = 44 + (k % 3) * 8; s.muzzle = s.front + 2; s.top = -22; s.bottom = 2; s.barrel = 6; s.barrelY = -12;
      s.mag = Mag::Straight; s.magX = -4; s.magLen = 10;
      s.suppressor = k == 3;
      break;
    case GunKind::Revolver:
      s.rear = -24; s.front = 30; s.muzzle = k == 6 ? 100 : 66; s.top = -22; s.bottom = 4; s.barrel = 12; s.barrelY = -13;
      s.mag = Mag::Cylinder; s.wood = true;
      break;
    case GunKind::Smg:
      // Gun 7 has remainders 1 and 1, so its front is 80 and its muzzle 80 + 24 + 10 = 114.
      s.rear = -30; s.front = 70 + (k % 3) * 10; s.muzzle = s.front + 24 + (k % 2) * 10; s.top = -22; s.bottom = 6;
      s.mag = (k == 9 || k == 12) ? Mag::Drum : (k == 10 ? Mag::Curved : Mag::Straight); s.magX = 30; s.magLen = 54 + (k % 3) * 8;
      s.stock = (k == 8 || k == 11) ? Stock::None : (k % 2 ? Stock::Skeleton : Stock::Solid); s.stockLen = 70;
      s.suppressor = k == 12; s.handguard = k == 13;
      // Overrides the solid stock chosen above and moves the magazine behind the grip, into the
      // bullpup body.
      if (k == 10) { s.stock = Stock::Bullpup; s.magX = -40; }
      break;
    case GunKind::Rifle:
      s.rear = -40; s.front = 86; s.muzzle = 170 + (k % 4) * 10; s.top = -26; s.bottom = 10;
      s.mag = (k % 3 == 2) ? Mag::Straight : Mag::Curved; s.magX = 40; s.magLen = 66;
      // The skeleton test comes first: 17 and 21 get that stock, then 15 and 20 get wood and the
      // rest solid.
      s.stock = (k % 4 == 1) ? Stock::Skeleton : (k % 5 == 0 ? Stock::Wood : Stock::Solid); s.stockLen = 96;
      // Wood furniture follows the stock, so the stock must be chosen before this.
      s.handguard = true; s.wood = s.stock == Stock::Wood; s.scope = (k == 19 || k == 22); s.carryHandle = (k == 15 || k == 23);
      s.underTube = k == 20;
      // Guns 16 and 24 were given solid stocks above, so `wood` is already false and needs no
      // reset here.
      if (k == 16 || k == 24) { s.stock = Stock::Bullpup; s.magX = -34; s.muzzle = 140; s.front = 90; }
      break;
    case GunKind::Sniper:
      s.rear = -44; s.front = 90; s.muzzle = 230 + (k % 3) * 20; s.top = -22; s.bottom = 6; s.barrel = k == 26 ? 11 : 7;
      s.mag = Mag::Box; s.magX = 30; s.magLen = 30;
      s.stock = (k % 2) ? Stock::Wood : Stock::Solid; s.stockLen = 110; s.scope = true; s.wood = s.stock == Stock::Wood;
      s.bipod = k == 26 || k == 29;
      break;
    case GunKind::Shotgun: {
      // Counts shotguns from 0, so gun 31 is v = 0 and gun 46 is v = 15.
      const int v = k - 31;
      s.rear = -36; s.front = 70; s.muzzle = 200 + (v % 4) * 12; s.top = -24; s.bottom = 10; s.barrel = 11; s.barrelY = -12;
      // Starting values for the kind; the exceptions below replace some of them. Even v gets wood,
      // every third one from v = 1 has no pump, and v = 1, 6 and 11 have two barrels.
      s.mag = Mag::Tube; s.pump = (v % 3) != 1; s.doubleBarrel = (v % 5 == 1); s.wood = (v % 2 == 0);
      s.stock = s.wood ? Stock::Wood : Stock::Solid; s.stockLen = 100;
      if (v == 2) { s.stock = Stock::Stub; s.muzzle = 130; s.stockLen = 30; }  // sawn-off
      // Guns 34 and 45. Leaving Tube behind also drops the tube under the barrel and makes the
      // magazine detachable.
      if (v == 3 || v == 14) { s.mag = Mag::Box; s.magX = 30; s.magLen = 40; s.pump = false; }
      if (v == 4 || v == 15) { s.mag = Mag::Drum; s.magX = 30; s.magLen = 40; s.pump = false; }
      break;
    }
    case GunKind::Heavy:
      s.rear = -46; s.front = 110; s.muzzle = 220 + (k % 3) * 14; s.top = -36; s.bottom = 16; s.barrel = 12;
      s.mag = (k % 2) ? Mag::Box : Mag::Drum; s.magX = 50; s.magLen = 52;
      s.stock = Stock::Solid; s.stockLen = 90; s.bipod = true; s.handguard = true; s.carryHandle = (k % 3 == 0);
      break;
    case GunKind::Launcher:
      s.rear = -36; s.front = 60; s.muzzle = 150 + (k % 2) * 20; s.top = -30; s.bottom = 12; s.barrel = 30; s.barrelY = -14;
      s.mag = (k == 55 || k == 58) ? Mag::Cylinder : Mag::None; s.stock = k == 57 ? Stock::Skeleton : Stock::Solid; s.stockLen = 80;
      s.pump = k == 56;
      break;
    case GunKind::Minigun:
      s.rear = -60; s.front = 70; s.muzzle = 230; s.top = -30; s.bottom = 20; s.barrel = 34; s.barrelY = -10;
      s.mag = Mag::Box; s.magX = -10; s.magLen = 40;
      break;
  }
  (void)rng;
  return s;
}

struct Palette {
  Tone metal, dark, wood, grip;
};

// Slung guns use the same colours at 85 percent brightness, which sets them back behind the
// figure's own parts.
Palette paletteFor(bool back) {
  const double k = back ? 0.85 : 1.0;
  return {Tone::of(hex(0xdfe2e4).scaled(k), 0.4, 0.35), Tone::of(hex(0x9ea3a8).scaled(k), 0.35, 0.35),
          Tone::of(hex(0xe6d6be).scaled(k), 0.35, 0.35), Tone::of(hex(0xb0aca6).scaled(k), 0.3, 0.35)};
}

struct GunPoints {
  Pt muzzle, support, mag;
};

// Thinner ink than the figures': gun pictures are small and full of parts.
Cel inked(double s = 4) { return {s, 2.5, 3}; }

// `at` is the front top corner of the magazine; the straight one reaches 20 pixels back from it
// and magLen down. The gun and the separate magazine picture both call this, so their shapes
// match.
void drawMagazine(const Canvas& c, const GunSpec& s, const Palette& pal, Pt at) {
  switch (s.mag) {
    case Mag::Straight:
      c.cel(poly({{at.x - 20, at.y}, {at.x, at.y}, {at.x + 3, at.y + s.magLen}, {at.x - 19, at.y + s.magLen}}), pal.dark, inked());
      line(c, {{at.x - 17, at.y + s.magLen - 6}, {at.x, at.y + s.magLen - 6}}, 2, pal.dark.dark);
      break;
    case Mag::Curved:
      // The foot lies about 22 pixels further forward than the top, which gives the curve.
      c.cel(smooth({{at.x - 20, at.y}, {at.x, at.y}, {at.x + 10, at.y + s.magLen * 0.6}, {at.x + 22, at.y + s.magLen},
                    {at.x + 2, at.y + s.magLen + 4}, {at.x - 12, at.y + s.magLen * 0.55}},
                   0.6),
            pal.dark, inked());
      break;
    case Mag::Drum:
      // The centre is 26 below `at` and the radius 27, so the drum overlaps the receiver by a
      // pixel and ends 53 below. gunBounds counts on this fixed depth.
      c.cel(oval(at.x - 6, at.y + 26, 27, 27), pal.dark, inked());
      c.cel(oval(at.x - 6, at.y + 26, 12, 12), pal.metal, {2, 1, 3});
      c.fill(oval(at.x - 6, at.y + 26, 4, 4), ink::kOutline);
      break;
    case Mag::Box:
      c.cel(rrect(at.x - 26, at.y, 30, s.magLen, 4), pal.dark, inked());
      line(c, {{at.x - 22, at.y + s.magLen * 0.5}, {at.x, at.y + s.magLen * 0.5}}, 2, pal.dark.dark);
      break;
    // None has nothing to draw; Tube and Cylinder are painted with the gun.
    default:
      break;
  }
}

// Draws the gun and returns its muzzle, support-hand and magazine points (gun frame).
GunPoints drawGunShape(const Canvas& c, const GunSpec& s, const Palette& pal, bool withMag) {
  // Parts are painted from back to front: stock and barrel come before the receiver, which then
  // hides their inner ends.
  const Tone& body = pal.metal;
  const Tone& furniture = s.wood ? pal.wood : pal.grip;
  // Starting points only: a suppressor moves the muzzle, and a handguard or pump moves the support
  // hand.
  GunPoints pts{{s.muzzle, s.barrelY}, {s.front * 0.7, 6}, {s.magX, s.bottom}};
  // Stock behind the receiver.
  const double r = s.rear;
  switch (s.stock) {
    case Stock::Solid:
      c.cel(poly({{r + 4, s.top + 6}, {r - s.stockLen * 0.5, s.top + 2}, {r - s.stockLen, s.top}, {r - s.stockLen - 4, s.bottom + 24},
                  {r - s.stockLen * 0.55, s.bottom + 12}, {r + 4, s.bottom}}),
            furniture, inked());
      line(c, {{r - s.stockLen * 0.85, s.top + 10}, {r - s.stockLen * 0.2, s.top + 10}}, 2, furniture.dark);
      c.cel(rrect(r - s.stockLen - 8, s.top + 6, 10, s.bottom - s.top + 18, 3), pal.dark, inked(2));
      break;
    case Stock::Wood:
      c.cel(smooth({{r + 6, s.top + 4}, {r - s.stockLen, s.top + 10}, {r - s.stockLen - 4, s.bottom + 26}, {r - s.stockLen * 0.5, s.bottom + 16},
                    {r + 6, s.bottom + 2}},
                   0.5),
            pal.wood, inked());
      line(c, {{r - s.stockLen * 0.8, s.top + 16}, {r - 10, s.top + 12}}, 2, pal.wood.dark);
      break;
    case Stock::Skeleton:
      // The same path is stroked twice, 11 wide in ink and then 5 wide in colour, leaving 3 pixels
      // of outline on each side. Both paths must stay identical.
      c.stroke(poly({{r, s.top + 8}, {r - s.stockLen, s.top + 10}, {r - s.stockLen, s.bottom + 16}, {r, s.bottom}}), ink::kOutline, 11);
      c.stroke(poly({{r, s.top + 8}, {r - s.stockLen, s.top + 10}, {r - s.stockLen, s.bottom + 16}, {r, s.bottom}}), pal.dark.base, 5);
      break;
    case Stock::Stub:
      c.cel(smooth({{r + 4, s.top + 6}, {r - s.stockLen, s.top + 14}, {r - s.stockLen - 8, s.bottom + 20}, {r + 4, s.bottom + 4}}, 0.6),
            furniture, inked());
      break;
    case Stock::Bullpup:
      // Reaches 10 pixels into the receiver. On gun 16 it spans x from -90 to -30, so the
      // magazine, from -54 to -34, sits inside it.
      c.cel(rrect(r - 50, s.top + 4, 60, s.bottom - s.top + 18, 8), furniture, inked());
      break;
    case Stock::None:
      break;
  }
  // Barrel (or barrels).
  const double by = s.barrelY;
  if (s.kind == GunKind::Minigun) {
    // Three barrels 9 high, 10 apart. The two bands are painted afterwards so that they run across
    // all three.
    for (int i = 0; i < 3; ++i)
      c.cel(rrect(s.front - 10, by - 14 + i * 10, s.muzzle - s.front + 10, 9, 3), pal.dark, inked(2));
    c.cel(rrect(s.muzzle - 30, by - 18, 14, 36, 3), body, inked(2));
    c.cel(rrect(s.front + 30, by - 18, 14, 36, 3), body, inked(2));
  } else if (s.kind == GunKind::Launcher) {
    // Starts 20 pixels inside the receiver so that no gap shows at the joint; the ring at the
    // mouth stands out 4 pixels above and below.
    c.cel(rrect(s.front - 20, by - s.barrel / 2, s.muzzle - s.front + 20, s.barrel, 8), body, inked(6));
    c.cel(rrect(s.muzzle - 10, by - s.barrel / 2 - 4, 14, s.barrel + 8, 4), pal.dark, inked(2));
    for (int i = 0; i < 3; ++i) line(c, {{s.front + 10 + i * 16.0, by - s.barrel / 2 + 4}, {s.front + 10 + i * 16.0, by + s.barrel / 2 - 4}}, 2, body.dark);
  } else {
    const double t = s.barrel;
    c.cel(rrect(s.front - 6, by - t / 2, s.muzzle - s.front + 6, t, 2), pal.dark, inked(2));
    // Overlaps the upper barrel by one pixel so that no background shows between them.
    if (s.doubleBarrel) c.cel(rrect(s.front - 6, by + t / 2 - 1, s.muzzle - s.front + 6, t, 2), pal.dark, inked(2));
    if (s.suppressor) {
      c.cel(rrect(s.muzzle - 4, by - t, 46, t * 2, 5), pal.grip, inked(2));
      // The suppressor starts 4 before the muzzle and is 46 long, so the flash must appear 42
      // further out. Gun 3 has its muzzle at 46 and reports 88.
      pts.muzzle.x = s.muzzle + 42;
    } else {
      c.cel(rrect(s.muzzle - 8, by - t / 2 - 2, 10, t + 4, 2), pal.dark, inked(1.5));
    }
  }
  if (s.underTube) c.cel(rrect(s.front - 4, by + 8, 60, 14, 5), pal.dark, inked(2));
  if (s.mag == Mag::Tube && s.kind == GunKind::Shotgun)
    c.cel(rrect(s.front - 6, by + s.barrel / 2 + 1, (s.muzzle - s.front) * 0.85, 9, 3), pal.dark, inked(2));
  // Handguard or pump.
  if (s.handguard) {
    const bool heavy = s.kind == GunKind::Heavy;
    const double hl = (s.muzzle - s.front) * (heavy ? 0.7 : 0.55), hh = heavy ? 32 : 26;
    c.cel(rrect(s.front - 8, by - hh / 2, hl, hh, 5), heavy ? pal.dark : furniture, inked());
    // Fills the guard with holes 14 apart, as many as its length allows. On gun 47 the barrel
    // shows 138 pixels, the guard is 96.6 long and i runs from 0 to 5.
    for (int i = 0; i * 14.0 < hl - 16; ++i)
      c.fill(heavy ? oval(s.front + 8 + i * 14.0, by, 4, 4) : rrect(s.front + 4 + i * 14.0, by - 7, 8, 4, 2),
             heavy ? ink::kOutline : furniture.dark);
    // The hand goes a quarter of the way along the exposed barrel, just under the guard.
    pts.support = {s.front + (s.muzzle - s.front) * 0.25, by + 10};
  }
  if (s.pump) {
    const double px = s.kind == GunKind::Launcher ? s.front + 6 : s.front + 16;
    const double py = s.kind == GunKind::Launcher ? by + s.barrel / 2 : by + 6;
    c.cel(rrect(px, py - 4, 56, 16, 6), furniture, inked());
    for (int i = 0; i < 5; ++i) line(c, {{px + 8 + i * 10.0, py - 1}, {px + 8 + i * 10.0, py + 10}}, 2, furniture.dark);
    // The middle of the 56 pixel pump. No kind sets both pump and handguard, so this does not
    // compete with the point above.
    pts.support = {px + 28, py + 8};
  }
  // Receiver, grip and trigger guard.
  if (s.kind == GunKind::Minigun) {
    c.cel(rrect(s.rear, s.top, s.front - s.rear, s.bottom - s.top, 10), body, inked(5));
    c.cel(rrect(-30, s.top - 26, 50, 12, 5), pal.dark, inked(2));  // carrying handle
    c.stroke(curve({{-26, s.top - 20}, {-34, s.top - 4}}), ink::kOutline, 4);
    c.fill(oval(s.rear + 30, (s.top + s.bottom) / 2, 10, 10), pal.dark.dark);
  } else {
    if (s.kind == GunKind::Pistol) {
      // Slide over a darker frame.
      c.cel(poly({{s.rear, s.top + 12}, {s.front - 6, s.top + 12}, {s.front - 2, s.bottom}, {10, s.bottom}, {4, s.bottom + 4}, {s.rear + 4, s.bottom + 2}}),
            pal.dark, inked());
      // The slide is 16 high and the frame starts 12 below its top, so 4 pixels overlap and hide
      // the seam.
      c.cel(rrect(s.rear, s.top, s.front - s.rear, 16, 4), body, inked());
      for (int i = 0; i < 4; ++i) line(c, {{s.rear + 6 + i * 5.0, s.top + 3}, {s.rear + 6 + i * 5.0, s.top + 13}}, 1.8, body.dark);
      c.fill(rrect(s.front - 8, s.top - 4, 4, 5, 1), ink::kOutline);
      c.fill(rrect(s.rear + 4, s.top - 4, 8, 5, 1), ink::kOutline);
      c.fill(rrect(10, s.top + 3, 14, 6, 2), ink::kOutline.withAlpha(0.8));
    } else if (s.kind == GunKind::Revolver) {
      c.cel(poly({{s.rear, s.top + 4}, {s.front, s.top}, {s.front, s.bottom}, {s.rear + 6, s.bottom + 4}}), body, inked());
      // The cylinder stands 2 above and 4 below the frame, so it is painted over the frame as a
      // separate bulge.
      c.cel(rrect(-8, s.top - 2, 34, s.bottom - s.top + 6, 7), pal.dark, inked(2));
      for (int i = 0; i < 3; ++i) line(c, {{-4, s.top + 5 + i * 7.0}, {22, s.top + 5 + i * 7.0}}, 2, pal.dark.dark);
      c.cel(poly({{s.rear + 4, s.top + 4}, {s.rear - 4, s.top - 4}, {s.rear + 1, s.top - 7}, {s.rear + 10, s.top + 1}}), pal.dark, inked(1.5));
    } else {
      // Upper receiver with a rail, lower receiver a step darker, ejection port and bolt.
      const double mid = s.top + (s.bottom - s.top) * 0.55;
      // `mid` lies 55 percent down the receiver. For a rifle with top -26 and bottom 10 that is
      // -6.2; both halves share this edge.
      c.cel(poly({{s.rear, mid}, {s.front, mid}, {s.front - 6, s.bottom}, {s.rear + 10, s.bottom + 2}}), pal.grip, inked());
      c.cel(poly({{s.rear, s.top + 4}, {s.rear + 6, s.top}, {s.front - 4, s.top}, {s.front, s.top + 6}, {s.front, mid}, {s.rear, mid}}), body, inked());
      // The teeth are spaced by a fixed 9 pixels, so a longer receiver gets more of them: from -40
      // to 86 there are 12.
      for (double x = s.rear + 10; x < s.front - 10; x += 9) c.fill(rrect(x, s.top - 4, 6, 5, 1), pal.dark.base);
      c.stroke(curve({{s.rear + 8, s.top - 2}, {s.front - 6, s.top - 2}}), ink::kOutline, 2);
      c.fill(rrect(s.rear + (s.front - s.rear) * 0.45, s.top + 6, 22, 7, 2), ink::kOutline.withAlpha(0.85));
      c.cel(rrect(s.rear + (s.front - s.rear) * 0.45 + 18, s.top + 4, 9, 6, 2), pal.dark, inked(1));
      line(c, {{s.rear + 6, mid}, {s.front - 2, mid}}, 2, body.dark);
    }
  }
  // Grip and trigger guard hang below the receiver.
  {
    // The minigun's grip sits 20 further forward. gunPicture adds the same 20 to its pivot, so the
    // two must change together.
    const double gx = s.kind == GunKind::Minigun ? 20 : 0, gy = s.bottom - 4;
    c.stroke(curve({{gx + 8, gy}, {gx + 10, gy + 16}, {gx + 28, gy + 16}, {gx + 30, gy + 2}}), ink::kOutline, 4);
    c.fill(poly({{gx + 12, gy + 1}, {gx + 16, gy + 1}, {gx + 14, gy + 12}}), ink::kOutline);
    c.cel(poly({{gx - 14, gy}, {gx + 8, gy}, {gx + 2, gy + 36}, {gx - 22, gy + 34}}), furniture, inked());
    line(c, {{gx - 12, gy + 10}, {gx + 2, gy + 10}}, 1.8, furniture.dark);
    line(c, {{gx - 14, gy + 20}, {gx, gy + 20}}, 1.8, furniture.dark);
  }
  // Painted over the receiver, starting 2 pixels inside it. Leaving it out changes nothing else,
  // so both versions of a gun otherwise match.
  if (withMag) drawMagazine(c, s, pal, {s.magX, s.bottom - 2});
  // Painted whatever withMag says, because a launcher's cylinder is not removable.
  if (s.mag == Mag::Cylinder && s.kind == GunKind::Launcher) {
    c.cel(rrect(s.front - 40, by - 24, 44, 48, 10), pal.dark, inked(3));
    for (int i = 0; i < 3; ++i) line(c, {{s.front - 36, by - 14 + i * 14.0}, {s.front, by - 14 + i * 14.0}}, 2, pal.dark.dark);
  }
  // Sights, scope, carrying handle, bipod.
  if (s.scope) {
    // A scope wins over a carrying handle, and either one replaces the plain sights. Its turret
    // reaches 30 above the receiver, within the 36 that gunBounds allows.
    const double sy = s.top - 14;
    c.cel(rrect(s.rear + 14, sy - 10, 96, 20, 8), pal.dark, inked(3));
    c.cel(rrect(s.rear + 2, sy - 13, 20, 26, 6), pal.dark, inked(2));
    c.cel(rrect(s.rear + 100, sy - 15, 24, 30, 6), pal.dark, inked(2));
    c.fill(rrect(s.rear + 118, sy - 10, 4, 20, 1), hex(0x6ab0d8));
    c.cel(rrect(s.rear + 52, sy - 16, 14, 8, 2), pal.dark, inked(1.5));
    c.fill(rrect(s.rear + 40, sy + 8, 8, 8, 1), ink::kOutline);
    c.fill(rrect(s.rear + 70, sy + 8, 8, 8, 1), ink::kOutline);
  } else if (s.carryHandle) {
    c.stroke(poly({{s.rear + 20, s.top}, {s.rear + 26, s.top - 18}, {s.rear + 80, s.top - 18}, {s.rear + 86, s.top}}), ink::kOutline, 9);
    c.stroke(poly({{s.rear + 20, s.top}, {s.rear + 26, s.top - 18}, {s.rear + 80, s.top - 18}, {s.rear + 86, s.top}}), body.base, 4);
  } else if (s.kind != GunKind::Pistol && s.kind != GunKind::Minigun) {
    c.fill(rrect(s.muzzle - 16, by - s.barrel / 2 - 9, 6, 9, 1), ink::kOutline);
    c.fill(rrect(s.rear + 8, s.top - 7, 10, 8, 1), ink::kOutline);
  }
  if (s.bipod) {
    const double bx = s.muzzle - 50;
    c.stroke(curve({{bx, by + 4}, {bx - 12, by + 36}}), ink::kOutline, 6);
    c.stroke(curve({{bx + 6, by + 4}, {bx + 18, by + 36}}), ink::kOutline, 6);
  }
  return pts;
}

struct Bounds {
  double x0, y0, x1, y1;
};

// Measures the gun without painting it, so its allowances mirror drawGunShape. Gun 14 has rear
// -40, stock 96, muzzle 190, top -26, bottom 10 and magazine 66: x runs from -148 to 202 and y
// from -40 to 80. With the 6 pixel border the box is 362 by 132.
Bounds gunBounds(const GunSpec& s) {
  double x0 = s.rear - s.stockLen - 12, x1 = s.muzzle + (s.suppressor ? 46 : 6) + 6;
  if (s.stock == Stock::Bullpup) x0 = std::min(x0, s.rear - 56);
  // Discards the stock's length, which guns 8 and 11 set although they have no stock. The -26
  // keeps room for the grip, whose back edge reaches -22.
  if (s.stock == Stock::None) x0 = std::min(s.rear, -26.0) - 8;
  double y0 = std::min({s.top - (s.scope ? 36 : 14), s.barrelY - s.barrel / 2 - 14, s.kind == GunKind::Minigun ? s.top - 32 : 0.0});
  // Room for the magazine is counted even when it will not be painted, so a gun has the same size
  // and pivot with and without it.
  double y1 = std::max({40.0, s.bottom + 38, s.bottom + (s.mag == Mag::Drum ? 58.0 : s.mag == Mag::Curved ? s.magLen + 10 : s.magLen + 4),
                        s.bipod ? s.barrelY + 42 : 0.0});
  // Whole numbers make the casts to int in the callers exact.
  return {std::floor(x0) - 6, std::floor(y0) - 6, std::ceil(x1) + 6, std::ceil(y1) + 6};
}

Picture gunPicture(int b, bool back, bool withMag) {
  const GunSpec s = specFor(b);
  const Bounds bb = gunBounds(s);
  const int w = static_cast<int>(bb.x1 - bb.x0), h = static_cast<int>(bb.y1 - bb.y0);
  // The pivot: the grip for hand-held pictures, the middle for the back.
  const Pt origin{-bb.x0, -bb.y0};
  // The middle of the grip in canvas pixels. Gun 14 has its origin at (154, 46) and its grip at
  // (148, 70).
  const Pt grip{origin.x - 6 + (s.kind == GunKind::Minigun ? 20 : 0), origin.y + s.bottom + 14};
  // Pivots count y from the bottom, hence h - grip.y: 132 - 70 = 62 for gun 14.
  Picture p(w, h, back ? Pt{w / 2.0, h / 2.0} : Pt{grip.x, h - grip.y});
  cairo_translate(p.cr(), origin.x, origin.y);
  const Palette pal = paletteFor(back);
  // Painted first so that the gun covers most of the sling.
  if (back) {
    // The sling, from the stock to the barrel.
    p.c().stroke(curve({{s.rear - s.stockLen * 0.8, s.bottom + 10}, {(s.rear + s.front) / 2, 40}, {s.front + 20, s.barrelY + 6}}),
                 hex(0x3a342c), 6);
  }
  const GunPoints g = drawGunShape(p.c(), s, pal, withMag);
  // Turns gun coordinates into picture coordinates with y counted from the bottom, like the pivot.
  // The muzzle of gun 14 at (190, -8) becomes (344, 94).
  auto toPx = [&](Pt q) { return std::vector<double>{q.x + origin.x, h - (q.y + origin.y)}; };
  p.extra.push_back({"muzzle", toPx(g.muzzle)});
  if (!back) {
    p.extra.push_back({"support", toPx(g.support)});
    // The same four kinds as in detachableMag, so a gun with a magazine picture also says where it
    // belongs.
    if (s.mag == Mag::Straight || s.mag == Mag::Curved || s.mag == Mag::Drum || s.mag == Mag::Box) p.extra.push_back({"magazine", toPx(g.mag)});
  }
  return p;
}

// Decides which guns get the extra pictures without and of the magazine. It must agree with the
// shapes drawMagazine can paint, or an empty picture would be registered. Gun 31 with its tube
// fails, gun 34 with its box passes.
bool detachableMag(int b) {
  const GunSpec s = specFor(b);
  return s.mag == Mag::Straight || s.mag == Mag::Curved || s.mag == Mag::Drum || s.mag == Mag::Box;
}

Picture magPicture(int b) {
  const GunSpec s = specFor(b);
  // A drum has a fixed depth, the others depend on magLen; gun 14 gets 66 + 12 = 78 and a canvas
  // 90 high.
  const double extent = s.mag == Mag::Drum ? 56 : s.magLen + 12;
  const int w = 70, h = static_cast<int>(extent + 12);
  // The pivot is the point that sits at the gun's "magazine" point.
  Picture p(w, h, {40, h - 6.0});
  // Brings the magazine's front top corner to (40, 6) from the top left, which is the pivot when y
  // is counted from below.
  cairo_translate(p.cr(), 40 - s.magX, 6 - (s.bottom - 2));
  drawMagazine(p.c(), s, paletteFor(false), {s.magX, s.bottom - 2});
  return p;
}

Picture iconPicture(int b) {
  const GunSpec s = specFor(b);
  const Bounds bb = gunBounds(s);
  const double gw = bb.x1 - bb.x0, gh = bb.y1 - bb.y0;
  const int w = 320, h = 160;
  Picture p = Picture::centred(w, h);
  // The smaller ratio keeps proportions and fits both directions. Gun 14 is limited by width: 296
  // / 362 is about 0.82. A small gun is enlarged.
  const double k = std::min((w - 24) / gw, (h - 20) / gh);
  // The shift comes before the scale and so is in canvas pixels, which is why the box corner is
  // multiplied by k.
  cairo_translate(p.cr(), (w - gw * k) / 2 - bb.x0 * k, (h - gh * k) / 2 - bb.y0 * k);
  cairo_scale(p.cr(), k, k);
  drawGunShape(p.c(), s, paletteFor(false), true);
  return p;
}

// A weapon group's tab picture: a badge with the group's typical gun.
Picture groupPicture(int group) {
  // One gun each of the pistol, rifle, shotgun and heavy kinds. Groups count from 1, and a value
  // outside 1 to 4 would read past the array.
  static const int representative[] = {2, 14, 31, 47};
  const GunSpec s = specFor(representative[group - 1]);
  const Bounds bb = gunBounds(s);
  const int size = 200;
  Picture p = Picture::centred(size, size);
  const Canvas& c = p.c();
  c.fill(rrect(6, 12, size - 12, size - 16, 28), ink::kOutline.withAlpha(0.6));
  c.cel(rrect(6, 6, size - 12, size - 16, 28), Tone::of(hex(0x3a3c38), 0.2, 0.3), {6, 4, 5});
  const double gw = bb.x1 - bb.x0, gh = bb.y1 - bb.y0;
  const double k = std::min((size - 40) / gw, (size - 60) / gh);
  // The badge was painted before this, so the shift and scale affect only the gun.
  cairo_translate(p.cr(), (size - gw * k) / 2 - bb.x0 * k, (size - 10 - gh * k) / 2 - bb.y0 * k);
  cairo_scale(p.cr(), k, k);
  drawGunShape(c, s, paletteFor(false), true);
  return p;
}

// ---- muzzle flashes and cases ----

Picture flashPicture(int frame, bool big) {
  const int w = big ? 180 : 120, h = big ? 120 : 80;
  Picture p(w, h, {4, h / 2.0});
  Rng rng(std::string("flash") + (big ? "big" : "") + std::to_string(frame));
  cairo_t* cr = p.cr();
  cairo_translate(cr, 4, h / 2.0);
  // The flash lengthens with the frame number: the first small one is 108 * 0.8 = 86.4 pixels
  // long.
  const double len = (w - 12) * (0.7 + 0.1 * frame), r = h * 0.42;
  auto burst = [&](double scale, const Rgb& col) {
    std::vector<Pt> pts;
    const int n = 9;
    for (int i = 0; i <= n; ++i) {
      const double t = static_cast<double>(i) / n;
      const double x = len * scale * (0.15 + 0.85 * t);
      // The sine is zero at both ends, so the shape closes to a point there. Even steps make long
      // spikes and odd ones short, which gives the ragged edge.
      const double spread = r * scale * std::sin(t * M_PI) * (i % 2 ? rng.range(0.35, 0.55) : rng.range(0.8, 1.0));
      pts.push_back({x, -spread});
    }
    // Runs back from the tip so that both edges form one outline. New random draws keep the lower
    // edge from mirroring the upper.
    for (int i = n; i >= 0; --i) {
      const double t = static_cast<double>(i) / n;
      const double x = len * scale * (0.15 + 0.85 * t);
      const double spread = r * scale * std::sin(t * M_PI) * (i % 2 ? rng.range(0.35, 0.55) : rng.range(0.8, 1.0));
      pts.push_back({x, spread});
    }
    p.c().fill(poly(pts), col);
  };
  burst(1.0, hex(0xff7a1a, 0.85));
  burst(0.78, hex(0xffc23a));
  burst(0.5, hex(0xfff6c8));
  p.c().fill(oval(len * 0.15, 0, r * 0.5, r * 0.35), hex(0xffffff));
  // Side jets.
  for (int s = -1; s <= 1; s += 2) {
    p.c().fill(poly({{len * 0.1, 0}, {len * 0.3, s * r * 0.95}, {len * 0.22, s * r * 0.2}}), hex(0xffb030, 0.9));
  }
  return p;
}

Picture casePicture(int index) {
  double len = 20, wid = 8;
  Rgb brass = hex(0xd8a83a);
  // The indices match the list in addGunJobs; another value falls back to a plain case of 20 by 8.
  switch (index) {
    case 1: len = 16; wid = 8; break;
    case 10: len = 14; wid = 7; break;
    case 14: len = 26; wid = 8; break;
    case 47: len = 34; wid = 11; break;
    case 56: len = 30; wid = 22; brass = hex(0xb0a060); break;
    default: break;
  }
  const int w = static_cast<int>(wid + 12), h = static_cast<int>(len + 12);
  Picture p = Picture::centred(w, h);
  cairo_translate(p.cr(), w / 2.0, h / 2.0);
  // The shoulder height of a bottlenecked case. Index 14 gives 26 * 0.25 = 6.5; with 0 the
  // shoulder points lie level with the mouth and the sides stay straight.
  const double neck = index == 14 || index == 47 ? len * 0.25 : 0;
  p.c().cel(poly({{-wid / 2, len / 2}, {-wid / 2, -len / 2 + neck}, {-wid / 3, -len / 2}, {wid / 3, -len / 2}, {wid / 2, -len / 2 + neck},
                  {wid / 2, len / 2}}),
            Tone::of(brass, 0.5, 0.3), {2, 1.5, 2.5});
  p.c().cel(rrect(-wid / 2 - 1, len / 2 - 4, wid + 2, 4, 1), Tone::of(brass.shade(0.2)), {1, 0, 2});
  return p;
}

Picture shellPicture(const Rgb& hull) {
  const int w = 26, h = 40;
  Picture p = Picture::centred(w, h);
  cairo_translate(p.cr(), w / 2.0, h / 2.0);
  p.c().cel(rrect(-8, -15, 16, 24, 3), Tone::of(hull, 0.4, 0.3), {3, 2, 3});
  line(p.c(), {{-3, -12}, {-3, 6}}, 1.5, hull.shade(0.4));
  // The brass base overlaps the hull by 2 pixels and covers its lower edge.
  p.c().cel(rrect(-9, 7, 18, 9, 2), Tone::of(hex(0xd8b048), 0.5, 0.3), {2, 1.5, 3});
  p.c().fill(rrect(-9, 12, 18, 3, 1), hex(0xa07a28));
  return p;
}

}  // namespace

void addGunJobs(Catalog& cat) {
  for (int b = 1; b <= 60; ++b) {
    const std::string n = std::to_string(b);
    const std::string group = std::string("guns");
    cat.add("texture/guns/gun_" + n, group, [b] { return gunPicture(b, false, true); });
    // Guns with a fixed magazine get neither of these pictures.
    if (detachableMag(b)) {
      cat.add("texture/guns/gun_" + n + "_nomag", "guns: without magazine", [b] { return gunPicture(b, false, false); });
      cat.add("texture/guns/mag_" + n, "guns: magazines", [b] { return magPicture(b); });
    }
    cat.add("texture/guns/back/gun_" + n, "guns: on the back", [b] { return gunPicture(b, true, true); });
    cat.add("texture/ui/WeaponPanel/WeaponIcon/gun_" + n, "ui: gun icons", [b] { return iconPicture(b); });
  }
  for (int g = 1; g <= 4; ++g)
    cat.add("texture/ui/WeaponPanel/WeaponCase/case_" + std::to_string(g), "ui: gun icons", [g] { return groupPicture(g); });
  for (int f = 1; f <= 4; ++f) cat.add("texture/effects/muzzle/flash_" + std::to_string(f), "effects", [f] { return flashPicture(f, false); });
  for (int f = 1; f <= 3; ++f) cat.add("texture/effects/muzzle/flash_big_" + std::to_string(f), "effects", [f] { return flashPicture(f, true); });
  // Each index here needs its own entry in casePicture, or it gets the default size.
  for (int idx : {1, 10, 14, 47, 56})
    cat.add("texture/effects/case/case_" + std::to_string(idx), "effects", [idx] { return casePicture(idx); });
  const std::pair<const char*, Rgb> shells[] = {{"red", hex(0xd83a32)}, {"green", hex(0x4aa83e)}, {"gray", hex(0x9a9aa0)}, {"blue", hex(0x3a72d8)}};
  for (const auto& [name, col] : shells) {
    // A plain copy, because the lambda cannot portably capture a structured binding.
    const Rgb c = col;
    cat.add(std::string("texture/effects/case/shell_") + name, "effects", [c] { return shellPicture(c); });
  }
}

}  // namespace artgen
