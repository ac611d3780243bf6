// The renderer's programs: soft light on the shapes (plain and textured), and the
// interface's textured triangles (premultiplied pictures, and glyph coverage from the atlas).
#pragma once
#include <epoxy/gl.h>

#include <string>

namespace desktop {

extern const char* const kMeshVertex;
// Without its version line: meshFragment() puts that and the texture's switch first.
extern const char* const kMeshFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

std::string meshFragment(bool textured);

// Compiles and links; an EngineError carries the driver's log.
GLuint linkProgram(const char* vertexSource, const char* fragmentSource, const char* what);

}  // namespace desktop
