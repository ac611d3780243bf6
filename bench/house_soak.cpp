// A day in the house without a window: 24 hours of game time at 60 frames a second with
// the tutorial over and nobody touching the kitten. Prints the frames per second of wall
// time and the needs at the end, and checks that the saved store, read back from its
// file, holds what the controller holds.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/game_root.h"
#include "core/saved_state/saved_keys.h"
#include "engine/core/clock.h"
#include "engine/core/platform.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr long kFrames = 24L * 3600 * 60;

struct Values {
  int play, eat, sleep, bathe, shit, level, exp, guide;
};

Values fromStore(const engine::PrefsStore& p) {
  return {p.getInt(mp::keys::kStatePlay),   p.getInt(mp::keys::kStateEat),   p.getInt(mp::keys::kStateSleep),
          p.getInt(mp::keys::kStateBathe),  p.getInt(mp::keys::kStateShit),  p.getInt(mp::keys::kPropertyLevel),
          p.getInt(mp::keys::kPropertyExp), p.getInt(mp::keys::kNewPlayStep)};
}

Values fromController(const mp::GameRoot& r) {
  mp::GameRoot& m = const_cast<mp::GameRoot&>(r);
  return {r.Cat_Play_Value(), r.Cat_Eat_Value(), r.Cat_Sleep_Value(), r.Cat_Bathe_Value(),
          r.Cat_Shit_Value(), r.cat_level(),     r.Cat_Exp_Value(),   m.getGuideStep()};
}

bool same(const Values& a, const Values& b) {
  return a.play == b.play && a.eat == b.eat && a.sleep == b.sleep && a.bathe == b.bathe && a.shit == b.shit &&
         a.level == b.level && a.exp == b.exp && a.guide == b.guide;
}

void print(const char* what, const Values& v) {
  std::printf("%s: play %d, eat %d, sleep %d, bathe %d, shit %d, level %d, exp %d, guide %d\n", what, v.play, v.eat,
              v.sleep, v.bathe, v.shit, v.level, v.exp, v.guide);
}

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::stol(argv[1]) : kFrames;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("meadowpurrs-soak-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Values atEnd{};
  {
    engine::SqlitePrefsStore prefs(folder);
    engine::RecordingHost host;
    engine::ManualClock clock;
    engine::FixedPlatform platform;
    platform.folder = folder;
    clock.setLocal(engine::DateTime{2026, 3, 2, 10, 0, 0});
    prefs.setString(mp::keys::kPlayerCat1, "cat1");
    prefs.setInt(mp::keys::kNewPlayStep, 50);
    for (const char* key : {mp::keys::kStatePlay, mp::keys::kStateEat, mp::keys::kStateSleep, mp::keys::kStateBathe,
                            mp::keys::kStateShit})
      prefs.setInt(key, 100);
    prefs.setInt(mp::keys::kPropertyLevel, 1);
    prefs.setInt(mp::keys::kPropertyExp, 0);
    prefs.setInt(mp::keys::kCoinMoney, 10);
    engine::WorldServices s;
    s.prefs = &prefs;
    s.host = &host;
    s.clock = &clock;
    s.platform = &platform;
    engine::World world(s);
    world.scenes().loadNow("playball");

    // Every hour one need gets a meal's worth of care, in turn, the way the rooms start
    // their gains; the rest of the time the kitten is left alone.
    const long hour = 3600L * 60;
    const auto begin = std::chrono::steady_clock::now();
    for (long i = 0; i < frames; ++i) {
      if (i % hour == hour / 2 && mp::GameRoot::inst) {
        mp::GameRoot& r = *mp::GameRoot::inst;
        const int type = 1 + static_cast<int>(i / hour) % 5;
        r.value_change(r.need_of_type(type), r.need_of_type(type) + 40, type);
      }
      world.step(kFrame);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    mp::GameRoot* root = mp::GameRoot::inst;
    if (!root) {
      std::fprintf(stderr, "the house has no game controller\n");
      return 1;
    }
    std::printf("%ld frames (%.1f h of game time) in %.1f s of wall time: %.0f frames per second\n", frames,
                frames * kFrame / 3600.0, wall, frames / wall);
    atEnd = fromController(*root);
    print("controller", atEnd);
    const size_t errors = world.errors().size();
    if (errors) std::printf("the house reported %zu errors; the first: %s\n", errors, world.errors().front().c_str());
    if (!same(atEnd, fromStore(prefs))) {
      print("store in memory", fromStore(prefs));
      std::fprintf(stderr, "the store's copy differs from the controller\n");
      return 1;
    }
  }
  // Read back from the file, as the next start of the game would.
  engine::SqlitePrefsStore reopened(folder);
  const Values onDisk = fromStore(reopened);
  print("store on disk", onDisk);
  std::filesystem::remove_all(folder);
  if (!same(atEnd, onDisk)) {
    std::fprintf(stderr, "the store on disk differs from the controller\n");
    return 1;
  }
  std::printf("the store holds what the controller holds\n");
  return 0;
}
