// The ImGui OpenGL ES 3 backend includes <GLES3/gl3.h>; here that resolves to libepoxy, the GL
// loader the renderer uses, so both share one set of entry points.
#pragma once
#include <epoxy/gl.h>
// epoxy names every GL enum, desktop ones too; the backend takes GL_POLYGON_MODE as a sign that
// glPolygonMode exists, which OpenGL ES lacks.
#undef GL_POLYGON_MODE
