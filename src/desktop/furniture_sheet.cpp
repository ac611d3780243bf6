// Every piece of furniture of the house on one labelled sheet, drawn by the window's own
// renderer from the front and a little above, for the people who build the rooms.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <iostream>
#include <vector>

#include "desktop/app.h"
#include "desktop/font.h"
#include "desktop/gl_renderer.h"
#include "desktop/sdl_window.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"
#include "engine/render/png_file.h"

namespace desktop {

namespace {

// Pixels of the sheet: each piece gets a square picture with a strip for its name below it. Six
// columns make the sheet 1920 wide whatever the number of pieces; only its height grows.
constexpr int kCell = 320, kColumns = 6, kLabel = 34;

// The corners of a unit shape, before the object's transform.
void unitBounds(const std::string& mesh, glm::vec3& lo, glm::vec3& hi) {
  // This box serves every mesh name not listed below. A shape whose real size differs needs a line
  // of its own, or it is framed too tightly or too loosely.
  lo = glm::vec3(-0.5f);
  hi = glm::vec3(0.5f);
  if (mesh == "cylinder" || mesh == "cone" || mesh == "capsule") lo.y = -1, hi.y = 1;
  if (mesh == "hemisphere") lo.y = 0;
  if (mesh == "plane") lo = {-5, 0, -5}, hi = {5, 0, 5};
}

// The world box around everything the list draws.
bool boundsOf(const engine::DrawList& list, glm::vec3& lo, glm::vec3& hi) {
  // Without meshes this stays false and `lo` and `hi` are never written, so the caller must check
  // the result before using them.
  bool any = false;
  for (const auto& m : list.meshes) {
    glm::vec3 a, b;
    unitBounds(m.shape.mesh, a, b);
    // The bits of `k` choose a corner: 5 (binary 101) takes b.x, a.y and b.z. All eight are placed
    // because a turned shape can have its extreme at any of them.
    for (int k = 0; k < 8; ++k) {
      glm::vec3 c((k & 1) ? b.x : a.x, (k & 2) ? b.y : a.y, (k & 4) ? b.z : a.z);
      glm::vec3 w(m.model * glm::vec4(c, 1.0f));
      lo = any ? glm::min(lo, w) : w;
      hi = any ? glm::max(hi, w) : w;
      any = true;
    }
  }
  return any;
}

// Frames the box from the front (the rooms' camera looks along +z) and a little above.
void frame(engine::Object& camera, float fovDegrees, glm::vec3 lo, glm::vec3 hi) {
  glm::vec3 centre = (lo + hi) * 0.5f;
  float radius = glm::length(hi - lo) * 0.5f;
  // The box is treated as the ball around it, which touches the cone of view at radius / sin(half
  // the angle). At 30 degrees that is about 3.86 radii, and the 5% margin makes it 4.06.
  float distance = radius / std::sin(glm::radians(fovDegrees) * 0.5f) * 1.05f;
  float pitch = glm::radians(20.0f);
  // The offset has length 1 before scaling, so the distance holds exactly. Pitching +z by the same
  // angle gives (0, -sin, cos), its exact opposite, which keeps the centre in the middle of the
  // picture.
  camera.localPosition() = centre + glm::vec3(0, std::sin(pitch), -std::cos(pitch)) * distance;
  camera.localRotation() = glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

}  // namespace

int writeFurnitureSheet(const DesktopArgs& args) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    std::cerr << "meadowpurrs: the furniture sheet is drawn by the graphics driver and needs a display; "
                 "run it under xvfb-run\n";
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "meadowpurrs: no window can be opened for the furniture sheet (" << SDL_GetError() << ")\n";
    return 2;
  }
  // Declared outside the try block so that it outlives the renderer, whose destructor still makes
  // GL calls.
  SdlWindow gl;
  // SDL reads these attributes when the window and context are created, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  // The window can stay tiny and hidden because the pieces are drawn into the renderer's offscreen
  // target.
  gl.window = SDL_CreateWindow("Meadow Purrs furniture", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (gl.window) gl.context = SDL_GL_CreateContext(gl.window);
  if (!gl.context) {
    std::cerr << "meadowpurrs: no OpenGL 3.3 context for the furniture sheet: " << SDL_GetError() << "\n";
    return 2;
  }
  try {
    Font font(Font::defaultFile());
    FontTextRasterizer labels(font);
    engine::World world;
    GlRenderer renderer(world, font);
    engine::Object& sun = world.createObject("Sun");
    sun.localRotation() = glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0));
    sun.add<engine::Light>().ambient = 0.45f;
    engine::Object& eye = world.createObject("Camera");
    auto& camera = eye.add<engine::Camera>();
    camera.fieldOfView = 30.0f;
    camera.backgroundColor = {0.99f, 0.95f, 0.88f, 1.0f};

    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(world.contentDir() / "prefabs" / "Furniture"))
      if (e.path().extension() == ".json") files.push_back(e.path());
    // A directory is listed in no particular order; sorting gives each piece the same cell on
    // every run.
    std::sort(files.begin(), files.end());
    if (files.empty()) throw engine::EngineError("content/prefabs/Furniture/ holds no furniture to draw");

    engine::PixelImage sheet;
    // Rounds up, so a part-filled row counts: 13 pieces give (13 + 5) / 6 = 3 rows.
    int rows = static_cast<int>((files.size() + kColumns - 1) / kColumns);
    sheet.width = kColumns * kCell;
    sheet.height = rows * (kCell + kLabel);
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
    engine::Painter painter(sheet);
    painter.fill(engine::shapes::roundRect({0, 0}, glm::vec2(sheet.width, sheet.height), 0),
                 engine::Paint::solid({0.93f, 0.9f, 0.86f, 1}));
    int index = 0, failures = 0;
    for (const auto& file : files) {
      std::string name = file.stem().string();
      // Index 8 lands in column 2 of row 1, at (640, 354).
      glm::vec2 at(index % kColumns * kCell, index / kColumns * (kCell + kLabel));
      ++index;
      engine::Object* piece = nullptr;
      try {
        piece = &world.adopt(world.resources().build("Furniture/" + name));
        engine::DrawList list;
        list.screen = {kCell, kCell};
        // This list only measures the piece: renderCamera collects the scene again once the camera
        // has been placed.
        engine::collectScene(world, list, &eye);
        glm::vec3 lo, hi;
        if (!boundsOf(list, lo, hi)) throw engine::EngineError("Furniture/" + name + " draws nothing");
        frame(eye, camera.fieldOfView, lo, hi);
        engine::PixelImage picture = renderer.renderCamera(eye, kCell - 8, kCell - 8);
        painter.image(picture, at + glm::vec2(4, 4), glm::vec2(picture.width, picture.height));
      } catch (const engine::EngineError& e) {
        std::cerr << e.what() << "\n";
        // A piece that fails keeps its cell and label with no picture, and the rest are still
        // drawn.
        ++failures;
      }
      // Done after a failure too, so a piece already in the world does not appear in the next
      // one's picture.
      if (piece) piece->setActive(false);
      engine::AlphaMask label = labels.rasterize(name, 22, true);
      painter.mask(label, glm::ivec2(at) + glm::ivec2((kCell - label.width) / 2, kCell + 4),
                   engine::Paint::solid({0.29f, 0.2f, 0.16f, 1}));
    }
    engine::writePng(args.furnitureSheet, sheet);
    std::cout << index << " pieces of furniture on " << args.furnitureSheet
              << (failures ? ", some of them could not be drawn" : "") << "\n";
    // 1 means the sheet was written with gaps; 2 means an error ended the run.
    return failures ? 1 : 0;
  } catch (const engine::EngineError& e) {
    std::cerr << "meadowpurrs: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace desktop
