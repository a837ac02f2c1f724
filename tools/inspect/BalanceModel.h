#pragma once
// The numbers behind `gutshot-inspect balance`: the baked sheets read through the game's own row
// views, and the game's damage and coin rules reduced to arithmetic (no fight is played).
//
// Rules taken from the game: a head hit takes 2 x Damage from the zombie, a torso hit 1 x, a limb
// hit 0.03 x (and the limb's own health, which cuts it off at 0); armour takes ArmorDamage per shot
// and lets the shot through once its health goes below 0; coins are the health removed x Money;
// automatic fire shoots every 0.05 x FiringInterval(gun 7) / FiringInterval seconds.
// Assumptions until the animation sets and the zombie templates exist are in BalanceModel.cpp.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DBData.h"

namespace balance {

struct Gun {
  int id = 0, base = 0, group = 0, availability = 0, price = 0, magazine = 1, armourDamage = 0, loading = 0;
  std::string name;
  float damage = 0, reload = 0, money = 0;
  float cycle = 0;        // seconds between two shots
  bool grenade = false;   // base ids 54, 56, 58: the blast, not the Damage column, hurts
  bool cycleKnown = true; // false when the single-shot cycle is a guess

  float perShot() const;                 // damage one shot deals to one zombie
  float burstDps() const { return perShot() / cycle; }
  float sustainedDps() const;            // a whole magazine and its reload
  float shotsTime(int shots) const;      // seconds from the first shot to the last, reloads included
};

struct Monster {
  int id = 0, hp = 0, head = 0, body = 0, thigh = 0, calf = 0, upperArm = 0, forearm = 0;
  int helmet = 0, vest = 0;  // armour health
  bool enemy = true;         // false for the survivors (doctor's appearance)
  std::vector<int> sameAs;   // other ids with the same numbers
};

struct LevelRow {
  int id = 0, sequence = 0, jump = 0;
  std::vector<int> monsters, speeds;
  float interval = 0, empty = 0;  // the middle of each clock's bounds
};

struct Sheets {
  std::map<int, Gun> guns;
  std::map<int, Monster> monsters;         // every monster id
  std::vector<int> kinds;                  // one enemy id per distinct line of numbers
  std::map<int, std::map<int, std::vector<LevelRow>>> levels;  // mode -> level -> rows in play order
  std::map<int, std::vector<int>> shop;    // mode -> its gun lists, groups 1 to 4 in order
  std::map<int, int> goldStatus;           // mode -> GoldRetentionStatus
  std::map<std::string, std::string> constants;
  std::vector<std::unique_ptr<DBData>> tables;

  int constant(const std::string& key) const;
};

// Reads <assets>/db/<Sheet>; false with the reason.
bool load(const std::string& assets, Sheets& out, std::string& error);

// Shots to kill by hitting only the head (`head` true) or only the torso; 0 when it cannot
// (armour the gun does not scratch).
int killShots(const Gun& gun, const Monster& monster, bool head);
// Shots to cut off a limb of that health; 0 for a launcher.
int severShots(const Gun& gun, int health);

// A level's enemy health (each row's candidates averaged) and the health per second its
// interval clock sends: what a gun must sustain for zombies not to pile up.
float levelHealth(const Sheets& s, const std::vector<LevelRow>& rows);
float levelPace(const Sheets& s, const std::vector<LevelRow>& rows);
// Sustained damage per second of `gun` against the level's mix: shots spent on armour count
// against it, a blast reaching a crowd counts twice.
float levelDps(const Sheets& s, const Gun& gun, const std::vector<LevelRow>& rows);

// One level played once through (a jump is not followed) by a player who holds `gun` and shoots
// every zombie in the torso in the order they come, each as soon as it is in view; spawns follow
// the director's two clocks. The shot that takes a zombie to half health knocks it down for 2 s
// (shots still count while it is down). A zombie that reaches the player before it dies stays in
// contact and strikes every 1.3 s.
struct Fight {
  float contact = 0;  // zombie-seconds in contact with the player
  float blows = 0;    // strikes taken (10 end the fight; in defense the barricade takes them first)
  float time = 0;     // seconds until the last zombie dies
};
Fight playLevel(const Sheets& s, const Gun& gun, const std::vector<LevelRow>& rows);

}  // namespace balance
