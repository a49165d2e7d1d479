#pragma once
// GLSL ES 3.00 sources of the built-in shaders (internal to the GL device).
#include "platform/render/Shader.h"

namespace rd::gl {

const char* VertexSource(ShaderKind kind);
const char* FragmentSource(ShaderKind kind);
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kFxaaVertex;
extern const char* const kFxaaFragment;

}  // namespace rd::gl
