#pragma once
// Where the fight screens meet the advert schedule (ADUtil): whether a kill calls for the zombie
// advert, asking for it, and the player's rating.
namespace FightAdverts {

// Asked once per kill: true starts the HUD's countdown to the zombie advert.
bool dueAfterKill();
// The countdown ended.
void showZombieAd();
// The rating dialog was confirmed with `stars` (0 when none was chosen); more than 3 opens the
// store page through the host.
void rate(int stars);

}  // namespace FightAdverts
