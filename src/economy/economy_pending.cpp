// Calls the wallet and the reward popup make into areas that are not in the game yet.
// Each stays empty until its own area defines it in its folder and removes it from here.
#include "core/game_root.h"

namespace mp {

void GameRoot::GoToGoldShop() {}     // the shop opens on its gold page
void GameRoot::GoToStoneShop() {}    // the shop opens on its gem page
void GameRoot::SyncFoodItems() {}    // the food bar redraws its counts
void GameRoot::DelMagicRewards() {}  // the lottery drops its drawn cards
void GameRoot::SyncTaskPoint() {}    // the task icon shows whether a reward waits
void GameRoot::SyncMagicPoint() {}   // the lottery icon shows whether a free draw waits
void GameRoot::DiscountOn() {}       // the discount offer starts its countdown

}  // namespace mp
