// A small vector painter: anti-aliased rounded rects, circles, ellipses, polygons, round
// strokes and gradients drawn into an RGBA image. The game's pictures are made with it at
// start-up, so nothing is loaded from picture files.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

// A colour that may vary over the picture: plain, or a linear gradient from p0 to p1.
struct Paint {
  glm::vec4 from{1.0f};
  glm::vec4 to{1.0f};
  glm::vec2 p0{0.0f}, p1{0.0f, 1.0f};
  bool gradient = false;
  static Paint solid(glm::vec4 c) { return Paint{c, c, {}, {0, 1}, false}; }
  glm::vec4 at(glm::vec2 p) const;
};

// A shape as a signed distance (negative inside, in pixels) over a bounding box.
struct Shape {
  std::function<float(glm::vec2)> distance;
  glm::vec2 min{0.0f}, max{0.0f};
};

namespace shapes {
Shape roundRect(glm::vec2 pos, glm::vec2 size, float radius);
Shape circle(glm::vec2 centre, float radius);
Shape ellipse(glm::vec2 centre, glm::vec2 radii);
Shape polygon(std::vector<glm::vec2> points);
// A polyline of the given width with round ends and joins.
Shape polyline(std::vector<glm::vec2> points, float width);
// A circular arc from angle a0 to a1 (degrees, 0 = right, counter-clockwise on screen).
Shape arc(glm::vec2 centre, float radius, float a0, float a1, float width);
}  // namespace shapes

// An 8-bit coverage mask (text from the font rasteriser).
struct AlphaMask {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
};

// Paints into a straight-alpha RGBA image (rows from the top). Coordinates are pixels
// with y down, as the picture is seen.
class Painter {
 public:
  explicit Painter(PixelImage& image) : image_(image) {}
  void fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
  // The outline of a shape: a band of `width` pixels centred on its edge.
  void stroke(const Shape& shape, float width, const Paint& paint, float opacity = 1.0f);
  // A coverage mask placed with its top left corner at `pos`.
  void mask(const AlphaMask& mask, glm::ivec2 pos, const Paint& paint, float opacity = 1.0f);
  // Draws another picture scaled into the box (bilinear), over what is there.
  void image(const PixelImage& src, glm::vec2 pos, glm::vec2 size, float opacity = 1.0f);

 private:
  void blend(int x, int y, glm::vec4 colour, float coverage);
  void cover(const Shape& shape, float grow, const std::function<float(float)>& coverage, const Paint& paint,
             float opacity);
  PixelImage& image_;
};

// Converts straight alpha to premultiplied, for textures drawn with linear filtering.
void premultiply(PixelImage& image);

}  // namespace engine
