/*
 * Turns a world into a flat list for one frame: camera, light, meshes with world matrices, and
 * interface triangles in batches. buildDrawList stores the screen size first, because the camera's
 * aspect ratio is taken from it, then collects the scene and the interface. The scene pass
 * recurses from the roots with the parent matrix and current pose, and stops at objects that have
 * a rect. The interface pass gathers button tints from the canvases before it walks them in draw
 * order, so a tint is known by the time its graphic is drawn.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/camera.h"
#include "engine/physics/particle_emitter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_pose.h"
#include "engine/render/sprite_painter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Scale applies first, then rotation, then translation, because the matrices act on a point from
// right to left.
glm::mat4 localMatrix(const Transform& t) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition);
  m = m * glm::mat4_cast(t.localRotation);
  return glm::scale(m, t.localScale);
}

// An inactive object or one with a rect ends the recursion, so nothing below it is collected
// either. The pose passed down is that of the nearest ancestor with an enabled ModelPose, or null.
void collectMeshes(const Object& o, const glm::mat4& parent, const ModelPose* pose, double seconds, DrawList& out) {
  if (!o.activeInHierarchy() || o.hasRect()) return;
  glm::mat4 local = localMatrix(o.transform());
  const ModelPose* own = o.get<ModelPose>();
  // A disabled pose counts as absent, which leaves the pose inherited from an ancestor in force.
  if (own && !own->enabled()) own = nullptr;
  if (own) {
    // The object that owns the pose keeps its own transform and adds the offset on top; the parts
    // below it have their local matrix replaced by partMatrix instead.
    local = local * own->offsetFor("", seconds);
    pose = own;
  } else if (pose) {
    local = pose->partMatrix(o, seconds);
  }
  // A hidden part hides the shapes inside it too (the kibble heap with its bits).
  if (pose && pose->hiddenNow(o.name())) return;
  glm::mat4 world = parent * local;
  if (const MeshRenderer* r = o.get<MeshRenderer>(); r && r->enabled()) {
    std::string texture = r->texture;
    // A renderer without a texture can borrow one from a child of the same parent, named by
    // textureOf. Only that child's own texture is read, so borrowing does not chain, and a missing
    // child leaves the texture empty.
    if (texture.empty() && !r->textureOf.empty() && o.parent())
      if (const Object* s = o.parent()->child(r->textureOf))
        if (const MeshRenderer* sr = s->get<MeshRenderer>()) texture = sr->texture;
    out.meshes.push_back({r->shape, world, r->color, texture, &o});
  }
  if (const ParticleEmitter* e = o.get<ParticleEmitter>(); e && e->enabled() && e->particleSize > 0) {
    // Particles fly in the world, so each drop is placed by its own position alone.
    MeshShape drop;
    drop.mesh = "sphere";
    // The object's world matrix is not used here, so moving, turning or scaling the emitter leaves
    // the drops already in flight where they are.
    for (const auto& p : e->particles())
      out.meshes.push_back({drop,
                            glm::scale(glm::translate(glm::mat4(1.0f), p.position), glm::vec3(e->particleSize)),
                            e->particleColor,
                            {},
                            &o});
  }
  for (auto& c : o.children()) collectMeshes(*c, world, pose, seconds, out);
}

// Depth first, with an object tested before its children, so the first enabled light in tree order
// is the one returned.
const Light* findLight(const Object& o) {
  if (!o.activeInHierarchy()) return nullptr;
  if (const Light* l = o.get<Light>(); l && l->enabled()) return l;
  for (auto& c : o.children())
    if (const Light* l = findLight(*c)) return l;
  return nullptr;
}

// The interface walk: layouts, opacity and clipping carried down the tree.
struct UiWalker {
  World& world;
  const GlyphMetrics& metrics;
  DrawList& out;
  // Filled by gatherTints before any walk; a graphic that has no entry is drawn with a white tint,
  // which changes nothing.
  std::unordered_map<const Graphic*, glm::vec4> tints;

  UiBatch& batch(const UiTexture& tex, const std::optional<ScreenRect>& clip) {
    if (!out.ui.empty()) {
      // Only the last batch may be extended, because joining an earlier one would change what is
      // painted over what: textures A, B, A make three batches. The returned reference holds only
      // until the next batch is added.
      UiBatch& last = out.ui.back();
      bool sameClip = last.clip.has_value() == clip.has_value() &&
                      (!clip || (last.clip->min == clip->min && last.clip->max == clip->max));
      if (last.texture == tex && sameClip) return last;
    }
    out.ui.push_back({tex, clip, {}, {}});
    return out.ui.back();
  }

  static void quad(UiBatch& b, const RectLayout& l, glm::vec2 lo, glm::vec2 hi, glm::vec2 uv0, glm::vec2 uv1,
                   glm::vec4 c, int glyph = -1) {
    // uv has its origin at the picture's top left, local y grows upwards.
    UiVertex bl{l.localToScreen(lo), {uv0.x, uv1.y}, c, glyph};
    UiVertex br{l.localToScreen({hi.x, lo.y}), {uv1.x, uv1.y}, c, glyph};
    UiVertex tr{l.localToScreen(hi), {uv1.x, uv0.y}, c, glyph};
    UiVertex tl{l.localToScreen({lo.x, hi.y}), {uv0.x, uv0.y}, c, glyph};
    // Two triangles that share the diagonal from bottom left to top right, six vertices without an
    // index list.
    b.vertices.insert(b.vertices.end(), {bl, br, tr, bl, tr, tl});
  }

  void image(const Image& img, const RectLayout& l, float alpha, const std::optional<ScreenRect>& clip) {
    glm::vec4 c = img.color * tintOf(img);
    c.a *= alpha;
    if (c.a <= 0.002f) return;
    UiTexture tex;
    glm::vec4 slice(0.0f);
    // An image without a sprite counts as square, so preserveAspect fits a square into its rect.
    glm::vec2 native(100.0f);
    if (!img.sprite().empty()) {
      tex.kind = UiTexture::Kind::Sprite;
      tex.sprite = img.sprite();
      const SpriteInfo* info = drawableSprite(world.resources(), img.sprite());
      if (info) {
        slice = spriteSlice(info->recipe);
        native = info->size;
      } else {
        out.missingSprites.push_back(img.sprite());
        // A stand-in card stretches like a sliced panel, so its corners stay round.
        slice = glm::vec4(kFallbackSlice);
        native = glm::vec2(kFallbackSize);
      }
    }
    glm::vec2 lo = l.localMin(), hi = l.localMax();
    if (img.preserveAspect && native.x > 0 && native.y > 0) {
      glm::vec2 size = hi - lo;
      // The smaller ratio makes the whole picture fit: 100 by 50 in a 200 by 200 rect gives min(2,
      // 4) = 2, so it is drawn 200 by 100 with 50 free above and below.
      float k = std::min(size.x / native.x, size.y / native.y);
      glm::vec2 fit = native * k, mid = (lo + hi) * 0.5f;
      lo = mid - fit * 0.5f;
      hi = mid + fit * 0.5f;
    }
    UiBatch& b = batch(tex, clip);
    // A filled image at its full amount skips the cutting and ends as the plain quad below.
    if (img.type == Image::Type::Filled && img.fillAmount() < 1.0f) {
      filled(b, img, l, lo, hi, c);
      return;
    }
    // The borders decide rather than the type: a sprite with borders is sliced even when its type
    // is not Sliced, and one without borders is stretched whole.
    if ((img.type == Image::Type::Sliced || slice != glm::vec4(0.0f)) && slice != glm::vec4(0.0f) &&
        img.type != Image::Type::Filled) {
      sliced(b, l, lo, hi, slice, native, c);
      return;
    }
    quad(b, l, lo, hi, {0, 0}, {1, 1}, c);
  }

  // Nine pieces: the corners keep their size, the edges and the middle stretch.
  static void sliced(UiBatch& b, const RectLayout& l, glm::vec2 lo, glm::vec2 hi, glm::vec4 slice, glm::vec2 native,
                     glm::vec4 c) {
    glm::vec2 size = hi - lo;
    // left, top, right, bottom borders, shrunk together when the rect is smaller.
    float sx = std::min(1.0f, size.x / std::max(slice.x + slice.z, 1e-3f));
    float sy = std::min(1.0f, size.y / std::max(slice.y + slice.w, 1e-3f));
    // One factor for both axes keeps the corners in proportion. Borders of 40 and 40 in a width of
    // 60 give 0.75, so each side takes 30 and no middle column remains.
    float s = std::min(sx, sy);
    float xs[4] = {lo.x, lo.x + slice.x * s, hi.x - slice.z * s, hi.x};
    float ys[4] = {lo.y, lo.y + slice.w * s, hi.y - slice.y * s, hi.y};  // bottom to top
    // The picture is cut at the full borders even when the drawn ones shrink, so a corner still
    // shows all of its art: a border of 20 in a width of 100 cuts at 0.2.
    float us[4] = {0, slice.x / native.x, 1 - slice.z / native.x, 1};
    float vs[4] = {1, 1 - slice.w / native.y, slice.y / native.y, 0};  // bottom to top in uv
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        // Missing borders or a rect too small for a middle leave pieces without area, which are
        // dropped.
        if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
        quad(b, l, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, c);
      }
  }

  static void filled(UiBatch& b, const Image& img, const RectLayout& l, glm::vec2 lo, glm::vec2 hi, glm::vec4 c) {
    float f = img.fillAmount();
    if (f <= 0.0f) return;
    if (img.fillMethod == Image::FillMethod::Horizontal) {
      // The picture is cropped, not squeezed. A width of 200 at 0.25 draws the left 50 with u from
      // 0 to 0.25, or for origin 1 the right 50 with u from 0.75 to 1.
      float w = (hi.x - lo.x) * f;
      if (img.fillOrigin == 1)
        quad(b, l, {hi.x - w, lo.y}, hi, {1 - f, 0}, {1, 1}, c);
      else
        quad(b, l, lo, {lo.x + w, hi.y}, {0, 0}, {f, 1}, c);
      return;
    }
    if (img.fillMethod == Image::FillMethod::Vertical) {
      // The v coordinate runs downwards, so a quarter filled from the bottom shows v from 0.75 to
      // 1, and one filled from the top (origin 1) shows v from 0 to 0.25.
      float h = (hi.y - lo.y) * f;
      if (img.fillOrigin == 1)
        quad(b, l, {lo.x, hi.y - h}, hi, {0, 0}, {1, f}, c);
      else
        quad(b, l, lo, {hi.x, lo.y + h}, {0, 1 - f}, {1, 1}, c);
      return;
    }
    // Radial: a fan from the centre sweeping from the origin side.
    glm::vec2 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    // Angles are in degrees, counter-clockwise from the right: origin 0 starts at the bottom, 1 at
    // the right, 2 at the top, and other values at the left.
    float start = img.fillOrigin == 0 ? -90.0f : img.fillOrigin == 1 ? 0.0f : img.fillOrigin == 2 ? 90.0f : 180.0f;
    float dir = img.fillClockwise ? -1.0f : 1.0f;
    // A full turn takes 64 triangles and a quarter takes 16; tiny amounts still get two.
    int steps = std::max(2, static_cast<int>(std::ceil(64 * f)));
    auto at = [&](float deg) {
      float a = glm::radians(deg);
      glm::vec2 d(std::cos(a), std::sin(a));
      // Out to the rect's edge, so a square picture fills to its corners.
      float k = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
      // At 45 degrees both parts of d are about 0.71 and k is about 1.41, which puts the point
      // exactly on the rect's corner.
      glm::vec2 p = mid + d * k * half;
      glm::vec2 uv((p.x - lo.x) / (hi.x - lo.x), 1 - (p.y - lo.y) / (hi.y - lo.y));
      return UiVertex{l.localToScreen(p), uv, c, -1};
    };
    UiVertex centre{l.localToScreen(mid), {0.5f, 0.5f}, c, -1};
    for (int i = 0; i < steps; ++i) {
      float a0 = start + dir * 360.0f * f * i / steps, a1 = start + dir * 360.0f * f * (i + 1) / steps;
      b.vertices.insert(b.vertices.end(), {centre, at(a0), at(a1)});
    }
  }

  void raw(const RawImage& img, const RectLayout& l, float alpha, const std::optional<ScreenRect>& clip) {
    glm::vec4 c = img.color * tintOf(img);
    c.a *= alpha;
    if (c.a <= 0.002f) return;
    UiTexture tex;
    // Pixels held by the image win over a texture name; with neither, the quad keeps the default
    // texture.
    if (img.pixels()) {
      tex.kind = UiTexture::Kind::Pixels;
      tex.pixels = img.pixels();
    } else if (!img.texture.empty()) {
      tex.kind = UiTexture::Kind::Sprite;
      tex.sprite = img.texture;
      if (!drawableSprite(world.resources(), img.texture)) out.missingSprites.push_back(img.texture);
    }
    glm::vec4 r = img.uvRect;  // x, y from the bottom left, as the game gives it
    // The rect is flipped to a top-left origin: y 0 with height 0.5 gives v from 0.5 to 1, the
    // lower half of the picture.
    quad(batch(tex, clip), l, l.localMin(), l.localMax(), {r.x, 1 - (r.y + r.w)}, {r.x + r.z, 1 - r.y}, c);
  }

  void text(Text& t, const RectLayout& l, float alpha, const std::optional<ScreenRect>& clip) {
    if (t.text().empty()) return;
    glm::vec4 tint = tintOf(t);
    const auto& quads = t.layout(metrics, l.size);
    if (quads.empty()) return;
    UiTexture tex;
    tex.kind = UiTexture::Kind::Glyphs;
    // This reference stays good through the loops below, since they add glyphs and vertices but no
    // batch.
    UiBatch& b = batch(tex, clip);
    int px = glyphPixelSize(t.fontSize, l.scaleFactor);
    glm::vec2 origin = l.localMin();
    // The rim first: each letter again in the rim's colour, nudged round in eight steps.
    std::vector<glm::vec2> nudges;
    if (t.outline.a > 0 && t.outlineWidth > 0)
      for (int k = 0; k < 8; ++k) {
        float a = 3.14159265f * k / 4;
        nudges.push_back(glm::vec2(std::cos(a), std::sin(a)) * t.outlineWidth);
      }
    // The unmoved letters come last so that they cover the rim. Without an outline this is the
    // only pass.
    nudges.push_back(glm::vec2(0.0f));
    for (const glm::vec2& nudge : nudges) {
      // A rim nudge has the length of the outline width, which is above zero here, so only the
      // last pass compares equal to zero.
      bool rim = nudge != glm::vec2(0.0f);
      for (const GlyphQuad& q : quads) {
        if (q.codepoint == U' ' || q.codepoint == U'\t') continue;
        glm::vec4 c = q.color * tint;
        c.a *= alpha;
        if (c.a <= 0.002f || q.max.x <= q.min.x || q.max.y <= q.min.y) continue;
        // The rim's opacity is multiplied by the letter's own, so it fades together with the text.
        if (rim) c = glm::vec4(glm::vec3(t.outline), t.outline.a * c.a);
        // Taken before the push, so it is the position of this letter in the batch's glyph list;
        // its six vertices carry it.
        int index = static_cast<int>(b.glyphs.size());
        b.glyphs.push_back({q.codepoint, px, t.bold});
        quad(b, l, origin + q.min + nudge, origin + q.max + nudge, {0, 0}, {1, 1}, c, index);
      }
    }
  }

  glm::vec4 tintOf(const Graphic& g) const {
    auto it = tints.find(&g);
    return it == tints.end() ? glm::vec4(1.0f) : it->second;
  }

  void gatherTints(const Object& o) {
    if (!o.activeInHierarchy()) return;
    if (const Button* b = o.get<Button>(); b && b->enabled())
      if (const Graphic* g = b->targetGraphic()) tints[g] = b->tint();
    for (auto& c : o.children()) gatherTints(*c);
  }

  // Opacity and clip are passed by value, so what one branch changes never reaches its siblings.
  // The object's own graphics come before its children, which therefore paint over them.
  void walk(Object& o, const RectLayout& l, float alpha, std::optional<ScreenRect> clip) {
    if (!o.activeInHierarchy()) return;
    if (const CanvasGroup* g = o.get<CanvasGroup>(); g && g->enabled()) {
      // Nested groups at 0.5 and 0.5 give 0.25, while an inner group that ignores its parents
      // gives 0.5.
      alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
      // This drops the whole branch, including any group inside it that ignores its parents.
      if (alpha <= 0.002f) return;
    }
    bool masks = false, showGraphic = true;
    if (const Mask* m = o.get<Mask>(); m && m->enabled()) {
      masks = true;
      // This hides the graphics of the mask object only; its children are still walked and
      // clipped.
      showGraphic = m->showMaskGraphic;
    }
    if (const RectMask2D* m = o.get<RectMask2D>(); m && m->enabled()) masks = true;
    if (showGraphic)
      for (auto& comp : o.components()) {
        if (!comp->enabled()) continue;
        if (auto* img = dynamic_cast<Image*>(comp.get()))
          image(*img, l, alpha, clip);
        else if (auto* r = dynamic_cast<RawImage*>(comp.get()))
          raw(*r, l, alpha, clip);
        else if (auto* t = dynamic_cast<Text*>(comp.get()))
          text(*t, l, alpha, clip);
      }
    // The object itself was drawn with the clip it received; its own mask and viewport narrow only
    // what its children get.
    std::optional<ScreenRect> inner = clip;
    auto narrow = [&](const ScreenRect& r) { inner = inner ? inner->intersect(r) : r; };
    if (masks) narrow(l.screenRect());
    if (const ScrollRect* s = o.get<ScrollRect>(); s && s->enabled()) narrow(screenRect(s->viewport()));
    for (auto& c : o.children()) walk(*c, childLayout(l, *c), alpha, inner);
  }
};

}  // namespace

int glyphPixelSize(int fontSize, float scaleFactor) {
  // Rounded to whole pixels and never below 4: size 18 at scale 1.5 gives 27, size 2 at scale 1
  // gives 4.
  return std::max(4, static_cast<int>(std::lround(fontSize * scaleFactor)));
}

CameraSetup cameraSetup(const Object& camera, glm::ivec2 size) {
  CameraSetup c;
  const Camera* v = camera.get<Camera>();
  if (!v) return c;
  c.found = true;
  c.clearColor = v->backgroundColor;
  // The game's frame looks along +z with y up; OpenGL looks along -z, so z is mirrored.
  glm::vec3 pos = camera.position();
  glm::quat rot = camera.rotation();
  glm::mat4 world = glm::translate(glm::mat4(1.0f), pos) * glm::mat4_cast(rot);
  // The inverse brings a point into the camera's frame, then the mirror flips it: something 5
  // ahead goes from z 5 to z -5. The camera's scale plays no part.
  c.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
  float aspect = size.y > 0 ? static_cast<float>(size.x) / size.y : 1.0f;
  if (v->orthographic) {
    // orthographicSize is half the visible height: 5 on a 1600 by 900 screen shows 10 units up and
    // about 17.8 across.
    float h = v->orthographicSize, w = h * aspect;
    c.projection = glm::ortho(-w, w, -h, h, v->nearClipPlane, v->farClipPlane);
  } else {
    c.projection =
        glm::perspective(glm::radians(v->verticalFieldOfView(aspect)), aspect, v->nearClipPlane, v->farClipPlane);
  }
  return c;
}

void collectScene(const World& world, DrawList& out, const Object* camera) {
  // A camera given by the caller wins over the world's main one. With neither, out.camera keeps
  // what it held.
  if (!camera)
    if (const Camera* main = Camera::main(const_cast<World&>(world))) camera = &main->object();
  if (camera) out.camera = cameraSetup(*camera, out.screen);
  double seconds = const_cast<World&>(world).time().unscaledTime;
  for (Object* root : world.roots()) {
    if (!root->activeInHierarchy()) continue;
    collectMeshes(*root, glm::mat4(1.0f), nullptr, seconds, out);
    // Each root that has a light overwrites the one before, so the last such root decides the
    // frame's light.
    if (const Light* l = findLight(*root)) {
      const Object& lo = l->object();
      out.light.direction = glm::normalize(lo.forward());
      out.light.color = glm::vec3(l->color);
      out.light.intensity = l->intensity;
      out.light.ambient = l->ambient;
    }
  }
}

void collectInterface(const World& world, const GlyphMetrics& metrics, DrawList& out) {
  World& w = const_cast<World&>(world);
  UiWalker walker{w, metrics, out, {}};
  const auto& canvases = w.events().canvasesInDrawOrder();
  // All tints are gathered before the first walk, because a button may target a graphic on a
  // canvas drawn earlier than its own.
  for (Canvas* c : canvases) walker.gatherTints(c->object());
  for (Canvas* c : canvases) {
    Object& root = c->object();
    if (!root.activeInHierarchy() || !c->enabled()) continue;
    walker.walk(root, canvasLayout(root), 1.0f, std::nullopt);
  }
}

DrawList buildDrawList(const World& world, const GlyphMetrics& metrics) {
  DrawList out;
  out.screen = world.screenSize();
  collectScene(world, out);
  collectInterface(world, metrics, out);
  return out;
}

}  // namespace engine
