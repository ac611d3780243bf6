#include "desktop/app.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "desktop/font.h"
#include "desktop/gl_renderer.h"
#include "desktop/mixer_audio.h"
#include "desktop/overlay.h"
#include "desktop/store_dialog.h"
#include "desktop/test_clicks.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_activity.h"
#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/render/painter.h"
#include "engine/render/png_file.h"
#include "engine/render/sprite_painter.h"
#include "engine/script/script.h"
#include "engine/ui/event_system.h"

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

// A stall (a scene loading, the window dragged) must not jump the game forwards.
constexpr double kMaxFrameTime = 0.1;

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1048576.0);
}

struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~SdlWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

glm::ivec2 drawableSize(SDL_Window* w) {
  int x = 0, y = 0;
  SDL_GL_GetDrawableSize(w, &x, &y);
  return {x, y};
}

// Window coordinates (origin top left) to the engine's pixels (origin bottom left, y up,
// in the drawable's size).
glm::vec2 toEngine(SDL_Window* w, int x, int y) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(w, &ww, &wh);
  glm::vec2 d(drawableSize(w));
  glm::vec2 k = d / glm::vec2(std::max(ww, 1), std::max(wh, 1));
  return {x * k.x, d.y - y * k.y};
}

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

// A card alone in the window until the player closes it (or a while has passed, so an
// unattended run ends by itself).
void showAndWait(SDL_Window* window, Font& font, Overlay& overlay, const std::string& title, const std::string& text,
                 const DesktopArgs& args) {
  engine::World bare;
  GlRenderer renderer(bare, font);
  overlay.dialog(title, text, {{"OK", nullptr}});
  auto until = Clock::now() + std::chrono::duration<double>(args.screenshot.empty() ? 30.0 : args.after);
  bool shot = false;
  while (overlay.modal() && Clock::now() < until) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) overlay.back();
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) overlay.back();
      if (e.type == SDL_MOUSEBUTTONDOWN) overlay.click(toEngine(window, e.button.x, e.button.y), drawableSize(window));
    }
    engine::DrawList list;
    list.screen = drawableSize(window);
    overlay.draw(list);
    renderer.drawFrame(list);
    if (!args.screenshot.empty() && !shot) {
      engine::writePng(args.screenshot, renderer.readScreen());
      shot = true;
    }
    SDL_GL_SwapWindow(window);
    SDL_Delay(16);
  }
}

}  // namespace

