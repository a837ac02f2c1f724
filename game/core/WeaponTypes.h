#pragma once
// The cartridge a shot uses and how a gun fires; shared by the fight controller, the guns, the
// ammunition panel and the hit code.

// Normal bullets, the four shotgun cartridge colours, and grenades.
enum class BulletType : int { None = -1, Normal = 0, Shotgun1 = 1, Shotgun2 = 2, Shotgun3 = 3, Shotgun4 = 4, Grenade = 5 };

enum class ShootingMode : int { Single = 0, Burst = 1, Melee = 2 };
