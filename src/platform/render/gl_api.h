// The OpenGL functions the renderer calls: the desktop loader's, or in the browser the
// WebGL 2 bindings of OpenGL ES 3.0, picked when the game is built.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

// ES 3.0 has no multi-draw; the chunk renderer asks for it only on desktop GL, but the call
// must still resolve. Drawing each run in turn gives the same picture.
inline void glMultiDrawElements(GLenum mode, const GLsizei* counts, GLenum type,
                                const void* const* firsts, GLsizei runs) {
    for (GLsizei i = 0; i < runs; ++i)
        glDrawElements(mode, counts[i], type, firsts[i]);
}
#else
#include <epoxy/gl.h>
#endif
