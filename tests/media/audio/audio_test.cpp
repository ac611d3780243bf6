// The house's sound desk: overlapping effects and their keep time, the kitten's voice and
// the action lock, the music and sound settings, the cat model's voices by name, and the
// clip lists by id.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_file.h"
#include "media/audio/audio_controller.h"
#include "media/audio/game_sound.h"
#include "media/audio/sound_ids.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

// A house reduced to its sound objects, with a game controller that never starts (its
// object stays inactive) but answers the lock and the settings.
struct House {
  // Declared first and so destroyed last; the pointers below refer to objects inside this world
  // and own nothing.
  TestWorld tw;
  engine::Object* holder = nullptr;
  mp::GameRoot* root = nullptr;
  mp::AudioController* desk = nullptr;

  House() {
    auto doc = nlohmann::json::parse(R"({"objects": [
      {"name": "GameMusic", "components": [{"type": "AudioSource", "playOnAwake": false}]},
      {"name": "CatSound", "components": [{"type": "AudioSource", "playOnAwake": false}, {"type": "GameSound"}]},
      {"name": "GameData", "components": [{"type": "AudioSource", "playOnAwake": false}, {"type": "AudioController"}]},
      {"name": "Holder", "active": false}
    ]})");
    for (auto& entry : doc["objects"]) tw.world().adopt(engine::buildObject(tw.world(), entry, "house.json", ""));
    // The holder is inactive before the root is added to it, which is what keeps the root from
    // starting.
    holder = &tw.at("Holder");
    root = &holder->add<mp::GameRoot>();
    // Since the root never starts, its instance pointer and music object are set by hand, ahead of
    // the first frame.
    mp::GameRoot::inst = root;
    root->_GameMusic(&tw.at("GameMusic"));
    desk = &tw.at("GameData").require<mp::AudioController>();
    tw.frames(1);
  }
  // The destructor body runs before the members go, so the global pointer is cleared while the
  // world still exists and the next test does not inherit it.
  ~House() { mp::GameRoot::inst = nullptr; }
  // Each effect is a child object of GameMusic and is removed when its keep time ends, so the
  // child count is the number of effects still kept.
  size_t effects() { return tw.at("GameMusic").childCount(); }
  // A log in starting order. Sounds that have ended or been cut stay in it, unlike in
  // playingCount.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    for (auto& p : tw.world().audio().played()) out.push_back(p.clip);
    return out;
  }
  bool sounding(const std::string& path) { return tw.at(path).require<engine::AudioSource>().isPlaying(); }
};

TEST(SoundList, EveryIdOfTheTablePlaysAClipOfTheManifest) {
  House h;
  // The ids have gaps: 17, for one, has no clip, as a later test relies on.
  const int ids[] = {0,  1,  2,  3,  6,  7,  8,  9,  10, 11, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24,
                     26, 27, 30, 32, 33, 34, 40, 41, 42, 44, 46, 70, 71, 73, 74, 75, 76, 77, 92, 94};
  const auto& list = mp::sound::houseSounds();
  for (int id : ids) {
    // Stops the test before an id beyond the list is used as an index.
    ASSERT_LT(static_cast<size_t>(id), list.size());
    EXPECT_FALSE(list[static_cast<size_t>(id)].empty()) << id;
    EXPECT_TRUE(h.tw.world().audio().knowsClip(list[static_cast<size_t>(id)])) << list[static_cast<size_t>(id)];
  }
  // Ties the constant to its clip, which a shifted list would break even though every name in it
  // still existed.
  EXPECT_EQ(list[mp::sound::kButton], "ui_pop");
  for (const auto& m : mp::sound::houseMusics()) EXPECT_TRUE(h.tw.world().audio().knowsClip(m)) << m;
  for (const auto& s : mp::sound::startSounds()) EXPECT_TRUE(h.tw.world().audio().knowsClip(s)) << s;
  EXPECT_TRUE(h.tw.world().audio().hasManifest());
}

