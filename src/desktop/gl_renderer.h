// The OpenGL 3.3 renderer of the window: the 3D shapes with soft light, then the
// interface on top, from a frame's draw list. Pictures are painted from their recipes the
// first time they are drawn and kept as textures.
#pragma once
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/font.h"
#include "desktop/frame_damage.h"
#include "desktop/shape_meshes.h"
#include "desktop/still_layer.h"
#include "engine/render/renderer.h"

namespace engine {
class World;
}

namespace desktop {

class GlRenderer : public engine::Renderer {
 public:
  // Needs a current OpenGL 3.3 core context; an EngineError says what failed to build.
  GlRenderer(engine::World& world, Font& font);
  ~GlRenderer() override;

  void drawFrame(const engine::DrawList& list) override;
  engine::PixelImage readScreen() override;
  // Whether the last frame, as the window shows it (`shown`, read from the display), is the
  // frame drawn whole: empty when it is, else what differs. Draws the frame whole to know.
  std::string checkFrame(const engine::PixelImage& shown);
  // True while the frames at rest start from the still picture of the house.
  bool stillPictureInUse() const { return stillLayer_.ready() && still_.fbo; }
  engine::PixelImage renderCamera(engine::Object& camera, int width, int height) override;

  // Textures painted so far (for the benchmark and the memory report).
  size_t textureCount() const { return sprites_.size(); }
  // Samples a pixel of the house takes for its soft edges; 0 or 1 switches them off.
  // A driver that cannot keep that many gets the most it can, or none.
  void setMultisampling(int samples);
  // The window's own size in pixels, when the game's screen is a band of it (a window of
  // another shape than the house's); the rest is drawn as calm bars.
  void setWindowPixels(glm::ivec2 window) { window_ = window; }
  int multisampling() const { return samples_; }
  // True when the last drawFrame found nothing changed and drew nothing: the window's
  // last frame still shows it, and the window must not swap.
  bool frameSkipped() const { return skipped_; }
  // The next frame is drawn whole (the window lost its picture).
  void redrawAll() {
    damage_.forget();
    stillLayer_.forget();
  }
  // With `on`, the window keeps its back picture from frame to frame and shows rectangles
  // of it (see partial_present.h): each frame is drawn on it directly, only what changed.
  // Off, the window swaps, and each frame is kept in a picture of its own and put on the
  // window whole.
  void setPartialFrames(bool on) {
    partialFrames_ = on;
    redrawAll();
  }
  // False once the driver refused to draw on the window's picture: the window must swap.
  bool partialFrames() const { return partialFrames_; }
  // The rectangles of the window's back picture (pixels, origin bottom left) the last
  // frame changed, with partial frames; empty without them.
  const Damage& shownAreas() const { return shown_; }

