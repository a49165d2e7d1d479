#pragma once
// What the last frame drew; reset at the start of every frame.
namespace rd {

struct RenderStats {
    int drawCalls = 0;           ///< every draw: shadow casters, scene, sky, particles, overlay batches
    int shadowDrawCalls = 0;     ///< of those, in shadow passes
    int cpuShadowCasters = 0;    ///< moving casters drawn on the CPU instead (a cached map's grid)
    int cpuShadowTriangles = 0;  ///< their triangles (not in `triangles`, which the device draws)
    int triangles = 0;
    int visibleRenderers = 0;  ///< renderers that passed culling, summed over cameras
    int cameras = 0;
    int overlayQuads = 0;
};

}  // namespace rd
