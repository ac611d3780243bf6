// What the game may ask of the renderer: a camera drawn into pixels (the photo).
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Object;

struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws what the camera on `camera` sees into a width x height image.
  virtual PixelImage renderCamera(Object& camera, int width, int height) = 0;
};

}  // namespace engine