TEST(GameSounds, OverlapAndLeaveAfterTheirKeepTime) {
  House h;
  h.desk->PlayGameSound(mp::sound::kButton, 5, false);
  h.desk->PlayGameSound(mp::sound::kGoldPickup, 5, false);
  h.desk->PlayGameSound(mp::sound::kFlower, 3, false);
  EXPECT_EQ(h.effects(), 3u);
  EXPECT_EQ(h.tw.world().audio().playingCount(), 3u);
  EXPECT_EQ(h.played(), (std::vector<std::string>{"ui_pop", "fx_coin", "fx_flower"}));
  // The keep times are 5, 5 and 3 s. At 2.9 s all three remain, at 3.1 s the flower has gone, and
  // at 5.1 s the other two have.
  h.tw.wait(2.9);
  EXPECT_EQ(h.effects(), 3u);
  h.tw.wait(0.2);
  EXPECT_EQ(h.effects(), 2u);
  h.tw.wait(2.0);
  EXPECT_EQ(h.effects(), 0u);

  // A looping sound without a keep time stays.
  h.desk->PlayGameSound(mp::sound::kBathBubbles, 0, true);
  h.tw.wait(10);
  EXPECT_EQ(h.effects(), 1u);
  EXPECT_TRUE(h.tw.world().audio().played().back().loop);
}

TEST(GameSounds, AnIdWithoutAClipIsReportedAndLeavesNothing) {
  House h;
  // 17 lies inside the list, since 94 is a valid index, but it has no clip. Each of the two
  // requests reports one error and neither leaves a child object.
  h.desk->PlayGameSound(17, 5, false);
  h.desk->PlayGameSound(500, 5, false);
  h.tw.frames(1);
  EXPECT_EQ(h.effects(), 0u);
  ASSERT_EQ(h.tw.world().errors().size(), 2u);
  EXPECT_NE(h.tw.world().errors()[0].find("sound 17"), std::string::npos) << h.tw.world().errors()[0];
}

TEST(GameSounds, PlayGameSoundByNameTakesIdStayAndLoop) {
  House h;
  // Id and keep time parted by a comma; the loop field may be left out.
  h.tw.world().postMessage("GameData", "PlayGameSound", "26,3");
  h.tw.frames(1);
  EXPECT_EQ(h.played(), (std::vector<std::string>{"fx_flower"}));
  h.tw.wait(3.1);
  EXPECT_EQ(h.effects(), 0u);
  // The free function needs only the world, so callers don't have to hold the controller.
  mp::playGameSound(h.tw.world(), mp::sound::kLevelUp);
  EXPECT_EQ(h.played().back(), "fx_level_up");
}

TEST(CatVoice, SilentWithoutTheActionLockAndCutsTheOneBefore) {
  House h;
  // Despite how the name reads, true is the state in which the cat may speak and false keeps it
  // silent.
  h.root->isLockAction(false);
  h.desk->PlayCatSound(mp::sound::kCatIdleVoice);
  EXPECT_TRUE(h.played().empty());
  h.root->isLockAction(true);
  h.desk->PlayCatSound(mp::sound::kCatIdleVoice);
  h.desk->PlayCatSound(mp::sound::kCatWakeVoice);
  EXPECT_EQ(h.played(), (std::vector<std::string>{"cat_meow", "cat_yawn"}));
  // Both voices were started, but they share the one source on CatSound, so the second replaced
  // the first.
  EXPECT_EQ(h.tw.world().audio().playingCount(), 1u);
  EXPECT_EQ(h.tw.at("CatSound").require<engine::AudioSource>().clip(), "cat_yawn");
}

TEST(Settings, MusicOffDisablesTheMusicButEffectsPlay) {
  House h;
  // The stored value is 1 for off and 0 for on. Setting() has to be called after the change for it
  // to take effect.
  h.tw.prefs().setInt(mp::keys::kSettingMusic, 1);
  h.root->Setting();
  auto& music = h.tw.at("GameMusic").require<engine::AudioSource>();
  EXPECT_EQ(h.root->ismusic(), 1);
  EXPECT_FALSE(music.enabled());
  h.desk->PlayMusic(mp::sound::kHouseMusic, 1);
  EXPECT_FALSE(music.isPlaying());
  h.desk->PlayGameSound(mp::sound::kButton, 5, false);
  // The refused music is missing from the log too, so it was never started, while the effect went
  // through.
  EXPECT_EQ(h.played(), (std::vector<std::string>{"ui_pop"}));

  h.tw.prefs().setInt(mp::keys::kSettingMusic, 0);
  h.root->Setting();
  EXPECT_TRUE(music.enabled());
  // The second argument is the volume.
  h.desk->PlayMusic(mp::sound::kPlayRoomMusic, 0.5f);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.clip(), "music_playroom");
  EXPECT_TRUE(music.loop());
  EXPECT_FLOAT_EQ(music.volume(), 0.5f);
}

