#include "desktop/gl_shaders.h"

#include <string>

#include "engine/core/log.h"

namespace desktop {

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormal * aNormal;
  vUv = aUv;
  gl_Position = uViewProj * w;
}
)";

// Soft shading for a toy-like house: wrapped diffuse light, a warm sky and floor bounce,
// and a touch of rim light so round shapes read as round. Built twice, with and without
// the texture: a software renderer runs a branch's work for every pixel even when no
// pixel takes it. What depends on the light alone comes worked out in the uniforms.
const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uToLight;       // normalised, towards the light
uniform vec3 uDirect;        // the light's colour, intensity and share beside the ambient
uniform vec3 uAmbientFloor;  // the warm bounce from below, times the ambient
uniform vec3 uAmbientSky;    // the cool sky from above, times the ambient
uniform vec3 uEye;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec4 base = uColor;
#if TEXTURED
  vec4 t = texture(uTexture, vUv);
  base.rgb *= t.a > 0.0 ? t.rgb / t.a : vec3(1.0);
#endif
  float wrap = clamp((dot(n, uToLight) + 0.35) / 1.35, 0.0, 1.0);
  vec3 light = mix(uAmbientFloor, uAmbientSky, 0.5 + 0.5 * n.y) + uDirect * wrap;
  vec3 v = normalize(uEye - vWorld);
  float f = 1.0 - clamp(dot(n, v), 0.0, 1.0);
  float rim = f * f * f * 0.12;
  // Sides darken a little where they meet the floor, so things stand on it.
  float contact = n.y < 0.5 ? mix(0.8, 1.0, clamp(vWorld.y / 0.5, 0.0, 1.0)) : 1.0;
  vec3 c = base.rgb * light * contact + rim;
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
