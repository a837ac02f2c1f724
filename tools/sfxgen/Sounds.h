#pragma once
// Every clip the game plays, one maker each. Each maker seeds its own generator, so the output
// depends on nothing but the code.
#include "tools/sfxgen/Sound.h"

namespace gs::sfx {

// Music and ambience loops (stereo, seamless).
Sound musicMainMenu();
Sound musicMainMenu2();
Sound ambienceCorridor();
Sound ambienceDryAir();
Sound ambienceDustIndoors();
Sound stingStartLevel();

// Shots, one per gun class.
enum class GunClass { Pistol, Revolver, Smg, Rifle, Sniper, Shotgun, HeavyMachineGun };
Sound gunShot(GunClass gun);
Sound grenadeLaunch();
Sound rocketLaunch();
Sound explosion();

// Gun handling.
Sound emptyClick();
Sound magazineOut(bool heavy);
Sound magazineIn(bool heavy);
Sound pistolSlide();
Sound boltBack();
Sound boltForward();
Sound chargingHandle();
Sound pump();
Sound shellIn();
Sound actionOpen();
Sound actionClose();
Sound revolverOpen();
Sound revolverClose();
Sound shellsDrop();
Sound caseDrop();
Sound hullDrop();
Sound beltRattle();
Sound grenadeIn();
Sound rocketLoad();

// Zombies (variant from 1).
Sound zombieHit(int variant);
Sound zombieDie(int variant);
Sound zombieRage(int variant);

// The fight's other effects.
Sound kickHit();
Sound kickSwing();
Sound footstepConcrete();
Sound barricadeHit(int variant);
Sound barricadeBreak();
Sound bloodSplat();
Sound uiClick();

}  // namespace gs::sfx
