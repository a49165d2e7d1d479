#pragma once
// GLSL ES 3.00 sources of the built-in shaders (internal to the GL device).
#include <string>

#include "platform/render/Shader.h"

namespace rd::gl {

/// What one compiled program of a built-in shader does; a draw picks the program that matches
/// its material and pass.
struct ShaderFeatures {
    int shadowTaps = 0;     ///< depth comparisons per pixel: 0 (no shadows), 1 or 4
    bool textured = false;  ///< samples _MainTex (otherwise opaque white)
    /// The shader's own effect is showing: a bone's cracks (_Fill above zero), a wall's hole
    /// (_CutoutSize above zero). Without it the program is the plain lit one, with no discard.
    bool effect = false;
    /// The lookups also read the moving casters' grid (only with shadowTaps).
    bool casters = false;
};

const char* VertexSource(ShaderKind kind);
std::string FragmentSource(ShaderKind kind, const ShaderFeatures& features);
/// Whether the shader receives shadows / samples _MainTex at all, so other features share one program.
bool UsesShadows(ShaderKind kind);
bool UsesMainTexture(ShaderKind kind);
bool HasEffect(ShaderKind kind);
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kFxaaVertex;
extern const char* const kFxaaFragment;
extern const char* const kDepthCopyFragment;

}  // namespace rd::gl
