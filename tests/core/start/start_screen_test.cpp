// The start screen: set-up, the host calls, the music switch, the kitten choice and the
// new game, and the way into the house through the loading screen.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/saved_state/saved_keys.h"
#include "core/start/app_cache.h"
#include "core/start/loading.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/host/host_activity.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;
using testing_support::TestWorldOptions;
using Value = engine::PrefsStore::Value;

// Keeps the order of writes, to check the new game's order.
class RecordingPrefs : public engine::MemoryPrefsStore {
 public:
  // The key is noted before the base class stores the value, so `writes` holds one entry per call
  // in call order. A key written twice appears twice, which a look at the stored values could not
  // show.
  void setInt(const std::string& k, int v) override {
    writes.push_back(k);
    MemoryPrefsStore::setInt(k, v);
  }
  void setString(const std::string& k, const std::string& v) override {
    writes.push_back(k);
    MemoryPrefsStore::setString(k, v);
  }
  void setFloat(const std::string& k, float v) override {
    writes.push_back(k);
    MemoryPrefsStore::setFloat(k, v);
  }
  std::vector<std::string> writes;
};

// The order of this list matters as much as its values: the first test compares its keys with the
// recorded writes one by one. A new key belongs at the position where the game writes it.
const std::vector<std::pair<std::string, Value>> kNewGame = {
    {mp::keys::kPlayerCat1, std::string("cat1")},
    {mp::keys::kPlayerCatId, 1},
    {mp::keys::kNewPlayStep, 0},
    {mp::keys::kStateEat, 20},
    {mp::keys::kStatePlay, 20},
    {mp::keys::kStateSleep, 20},
    {mp::keys::kStateBathe, 20},
    {mp::keys::kStateShit, 20},
    {mp::keys::kCoinGolds, 0},
    {mp::keys::kCoinMoney, 10},
    {mp::keys::kCoinMagic, 0},
    {mp::keys::kSettingMusic, 0},
    {mp::keys::kSettingSound, 0},
    {mp::keys::kPropertyCid, 0},
    {mp::keys::kPropertyExp, 0},
    {mp::keys::kPropertyLevel, 1},
    {mp::keys::kPropFood, 0},
    {mp::keys::kPropLitter, 0},
    {mp::keys::kPropFlowerBath, 0},
    {mp::keys::kMagicCount, 2},
};

constexpr const char* kRoot = "Canvas - Loading";

