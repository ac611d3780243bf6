// The window's start: the window and its font first, so that whatever stops the game
// before its first scene is told in the window; then the start-up the headless run shares
// (engine/script/startup.h), the sound, the hosts and the renderer; then play.
#include "desktop/app.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "core/saved_state/recovered_words.h"
#include "desktop/desktop_host.h"
#include "desktop/error_card.h"
#include "desktop/font.h"
#include "desktop/gl_renderer.h"
#include "desktop/mixer_audio.h"
#include "desktop/overlay.h"
#include "desktop/play_loop.h"
#include "desktop/sdl_window.h"
#include "desktop/store_dialog.h"
#include "desktop/window_words.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/host/host_activity.h"
#include "engine/script/script.h"
#include "engine/ui/event_system.h"

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

// The clip names of content/audio/clips.json, when there is one.
std::vector<std::string> audioManifestClips(const std::filesystem::path& contentDir) {
  std::vector<std::string> out;
  std::ifstream in(contentDir / "audio" / "clips.json");
  if (!in) return out;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return out;  // the engine's audio reports a broken manifest
  for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
  return out;
}

// The font the game asks for; when it cannot be read, the default one, so that the window
// can still say what is wrong. Null when neither can be read.
std::unique_ptr<Font> openFont(bool& fellBack) {
  fellBack = false;
  try {
    return std::make_unique<Font>(Font::defaultFile());
  } catch (const engine::EngineError& e) {
    engine::logError(e.what());
  }
  fellBack = true;
  try {
    return std::make_unique<Font>(Font::builtInFile());
  } catch (const engine::EngineError& e) {
    engine::logError(e.what());
  }
  return nullptr;
}

Words startupWords(engine::StartupError::Kind kind) {
  switch (kind) {
    case engine::StartupError::Kind::DataFolder:
      return Words::StartDataFolder;
    case engine::StartupError::Kind::Store:
      return Words::StartStore;
    case engine::StartupError::Kind::SecondCopy:
      return Words::SecondCopyBody;
    case engine::StartupError::Kind::GameData:
    case engine::StartupError::Kind::Content:
      break;
  }
  return Words::StartGameFiles;
}

// The yardstick of the idle benchmark: a window that clears and swaps at the same rate as
// the game, with the same pacing, and nothing else.
int runBareWindow(SdlWindow& sdl, const DesktopArgs& args) {
  FramePacer pacer({sdl.refreshHz(), args.vsync, 4, 10});
  auto epoch = Clock::now();
  auto now = [&] { return std::chrono::duration<double>(Clock::now() - epoch).count(); };
  for (bool running = true; running;) {
    double wait = pacer.waitBefore(now(), FramePacer::Mode::Playing);
    if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000.0 + 0.5));
    pacer.frameBegins(now(), FramePacer::Mode::Playing);
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    glClearColor(1.0f, 0.95f, 0.88f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    double before = now();
    SDL_GL_SwapWindow(sdl.window);
    pacer.frameShown(now(), FramePacer::Mode::Playing, now() - before);
  }
  return 0;
}

}  // namespace

