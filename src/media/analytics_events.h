// The analytics events the game raises, declared once. The host gets the token the event
// table ("eventtokens") gives an event's name; an event the table does not list is not sent.
#pragma once
#include <string>

namespace mp::events {

// The kitten reached a level (2 to 99).
inline std::string rank(int level) { return "rank_" + std::to_string(level); }
// The first login, and the second and third day of a run of next-day logins.
inline constexpr const char* kLoginFor1d = "loginfor_1d";
inline constexpr const char* kLoginFor2d = "loginfor_2d";
inline constexpr const char* kLoginFor3d = "loginfor_3d";
inline constexpr const char* kEnterGuideSuc = "enter_guidesuc";
inline constexpr const char* kEnterLoadSuc = "enter_loadsuc";
// Entering a room: the living room, the kitchen, the litter box, the bathtub, the bedroom
// and the play room.
inline constexpr const char* kRoom1Enter = "room_1_enter";
inline constexpr const char* kRoom2Enter = "room_2_enter";
inline constexpr const char* kRoom3Enter = "room_3_enter";
inline constexpr const char* kRoom4Enter = "room_4_enter";
inline constexpr const char* kRoom5Enter = "room_5_enter";
inline constexpr const char* kRoom6Enter = "room_6_enter";
// A daily task of this type (1 to 6) was done, and a sign-in of day g (1 to 7).
inline std::string taskDone(int type) { return "task_" + std::to_string(type) + "_done"; }
inline std::string signIn(int day) { return "signin_" + std::to_string(day) + "d"; }
inline constexpr const char* kCardOpen = "cardopen";
inline constexpr const char* kStorePageGemsOpen = "storepage_gemsopen";
// An interstitial and a video advert were shown.
inline constexpr const char* kAdInterInter = "ad_inter_inter";
inline constexpr const char* kAdInterVideo = "ad_inter_video";

// A purchase: the event and the price it is sent with.
struct PayEvent {
  const char* event;
  const char* price;
};
// The five gem packs, products 1 to 5.
inline constexpr PayEvent kPayGems[5] = {{"pay_gems_01_0-99", "0.99"},
                                         {"pay_gems_02_1-99", "1.99"},
                                         {"pay_gems_03_4-99", "4.99"},
                                         {"pay_gems_04_9-99", "9.99"},
                                         {"pay_gems_05_19-99", "19.99"}};
// The discount's money pack (product 7) and the special gift pack (product 8).
inline constexpr PayEvent kPayPack02{"pay_pack_02_0-99", "0.99"};
inline constexpr PayEvent kPayPack03{"pay_pack_03_0-99", "0.99"};

}  // namespace mp::events
