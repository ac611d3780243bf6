// Which clip each sound id plays.
#include "media/audio/sound_ids.h"

#include <utility>

#include "engine/core/world.h"

namespace mp::sound {

// Builds the list at the first call and hands out the same one afterwards, so the reference stays
// valid while the program runs. The position in the list is the sound id.
const std::vector<std::string>& houseSounds() {
  static const std::vector<std::string> list = [] {
    const std::pair<int, const char*> clips[] = {
        {kBallEffect, "fx_ball"},
        {kPhoto, "fx_camera"},
        {kCatJump, "fx_jump"},
        {kGiftBox, "fx_giftbox"},
        {kPourKibble, "fx_food_kibble"},
        {kPourFood, "fx_food_splash"},
        {kTaskDone, "fx_task_done"},
        {kStandUp, "fx_stand_up"},
        {kToPlayRoom, "fx_door"},
        {kFishDownWater, "fx_splash"},
        {kPanelOpen, "ui_panel_open"},
        {kPanelClose, "ui_panel_close"},
        {kCoinOut, "fx_coin_out"},
        {kReward, "fx_reward_chime"},
        {kLevelUp, "fx_level_up"},
        {kGoldPickup, "fx_coin"},
        {kSignIn, "fx_sign_in"},
        {kToilet, "fx_toilet"},
        {kBathBubbles, "fx_bubbles"},
        {kCatIdleVoice, "cat_meow"},
        {kAlarmClock, "fx_alarm_chime"},
        {kIceCream, "fx_ice_cream"},
        {kFridgeClose, "fx_fridge_close"},
        {kFridgeOpen, "fx_fridge_open"},
        {kFlower, "fx_flower"},
        {kJuicer, "fx_juicer"},
        {kBatheGold, "fx_bath_coins"},
        {kWatchTV, "fx_tv"},
        {kGiftBoxOpen, "fx_giftbox_open"},
        {kTimeReward, "fx_time_reward"},
        {kLotteryReward, "fx_lottery_prize"},
        {kWeiBo, "fx_microwave"},
        {kSwing, "fx_swing"},
        {kSwingUp, "fx_swing_up"},
        {kSwingDown, "fx_swing_down"},
        {kFlyingApple, "fx_apple_fly"},
        {kButton, "ui_pop"},
        {kCatWakeVoice, "cat_yawn"},
        {kPay, "fx_pay"},
        {kGotItFinish, "fx_got_it"},
        {kJigsawDone, "fx_jigsaw_done"},
        {kLotteryDraw, "fx_lottery_draw"},
        {kJigsawPiece, "fx_jigsaw_piece"},
        {kCatIceCreamVoice, "cat_purr"},
        {kCatBedVoice, "cat_meow_happy"},
    };
    // One slot for each id from 0 to 103. Slots that get no clip stay empty strings, such as 17,
    // 25, 29 and 31, and the players report those ids as having no sound. An id above
    // kCatVoiceLast in the table would write past the end, so raise that constant first.
    std::vector<std::string> out(kCatVoiceLast + 1);
    for (auto& [id, clip] : clips) out[static_cast<size_t>(id)] = clip;
    // The kitten's voices take turns among its little calls.
    static const char* const kVoices[] = {"cat_meow",       "cat_mew_soft",    "cat_purr",     "cat_meow_short",
                                          "cat_meow_happy", "cat_mew_curious", "cat_purr_soft"};
    // Effects are placed first, and this loop fills just the slots they left empty. With seven
    // calls, id 35 gives 35 % 7 = 0, "cat_meow", and 36 gives "cat_mew_soft"; 40 keeps its
    // "fx_microwave", and 103 gives index 5, "cat_mew_curious".
    for (int id = kCatVoiceFirst; id <= kCatVoiceLast; ++id)
      if (out[static_cast<size_t>(id)].empty()) out[static_cast<size_t>(id)] = kVoices[id % std::size(kVoices)];
    return out;
  }();
  return list;
}

// The order is the id: kHouseMusic is 0 and kPlayRoomMusic is 1, so append new music at the end.
const std::vector<std::string>& houseMusics() {
  static const std::vector<std::string> list{"music_house", "music_playroom"};
  return list;
}

// Ordered by kStartButton and kStartScreenButton, a numbering apart from the house's list.
const std::vector<std::string>& startSounds() {
  static const std::vector<std::string> list{"ui_start", "ui_pop"};
  return list;
}

void playListed(engine::Component& owner, const engine::AudioClipList& list, engine::AudioSource& source, int id,
                bool loop) {
  const std::string* clip = list.find(id);
  // An id outside the list and an id with an empty slot are treated alike, and the source keeps
  // what it was playing.
  if (!clip || clip->empty()) {
    owner.world().reportError(owner.describe() + ": no sound " + std::to_string(id) + " in its list");
    return;
  }
  // Pitch and volume are set at each play, so values left on the source by an earlier user do not
  // colour this sound.
  source.setPitch(1.0f);
  source.setVolume(1.0f);
  source.setClip(*clip);
  source.setLoop(loop);
  source.play();
}

}  // namespace mp::sound
