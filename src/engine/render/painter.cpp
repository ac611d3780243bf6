/*
 * Paints smooth-edged shapes, glyph masks and scaled pictures into an image held in memory. A
 * shape is a function giving the signed distance to its outline, negative inside, together with a
 * bounding box. fill and stroke turn that distance into coverage, cover walks the pixels of the
 * box, and blend mixes each one into the image. Colours stay unpremultiplied in the image
 * throughout; premultiply is a separate step for when painting is finished.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 pa = p - a, ba = b - a;
  float l = glm::dot(ba, ba);
  // Clamping h keeps the nearest point on the segment, and two equal end points are treated as a
  // single point instead of dividing by zero.
  float h = l > 0 ? std::clamp(glm::dot(pa, ba) / l, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h);
}

}  // namespace

glm::vec4 Paint::at(glm::vec2 p) const {
  if (!gradient) return from;
  glm::vec2 d = p1 - p0;
  float l = glm::dot(d, d);
  // Points beyond either end take the end colour, and a gradient of no length gives from
  // everywhere.
  float t = l > 0 ? std::clamp(glm::dot(p - p0, d) / l, 0.0f, 1.0f) : 0.0f;
  return glm::mix(from, to, t);
}

namespace shapes {

Shape roundRect(glm::vec2 pos, glm::vec2 size, float radius) {
  glm::vec2 half = size * 0.5f;
  glm::vec2 centre = pos + half;
  // The radius cannot exceed half the shorter side: 50 on a 20 x 10 box becomes 5.
  float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  return {[=](glm::vec2 p) {
            // Measures to a box shrunk by r, then takes r off again, which rounds the corners. For
            // a 20 x 10 box with r 2 the centre gives q (-8, -3), so -3 - 2 = -5, the distance to
            // the nearest edge.
            glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(r);
            return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
          },
          pos, pos + size};
}

Shape circle(glm::vec2 centre, float radius) {
  return {[=](glm::vec2 p) { return glm::length(p - centre) - radius; }, centre - glm::vec2(radius),
          centre + glm::vec2(radius)};
}

Shape ellipse(glm::vec2 centre, glm::vec2 radii) {
  glm::vec2 r = glm::max(radii, glm::vec2(0.01f));
  return {[=](glm::vec2 p) {
            glm::vec2 q = p - centre;
            // The usual first-order estimate: exact on the axes, close enough for icons elsewhere.
            float k0 = glm::length(q / r), k1 = glm::length(q / (r * r));
            // At the centre k1 is 0 and the estimate would divide by it, so the smaller radius is
            // returned as the depth.
            return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -std::min(r.x, r.y);
          },
          centre - r, centre + r};
}

Shape polygon(std::vector<glm::vec2> pts) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (auto& p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {[pts](glm::vec2 p) {
            float d = 1e9f;
            bool inside = false;
            size_t n = pts.size();
            // Starting j at the last point closes the outline. Each edge that a ray from p towards
            // larger x crosses flips inside, so overlapping areas follow the even-odd rule. A
            // level edge fails the y test first, which avoids dividing by zero.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
              d = std::min(d, segmentDistance(p, pts[j], pts[i]));
              if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                  p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
            }
            return inside ? -d : d;
          },
          lo, hi};
}

Shape polyline(std::vector<glm::vec2> pts, float width) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (auto& p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  float h = width * 0.5f;
  return {[pts, h](glm::vec2 p) {
            float d = 1e9f;
            // One point has no segment to measure, so it becomes a round dot of the line's width.
            if (pts.size() == 1) return glm::length(p - pts[0]) - h;
            for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, segmentDistance(p, pts[i - 1], pts[i]));
            return d - h;
          },
          lo - glm::vec2(h), hi + glm::vec2(h)};
}

Shape arc(glm::vec2 centre, float radius, float a0, float a1, float width) {
  std::vector<glm::vec2> pts;
  // About one segment per 6 degrees and at least 4: a 90 degree arc gets 15 segments and 16
  // points.
  int steps = std::max(4, static_cast<int>(std::abs(a1 - a0) / 6.0f));
  for (int i = 0; i <= steps; ++i) {
    float a = glm::radians(a0 + (a1 - a0) * i / steps);
    pts.push_back(centre + radius * glm::vec2(std::cos(a), -std::sin(a)));
  }
  return polyline(std::move(pts), width);
}

}  // namespace shapes

// Draws c over the pixel with unpremultiplied alpha. The position is not checked, so callers must
// clip to the image first. Half coverage of an opaque colour on an empty pixel keeps the colour
// whole and stores alpha 128, because the sum is divided by oa.
void Painter::blend(int x, int y, glm::vec4 c, float coverage) {
  float sa = c.a * coverage;
  if (sa <= 0.0f) return;
  uint8_t* px = &image_.rgba[(static_cast<size_t>(y) * image_.width + x) * 4];
  float da = px[3] / 255.0f;
  float oa = sa + da * (1.0f - sa);
  for (int i = 0; i < 3; ++i) {
    float d = px[i] / 255.0f;
    float o = (c[i] * sa + d * da * (1.0f - sa)) / oa;
    px[i] = static_cast<uint8_t>(std::clamp(o, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  px[3] = static_cast<uint8_t>(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Painter::cover(const Shape& shape, float grow, const std::function<float(float)>& coverage, const Paint& paint,
                    float opacity) {
  // The extra pixel on each side leaves room for the soft edge, and the clamping to the image is
  // what blend relies on.
  int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x - grow - 1)));
  int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y - grow - 1)));
  int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(shape.max.x + grow + 1)));
  int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(shape.max.y + grow + 1)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      glm::vec2 p(x + 0.5f, y + 0.5f);
      float c = coverage(shape.distance(p));
      if (c > 0.0f) blend(x, y, paint.at(p), c * opacity);
    }
}

void Painter::fill(const Shape& shape, const Paint& paint, float opacity) {
  // Coverage falls from 1 to 0 over one pixel across the outline: a pixel centre exactly on it
  // gets 0.5.
  cover(
      shape, 0.0f, [](float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }, paint, opacity);
}

void Painter::stroke(const Shape& shape, float width, const Paint& paint, float opacity) {
  float h = width * 0.5f;
  // The line is centred on the outline, so a width of 4 reaches 2 pixels to either side; passing h
  // as grow widens the box to hold the outer half.
  cover(
      shape, h, [h](float d) { return std::clamp(0.5f - (std::abs(d) - h), 0.0f, 1.0f); }, paint, opacity);
}

void Painter::mask(const AlphaMask& m, glm::ivec2 pos, const Paint& paint, float opacity) {
  for (int y = 0; y < m.height; ++y) {
    int ty = pos.y + y;
    if (ty < 0 || ty >= image_.height) continue;
    for (int x = 0; x < m.width; ++x) {
      int tx = pos.x + x;
      if (tx < 0 || tx >= image_.width) continue;
      uint8_t a = m.alpha[static_cast<size_t>(y) * m.width + x];
      // The mask gives coverage and the paint gives colour, sampled in image coordinates, so one
      // gradient can run across several glyphs.
      if (a) blend(tx, ty, paint.at({tx + 0.5f, ty + 0.5f}), a / 255.0f * opacity);
    }
  }
}

void Painter::image(const PixelImage& src, glm::vec2 pos, glm::vec2 size, float opacity) {
  if (src.width <= 0 || src.height <= 0 || size.x <= 0 || size.y <= 0) return;
  int x0 = std::max(0, static_cast<int>(pos.x)), y0 = std::max(0, static_cast<int>(pos.y));
  int x1 = std::min(image_.width, static_cast<int>(std::ceil(pos.x + size.x)));
  int y1 = std::min(image_.height, static_cast<int>(std::ceil(pos.y + size.y)));
  auto texel = [&](int x, int y) {
    // Clamping repeats the border texels, since sampling near an edge asks for one just outside.
    x = std::clamp(x, 0, src.width - 1);
    y = std::clamp(y, 0, src.height - 1);
    const uint8_t* p = &src.rgba[(static_cast<size_t>(y) * src.width + x) * 4];
    float a = p[3] / 255.0f;
    return glm::vec4(p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a);  // premultiplied
  };
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Maps the pixel's centre to texel centres. A source 4 wide drawn 8 wide at 0 gives u =
      // -0.25 for the first pixel; floor makes that texel -1 with fu 0.75, where a plain cast
      // would give 0.
      float u = (x + 0.5f - pos.x) / size.x * src.width - 0.5f;
      float v = (y + 0.5f - pos.y) / size.y * src.height - 0.5f;
      int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
      float fu = u - iu, fv = v - iv;
      glm::vec4 c = glm::mix(glm::mix(texel(iu, iv), texel(iu + 1, iv), fu),
                             glm::mix(texel(iu, iv + 1), texel(iu + 1, iv + 1), fu), fv);
      if (c.a <= 0.0f) continue;
      // Mixing premultiplied texels keeps the colour of clear ones from bleeding in; dividing by
      // alpha restores the plain colour that blend expects.
      blend(x, y, glm::vec4(glm::vec3(c) / c.a, 1.0f), c.a * opacity);
    }
}

// Changes the image in place and must run once, as a second pass would darken it again. Adding 127
// rounds to the nearest: 200 at alpha 128 becomes 100.
void premultiply(PixelImage& image) {
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    unsigned a = image.rgba[i + 3];
    for (int k = 0; k < 3; ++k) image.rgba[i + k] = static_cast<uint8_t>((image.rgba[i + k] * a + 127) / 255);
  }
}

}  // namespace engine
