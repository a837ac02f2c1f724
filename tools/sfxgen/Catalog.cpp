/*
 * Builds, on first use, the one table that ties each clip's file name to a category, a short
 * description and the function that synthesises it. generateAll walks the table by index from its
 * worker threads, calls `make` on each entry, writes the result as a WAV file named after the
 * entry and reports the clips in table order. Makers take no arguments, so those that need a gun
 * class, a variant number or a light/heavy flag are wrapped in a lambda that fixes it. A new clip
 * needs a maker visible here and one more row.
 */
#include "tools/sfxgen/Catalog.h"

#include "tools/sfxgen/Sounds.h"

namespace gs::sfx {

// A function-local static is initialised once, and the language makes concurrent first calls wait,
// so this may be called from any thread. Names must be unique: generateAll turns them straight
// into file names, so two equal rows would write the same file, possibly at the same moment from
// two threads. Only lambdas without captures convert to the plain function pointer in Entry::make,
// so an argument such as GunClass::Pistol has to be written inside the body. Renaming a row
// changes the file name but not the sound where the maker seeds from its own string, as explosion
// does.
const std::vector<Entry>& catalog() {
  using K = Kind;
  // The longest first, so the work spreads evenly over the threads.
  static const std::vector<Entry> entries = {
      {"mainMenu", K::Music, "home screen theme", musicMainMenu},
      {"mainMenu2", K::Music, "home screen theme, presentation variant", musicMainMenu2},
      {"csgo_dust_indoors_lp_01", K::Ambience, "training ground background", ambienceDustIndoors},
      {"corridor_room_tone_02", K::Ambience, "corridor and hospital corridor background", ambienceCorridor},
      {"dry_air_short", K::Ambience, "defense, rescue and bridge background", ambienceDryAir},
      {"startGameLevel", K::Effect, "sting when a fight starts", stingStartLevel},
      {"explosion", K::Effect, "grenade or rocket blast", explosion},

      {"gun_pistol_shot", K::Effect, "shot: pistol", [] { return gunShot(GunClass::Pistol); }},
      {"gun_revolver_shot", K::Effect, "shot: revolver", [] { return gunShot(GunClass::Revolver); }},
      {"gun_smg_shot", K::Effect, "shot: submachine gun", [] { return gunShot(GunClass::Smg); }},
      {"gun_rifle_shot", K::Effect, "shot: assault rifle", [] { return gunShot(GunClass::Rifle); }},
      {"gun_sniper_shot", K::Effect, "shot: sniper rifle", [] { return gunShot(GunClass::Sniper); }},
      {"gun_shotgun_shot", K::Effect, "shot: shotgun", [] { return gunShot(GunClass::Shotgun); }},
      {"gun_hmg_shot", K::Effect, "shot: heavy machine gun", [] { return gunShot(GunClass::HeavyMachineGun); }},
      {"gun_grenade_launch", K::Effect, "shot: grenade launcher thump", grenadeLaunch},
      {"gun_rocket_launch", K::Effect, "shot: rocket launcher", rocketLaunch},

      {"gun_empty_click", K::Effect, "dry fire, empty magazine", emptyClick},
      {"gun_mag_out", K::Effect, "magazine out: pistol, SMG", [] { return magazineOut(false); }},
      {"gun_mag_in", K::Effect, "magazine in: pistol, SMG", [] { return magazineIn(false); }},
      {"gun_mag_out_heavy", K::Effect, "magazine out: rifle, sniper, heavy gun", [] { return magazineOut(true); }},
      {"gun_mag_in_heavy", K::Effect, "magazine in: rifle, sniper, heavy gun", [] { return magazineIn(true); }},
      {"gun_slide", K::Effect, "pistol slide racked back and released", pistolSlide},
      {"gun_bolt_back", K::Effect, "bolt pulled back (bolt-action rifle)", boltBack},
      {"gun_bolt_forward", K::Effect, "bolt pushed home (bolt-action rifle)", boltForward},
      {"gun_charge", K::Effect, "charging handle pulled and released (rifle, SMG, heavy gun)", chargingHandle},
      {"gun_pump", K::Effect, "shotgun pump back and forward", pump},
      {"gun_shell_in", K::Effect, "one shell pushed into a shotgun", shellIn},
      {"gun_open", K::Effect, "action or cover opened", actionOpen},
      {"gun_close", K::Effect, "action or cover closed", actionClose},
      {"gun_revolver_open", K::Effect, "revolver cylinder swung out and spun", revolverOpen},
      {"gun_revolver_close", K::Effect, "revolver cylinder closed", revolverClose},
      {"gun_shells_drop", K::Effect, "empty cases falling on the floor", shellsDrop},
      {"gun_case_drop", K::Effect, "one brass case landing and bouncing (ejected cases)", caseDrop},
      {"gun_hull_drop", K::Effect, "one spent shotgun hull landing (ejected shells)", hullDrop},
      {"gun_belt", K::Effect, "heavy gun belt fed in, cover latched", beltRattle},
      {"gun_grenade_in", K::Effect, "grenade round into the breech", grenadeIn},
      {"gun_rocket_load", K::Effect, "rocket slid into the tube", rocketLoad},

      {"zombie_hit1", K::Effect, "zombie hit: \"ugh\"", [] { return zombieHit(1); }},
      {"zombie_hit2", K::Effect, "zombie hit: \"argh\"", [] { return zombieHit(2); }},
      {"zombie_hit3", K::Effect, "zombie hit: deep grunt", [] { return zombieHit(3); }},
      {"zombie_hit4", K::Effect, "zombie hit: wet yelp", [] { return zombieHit(4); }},
      {"zombie_die1", K::Effect, "zombie death: long sinking groan", [] { return zombieDie(1); }},
      {"zombie_die2", K::Effect, "zombie death: choking gurgle", [] { return zombieDie(2); }},
      {"zombie_die3", K::Effect, "zombie death: last roar and body fall", [] { return zombieDie(3); }},
      {"zombie_rage1", K::Effect, "zombie rage: roar", [] { return zombieRage(1); }},
      {"zombie_rage2", K::Effect, "zombie rage: low snarl", [] { return zombieRage(2); }},
      {"zombie_rage3", K::Effect, "zombie rage: runner's shriek", [] { return zombieRage(3); }},

      {"hit_punch_05", K::Effect, "kick that meets a zombie", kickHit},
      {"swing_leg", K::Effect, "kick whoosh", kickSwing},
      {"concrete1", K::Effect, "footstep, repeated every 0.35 s while walking", footstepConcrete},
      {"barricade_hit1", K::Effect, "zombie strikes the barricade", [] { return barricadeHit(1); }},
      {"barricade_hit2", K::Effect, "zombie strikes the barricade (tin-covered boards)", [] { return barricadeHit(2); }},
      {"barricade_break", K::Effect, "barricade breaks", barricadeBreak},
      {"blood_splat", K::Effect, "blood and flesh splatting", bloodSplat},
      {"ui_click", K::Effect, "button press", uiClick},
  };
  // The reference stays valid until static destruction at program exit, and the vector is const,
  // so the workers in generateAll can read entries without a lock. Returning the same object each
  // time also keeps an index meaning the same clip across calls.
  return entries;
}

}  // namespace gs::sfx