int runDesktop(const DesktopArgs& args) {
  if (!args.spriteSheet.empty()) return writeSpriteSheet(args);
  auto launched = Clock::now();
  std::string phases;  // start-up phases for --stats
  auto phase = [&](const char* name) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "  %s at %.0f ms\n", name,
                  std::chrono::duration<double, std::milli>(Clock::now() - launched).count());
    phases += buf;
  };
  std::filesystem::path dataDir =
      args.dataDir.empty() ? engine::defaultDataFolder() : std::filesystem::path(args.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    std::cerr << "meadowpurrs: the data folder " << dataDir << " cannot be made: " << ec.message() << "\n";
    return 2;
  }

  // Without a display SDL may fall back on drivers that show nothing to anyone; say so
  // instead of playing to an empty room.
  auto set = [](const char* v) { return std::getenv(v) && *std::getenv(v); };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    std::cerr << "meadowpurrs: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
                 "run it in a desktop session, under xvfb-run, or with --headless --script FILE\n";
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "meadowpurrs: no window can be opened (" << SDL_GetError()
              << "); without a display run --headless --script FILE\n";
    return 2;
  }
  SdlWindow sdl;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  sdl.window = SDL_CreateWindow("Meadow Purrs", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, args.size.x,
                                args.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window) {
    std::cerr << "meadowpurrs: the window cannot be opened: " << SDL_GetError() << "\n";
    return 2;
  }
  sdl.context = SDL_GL_CreateContext(sdl.window);
  if (!sdl.context) {
    std::cerr << "meadowpurrs: no OpenGL 3.3 context: " << SDL_GetError() << "\n";
    return 2;
  }
  SDL_GL_SetSwapInterval(args.vsync ? 1 : 0);
  phase("window open");

  try {
    Font font(Font::defaultFile());
    auto metrics = std::make_shared<FontGlyphMetrics>(font);
    Overlay overlay(*metrics);
    phase("font read");

    std::unique_ptr<engine::SqlitePrefsStore> store;
    try {
      store = std::make_unique<engine::SqlitePrefsStore>(dataDir);
    } catch (const engine::PrefsLockedError& e) {
      // Another game holds the data folder: say so in the window, then leave it alone.
      std::cerr << "meadowpurrs: " << e.what() << "\n";
      showAndWait(sdl.window, font, overlay, "Meadow Purrs is already open", e.what(), args);
      return 2;
    }
    // The store logs its notice itself; the player reads it in the window.
    if (!store->notice().empty()) overlay.notice(store->notice(), 10.0);

    phase("store open");
    MixerAudio mixer;
    phase("audio open");
    if (!mixer.available()) overlay.notice("No sound device was found: the game plays silently.", 5.0);

    bool scripted = !args.script.empty();
    engine::SystemClock systemClock;
    engine::ManualClock manualClock(systemClock.now());
    engine::RecordingHost recordingHost;
    engine::DesktopHost desktopHost(dataDir);
    bool running = true, focused = true, fullscreen = false;
    std::function<bool()> pump;  // one frame of the window while a card waits for the player
    StoreDialog storeDialog(overlay, desktopHost, dataDir, [&] { return pump(); });
    engine::DesktopPlatform platform(dataDir, args.lang);
    engine::WorldServices services;
    services.prefs = store.get();
    // A script drives the game as the headless run does: recorded host, a clock it sets.
    services.host = scripted ? static_cast<engine::HostActivity*>(&recordingHost) : &storeDialog.host();
    services.platform = &platform;
    services.clock = scripted ? static_cast<engine::Clock*>(&manualClock) : &systemClock;
    services.seed = args.seedGiven ? args.seed : static_cast<uint64_t>(systemClock.now() * 1000.0);
    services.screenSize = drawableSize(sdl.window);
    engine::World world(services);
    desktopHost.connect(world);
    desktopHost.setQuitStep([&] { running = false; });
    world.events().setGlyphMetrics(metrics);
    phase("world made");
    GlRenderer renderer(world, font);
    world.setRenderer(&renderer);
    if (mixer.available()) {
      world.audio().setBackend(&mixer);
      mixer.reportLengths(world.audio(), audioManifestClips(world.contentDir()));
    }

    double buildSeconds = 0, drawSeconds = 0, stepSeconds = 0, swapSeconds = 0;  // for --stats
    auto drawFrame = [&] {
      world.setScreenSize(drawableSize(sdl.window));
      auto t0 = Clock::now();
      engine::DrawList list = engine::buildDrawList(world, *metrics);
      overlay.draw(list);
      auto t1 = Clock::now();
      renderer.drawFrame(list);
      buildSeconds += std::chrono::duration<double>(t1 - t0).count();
      drawSeconds += std::chrono::duration<double>(Clock::now() - t1).count();
    };
    auto shoot = [&](const std::filesystem::path& file) {
      drawFrame();
      engine::writePng(file, renderer.readScreen());
    };

    // Clicks a test asks for (MEADOWPURRS_CLICKS="x,y@seconds;..." in window coordinates)
    // go through the same event queue as the mouse's.
    std::vector<FakeClick> clicks = fakeClicksFromEnvironment();
    bool testing = !clicks.empty();
    // Screenshot and test clicks count from the first frame of play (after a script), so
    // a slow start-up does not change what they see.
    bool playing = false;
    auto playStart = Clock::now();
    auto handleEvents = [&] {
      double now = playing ? std::chrono::duration<double>(Clock::now() - playStart).count() : 0.0;
      for (auto& c : clicks)
        if (c.stage < 3 && (c.stage > 0 || now >= c.at)) pushClickStage(sdl.window, c);
      engine::Input& input = world.input();
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        switch (e.type) {
          case SDL_QUIT:
            running = false;
            break;
          case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused) {
              focused = false;
              world.sendApplicationPause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused) {
              focused = true;
              world.sendApplicationPause(false);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
              world.setScreenSize(drawableSize(sdl.window));
            }
            break;
          case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) {
              fullscreen = !fullscreen;
              SDL_SetWindowFullscreen(sdl.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            } else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
              if (!overlay.back()) input.pressBack();
            } else if (!overlay.modal()) {
              input.pressKey();
            }
            break;
          case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || (testing && e.button.which != kTestMouse)) break;
            if (overlay.click(toEngine(sdl.window, e.button.x, e.button.y), drawableSize(sdl.window))) break;
            input.pointerDown(toEngine(sdl.window, e.button.x, e.button.y));
            break;
          case SDL_MOUSEBUTTONUP:
            if (testing && e.button.which != kTestMouse) break;
            if (e.button.button == SDL_BUTTON_LEFT) input.pointerUp(toEngine(sdl.window, e.button.x, e.button.y));
            break;
          case SDL_MOUSEMOTION:
            if (testing && e.motion.which != kTestMouse) break;
            input.pointerMove(toEngine(sdl.window, e.motion.x, e.motion.y));
            break;
          default:
            break;
        }
      }
    };
    auto last = Clock::now();
    pump = [&] {
      handleEvents();
      auto now = Clock::now();
      overlay.update(std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameTime));
      last = now;
      drawFrame();
      SDL_GL_SwapWindow(sdl.window);
      return running;
    };

    if (!std::filesystem::exists(world.scenes().pathOf("loading"))) {
      std::cerr << "meadowpurrs: the start screen " << world.scenes().pathOf("loading")
                << " is missing; the content folder is incomplete\n";
      return 2;
    }
    phase("renderer made");
    world.scenes().loadNow("loading");
    phase("start screen loaded");
    // Like a phone, the app reports one resume at launch.
    world.sendApplicationPause(false);

    if (scripted) {
      std::ifstream in(args.script);
      if (!in) {
        std::cerr << "meadowpurrs: cannot read the script " << args.script << "\n";
        return 2;
      }
      std::stringstream text;
      text << in.rdbuf();
      auto lines = engine::parseScript(text.str(), args.script);
      engine::ScriptContext context{world, recordingHost, manualClock, std::cout, shoot};
      int status = engine::runScript(context, lines, args.script, std::cerr);
      if (status != 0) return status;
    }

    std::set<std::string> reportedFaults;
    double firstFrameMs = -1;
    auto statsFrom = last;
    int statsFrames = 0;
    last = playStart = Clock::now();
    playing = true;
    while (running) {
      handleEvents();
      auto now = Clock::now();
      double dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameTime);
      last = now;
      // Like a phone app in the background, the game waits while the window is away.
      if (focused) {
        try {
          world.step(dt);
        } catch (const engine::EngineError& e) {
          // A fault in the game's content ends what it was doing, not the game: it is
          // logged and shown once, and the frame's input is let go so it does not repeat.
          std::string what = e.what();
          if (reportedFaults.insert(what).second) {
            engine::logError(what);
            overlay.notice("Something went wrong: " + what, 8.0);
          }
          world.input().endFrame();
        }
      }
      stepSeconds += std::chrono::duration<double>(Clock::now() - now).count();
      overlay.update(dt);
      drawFrame();
      ++statsFrames;
      if (firstFrameMs < 0) {
        firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
        statsFrom = Clock::now();
        statsFrames = 0;
        buildSeconds = drawSeconds = stepSeconds = swapSeconds = 0;
      }
      double played = std::chrono::duration<double>(Clock::now() - playStart).count();
      if (!args.screenshot.empty() && played >= args.after) {
        engine::writePng(args.screenshot, renderer.readScreen());
        running = false;
      }
      auto beforeSwap = Clock::now();
      SDL_GL_SwapWindow(sdl.window);
      swapSeconds += std::chrono::duration<double>(Clock::now() - beforeSwap).count();
    }
    if (args.stats) {
      double secs = std::chrono::duration<double>(Clock::now() - statsFrom).count();
      std::printf("video driver %s, %s\n", SDL_GetCurrentVideoDriver(), glGetString(GL_RENDERER));
      std::fputs(phases.c_str(), stdout);
      std::printf(
          "first frame after %.0f ms\n%d frames in %.2f s after it: %.1f frames per second\n"
          "resident memory %.1f MB\n",
          firstFrameMs, statsFrames, secs, secs > 0 ? statsFrames / secs : 0.0, residentMegabytes());
      if (statsFrames > 0)
        std::printf("per frame: game %.2f ms, draw list %.2f ms, drawing %.2f ms, showing %.2f ms\n",
                    stepSeconds * 1e3 / statsFrames, buildSeconds * 1e3 / statsFrames, drawSeconds * 1e3 / statsFrames,
                    swapSeconds * 1e3 / statsFrames);
    }
    world.prefs().quietMoment();
    return 0;
  } catch (const engine::EngineError& e) {
    std::cerr << "meadowpurrs: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace desktop
