/*
 * Stands in for a real renderer by noting figures about each frame and answering picture requests
 * with one flat colour. drawFrame stores the screen size and clear colour that readScreen uses
 * later, while renderCamera takes its colour straight from the camera. Neither picture shows
 * meshes or interface.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

PixelImage filled(int w, int h, glm::vec4 c) {
  if (w <= 0 || h <= 0)
    throw EngineError("a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                      " pixels cannot be made; both sides must be positive");
  PixelImage img;
  img.width = w;
  img.height = h;
  // Widening to size_t before multiplying keeps a large picture from overflowing int.
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  uint8_t px[4];
  // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, not 127.
  for (int i = 0; i < 4; ++i) px[i] = static_cast<uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
  for (size_t i = 0; i < img.rgba.size(); i += 4) std::copy(px, px + 4, &img.rgba[i]);
  return img;
}

}  // namespace

void NullRenderer::drawFrame(const DrawList& list) {
  ++framesDrawn;
  lastMeshCount = list.meshes.size();
  lastUiVertexCount = 0;
  for (auto& b : list.ui) lastUiVertexCount += b.vertices.size();
  lastScreen = list.screen;
  lastClear = list.camera.clearColor;
}

PixelImage NullRenderer::readScreen() {
  // Until a frame with a positive width has been drawn, the world's screen size is used.
  glm::ivec2 s = lastScreen.x > 0 ? lastScreen : world_.screenSize();
  return filled(s.x, s.y, lastClear);
}

PixelImage NullRenderer::renderCamera(Object& camera, int width, int height) {
  CameraSetup c = cameraSetup(camera, {width, height});
  return filled(width, height, c.clearColor);
}

}  // namespace engine
