// What one frame shows, as plain data: the meshes seen by the main camera with the light,
// and the interface as textured triangles in screen pixels, in drawing order. Building
// it only reads the world, so drawing never changes the game; any backend (the window's
// OpenGL, the null one of the tests) draws from it.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_backend.h"
#include "engine/ui/rect_layout.h"

namespace engine {

class World;
class GlyphMetrics;

struct MeshDraw {
  MeshShape shape;
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  std::string texture;  // empty: plain colour
  const Object* object = nullptr;
};

struct LightSetup {
  glm::vec3 direction{-0.3f, -1.0f, 0.4f};  // where the light shines to
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  float ambient = 0.45f;
};

struct CameraSetup {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec4 clearColor{0.99f, 0.95f, 0.88f, 1.0f};
  bool found = false;
};

// What a triangle list of the interface samples.
struct UiTexture {
  enum class Kind { None, Sprite, Pixels, Glyphs };
  Kind kind = Kind::None;
  std::string sprite;                        // Sprite: the sprite name
  std::shared_ptr<const PixelImage> pixels;  // Pixels: a photo or code-made image
  bool operator==(const UiTexture& o) const { return kind == o.kind && sprite == o.sprite && pixels == o.pixels; }
};

// A glyph the backend must have in its atlas; uv of its vertices are then relative to
// the glyph's own bitmap (0..1) and the backend maps them into the atlas.
struct GlyphKey {
  char32_t codepoint = 0;
  int pixelSize = 0;
  bool bold = false;
  bool operator<(const GlyphKey& o) const {
    return codepoint != o.codepoint   ? codepoint < o.codepoint
           : pixelSize != o.pixelSize ? pixelSize < o.pixelSize
                                      : bold < o.bold;
  }
  bool operator==(const GlyphKey& o) const {
    return codepoint == o.codepoint && pixelSize == o.pixelSize && bold == o.bold;
  }
};

struct UiVertex {
  glm::vec2 pos;  // screen pixels, origin bottom left
  glm::vec2 uv;   // texture coordinates, origin top left
  glm::vec4 color;
  int glyph = -1;  // index into UiBatch::glyphs for text, else -1
};

// Triangles that share a texture and a clip rectangle.
struct UiBatch {
  UiTexture texture;
  std::optional<ScreenRect> clip;
  std::vector<UiVertex> vertices;  // three per triangle
  std::vector<GlyphKey> glyphs;
};

struct DrawList {
  glm::ivec2 screen{0};
  CameraSetup camera;
  LightSetup light;
  std::vector<MeshDraw> meshes;
  std::vector<UiBatch> ui;
  // Sprite names the frame wanted that have no recipe (the backend draws a card).
  std::vector<std::string> missingSprites;
};

// Adds the meshes of every active root seen through the camera on `camera` (or the first
// active camera tagged "MainCamera", else the first active camera) and the light.
void collectScene(const World& world, DrawList& out, const Object* camera = nullptr);
// Adds every active canvas in drawing order, laid out for the world's screen size.
void collectInterface(const World& world, const GlyphMetrics& metrics, DrawList& out);
// Both, for a whole frame.
DrawList buildDrawList(const World& world, const GlyphMetrics& metrics);

// The view and projection of a camera object for an image of the given size.
CameraSetup cameraSetup(const Object& camera, glm::ivec2 size);

// The screen pixel size a glyph is drawn at: the text's font size times the canvas's
// scale factor (at least 4, so tiny scales still show something).
int glyphPixelSize(int fontSize, float scaleFactor);

}  // namespace engine
