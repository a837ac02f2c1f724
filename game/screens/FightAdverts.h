#pragma once
// Where the fight screens meet the advert schedule: whether a kill calls for the zombie advert,
// asking for it, and the player's rating. The schedule itself lives with the adverts; until it
// answers here, a kill asks for nothing and a rating is only recorded.
namespace FightAdverts {

// Asked once per kill: true starts the HUD's countdown to the zombie advert.
bool dueAfterKill();
// The countdown ended.
void showZombieAd();
// The rating dialog was confirmed with `stars` (0 when none was chosen).
void rate(int stars);

}  // namespace FightAdverts
