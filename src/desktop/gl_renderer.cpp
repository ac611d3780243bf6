#include "desktop/gl_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/type_ptr.hpp>
#include <thread>

#include "desktop/gl_shaders.h"
#include "desktop/letterbox.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_painter.h"

namespace desktop {

namespace {

GLint loc(GLuint p, const char* name) { return glGetUniformLocation(p, name); }

}  // namespace

GlRenderer::GlRenderer(engine::World& world, Font& font) : world_(world), font_(font), labels_(font) {
  for (int textured = 0; textured < 2; ++textured) {
    MeshProgram& p = meshPrograms_[textured];
    p.id = linkProgram(kMeshVertex, meshFragment(textured == 1).c_str(), textured ? "textured mesh" : "mesh");
    p.uModel = loc(p.id, "uModel");
    p.uNormal = loc(p.id, "uNormal");
    p.uColor = loc(p.id, "uColor");
  }
  uiProgram_ = linkProgram(kUiVertex, kUiFragment, "interface");
  // Soft edges where the driver has them (MEADOWPURRS_MSAA=0 switches them off).
  int samples = 4;
  if (const char* env = std::getenv("MEADOWPURRS_MSAA")) samples = std::atoi(env);
  setMultisampling(samples);
  // For the benchmark's yardstick: every frame drawn whole, as when the camera moves.
  if (const char* env = std::getenv("MEADOWPURRS_WHOLE_FRAMES")) wholeFrames_ = std::string(env) == "1";
  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
  glBindVertexArray(0);

  engine::PixelImage w;
  w.width = w.height = 2;
  w.rgba.assign(16, 255);
  white_ = upload(std::move(w), false);

  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  std::vector<uint8_t> zero(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlRenderer::~GlRenderer() {
  for (auto& [n, m] : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
  for (auto& [n, t] : sprites_) glDeleteTextures(1, &t.id);
  for (auto& [p, e] : pixelTextures_) glDeleteTextures(1, &e.second.id);
  glDeleteTextures(1, &white_.id);
  glDeleteTextures(1, &atlas_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  releaseTarget(camera_);
  releaseTarget(smooth_);
  releaseTarget(frame_);
  releaseTarget(movingSmooth_);
  releaseTarget(movingResolved_);
  releaseTarget(still_);
  for (const MeshProgram& p : meshPrograms_) glDeleteProgram(p.id);
  glDeleteProgram(uiProgram_);
}

void GlRenderer::setMultisampling(int samples) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = samples > 1 ? std::min(samples, static_cast<int>(most)) : 0;
  if (samples_ < 2) samples_ = 0;
  if (samples > 1 && samples_ == 0) engine::logWarning("this graphics driver draws no soft edges; edges stay sharp");
}

const GlRenderer::Mesh& GlRenderer::mesh(const ShapeKey& key) {
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  ShapeMesh shape = makeShape(key);
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, shape.vertices.size() * sizeof(MeshVertex), shape.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, shape.indices.size() * sizeof(uint32_t), shape.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(24));
  m.count = static_cast<GLsizei>(shape.indices.size());
  if (!shape.vertices.empty()) {
    m.lo = m.hi = shape.vertices[0].position;
    for (const auto& v : shape.vertices) {
      m.lo = glm::min(m.lo, v.position);
      m.hi = glm::max(m.hi, v.position);
    }
  }
  return meshes_.emplace(key, m).first->second;
}

void GlRenderer::releaseTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteRenderbuffers(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = Target{};
}

bool GlRenderer::prepareTarget(Target& t, glm::ivec2 size, int samples) {
  if (t.fbo && t.size == size && t.samples == samples) return true;
  releaseTarget(t);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glGenRenderbuffers(1, &t.color);
  glBindRenderbuffer(GL_RENDERBUFFER, t.color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    releaseTarget(t);
    return false;
  }
  t.size = size;
  t.samples = samples;
  return true;
}

void GlRenderer::drawMeshesSmooth(const engine::DrawList& list, glm::ivec2 size, GLuint resolved, const Damage& areas,
                                  bool still, glm::ivec2 origin) {
  if (samples_ > 1 && !prepareTarget(smooth_, size, samples_)) {
    engine::logWarning("soft edges with " + std::to_string(samples_) +
                       " samples cannot be drawn on this graphics driver; edges stay sharp");
    samples_ = 0;
  }
  // Sharp edges are drawn on a plain picture of the same kind: the picture they end on
  // may be the window's, which has no depth of its own to spare.
  if (samples_ < 2 && !prepareTarget(smooth_, size, 0))
    throw engine::EngineError("the picture of the house cannot be made on this graphics driver");
  // Only the areas are cleared and drawn; the rest of the picture stays as it was. All of
  // them are drawn before any is resolved: each change of target makes a software
  // renderer finish its work and wake its threads again.
  glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, smooth_.fbo);
  if (still) {
    // The still shapes come back as they were drawn, depth and all, in every area first;
    // the rest is drawn over them as the frame has it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, smooth_.fbo);
    for (const ScreenBox& area : areas) {
      glScissor(area.lo.x, area.lo.y, area.hi.x - area.lo.x, area.hi.y - area.lo.y);
      glBlitFramebuffer(area.lo.x, area.lo.y, area.hi.x, area.hi.y, area.lo.x, area.lo.y, area.hi.x, area.hi.y,
                        GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, smooth_.fbo);
  }
  for (const ScreenBox& area : areas) {
    area_ = area;
    glScissor(area.lo.x, area.lo.y, area.hi.x - area.lo.x, area.hi.y - area.lo.y);
    drawMeshes(list, size, still ? Pick::Others : Pick::All);
  }
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, smooth_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
  for (const ScreenBox& area : areas)
    glBlitFramebuffer(area.lo.x, area.lo.y, area.hi.x, area.hi.y, origin.x + area.lo.x, origin.y + area.lo.y,
                      origin.x + area.hi.x, origin.y + area.hi.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, resolved);
}

GlRenderer::Texture GlRenderer::upload(engine::PixelImage image, bool repeat) {
  engine::premultiply(image);
  Texture t;
  t.size = {image.width, image.height};
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // Interface pictures are painted at the screen's own size and need no smaller copies;
  // the textures on shapes are seen from afar and do. (Software renderers pay dearly for
  // sampling those copies.)
  if (repeat) {
    glGenerateMipmap(GL_TEXTURE_2D);
    // From the nearest of the copies: blending two of them costs twice the sampling, and
    // the coats' soft patterns show no step between them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return t;
}

float GlRenderer::densityNow() const {
  // Interface pictures are painted at the window's own pixel density, never finer than needed.
  return std::clamp(lastScreen_.y > 0 ? lastScreen_.y / 1080.0f : 1.0f, 0.25f, 4.0f);
}

GlRenderer::Painted GlRenderer::paint(const std::string& name, float density) const {
  Painted out;
  const engine::SpriteInfo* listed = world_.resources().sprite(name);
  const engine::SpriteInfo* info = engine::drawableSprite(world_.resources(), name);
  if (!info) {
    out.missing = true;
    out.problem = "no picture is drawn for \"" + name + "\" (" +
                  (listed ? "its entry has no \"draw\" steps" : "no entry in content/sprites/") + "); showing a card";
    out.image = engine::paintFallbackCard(2.0f * density);
    return out;
  }
  glm::vec2 size = info->size;
  // At least 64 pixels on the short side, so small icons stay crisp when scaled up.
  float scale = std::clamp(std::max(density, 64.0f / std::max(1.0f, std::min(size.x, size.y))), 0.25f, 4.0f);
  engine::SpriteRecipeSource source;
  source.recipe = [this](const std::string& n) -> const nlohmann::json* {
    const engine::SpriteInfo* i = world_.resources().sprite(n);
    return i ? &i->recipe : nullptr;
  };
  source.text = const_cast<FontTextRasterizer*>(&labels_);
  try {
    out.image = engine::paintSprite(info->name, info->recipe, size, scale, source);
  } catch (const engine::EngineError& e) {
    out.problem = e.what();
    out.image = engine::paintFallbackCard(2.0f * density);
  }
  return out;
}

void GlRenderer::store(const std::string& name, Painted painted, float density) {
  if (!painted.problem.empty() && reportedMissing_.insert(name).second) {
    // A broken recipe is the content's fault and goes to the game's error list; a
    // picture nobody drew yet is only logged.
    if (painted.missing)
      engine::logWarning(painted.problem);
    else
      world_.reportError(painted.problem);
  }
  bool repeat = name.rfind("CatMaterial/", 0) == 0;
  Texture t = upload(std::move(painted.image), repeat);
  t.density = density;
  auto it = sprites_.find(name);
  if (it != sprites_.end()) {
    glDeleteTextures(1, &it->second.id);
    it->second = t;
  } else {
    sprites_.emplace(name, t);
  }
}

bool GlRenderer::stale(const std::string& name, float density) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() || density > it->second.density * 1.3f;
}

bool GlRenderer::prepare(const engine::DrawList& list) {
  float density = densityNow();
  std::vector<std::pair<std::string, float>> wanted;
  auto want = [&](const std::string& name, float d) {
    if (!stale(name, d)) return;
    for (auto& w : wanted)
      if (w.first == name) return;
    wanted.push_back({name, d});
  };
  for (const auto& b : list.ui)
    if (b.texture.kind == engine::UiTexture::Kind::Sprite) want(b.texture.sprite, density);
  for (const auto& m : list.meshes)
    if (!m.texture.empty()) want(m.texture, 1.0f);
  if (wanted.empty()) return false;
  // The manifests are read on first use; read them here, before the painters share them.
  world_.resources().sprites();
  // Painting is plain arithmetic on the processor: a new screen's pictures are painted
  // side by side, and only the upload waits for the graphics driver.
  std::vector<Painted> painted(wanted.size());
  size_t workers = std::min<size_t>(wanted.size(), std::max(1u, std::thread::hardware_concurrency()));
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < wanted.size(); i = next++) painted[i] = paint(wanted[i].first, wanted[i].second);
  };
  std::vector<std::thread> threads;
  for (size_t i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
  for (size_t i = 0; i < wanted.size(); ++i) store(wanted[i].first, std::move(painted[i]), wanted[i].second);
  return true;
}

const GlRenderer::Texture& GlRenderer::sprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  float density = densityNow();
  store(name, paint(name, density), density);
  return sprites_.at(name);
}

const GlRenderer::Texture& GlRenderer::pixels(const std::shared_ptr<const engine::PixelImage>& image) {
  // Forget textures of pictures nobody holds any more.
  for (auto it = pixelTextures_.begin(); it != pixelTextures_.end();) {
    if (it->second.first.expired()) {
      glDeleteTextures(1, &it->second.second.id);
      it = pixelTextures_.erase(it);
    } else {
      ++it;
    }
  }
  auto it = pixelTextures_.find(image.get());
  if (it != pixelTextures_.end()) return it->second.second;
  if (image->width <= 0 || image->height <= 0) return white_;
  return pixelTextures_.emplace(image.get(), std::make_pair(std::weak_ptr(image), upload(*image, false)))
      .first->second.second;
}

void GlRenderer::clearAtlas() {
  ++atlasGeneration_;
  glyphs_.clear();
  atlasPen_ = {1, 1};
  shelfHeight_ = 0;
  std::vector<uint8_t> zero(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, zero.data());
}

const GlRenderer::AtlasSlot& GlRenderer::glyph(const engine::GlyphKey& key) {
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  engine::AlphaMask m = font_.glyphBitmap(key.codepoint, std::min(key.pixelSize, 256), key.bold);
  AtlasSlot slot;
  if (m.width > 0 && m.height > 0) {
    if (atlasPen_.x + m.width + 1 > kAtlasSize) {
      atlasPen_ = {1, atlasPen_.y + shelfHeight_ + 1};
      shelfHeight_ = 0;
    }
    if (atlasPen_.y + m.height + 1 > kAtlasSize) {
      // Full: start again; the glyphs of this frame are asked for again as needed.
      clearAtlas();
    }
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, atlasPen_.x, atlasPen_.y, m.width, m.height, GL_RED, GL_UNSIGNED_BYTE,
                    m.alpha.data());
    slot.uv0 = glm::vec2(atlasPen_) / static_cast<float>(kAtlasSize);
    slot.uv1 = glm::vec2(atlasPen_ + glm::ivec2(m.width, m.height)) / static_cast<float>(kAtlasSize);
    slot.empty = false;
    atlasPen_.x += m.width + 1;
    shelfHeight_ = std::max(shelfHeight_, m.height);
  }
  return glyphs_.emplace(key, slot).first->second;
}