struct StartScreen {
  // `prefs` must stay declared before `tw`. Members are built in declaration order and destroyed
  // in reverse, so the store exists before the world receives its address and outlives the world.
  RecordingPrefs prefs;
  TestWorld tw;
  // The options get the store's address inside the initialiser, because the world takes them at
  // construction; any later would be too late.
  explicit StartScreen(TestWorldOptions o = {}) : tw(withPrefs(o, prefs)) {
    // This name is static and so shared by all tests in the process. Setting it here gives each
    // StartScreen the same destination, whatever an earlier test left behind.
    mp::AppCache::NextSceneName = "playball";
    tw.loadScene("loading");
    tw.frames(1);
  }
  static TestWorldOptions withPrefs(TestWorldOptions o, RecordingPrefs& p) {
    o.prefs = &p;
    return o;
  }
  mp::loading& screen() { return tw.at(kRoot).require<mp::loading>(); }
  // This reads the object's own switch and not its parents'. "Select/Buy" can therefore be active
  // while "Select" itself is hidden, which the language test relies on.
  bool active(const std::string& path) { return tw.at(std::string(kRoot) + "/" + path).activeSelf(); }
  std::string scene() { return tw.world().scenes().current(); }
  // Runs frames until the scene is `name` or the frames run out.
  // The scene is read on a thread of its own, so the frames give it real time too.
  bool runUntilScene(const std::string& name, int maxFrames = 600) {
    // The loop ends at once if the scene is already current. Otherwise 600 frames with 2 ms of
    // sleep each give the loading at least 1.2 s of real time before the wait is given up.
    for (int i = 0; i < maxFrames && scene() != name; ++i) {
      tw.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return scene() == name;
  }
  std::vector<std::string> methods() {
    std::vector<std::string> out;
    // Only the method names are kept, in call order. A test that cares about arguments compares
    // `host().calls` itself.
    for (auto& c : tw.host().calls) out.push_back(c.method);
    return out;
  }
};

TEST(StartScreen, FirstStartChoosesAKittenAndWritesTheNewGameIntoTheHouse) {
  StartScreen s;
  EXPECT_TRUE(s.active("Start"));
  EXPECT_FALSE(s.active("Select"));
  // The set-up has already written settings and called the host. Both records are emptied so that
  // the comparisons below see only what the clicks cause.
  s.prefs.writes.clear();
  s.tw.host().calls.clear();

  s.tw.click(std::string(kRoot) + "/Start/start");
  EXPECT_FALSE(s.active("Start"));
  EXPECT_TRUE(s.active("Select"));
  EXPECT_EQ(s.methods(), (std::vector<std::string>{"hideBannerAD", "hideOptAD"}));
  EXPECT_EQ(s.scene(), "loading");
  // The music has to be persistent before the scene changes, or it would go away with the start
  // screen; the checks after the confirmation depend on it.
  EXPECT_TRUE(s.tw.world().isPersistent(s.tw.at("GameMusic")));

  s.tw.click(std::string(kRoot) + "/Select/right");
  s.tw.wait(0.3);
  // The new game's "cat1" and id 1 in kNewGame follow from this choice, so the arrow must have
  // taken effect before the confirmation.
  EXPECT_EQ(s.screen().cat_id, 1);
  s.tw.host().calls.clear();
  // The default language is stored as 0, the value for Chinese, so the confirm button on show is
  // Buy and not Buy_e.
  s.tw.click(std::string(kRoot) + "/Select/Buy");
  ASSERT_EQ(s.scene(), "LoadingMini");
  EXPECT_EQ(mp::AppCache::NextSceneName, "playball");
  ASSERT_NE(s.tw.find("GameMusic"), nullptr);  // the music plays on under the loading screen
  EXPECT_TRUE(s.tw.at("GameMusic").require<engine::AudioSource>().isPlaying());
  EXPECT_EQ(s.methods(), (std::vector<std::string>{"showBannerAD"}));

  // Exactly the new game, in its order, with its values; and what the screen's set-up wrote.
  std::vector<std::string> order;
  for (auto& [k, v] : kNewGame) order.push_back(k);
  // Comparing whole lists catches a wrong order, a repeated write and an additional key together;
  // the snapshot below then checks the values.
  EXPECT_EQ(s.prefs.writes, order);
  auto snapshot = s.prefs.snapshot();
  for (auto& [k, v] : kNewGame) EXPECT_EQ(snapshot[k], v) << k;
  // The 20 keys of the new game and two from the set-up, the language and the icon setting, make
  // 22. Any other key left in the store fails here.
  EXPECT_EQ(snapshot.size(), kNewGame.size() + 2);
  EXPECT_EQ(snapshot[mp::keys::kGameLanguage], Value(0));
  EXPECT_EQ(snapshot[mp::keys::kMoreIconAD], Value(1));
  EXPECT_EQ(s.tw.world().errors(), std::vector<std::string>{});  // every sprite, clip and path was found

  EXPECT_TRUE(s.runUntilScene("playball"))
      << "still in " << s.scene() << ": " << (s.tw.world().errors().empty() ? "" : s.tw.world().errors().back());
  // The start screen's music played through the loading screen; the house has its own.
  int musics = 0;
  // Two things could go wrong on arrival: the start screen's music survives beside the house's,
  // giving two, or it replaces the house's, leaving one that is still persistent. The count and
  // the persistence check cover one each.
  for (auto* root : s.tw.world().roots())
    if (root->name() == "GameMusic") {
      ++musics;
      EXPECT_FALSE(s.tw.world().isPersistent(*root));
    }
  EXPECT_EQ(musics, 1);
}

TEST(StartScreen, ConfirmTwiceAndStartTwiceActOnce) {
  StartScreen s;
  auto& screen = s.screen();
  // The direct calls run with no frame between them and without the buttons, which the first call
  // hides. The protection against a repeat therefore has to be in the methods themselves.
  screen.start_game();
  screen.start_game();
  s.prefs.writes.clear();
  screen.SelectCatBtn();
  screen.SelectCatBtn();
  // A second confirmation that acted would bring the 20 writes to 40.
  EXPECT_EQ(s.prefs.writes.size(), kNewGame.size());
  size_t hides = 0;
  // Each comparison adds 0 or 1. The host's calls were not cleared, so this counts since the
  // screen was built, and the set-up itself makes no hideOptAD call.
  for (auto& m : s.methods()) hides += m == "hideOptAD";
  EXPECT_EQ(hides, 1u);
}

TEST(StartScreen, SavedGameSkipsTheChoiceAndWritesNothingNew) {
  RecordingPrefs prefs;
  // The world is built by hand here because StartScreen loads the scene in its constructor, which
  // would be too early to have the kitten saved first. This one key is what makes the game count
  // as saved.
  prefs.setString(mp::keys::kPlayerCat1, "cat1");
  TestWorldOptions o;
  o.prefs = &prefs;
  TestWorld tw(o);
  tw.loadScene("loading");
  tw.frames(1);
  // This drops the kitten's own write above as well as those of the set-up, so an empty list later
  // means that the click wrote nothing.
  prefs.writes.clear();
  tw.click(std::string(kRoot) + "/Start/start");
  EXPECT_EQ(tw.world().scenes().current(), "LoadingMini");
  EXPECT_TRUE(prefs.writes.empty());
  EXPECT_FALSE(prefs.hasKey(mp::keys::kCoinMoney));  // missing keys stay missing
  EXPECT_FALSE(tw.host().received("hideBannerAD"));
}

TEST(StartScreen, MusicIsOnAtEveryOpeningAndTheSwitchToggles) {
  StartScreen s;
  auto& music = s.tw.at("GameMusic").require<engine::AudioSource>();
  // The setting is inverted: 0 means the music is on and 1 means it is off. Start/Music is the
  // button shown while it is on, Start/Musicc while it is off.
  EXPECT_EQ(s.prefs.getInt(mp::keys::kSettingMusic), 0);
  EXPECT_TRUE(music.enabled());
  EXPECT_TRUE(s.active("Start/Music"));
  EXPECT_FALSE(s.active("Start/Musicc"));

  s.tw.click(std::string(kRoot) + "/Start/Music");
  EXPECT_EQ(s.prefs.getInt(mp::keys::kSettingMusic), 1);
  EXPECT_FALSE(music.enabled());
  EXPECT_TRUE(s.active("Start/Musicc"));
  s.tw.click(std::string(kRoot) + "/Start/Musicc");
  EXPECT_EQ(s.prefs.getInt(mp::keys::kSettingMusic), 0);
  EXPECT_TRUE(music.enabled());
  // The music is left switched off on purpose. Only from a stored 1 can the reload show that the
  // set-up turns it on again.
  s.tw.click(std::string(kRoot) + "/Start/Music");
  ASSERT_EQ(s.prefs.getInt(mp::keys::kSettingMusic), 1);

  s.tw.loadScene("loading");
  s.tw.frames(1);
  EXPECT_EQ(s.prefs.getInt(mp::keys::kSettingMusic), 0);
  EXPECT_TRUE(s.active("Start/Music"));
  // The source is looked up again after the reload instead of using `music`, which refers to an
  // object from before it.
  EXPECT_TRUE(s.tw.at("GameMusic").require<engine::AudioSource>().enabled());
}

TEST(StartScreen, HostCallsOfTheSetUpOnEachScreen) {
  struct Case {
    glm::ivec2 screen;
    std::vector<std::string> opt;
  };
  // In each case the first argument is the screen's width less the third: 1920 - 200 = 1720, 2400
  // - 250 = 2150, 1280 - 133 = 1147. The third follows the width too, as 1920 / 9.6 = 200 and 1280
  // / 9.6 = 133.3, written as 133.
  for (const Case& c :
       {Case{{1920, 1080}, {"1720", "1720", "200", "200"}}, Case{{2400, 1080}, {"2150", "2200", "250", "250"}},
        Case{{1280, 720}, {"1147", "980", "133", "133"}}}) {
    TestWorldOptions o;
    o.screen = c.screen;
    StartScreen s(o);
    const std::vector<engine::HostCall> expected = {{"showOptAD", c.opt}, {"showBannerAD", {}}, {"HasMore", {}}};
    // The full list is compared, so an additional call, another order or a changed argument fails.
    EXPECT_EQ(s.tw.host().calls, expected) << c.screen.x << "x" << c.screen.y;
  }
}

TEST(StartScreen, MoreGamesIconFollowsTheNetworkAndTheHostsAnswer) {
  // Without a network the icon is hidden, 0 is stored and the host is not even asked.
  TestWorldOptions offline;
  offline.online = false;
  StartScreen off(offline);
  EXPECT_FALSE(off.active("Start/more"));
  EXPECT_EQ(off.prefs.getInt(mp::keys::kMoreIconAD), 0);
  EXPECT_FALSE(off.tw.host().received("HasMore"));

  StartScreen on;
  // Online, the icon shows before any answer has come; the host's later message confirms or hides
  // it.
  EXPECT_TRUE(on.active("Start/more"));
  EXPECT_FALSE(on.active("Start/more/cn"));
  EXPECT_FALSE(on.active("Start/more/en"));
  // Only the exact text "true" shows the icon, and "yes" counts as a refusal. "true" stays last so
  // that the icon is visible for the click further down.
  for (auto [answer, shown] : {std::pair{"false", false}, {"yes", false}, {"true", true}}) {
    on.tw.world().postMessage(kRoot, "ShowOrCloseMore", answer);
    on.tw.frames(1);
    EXPECT_EQ(on.active("Start/more"), shown) << answer;
    EXPECT_EQ(on.prefs.getInt(mp::keys::kMoreIconAD), shown ? 1 : 0);
  }
  on.tw.host().calls.clear();
  on.tw.click(std::string(kRoot) + "/Start/more");
  on.tw.click(std::string(kRoot) + "/Start/offer");
  on.tw.back();
  EXPECT_EQ(on.methods(), (std::vector<std::string>{"More", "showOffer", "onBackPressed"}));
}

TEST(StartScreen, LanguageChoosesTheNamesLogoAndConfirmButton) {
  // Both forms of Chinese share one set of objects and the stored value 0, while English uses the
  // "_e" set and stores 1. Each pair is checked both ways, so showing both names or neither fails.
  for (auto [language, chinese] : {std::pair{"Chinese", true}, {"ChineseTraditional", true}, {"English", false}}) {
    TestWorldOptions o;
    o.language = language;
    StartScreen s(o);
    EXPECT_EQ(s.active("Select/Buy"), chinese) << language;
    EXPECT_EQ(s.active("Select/Buy_e"), !chinese);
    EXPECT_EQ(s.active("Start/Logo_c"), chinese);
    EXPECT_EQ(s.active("Start/Logo_e"), !chinese);
    EXPECT_EQ(s.active("Select/title"), chinese);
    EXPECT_EQ(s.active("Select/title_e"), !chinese);
    for (int i = 0; i < 3; ++i) {
      const std::string cat = "Select/Scroll View/cat_" + std::to_string(i);
      EXPECT_EQ(s.active(cat + "/name"), chinese);
      EXPECT_EQ(s.active(cat + "/name_e"), !chinese);
    }
    EXPECT_EQ(s.prefs.getInt(mp::keys::kGameLanguage), chinese ? 0 : 1);
  }
}

TEST(StartScreen, BackKeyBeforeTheSetUpDoesNothing) {
  TestWorld tw;
  auto& o = tw.world().createObject(kRoot);
  auto& screen = o.add<mp::loading>();
  tw.world().input().pressBack();
  // The component was only just added and no frame has run, so update meets a waiting back press
  // with nothing prepared. It must return without calling the host.
  screen.update();  // a frame before the set-up ran
  EXPECT_FALSE(tw.host().received("onBackPressed"));

  // The counterpart after the set-up: the same key does reach the host, so the silence above is
  // not just a key that nobody hears.
  StartScreen s;
  s.tw.back();
  EXPECT_TRUE(s.tw.host().received("onBackPressed"));
}

TEST(StartScreen, ReturningToTheStartScreenKeepsOneMusic) {
  StartScreen s;
  // With a kitten saved, start_game goes straight to the loading screen and makes the music
  // persistent on the way.
  s.prefs.setString(mp::keys::kPlayerCat1, "cat1");
  s.screen().start_game();
  s.tw.frames(1);
  ASSERT_EQ(s.scene(), "LoadingMini");
  // The scene brings its own GameMusic while the persistent one from the first visit may still be
  // playing. Returning must leave one of them, not two.
  s.tw.loadScene("loading");
  s.tw.frames(2);
  int musics = 0;
  for (auto* root : s.tw.world().roots()) musics += root->name() == "GameMusic";
  EXPECT_EQ(musics, 1);
}

}  // namespace
