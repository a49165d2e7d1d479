// The ImGui OpenGL ES 3 backend includes <GLES3/gl3.h>; here that resolves to libepoxy, the GL
// loader the renderer uses, so both share one set of entry points.
#pragma once
#include <epoxy/gl.h>
