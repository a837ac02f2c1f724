/*
 * Passes the fight screens' kill, countdown and rating calls straight on to ADUtil.
 */
#include "game/screens/FightAdverts.h"

#include "game/platform/ADUtil.h"

namespace FightAdverts {

bool dueAfterKill() { return ADUtil::checkZombieKill(); }

void showZombieAd() { ADUtil::showZombieAd(); }

void rate(int stars) { ADUtil::goRate(stars); }

}  // namespace FightAdverts