 private:
  struct Texture {
    GLuint id = 0;
    glm::ivec2 size{0};
    float density = 1.0f;  // screen pixels per canvas unit it was painted for
  };
  struct Painted {
    engine::PixelImage image;
    std::string problem;
    bool missing = false;
  };
  struct Mesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    glm::vec3 lo{0.0f}, hi{0.0f};  // the box round its vertices
  };
  // An offscreen picture with its depth, multisampled or plain.
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    glm::ivec2 size{0};
    int samples = 0;
  };
  struct AtlasSlot {
    glm::vec2 uv0{0.0f}, uv1{0.0f};
    bool empty = true;
  };

  // Finds each mesh's shape and where on a screen of `size` it lands (placed_, boxes_).
  void place(const engine::DrawList& list, glm::ivec2 size);
  // Which of the list's shapes a drawing takes: all (on a cleared picture), only those the
  // still layer keeps (its own picture), or the others (over the still picture).
  enum class Pick { All, Kept, Others };
  void drawMeshes(const engine::DrawList& list, glm::ivec2 target, Pick pick = Pick::All);
  // Draws the still layer's picture again when it asks for it; true while it is usable.
  bool prepareStill(const engine::DrawList& list);
  // The house into `resolved` inside `areas` only, through the multisampled target when
  // soft edges are on. Needs place() first.
  // With `still`, each area starts from the still layer's picture rather than a clear one.
  // The areas land on `resolved` at `origin` (where the game's band lies on the window's
  // own picture; nothing for any other).
  void drawMeshesSmooth(const engine::DrawList& list, glm::ivec2 size, GLuint resolved, const Damage& areas,
                        bool still = false, glm::ivec2 origin = glm::ivec2(0));
  // The house of a frame of a moving view, smoothed on a smaller picture and stretched
  // over the frame (`frame`, at `origin`); false when the driver cannot make that picture
  // (the frame is then drawn as any other).
  bool drawMoving(const engine::DrawList& list, GLuint frame, glm::ivec2 origin);
  // Finishes the frame: says which areas of the window's back picture to show (`areas`,
  // or all of it), and for a window that swaps puts the kept frame there with the bars.
  void present(const Damage* areas);
  // Clears all of the bound window picture of `window` pixels to the bars' colour.
  void clearBars(glm::ivec2 window);
  // Makes `t` the size and sample count asked for; false when the driver cannot.
  bool prepareTarget(Target& t, glm::ivec2 size, int samples);
  void releaseTarget(Target& t);
  const Mesh& mesh(const ShapeKey& key);
  void drawInterface(const engine::DrawList& list, const Damage& areas, glm::ivec2 origin);
  void bindBatchTexture(const engine::UiTexture& texture, GLint uMode);
  const Texture& sprite(const std::string& name);
  // Paints the pictures a frame needs that are not painted yet (or were painted for a
  // smaller window), several at a time.
  // True when it painted any (what shows them must be drawn again).
  bool prepare(const engine::DrawList& list);
  Painted paint(const std::string& name, float density) const;
  void store(const std::string& name, Painted painted, float density);
  bool stale(const std::string& name, float density) const;
  float densityNow() const;
  const Texture& pixels(const std::shared_ptr<const engine::PixelImage>& image);
  const AtlasSlot& glyph(const engine::GlyphKey& key);
  void clearAtlas();
  Texture upload(engine::PixelImage image, bool repeat);

  engine::World& world_;
  Font& font_;
  FontTextRasterizer labels_;
  struct MeshProgram {
    GLuint id = 0;
    GLint uModel = -1, uNormal = -1, uColor = -1;
  };
  MeshProgram meshPrograms_[2];  // plain, textured
  GLuint uiProgram_ = 0;
  std::map<ShapeKey, Mesh> meshes_;
  GLuint uiVao_ = 0, uiVbo_ = 0;
  std::map<std::string, Texture> sprites_;
  std::set<std::string> reportedMissing_;
  std::map<const engine::PixelImage*, std::pair<std::weak_ptr<const engine::PixelImage>, Texture>> pixelTextures_;
  Texture white_;
  // The glyph atlas: one channel, filled shelf by shelf.
  GLuint atlas_ = 0;
  static constexpr int kAtlasSize = 1024;
  glm::ivec2 atlasPen_{1, 1};
  int shelfHeight_ = 0;
  int atlasGeneration_ = 0;
  std::map<engine::GlyphKey, AtlasSlot> glyphs_;
  // The offscreen targets: camera pictures, the multisampled house, and the finished
  // frame, kept so a frame draws only what changed.
  Target camera_, smooth_, frame_;
  // A moving view's house is smoothed at this share of the screen's size, then stretched:
  // soft edges cost a software renderer per sample, and this keeps them at under two
  // fifths of the samples while the view moves, so a turn between rooms keeps 60 frames a
  // second on eight renderer threads. At rest the frame is drawn sharp again.
  static constexpr float kMovingScale = 0.62f;
  Target movingSmooth_, movingResolved_;
  FrameDamage damage_;
  // The still shapes of the house at rest, colour and depth, as many samples as smooth_.
  StillLayer stillLayer_;
  Target still_;
  Damage shown_;
  bool partialFrames_ = false, drawnOnWindow_ = false;
  bool skipped_ = false, wholeFrames_ = false;
  glm::ivec2 offset_{0};     // where the game's band lies in the window
  glm::ivec2 frameSize_{0};  // the size of the screen the frame so far was drawn for
  std::vector<const Mesh*> placed_;
  std::vector<ScreenBox> boxes_;
  std::vector<MeshBounds> bounds_;
  ScreenBox area_;  // the part of the picture being drawn
  int samples_ = 0;
  glm::ivec2 lastScreen_{0};
  glm::ivec2 window_{0}, lastWindow_{0};
  std::vector<float> uiScratch_;
  std::vector<std::pair<float, size_t>> order_;  // meshes by distance from the eye
};

}  // namespace desktop
