// Sound sources and the audio system: what plays, for how long, what the mixer is told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioSource;

// A content folder of our own, so the game's real manifest cannot change these tests.
fs::path contentWith(const std::string& name, const char* manifest) {
  // The test's name and the process id keep test programs running side by side out of each other's
  // folders. Anything left under the same name is removed first.
  fs::path dir = fs::temp_directory_path() / ("mp_audio_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "audio");
  // A null manifest leaves the audio folder without clips.json, the case in which clips fall back
  // to one second. The stream is a temporary, so the text is written and the file closed by the
  // end of the statement.
  if (manifest) std::ofstream(dir / "audio" / "clips.json") << manifest;
  return dir;
}

// One call to the mixer. Calls that carry no clip or volume store "" and 0, so that whole lists
// can be compared with ==.
struct Call {
  std::string what;
  uint32_t voice;
  std::string clip;
  float volume;
  bool operator==(const Call&) const = default;
};

// Writes down what the audio system asks of its backend, in order. The two unnamed arguments of
// play are not recorded, so no test here can check them through this class.
class MixerLog : public engine::AudioBackend {
 public:
  void play(uint32_t v, const std::string& clip, bool, float volume, float) override {
    calls.push_back({"play", v, clip, volume});
  }
  void stop(uint32_t v) override { calls.push_back({"stop", v, "", 0}); }
  void setVolume(uint32_t v, float volume) override { calls.push_back({"volume", v, "", volume}); }
  void setPaused(uint32_t v, bool paused) override { calls.push_back({paused ? "pause" : "resume", v, "", 0}); }
  std::vector<Call> calls;
};

class AudioTest : public ::testing::Test {
 protected:
  // The members are initialised in the order they are declared: content, world, music. The folder
  // must be filled before the world is built, because the world reads the manifest in its
  // constructor. The test's name is available here since GoogleTest builds the fixture while that
  // test is current.
  explicit AudioTest(const char* manifest = nullptr)
      : content(contentWith(::testing::UnitTest::GetInstance()->current_test_info()->name(), manifest)),
        world(engine::WorldServices{.contentDir = content}),
        music(world.createObject("GameMusic")) {
    source = &music.add<AudioSource>();
  }
  ~AudioTest() override { fs::remove_all(content); }
  void seconds(double s) {
    // Time is turned into whole frames by rounding, so 0.95 s is 57 steps. Cutting off instead
    // could lose a frame when the product lands just under a whole number.
    for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i) world.step(1.0 / 60);
  }
  fs::path content;
  engine::World world;
  engine::Object& music;
  AudioSource* source;
};

