#include "desktop/gl_shaders.h"

#include <string>

#include "engine/core/log.h"

namespace desktop {

// Soft shading for a toy-like house: wrapped diffuse light, a warm sky and floor bounce,
// and a touch of rim light so round shapes read as round. The light is worked out at the
// corners of the triangles and blended across them: the shapes are round enough for
// that, and a software renderer pays for every instruction of the picture's shader once a
// pixel, and for the corners' only once a corner. What depends on the light alone comes
// worked out in the uniforms.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
uniform vec3 uToLight;       // normalised, towards the light
uniform vec3 uDirect;        // the light's colour, intensity and share beside the ambient
uniform vec3 uAmbientFloor;  // the warm bounce from below, times the ambient
uniform vec3 uAmbientSky;    // the cool sky from above, times the ambient
uniform vec3 uEye;
out vec3 vLight;
out float vRim;
out float vHeight;
out float vSide;
out vec2 vUv;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vec3 n = normalize(uNormal * aNormal);
  vec3 v = normalize(uEye - w.xyz);
  // Planes are seen from both sides: the side towards the eye is the one lit.
  if (dot(n, v) < 0.0) n = -n;
  float wrap = clamp((dot(n, uToLight) + 0.35) / 1.35, 0.0, 1.0);
  vLight = mix(uAmbientFloor, uAmbientSky, 0.5 + 0.5 * n.y) + uDirect * wrap;
  float f = 1.0 - clamp(dot(n, v), 0.0, 1.0);
  vRim = f * f * f * 0.12;
  vHeight = w.y;
  vSide = n.y < 0.5 ? 1.0 : 0.0;
  vUv = aUv;
  gl_Position = uViewProj * w;
}
)";

const char* const kMeshFragment = R"(
in vec3 vLight;
in float vRim;
in float vHeight;
in float vSide;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 base = uColor;
#if TEXTURED
  vec4 t = texture(uTexture, vUv);
  base.rgb *= t.a > 0.0 ? t.rgb / t.a : vec3(1.0);
#endif
  // Sides darken a little where they meet the floor, so things stand on it.
  float contact = mix(1.0, mix(0.8, 1.0, clamp(vHeight * 2.0, 0.0, 1.0)), vSide);
  vec3 c = base.rgb * vLight * contact + vRim;
  fragColor = vec4(min(c, vec3(1.0)) * base.a, base.a);
}
)";

const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Textures are premultiplied; the atlas holds coverage only.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
  if (uMode == 1) fragColor = vColor * texture(uTexture, vUv).r;
  else fragColor = vColor * texture(uTexture, vUv);
}
)";

std::string meshFragment(bool textured) {
  return std::string("#version 330 core\n#define TEXTURED ") + (textured ? "1" : "0") + "\n" + kMeshFragment;
}

namespace {

GLuint compileShader(GLenum type, const char* src, const char* what) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    throw engine::EngineError(std::string("the ") + what + " shader does not compile: " + log);
  }
  return s;
}

}  // namespace

GLuint linkProgram(const char* vs, const char* fs, const char* what) {
  GLuint p = glCreateProgram();
  GLuint v = compileShader(GL_VERTEX_SHADER, vs, what), f = compileShader(GL_FRAGMENT_SHADER, fs, what);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    throw engine::EngineError(std::string("the ") + what + " shaders do not link: " + log);
  }
  return p;
}

}  // namespace desktop
