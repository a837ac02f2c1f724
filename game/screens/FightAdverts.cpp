#include "game/screens/FightAdverts.h"

#include "game/data/DataManager.h"

namespace FightAdverts {

bool dueAfterKill() { return false; }

void showZombieAd() {}

void rate(int stars) {
  (void)stars;  // more than 3 stars would open the store page, which the host offers through the adverts
  DataManager::setRate();
}

}  // namespace FightAdverts