TEST_F(AudioTest, APlayIsRecordedAndEndsAfterTheClip) {
  source->setClip("bgm_house");
  source->setVolume(0.8f);
  seconds(0.5);
  source->play();
  ASSERT_EQ(world.audio().played().size(), 1u);
  const auto& p = world.audio().played()[0];
  EXPECT_EQ(p.source, "GameMusic");
  EXPECT_EQ(p.clip, "bgm_house");
  EXPECT_FALSE(p.loop);
  EXPECT_FLOAT_EQ(p.volume, 0.8f);
  // The record keeps the world time of the call: 30 frames had passed when play was called.
  EXPECT_NEAR(p.at, 0.5, 1e-6);
  EXPECT_TRUE(source->isPlaying());
  seconds(0.95);
  EXPECT_TRUE(source->isPlaying()) << "without a manifest a clip lasts one second";
  // 57 and 6 frames make 1.05 s, just past the one-second length.
  seconds(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopsPlayOnAndStopEndsThem) {
  source->setClip("bgm_house");
  source->setLoop(true);
  source->play();
  // Ten times the fallback length, so a source that ignored the loop flag would have stopped long
  // ago.
  seconds(10);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(world.audio().played()[0].loop);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, SoundRunsOnRealTimeWhileTheGameClockIsPaused) {
  source->setClip("46_WenZi");
  source->play();
  world.time().timeScale = 0;
  // Game time stands still, yet 66 steps of real time carry the clip past its one second.
  seconds(1.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndStopTakesThemToo) {
  source->setClip("bgm");
  source->setLoop(true);
  source->setVolume(0.5f);
  source->play();
  source->playOneShot("click", 0.5f);
  source->playOneShot("click");
  // The looping clip and both clicks sound together: a one-shot replaces neither the main clip nor
  // another one-shot.
  EXPECT_EQ(world.audio().playingCount(), 3u);
  ASSERT_EQ(world.audio().played().size(), 3u);
  EXPECT_TRUE(world.audio().played()[1].oneShot);
  // A one-shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(world.audio().played()[1].volume, 0.25f);
  source->stop();
  EXPECT_EQ(world.audio().playingCount(), 0u);

  // A one-shot alone keeps the source playing until it ends.
  source->playOneShot("click");
  // isPlaying counts one-shots too; the main clip was stopped above.
  EXPECT_TRUE(source->isPlaying());
  seconds(1.05);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayingAgainStartsTheClipOver) {
  source->setClip("jump");
  source->play();
  seconds(0.8);
  source->play();
  // 1.6 s have passed since the first play but 0.8 s since the second. The clip still sounds
  // because its time began again, and the count of 1 below shows that the old voice was replaced.
  seconds(0.8);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(world.audio().playingCount(), 1u);
}

// Only unpaused time counts: 0.5 s, then 0.45 s after the break make 0.95 s, still within the
// second. Another 0.1 s ends it, and the three paused seconds add nothing.
TEST_F(AudioTest, PauseHoldsTheClipsTime) {
  source->setClip("water");
  source->play();
  seconds(0.5);
  source->pause();
  EXPECT_FALSE(source->isPlaying());
  seconds(3);
  source->unPause();
  EXPECT_TRUE(source->isPlaying());
  seconds(0.45);
  EXPECT_TRUE(source->isPlaying());
  seconds(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ADisabledOrInactiveSourceStaysSilent) {
  source->setClip("bgm");
  source->setEnabled(false);
  source->play();
  source->playOneShot("click");
  EXPECT_TRUE(world.audio().played().empty());
  // Being disabled is a normal state, so the calls are dropped without an error, unlike play
  // without a clip.
  EXPECT_TRUE(world.errors().empty());

  source->setEnabled(true);
  source->setLoop(true);
  source->play();
  // The clip loops, so silence after this can come from the deactivation but not from the clip
  // running out.
  music.setActive(false);
  EXPECT_FALSE(source->isPlaying()) << "going inactive stops the sound";
  source->playOnAwake = false;
  music.setActive(true);
  EXPECT_FALSE(source->isPlaying()) << "it does not come back by itself without playOnAwake";
  music.setActive(false);
  source->playOnAwake = true;
  music.setActive(true);
  EXPECT_TRUE(source->isPlaying()) << "with playOnAwake it starts again when it comes back";
}

TEST_F(AudioTest, ADestroyedSourceFallsSilent) {
  MixerLog mixer;
  world.audio().setBackend(&mixer);
  engine::Object& sound = world.createObject("GameSound", &music);
  auto& s = sound.add<AudioSource>();
  s.setClip("click");
  s.setLoop(true);
  s.play();
  sound.destroy();
  // The step lets the destruction take effect. s refers to a component of the destroyed object and
  // must not be used from here on.
  world.step(1.0 / 60);
  EXPECT_EQ(world.audio().playingCount(), 0u);
  ASSERT_EQ(mixer.calls.size(), 2u);
  EXPECT_EQ(mixer.calls[1].what, "stop");
  // The stop has to carry the voice number that play was given, or the mixer would leave the loop
  // sounding.
  EXPECT_EQ(mixer.calls[1].voice, mixer.calls[0].voice);
  // The mixer is a local and goes away before the fixture's world, so the world must let go of the
  // pointer first.
  world.audio().setBackend(nullptr);
}

TEST_F(AudioTest, TheMixerHearsPlayVolumeMutePauseAndStop) {
  MixerLog mixer;
  world.audio().setBackend(&mixer);
  source->setClip("bgm");
  source->setLoop(true);
  source->play();
  source->setVolume(0.3f);
  source->setMute(true);
  source->pause();
  source->unPause();
  source->stop();
  ASSERT_FALSE(mixer.calls.empty());
  // The number itself does not matter, only that it is not 0 and that the later calls repeat it.
  const uint32_t v = mixer.calls[0].voice;
  EXPECT_NE(v, 0u);
  // The full order is compared, so an extra call fails too. Mute reaches the mixer as volume 0 and
  // leaves the voice running.
  EXPECT_EQ(mixer.calls, (std::vector<Call>{{"play", v, "bgm", 1.0f},
                                            {"volume", v, "", 0.3f},
                                            {"volume", v, "", 0.0f},
                                            {"pause", v, "", 0},
                                            {"resume", v, "", 0},
                                            {"stop", v, "", 0}}));
  mixer.calls.clear();
  // Mute belongs to the source and outlasts stop, so a new one-shot is still played and recorded,
  // but at volume 0.
  source->playOneShot("click");
  ASSERT_EQ(mixer.calls.size(), 1u);
  EXPECT_EQ(mixer.calls[0].volume, 0.0f) << "a muted source plays silently";
  EXPECT_TRUE(world.audio().played().back().muted);
  world.audio().setBackend(nullptr);
}

TEST_F(AudioTest, PlayWithoutAClipIsReported) {
  source->play();
  // A missing clip is a world error and not an exception.
  ASSERT_EQ(world.errors().size(), 1u);
  EXPECT_NE(world.errors()[0].find("GameMusic"), std::string::npos);
  EXPECT_FALSE(source->isPlaying());
}

class AudioManifestTest : public AudioTest {
 protected:
  // The text goes through the base constructor because the file must exist before the world is
  // built; writing it in this body would be too late.
  AudioManifestTest()
      : AudioTest(R"({ "click": { "length": 0.25 }, "bgm": { "length": 30, "recipe": "pad" }, "meow": {} })") {}
};

TEST_F(AudioManifestTest, LengthsComeFromTheManifest) {
  EXPECT_TRUE(world.audio().hasManifest());
  EXPECT_FLOAT_EQ(world.audio().clipLength("click"), 0.25f);
  EXPECT_FLOAT_EQ(world.audio().clipLength("meow"), 1.0f) << "a listed clip without a length lasts a second";
  source->setClip("click");
  source->play();
  // 0.2 s is inside the 0.25 s from the manifest and 0.3 s is beyond it. Under the one-second
  // fallback the second check would fail.
  seconds(0.2);
  EXPECT_TRUE(source->isPlaying());
  seconds(0.1);
  EXPECT_FALSE(source->isPlaying());

  // Pitch 2 halves the one second of meow to 0.5 s, which the checks at 0.45 and 0.55 s enclose.
  source->setPitch(2.0f);
  source->setClip("meow");
  source->play();
  seconds(0.45);
  EXPECT_TRUE(source->isPlaying());
  seconds(0.1);
  EXPECT_FALSE(source->isPlaying()) << "twice the pitch, half the time";
}

// Once a manifest exists, a clip it does not list is refused, whereas without one any name plays
// for a second. play and playOneShot both report it, which gives two errors and no record of a
// play.
TEST_F(AudioManifestTest, AClipMissingFromTheManifestIsAWorldError) {
  source->setClip("wooof");
  source->play();
  source->playOneShot("click2");
  ASSERT_EQ(world.errors().size(), 2u);
  EXPECT_NE(world.errors()[0].find("GameMusic"), std::string::npos) << world.errors()[0];
  EXPECT_NE(world.errors()[0].find("\"wooof\""), std::string::npos) << world.errors()[0];
  EXPECT_NE(world.errors()[0].find("clips.json"), std::string::npos) << world.errors()[0];
  EXPECT_TRUE(world.audio().played().empty());
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioManifest, ABrokenManifestStopsTheWorldWithItsName) {
  // The rows go from the outside in: text that is not JSON, a list in place of an object, an entry
  // that is not an object, then a negative length and one given as text.
  const char* broken[] = {"{ not json", "[1, 2]", R"({ "click": 3 })", R"({ "click": { "length": -1 } })",
                          R"({ "click": { "length": "long" } })"};
  int n = 0;
  for (const char* text : broken) {
    fs::path dir = contentWith("broken" + std::to_string(n++), text);
    try {
      // The manifest is read during construction, so building the world is the whole test. The
      // inner scope ends the world's life before the folder is removed.
      engine::World world(engine::WorldServices{.contentDir = dir});
      ADD_FAILURE() << "accepted: " << text;
    } catch (const engine::EngineError& e) {
      EXPECT_NE(std::string(e.what()).find("clips.json"), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
  }
}

TEST_F(AudioTest, SceneFieldsConfigureTheSourceAndPlayOnAwake) {
  nlohmann::json source = {{"type", "AudioSource"}, {"clip", "46_WenZi"}, {"loop", true},
                           {"volume", 0.6},         {"pitch", 1.5},       {"mute", false}};
  // json::array spells out that "components" is a list with one entry.
  nlohmann::json entry = {{"name", "CatSound"}, {"components", nlohmann::json::array({source})}};
  auto& o = world.adopt(engine::buildObject(world, entry, "test_scene.json", ""));
  auto* s = o.get<AudioSource>();
  ASSERT_NE(s, nullptr);
  // No step has run yet: adopt alone is enough to start a source that plays on awake.
  EXPECT_TRUE(s->isPlaying()) << "a source plays on awake unless told not to";
  EXPECT_EQ(world.audio().played().back().source, "CatSound");
  EXPECT_FLOAT_EQ(s->pitch(), 1.5f);

  entry["components"][0]["playOnAwake"] = false;
  entry["name"] = "Quiet";
  auto& q = world.adopt(engine::buildObject(world, entry, "test_scene.json", ""));
  EXPECT_FALSE(q.get<AudioSource>()->isPlaying());

  // The same field held 0.6 above and was accepted; 2.0 is out of range and stops the build.
  entry["components"][0]["volume"] = 2.0;
  EXPECT_THROW(engine::buildObject(world, entry, "test_scene.json", ""), engine::EngineError);
}

TEST(AudioClipList, ByIndexAndByName) {
  engine::AudioClipList list{{"bgm_house", "bgm_play"}};
  // find gives a pointer and answers an index outside the list, above or below, with null. at
  // throws for the same mistake and puts the index in its message.
  EXPECT_EQ(*list.find(1), "bgm_play");
  EXPECT_EQ(list.find(2), nullptr);
  EXPECT_EQ(list.find(-1), nullptr);
  EXPECT_EQ(list.indexOf("bgm_house"), 0);
  EXPECT_EQ(list.indexOf("none"), -1);
  try {
    list.at(5);
    FAIL();
  } catch (const engine::EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("5"), std::string::npos);
  }

  nlohmann::json entry = {{"type", "X"}, {"Sounds", {"a", "b", "c"}}};
  engine::Fields fields(entry, "test");
  EXPECT_EQ(engine::AudioClipList::read(fields, "Sounds").size(), 3u);
  // A field that is absent gives an empty list, not an error.
  EXPECT_TRUE(engine::AudioClipList::read(fields, "Musics").empty());
}

}  // namespace
