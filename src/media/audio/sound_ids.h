// The ids of the house's sound list (effects played with PlayGameSound and the kitten's
// voices played with PlayCatSound), of its music list, and the clip each id plays.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

namespace mp::sound {

// Effects kept this long unless a caller says otherwise.
inline constexpr float kStay = 5.0f;

inline constexpr int kBallEffect = 0;
inline constexpr int kPhoto = 1;
inline constexpr int kCatJump = 2;
inline constexpr int kGiftBox = 3;
// Food poured into the bowl: kibble, and the soft foods.
inline constexpr int kPourKibble = 4;
inline constexpr int kPourFood = 5;
inline constexpr int kTaskDone = 6;
inline constexpr int kStandUp = 7;
inline constexpr int kToPlayRoom = 8;
inline constexpr int kFishDownWater = 9;
inline constexpr int kPanelOpen = 10;
inline constexpr int kPanelClose = 11;
// Coins rise out of the furniture that paid them.
inline constexpr int kCoinOut = 12;
inline constexpr int kReward = 13;
inline constexpr int kLevelUp = 14;
inline constexpr int kGoldPickup = 15;
inline constexpr int kSignIn = 16;
inline constexpr int kToilet = 18;
inline constexpr int kBathBubbles = 19;
inline constexpr int kCatIdleVoice = 20;
inline constexpr int kAlarmClock = 21;
inline constexpr int kIceCream = 22;
inline constexpr int kFridgeClose = 23;
inline constexpr int kFridgeOpen = 24;
inline constexpr int kFlower = 26;
inline constexpr int kJuicer = 27;
// The bath bubbles' gold.
inline constexpr int kBatheGold = 28;
inline constexpr int kWatchTV = 30;
inline constexpr int kGiftBoxOpen = 32;
inline constexpr int kTimeReward = 33;
inline constexpr int kLotteryReward = 34;
inline constexpr int kWeiBo = 40;
inline constexpr int kSwing = 41;
inline constexpr int kSwingUp = 42;
inline constexpr int kSwingDown = 44;
inline constexpr int kFlyingApple = 46;
inline constexpr int kButton = 70;
inline constexpr int kCatWakeVoice = 71;
inline constexpr int kPay = 73;
inline constexpr int kGotItFinish = 74;
inline constexpr int kJigsawDone = 75;
inline constexpr int kLotteryDraw = 76;
inline constexpr int kJigsawPiece = 77;
inline constexpr int kCatIceCreamVoice = 92;
inline constexpr int kCatBedVoice = 94;
// The kitten's voices that its animation events play (ids the list does not give an
// effect); the last one is the last id of the list.
inline constexpr int kCatVoiceFirst = 35;
inline constexpr int kCatVoiceLast = 103;

// The start screen's own list.
inline constexpr int kStartButton = 0;
inline constexpr int kStartScreenButton = 1;
// The sound desk's own list, played on its one source (PlaySound): the shower's water.
inline constexpr int kShowerWater = 0;

inline constexpr int kHouseMusic = 0;
inline constexpr int kPlayRoomMusic = 1;

// The house's sound list by id; ids no one plays hold no clip.
const std::vector<std::string>& houseSounds();
// The house's music list by id.
const std::vector<std::string>& houseMusics();
// The start screen's sounds: 0 the start button, 1 a button press.
const std::vector<std::string>& startSounds();

// Plays sound `id` of `list` on `source` at the plain pitch and volume; an id with no
// clip is reported against `owner`.
void playListed(engine::Component& owner, const engine::AudioClipList& list, engine::AudioSource& source, int id,
                bool loop);

}  // namespace mp::sound
