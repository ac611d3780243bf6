// The renderer the window drives: it draws a frame's draw list and reads back what the
// screen shows. The window has an OpenGL one; tests and headless runs use the null one.
#pragma once
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"

namespace engine {

class Renderer : public RenderBackend {
 public:
  // Draws the list over the whole target (the window's drawable, list.screen pixels).
  virtual void drawFrame(const DrawList& list) = 0;
  // The pixels of the last frame drawn, rows from the top.
  virtual PixelImage readScreen() = 0;
};

// Draws nothing; keeps what it was given so tests can look at it. A camera's picture is
// the camera's background colour.
class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(World& world) : world_(world) {}
  void drawFrame(const DrawList& list) override;
  PixelImage readScreen() override;
  PixelImage renderCamera(Object& camera, int width, int height) override;

  int framesDrawn = 0;
  size_t lastMeshCount = 0;
  size_t lastUiVertexCount = 0;
  glm::ivec2 lastScreen{0};
  glm::vec4 lastClear{0.0f};

 private:
  World& world_;
};

}  // namespace engine
