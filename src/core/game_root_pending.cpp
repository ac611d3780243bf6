// Operations the house calls that belong to features still to come. Each is empty until
// its feature fills it and moves it into its own folder; the comment says which one.
#include "core/game_root.h"

namespace mp {

// Shops and item bars: the toy bar, and the toy counts after a purchase.
void GameRoot::SyncToyItems() {}
void GameRoot::SyncToyCount() {}
// Daily tasks: restore or draw at start, the panel, a new draw.
void GameRoot::refresh_task() {}
void GameRoot::ShowTask() {}
void GameRoot::draw_tasks() {}
// Seven-day sign-in: the panel's days, and closing it back to the main screen.
void GameRoot::SyncSignRewards() {}
void GameRoot::CloseSignReward() {}
// Magic lottery: the free draws of the day.
void GameRoot::Start_Magic() {}
// Timed rewards: the gift box of the four-hour reward.
void GameRoot::GotTimeReward() {}
// Offers: the special-offer prompt.
void GameRoot::OpenSpecialOff() {}
// Adverts: the step advert and the floating advert icons.
void GameRoot::GetStepAD() {}
void GameRoot::SuspendOn() {}
// Photo and rating: the rate prompt.
void GameRoot::ShowRate() {}
// Mini-game return: back from a mini-game, and the leave-the-game prompt.
void GameRoot::GoToGameScence() {}
void GameRoot::ShowLittleGameReturn() {}
// Tutorial guide: set-up at creation, and the frame work of steps 0 to 17.
void GameRoot::testGuide() {}
bool GameRoot::GuideFrame() { return true; }

}  // namespace mp