TEST(Settings, SoundOffSilencesEffectsAndVoicesForTheVisit) {
  House h;
  // SetSound() flips the setting at each call: this one turns sound off, the later one turns it on
  // again.
  h.root->SetSound();
  EXPECT_EQ(h.root->issound(), 1);
  h.desk->PlayGameSound(mp::sound::kButton, 5, false);
  h.desk->PlaySound(mp::sound::kButton, false);
  h.desk->PlayCatSound(mp::sound::kCatIdleVoice);
  EXPECT_TRUE(h.played().empty());
  EXPECT_EQ(h.effects(), 0u);
  EXPECT_FALSE(h.tw.prefs().hasKey(mp::keys::kSettingSound));  // nothing keeps the toggle
  h.root->SetSound();
  // PlaySound uses the source on GameData itself and makes no child object, so SoundStop can
  // silence it there.
  h.desk->PlaySound(mp::sound::kButton, true);
  EXPECT_TRUE(h.sounding("GameData"));
  h.desk->SoundStop();
  EXPECT_FALSE(h.sounding("GameData"));
}

TEST(PlayerSound, VoicesByNameShareAPoolOfSources) {
  House h;
  auto doc = nlohmann::json::parse(R"({"name": "cat", "components": [
      {"type": "PlayerSound", "mAudioClips": ["cat_meow", "cat_purr"]}],
      "children": [{"name": "mouth", "components": [{"type": "AudioSource", "playOnAwake": false}]}]})");
  auto& cat = h.tw.world().adopt(engine::buildObject(h.tw.world(), doc, "cat.json", ""));
  auto& voices = cat.require<mp::PlayerSound>();
  // The pool begins with the source found on the child "mouth"; the cat object has none of its
  // own.
  ASSERT_EQ(voices.mAudioList.size(), 1u);

  voices.PlayPlayerSound("cat_meow");
  // The mouth's source is busy with the meow, so the purr gets a new one, which becomes the
  // current source.
  voices.PlayPlayerSoundNoStop("cat_purr");  // the first still sounds: a second source joins
  EXPECT_EQ(voices.mAudioList.size(), 2u);
  EXPECT_EQ(h.tw.world().audio().playingCount(), 2u);
  EXPECT_EQ(voices.CurrentAudio, "cat_purr");
  // Only the purr is stopped, and its source takes the new meow. The first meow sounds on, so
  // there are still two sources and two sounds.
  voices.PlayPlayerSound("cat_meow");  // stops the current one and takes it again
  EXPECT_EQ(voices.mAudioList.size(), 2u);
  EXPECT_EQ(h.tw.world().audio().playingCount(), 2u);
  // Stops the current source alone, leaving the first meow.
  voices.StopPlaySound();
  EXPECT_EQ(h.tw.world().audio().playingCount(), 1u);

  const size_t before = h.played().size();
  // The lock still allows voices here, so it is the clip list that refuses "bark". After it the
  // lock refuses a clip that is on the list.
  voices.PlayPlayerSound("bark");  // not one of its clips
  h.root->isLockAction(false);
  voices.PlayPlayerSound("cat_meow");
  EXPECT_EQ(h.played().size(), before);
}

TEST(StartScreenSounds, ButtonsPlayTheScreensList) {
  TestWorld tw;
  tw.loadScene("loading");
  tw.frames(1);
  // Forgets whatever the scene played while starting, so that only the two clicks are compared.
  tw.world().audio().clearPlayed();
  tw.click("Canvas - Loading/Start/Music");
  tw.click("Canvas - Loading/Start/start");
  std::vector<std::string> clips;
  for (auto& p : tw.world().audio().played()) clips.push_back(p.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"ui_pop", "ui_start"}));
}

}  // namespace

namespace {

TEST(GameSounds, MessagesWithBadArgumentsAreReported) {
  House h;
  // An empty text, a word for a number, a bad keep time, a bad loop flag and a field too many.
  for (const char* bad : {"", "ten", "10,x", "10,5,maybe", "10 5 false extra"})
    h.tw.world().postMessage("GameData", "PlayGameSound", bad);
  h.tw.world().postMessage("GameData", "PlayCatSound", "loud");
  // A number with letters after it is refused whole and not read as 7.
  h.tw.world().postMessage("CatSound", "PlayPlayerSound", "7a");
  h.tw.world().postMessage("GameData", "PlayGameSound", "10 5 true");  // blanks part them too
  h.tw.frames(1);
  // Eight messages went out: the last one plays, and the other seven give one error each.
  EXPECT_EQ(h.effects(), 1u);
  EXPECT_TRUE(h.tw.world().audio().played().back().loop);
  EXPECT_EQ(h.tw.world().errors().size(), 7u);
}

}  // namespace