void GlRenderer::place(const engine::DrawList& list, glm::ivec2 size) {
  placed_.clear();
  boxes_.clear();
  bounds_.clear();
  glm::mat4 viewProj = list.camera.projection * list.camera.view;
  for (const auto& m : list.meshes) {
    glm::vec3 scale(glm::length(glm::vec3(m.model[0])), glm::length(glm::vec3(m.model[1])),
                    glm::length(glm::vec3(m.model[2])));
    // Screen pixels to a world unit where it stands, for its level of detail.
    float w = (viewProj * m.model[3]).w;
    float pixelsPerUnit = w > 1e-4f ? list.camera.projection[1][1] * 0.5f * static_cast<float>(size.y) / w : 1e6f;
    const Mesh& shape = mesh(shapeKeyOnScreen(m.shape, scale, pixelsPerUnit));
    placed_.push_back(&shape);
    bounds_.push_back({shape.lo, shape.hi});
    boxes_.push_back(shape.count > 0 && list.camera.found ? meshOnScreen(viewProj, m.model, shape.lo, shape.hi, size)
                                                          : ScreenBox{});
  }
}

void GlRenderer::drawMeshes(const engine::DrawList& list, glm::ivec2 target, Pick pick) {
  const auto& cam = list.camera;
  glm::vec4 clear = cam.clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  if (pick != Pick::Others) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!cam.found || list.meshes.empty()) return;
  glViewport(0, 0, target.x, target.y);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Every closed shape winds its triangles alike (see shape_meshes.cpp), so the far side
  // of each is left out: half the triangles a software renderer would rasterise only to
  // hide them. Planes are seen from both sides. The game's frame is mirrored against
  // OpenGL's, and so is a shape scaled by a negative number: each flips which winding
  // faces the eye.
  const bool viewMirrored = glm::determinant(glm::mat3(cam.view)) < 0.0f;
  int culling = -1;  // the state set last: 0 none, 1 counter-clockwise in front, 2 clockwise
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glm::mat4 viewProj = cam.projection * cam.view;
  glm::vec3 eye = glm::vec3(glm::inverse(cam.view)[3]);
  const engine::LightSetup& light = list.light;
  glm::vec3 toLight = glm::normalize(-light.direction);
  glm::vec3 direct = light.color * light.intensity * (1.0f - light.ambient * 0.5f);
  glm::vec3 floorBounce = glm::vec3(1.0f, 0.9f, 0.82f) * light.ambient,
            sky = glm::vec3(0.96f, 0.98f, 1.0f) * light.ambient;
  for (const MeshProgram& p : meshPrograms_) {
    glUseProgram(p.id);
    glUniformMatrix4fv(loc(p.id, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(loc(p.id, "uToLight"), 1, glm::value_ptr(toLight));
    glUniform3fv(loc(p.id, "uDirect"), 1, glm::value_ptr(direct));
    glUniform3fv(loc(p.id, "uAmbientFloor"), 1, glm::value_ptr(floorBounce));
    glUniform3fv(loc(p.id, "uAmbientSky"), 1, glm::value_ptr(sky));
    glUniform3fv(loc(p.id, "uEye"), 1, glm::value_ptr(eye));
    glUniform1i(loc(p.id, "uTexture"), 0);
  }
  const MeshProgram* using_ = &meshPrograms_[1];
  glActiveTexture(GL_TEXTURE0);
  // Opaque shapes nearest first, so the depth test spares the pixels hidden behind them;
  // then the see-through ones (water, glass, shadows) farthest first, over them.
  order_.clear();
  for (size_t i = 0; i < list.meshes.size(); ++i) {
    glm::vec4 c = cam.view * list.meshes[i].model[3];
    order_.push_back({-c.z, i});
  }
  std::sort(order_.begin(), order_.end());
  for (int pass = 0; pass < 2; ++pass) {
    glDepthMask(pass == 0 ? GL_TRUE : GL_FALSE);
    if (pass == 0)
      glDisable(GL_BLEND);
    else
      glEnable(GL_BLEND);
    for (size_t k = 0; k < order_.size(); ++k) {
      size_t i = order_[pass == 0 ? k : order_.size() - 1 - k].second;
      const auto& m = list.meshes[i];
      bool clearish = m.color.a < 0.999f;
      if (clearish != (pass == 1)) continue;
      if (pick != Pick::All && (stillLayer_.kept()[i] != 0) != (pick == Pick::Kept)) continue;
      // What lies outside the view (the other rooms) is not sent to the driver at all.
      if (boxes_[i].empty() || !boxes_[i].near(area_)) continue;
      const Mesh& shape = *placed_[i];
      const MeshProgram& program = meshPrograms_[m.texture.empty() ? 0 : 1];
      if (&program != using_) {
        glUseProgram(program.id);
        using_ = &program;
      }
      glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(m.model)));
      int cull = m.shape.mesh == "plane" ? 0 : (glm::determinant(glm::mat3(m.model)) < 0.0f) != viewMirrored ? 1 : 2;
      if (cull != culling) {
        if (cull == 0)
          glDisable(GL_CULL_FACE);
        else
          glEnable(GL_CULL_FACE);
        if (cull != 0) glFrontFace(cull == 1 ? GL_CCW : GL_CW);
        culling = cull;
      }
      glUniformMatrix4fv(program.uModel, 1, GL_FALSE, glm::value_ptr(m.model));
      glUniformMatrix3fv(program.uNormal, 1, GL_FALSE, glm::value_ptr(normal));
      glUniform4fv(program.uColor, 1, glm::value_ptr(m.color));
      if (!m.texture.empty()) glBindTexture(GL_TEXTURE_2D, sprite(m.texture).id);
      glBindVertexArray(shape.vao);
      glDrawElements(GL_TRIANGLES, shape.count, GL_UNSIGNED_INT, nullptr);
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

void GlRenderer::drawInterface(const engine::DrawList& list, const Damage& areas, glm::ivec2 origin) {
  glViewport(origin.x, origin.y, list.screen.x, list.screen.y);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_);
  glUniform2f(loc(uiProgram_, "uScreen"), static_cast<float>(list.screen.x), static_cast<float>(list.screen.y));
  glUniform1i(loc(uiProgram_, "uTexture"), 0);
  GLint uMode = loc(uiProgram_, "uMode");
  glActiveTexture(GL_TEXTURE0);
  // Every vertex of the frame goes up in one buffer before anything is drawn, and new
  // glyphs reach the atlas before it is used: changing either while draws are queued
  // would make the driver wait for them.
  uiScratch_.clear();
  std::vector<std::pair<GLint, GLsizei>> ranges(list.ui.size(), {0, 0});
  for (size_t bi = 0; bi < list.ui.size(); ++bi) {
    const auto& b = list.ui[bi];
    bool glyphs = b.texture.kind == engine::UiTexture::Kind::Glyphs;
    // A second pass picks up glyphs again when the atlas started over during the first.
    std::vector<AtlasSlot> slots;
    if (glyphs) {
      int generation = atlasGeneration_;
      for (const auto& g : b.glyphs) slots.push_back(glyph(g));
      if (atlasGeneration_ != generation)
        for (size_t i = 0; i < slots.size(); ++i) slots[i] = glyph(b.glyphs[i]);
    }
    GLint first = static_cast<GLint>(uiScratch_.size() / 8);
    for (const auto& v : b.vertices) {
      glm::vec2 uv = v.uv;
      if (glyphs) {
        if (v.glyph < 0 || slots[v.glyph].empty) continue;
        const AtlasSlot& s = slots[v.glyph];
        uv = s.uv0 + (s.uv1 - s.uv0) * v.uv;
      }
      uiScratch_.insert(uiScratch_.end(), {v.pos.x, v.pos.y, uv.x, uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
    }
    ranges[bi] = {first, static_cast<GLsizei>(uiScratch_.size() / 8 - first)};
  }
  if (uiScratch_.empty()) return;
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, uiScratch_.size() * sizeof(float), uiScratch_.data(), GL_STREAM_DRAW);
  for (size_t bi = 0; bi < list.ui.size(); ++bi) {
    const auto& b = list.ui[bi];
    if (ranges[bi].second == 0) continue;
    bool bound = false;
    ScreenBox place = batchOnScreen(b);
    for (const ScreenBox& area : areas) {
      // Drawn only inside the areas being drawn again, and inside the batch's own clip; a
      // batch wholly outside them is not sent to the driver.
      if (!place.near(area)) continue;
      ScreenBox cut = area;
      if (b.clip) {
        cut.lo = glm::max(cut.lo, glm::ivec2(glm::floor(b.clip->min)));
        cut.hi = glm::min(cut.hi, glm::ivec2(glm::ceil(b.clip->max)));
      }
      if (cut.empty()) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(origin.x + cut.lo.x, origin.y + cut.lo.y, cut.hi.x - cut.lo.x, cut.hi.y - cut.lo.y);
      if (!bound) {
        bindBatchTexture(b.texture, uMode);
        bound = true;
      }
      glDrawArrays(GL_TRIANGLES, ranges[bi].first, ranges[bi].second);
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void GlRenderer::bindBatchTexture(const engine::UiTexture& texture, GLint uMode) {
  switch (texture.kind) {
    case engine::UiTexture::Kind::Glyphs:
      glBindTexture(GL_TEXTURE_2D, atlas_);
      glUniform1i(uMode, 1);
      return;
    case engine::UiTexture::Kind::Sprite:
      glBindTexture(GL_TEXTURE_2D, sprite(texture.sprite).id);
      break;
    case engine::UiTexture::Kind::Pixels:
      glBindTexture(GL_TEXTURE_2D, pixels(texture.pixels).id);
      break;
    case engine::UiTexture::Kind::None:
      glBindTexture(GL_TEXTURE_2D, white_.id);
      break;
  }
  glUniform1i(uMode, 0);
}

void GlRenderer::drawFrame(const engine::DrawList& list) {
  lastScreen_ = list.screen;
  // A picture painted again (finer, for a larger window) changes what shows it.
  if (prepare(list)) {
    damage_.forget();
    stillLayer_.forget();
  }
  // The game's band of the window (all of it unless the window is of another shape).
  glm::ivec2 window = list.screen, offset{0};
  GameArea area = gameArea(window_);
  if (window_.x > 0 && area.size == list.screen) {
    window = window_;
    offset = area.offset;
  }
  lastWindow_ = window;
  offset_ = offset;
  place(list, list.screen);
  if (wholeFrames_) damage_.forget(true);
  Damage damage = damage_.update(list, boxes_, window, bounds_);
  if (frameSize_ != list.screen || (!partialFrames_ && !(frame_.fbo && frame_.size == list.screen))) {
    if (!partialFrames_ && !prepareTarget(frame_, list.screen, 0))
      throw engine::EngineError("the picture of the frame cannot be made on this graphics driver");
    damage = {ScreenBox{{0, 0}, list.screen}};
    frameSize_ = list.screen;
  }
  skipped_ = damage.empty();
  if (skipped_) return;
  // A window that keeps its back picture is drawn on directly; otherwise the frame is
  // kept in a picture of its own and put on the window whole each time.
  const GLuint frame = partialFrames_ ? 0 : frame_.fbo;
  const glm::ivec2 origin = partialFrames_ ? offset_ : glm::ivec2(0);
  bool whole = damage.size() == 1 && damage[0] == ScreenBox{{0, 0}, list.screen};
  if (partialFrames_ && whole && window != list.screen) {
    // The bars beside the band, drawn once with each whole frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    clearBars(window);
  }
  // The first frame drawn on the window's picture is checked: a driver whose window picture
  // is of another kind than the house's refuses the copy onto it.
  const bool firstOnWindow = partialFrames_ && !drawnOnWindow_;
  if (firstOnWindow) glGetError();  // what earlier calls left is not this frame's to judge
  bool moved = damage_.moving() && samples_ >= 2 && drawMoving(list, frame, origin);
  if (!moved) drawMeshesSmooth(list, list.screen, frame, damage, prepareStill(list), origin);
  if (firstOnWindow) {
    drawnOnWindow_ = true;
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
      engine::logWarning("the house cannot be drawn on the window's own picture on this graphics driver (GL error " +
                         std::to_string(error) + "); each frame is drawn whole and swapped");
      setPartialFrames(false);
      drawFrame(list);
      return;
    }
  }
  drawInterface(list, damage, origin);
  present(whole || moved ? nullptr : &damage);
}

bool GlRenderer::prepareStill(const engine::DrawList& list) {
  if (!stillLayer_.update(list)) return stillLayer_.ready() && still_.fbo;
  if (!prepareTarget(still_, list.screen, samples_)) {
    // Without the room for it the house is drawn as before, all of it each time.
    engine::logWarning("the still picture of the house cannot be made on this graphics driver");
    stillLayer_.forget();
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, still_.fbo);
  area_ = ScreenBox{{0, 0}, list.screen};
  drawMeshes(list, list.screen, Pick::Kept);
  return true;
}

bool GlRenderer::drawMoving(const engine::DrawList& list, GLuint frame, glm::ivec2 origin) {
  glm::ivec2 small = glm::max(glm::ivec2(glm::round(glm::vec2(list.screen) * kMovingScale)), glm::ivec2(1));
  if (!prepareTarget(movingSmooth_, small, samples_) || !prepareTarget(movingResolved_, small, 0)) {
    releaseTarget(movingSmooth_);
    releaseTarget(movingResolved_);
    return false;
  }
  // The whole frame is drawn: every shape in view, on the smaller picture.
  area_ = ScreenBox{{0, 0}, list.screen};
  glBindFramebuffer(GL_FRAMEBUFFER, movingSmooth_.fbo);
  drawMeshes(list, small);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, movingSmooth_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, movingResolved_.fbo);
  glBlitFramebuffer(0, 0, small.x, small.y, 0, 0, small.x, small.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, movingResolved_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame);
  glBlitFramebuffer(0, 0, small.x, small.y, origin.x, origin.y, origin.x + list.screen.x, origin.y + list.screen.y,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, frame);
  return true;
}

void GlRenderer::clearBars(glm::ivec2 window) {
  glViewport(0, 0, window.x, window.y);
  glClearColor(0.16f, 0.12f, 0.14f, 1.0f);  // the bars: a soft dark ink
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::present(const Damage* areas) {
  shown_.clear();
  if (partialFrames_) {
    // The frame was drawn on the window's back picture itself; the window is told which
    // rectangles of it to show, all of it (bars and all) for a whole frame.
    if (!areas) {
      shown_.push_back({{0, 0}, lastWindow_});
      return;
    }
    for (ScreenBox a : *areas) {
      a.lo = glm::max(a.lo, glm::ivec2(0));
      a.hi = glm::min(a.hi, frameSize_);
      if (!a.empty()) shown_.push_back({a.lo + offset_, a.hi + offset_});
    }
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
  if (lastWindow_ != frame_.size) clearBars(lastWindow_);
  glBlitFramebuffer(0, 0, frame_.size.x, frame_.size.y, offset_.x, offset_.y, offset_.x + frame_.size.x,
                    offset_.y + frame_.size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {

// A picture of `framebuffer` as rows from the top, opaque as the window shows it.
engine::PixelImage readPicture(GLuint framebuffer, GLenum buffer, glm::ivec2 size) {
  engine::PixelImage img;
  img.width = size.x;
  img.height = size.y;
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  std::vector<uint8_t> raw(img.rgba.size());
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glReadBuffer(buffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  size_t row = static_cast<size_t>(img.width) * 4;
  for (int y = 0; y < img.height; ++y) {
    std::copy_n(&raw[(img.height - 1 - y) * row], row, &img.rgba[y * row]);
    for (size_t x = 0; x < row; x += 4) img.rgba[y * row + x + 3] = 255;
  }
  return img;
}

// Pixels of two pictures of one size that differ by more than a shade in any channel.
size_t differingPixels(const engine::PixelImage& a, const engine::PixelImage& b) {
  size_t n = 0;
  for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 24) {
        ++n;
        break;
      }
  return n;
}

}  // namespace

engine::PixelImage GlRenderer::readScreen() {
  if (lastWindow_.x <= 0 || lastWindow_.y <= 0 || frameSize_.x <= 0)
    throw engine::EngineError("no frame has been drawn yet to read");
  // A window that swaps may hold an older frame on its back picture: the kept frame goes
  // there first. One that is drawn on directly holds the frame already.
  if (!partialFrames_) present(nullptr);
  return readPicture(0, GL_BACK, lastWindow_);
}

std::string GlRenderer::checkFrame(const engine::PixelImage& shown) {
  if (damage_.moving()) return {};  // a moving view's frame is not drawn as a resting one
  engine::PixelImage composed = readScreen();
  // The same frame drawn whole, from nothing: what the rectangles, the still picture and
  // the window's copies must add up to.
  engine::DrawList drawn = damage_.drawn();
  redrawAll();
  drawFrame(drawn);
  engine::PixelImage whole = readScreen();
  size_t inFrame = differingPixels(composed, whole);
  size_t onWindow = shown.width == composed.width && shown.height == composed.height
                        ? differingPixels(shown, composed)
                        : static_cast<size_t>(composed.width) * composed.height;
  // Shapes the depth test finds level with each other may come out either way round.
  size_t allowed = static_cast<size_t>(composed.width) * composed.height / 2000;
  std::string figures = std::to_string(inFrame) + " pixels of the frame differ from the frame drawn whole, " +
                        std::to_string(onWindow) + " of the window from the frame";
  return inFrame > allowed || onWindow > allowed ? figures : std::string();
}

engine::PixelImage GlRenderer::renderCamera(engine::Object& camera, int width, int height) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
    throw engine::EngineError("a camera picture of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels cannot be made; each side must be 1 to 8192");
  if (!prepareTarget(camera_, {width, height}, 0))
    throw engine::EngineError("the offscreen picture target cannot be made on this graphics driver");
  engine::DrawList list;
  list.screen = {width, height};
  engine::collectScene(world_, list, &camera);
  glViewport(0, 0, width, height);
  place(list, {width, height});
  drawMeshesSmooth(list, {width, height}, camera_.fbo, {ScreenBox{{0, 0}, {width, height}}});
  return readPicture(camera_.fbo, GL_COLOR_ATTACHMENT0, {width, height});
}

}  // namespace desktop
