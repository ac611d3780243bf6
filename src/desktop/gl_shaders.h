// The renderer's two programs: soft light on the shapes, and the interface's textured
// triangles (premultiplied pictures, and glyph coverage from the atlas).
#pragma once
#include <epoxy/gl.h>

namespace desktop {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

// Compiles and links; an EngineError carries the driver's log.
GLuint linkProgram(const char* vertexSource, const char* fragmentSource, const char* what);

}  // namespace desktop