int runDesktop(const DesktopArgs& args, const engine::GameIdentity& game) {
  if (!args.spriteSheet.empty()) return writeSpriteSheet(args);
  if (!args.furnitureSheet.empty()) return writeFurnitureSheet(args);
  auto launched = Clock::now();
  std::string phases;  // start-up phases for --stats
  auto phase = [&](const char* name) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "  %s at %.0f ms\n", name,
                  std::chrono::duration<double, std::milli>(Clock::now() - launched).count());
    phases += buf;
  };
  const std::string& me = game.programName;

  // Mesa's software renderer starts a thread a core. Past about eight they draw a moving
  // house no faster, and every one of them is woken for each picture, so a breathing
  // kitten would keep them all busy. A player's own LP_NUM_THREADS is kept. (The bare
  // window, the idle benchmark's yardstick, keeps Mesa's own choice.)
  if (!args.bareWindow)
    setenv("LP_NUM_THREADS", std::to_string(std::min(8u, std::max(1u, std::thread::hardware_concurrency()))).c_str(),
           0);
  SdlWindow sdl;
  std::string problem;
  if (!sdl.open(args.size, args.vsync, problem)) {
    std::cerr << me << ": " << problem << "\n";
    return 2;
  }
  phase("window open");
  if (args.bareWindow) return runBareWindow(sdl, args);

  // The player's language before anything else, so that every card speaks it.
  bool chinese = engine::DesktopPlatform({}, args.common.lang).systemLanguage() == "Chinese";
  bool fontFellBack = false;
  std::unique_ptr<Font> font = openFont(fontFellBack);
  if (!font) {
    std::cerr << me << ": no font can be read; the game cannot show any text\n";
    return 2;
  }
  auto card = [&](Words title, Words body) {
    showCardAndWait(sdl.window, *font, words(title, chinese), words(body, chinese), words(Words::Close, chinese), args);
  };
  if (fontFellBack) {
    card(Words::StartTitle, Words::StartFont);
    return 2;
  }
  phase("font read");

  std::unique_ptr<engine::Startup> startup;
  try {
    startup = std::make_unique<engine::Startup>(game, args.common);
  } catch (const engine::StartupError& e) {
    // The details (file names, SQLite's words) go to the log; the window says what to do.
    std::cerr << me << ": " << engine::printableText(e.what()) << "\n";
    bool second = e.kind() == engine::StartupError::Kind::SecondCopy;
    card(second ? Words::SecondCopyTitle : Words::StartTitle, startupWords(e.kind()));
    return e.kind() == engine::StartupError::Kind::GameData ? 1 : 2;
  }
  engine::SqlitePrefsStore& store = startup->store();
  phase("store open");

  try {
    auto metrics = std::make_shared<FontGlyphMetrics>(*font);
    Overlay overlay(*metrics);
    if (!store.movedAsideTo().empty()) {
      std::string told = mp::recoveredWords(store.salvage().recovered, chinese);
      overlay.notice(told.empty() ? words(Words::SaveKeptAside, chinese) : told, 10.0);
    }
    MixerAudio mixer;
    phase("audio open");
    if (!mixer.available()) overlay.notice(words(Words::NoSound, chinese), 5.0);

    bool scripted = !args.script.empty();
    engine::SystemClock systemClock;
    engine::ManualClock manualClock(systemClock.now());
    engine::RecordingHost recordingHost;
    DesktopHost desktopHost(startup->dataFolder());
    // Photos the player keeps go where their other pictures are.
    if (std::filesystem::path pictures = userPicturesFolder(); !pictures.empty())
      desktopHost.setAlbumFolder(pictures / "Meadow Purrs");
    std::function<bool()> pump;  // one frame of the window while a card waits for the player
    StoreDialog storeDialog(
        overlay, desktopHost, startup->dataFolder(), [&] { return pump(); }, chinese);
    // A script drives the game as the headless run does: recorded host, a clock it sets.
    engine::HostActivity& host = scripted ? static_cast<engine::HostActivity&>(recordingHost) : storeDialog.host();
    engine::Clock& clock = scripted ? static_cast<engine::Clock&>(manualClock) : systemClock;
    engine::World world(
        startup->services(host, clock, drawableSize(sdl.window), static_cast<uint64_t>(systemClock.now() * 1000.0)));
    desktopHost.connect(world);
    world.events().setGlyphMetrics(metrics);
    phase("world made");
    GlRenderer renderer(world, *font);
    world.setRenderer(&renderer);
    if (mixer.available()) {
      world.audio().setBackend(&mixer);
      mixer.reportLengths(world.audio(), audioManifestClips(world.contentDir()));
    }
    PlayLoop loop({sdl.window, world, overlay, renderer, *metrics, store, args, chinese, sdl.refreshHz()});
    pump = [&] { return loop.pump(); };
    desktopHost.setQuitStep([&] { loop.quit(); });
    phase("renderer made");

    try {
      startup->begin(world);
    } catch (const engine::StartupError& e) {
      std::cerr << me << ": " << engine::printableText(e.what()) << "\n";
      card(Words::StartTitle, startupWords(e.kind()));
      return 2;
    }
    phase("start screen loaded");

    if (scripted) {
      std::ifstream in(args.script);
      if (!in) {
        std::cerr << me << ": cannot read the script " << args.script << "\n";
        return 2;
      }
      std::stringstream text;
      text << in.rdbuf();
      auto lines = engine::parseScript(text.str(), args.script);
      engine::ScriptContext context{world, recordingHost, manualClock, std::cout,
                                    [&](const std::filesystem::path& file) { loop.shoot(file); }};
      context.mouse = [&](int x, int y, const engine::ScriptContext::Frame& frame) { loop.scriptedClick(x, y, frame); };
      context.windowEvent = [&](const std::string& name, const engine::ScriptContext::Frame& frame) {
        return loop.scriptedWindowEvent(name, frame);
      };
      int status = engine::runScript(context, lines, args.script, std::cerr);
      if (status != 0) return status;
    }

    int status = loop.play();
    if (args.stats) loop.printStats(phases, launched);
    return status;
  } catch (const engine::EngineError& e) {
    std::cerr << me << ": " << engine::printableText(e.what()) << "\n";
    return 2;
  }
}

}  // namespace desktop
