/*
 * Holds the GLSL ES 3.00 text of the renderer's shaders and joins it into complete sources on
 * request; nothing here calls GL. Mesh kinds share one vertex stage, and their fragment stage is
 * put together from a generated block of defines, a common library of lighting, shadow and fog
 * functions, and one main per family of kinds. The lit mains work in linear space in a fixed
 * order: light, add emission, apply fog, then encode for display. The sky, depth, overlay and
 * edge-smoothing shaders are whole sources with their own version line. The small predicates at
 * the end must agree with what each main really reads.
 */
#include "platform/render/GLShaders.h"

#include <string>

namespace rd::gl {
namespace {

// Colours arrive as display (sRGB-like) values; lighting runs in linear space and the result is
// encoded back with gamma 2.2.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
uniform vec4 u_shadowParams;  // strength, texel size, depth bias, normal bias
uniform vec4 _Color;
uniform vec4 _MainTex_ST;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_albedo;
out vec3 v_shadowPos;
out vec3 v_objPos;
void main() {
    vec4 wp = u_model * vec4(a_position, 1.0);
    vec3 n = normalize(u_normalMatrix * a_normal);
    v_worldPos = wp.xyz;
    v_normal = n;
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    vec4 c = _Color * a_color;
    v_albedo = vec4(pow(max(c.rgb, vec3(0.0)), vec3(2.2)), c.a);
    // The light's projection is orthographic: w stays 1.
    v_shadowPos = (u_lightViewProj * vec4(wp.xyz + n * u_shadowParams.w, 1.0)).xyz;
    v_objPos = a_position;
    gl_Position = u_viewProj * wp;
}
)";

// Compiled once per feature set (see FragmentSource): a software rasteriser runs every branch
// of a shader for every pixel, so features a draw does not use are left out, not skipped.
const char* const kFragmentCommon = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_albedo;
in vec3 v_shadowPos;
in vec3 v_objPos;
out vec4 o_color;
uniform vec3 u_cameraPos;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
uniform vec3 u_fogColor;
uniform vec4 u_fogParams;   // linear slope and offset, exponential rate (base 2), power (see Fog)
uniform vec4 u_shadowParams;
uniform vec2 u_shadowFade;  // fade start, fade end
uniform vec4 u_viewport;    // pixels x, y, w, h
uniform sampler2DShadow u_shadowMap;
uniform sampler2DShadow u_casterMap;  // the moving casters' depths over a few of the map's texels
uniform vec4 u_casterRect;            // the map's uv to the casters' grid: scale, then offset
uniform sampler2D _MainTex;
uniform float _Glossiness;
uniform vec3 u_emission;  // the material's _Emission, linear

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
// A soft shoulder above 0.75 keeps bright lit faces from clipping to white.
vec3 Shoulder(vec3 c) {
    vec3 over = max(c - 0.75, 0.0);
    return min(c, vec3(0.75)) + 0.25 * (1.0 - exp(-over * 4.0));
}
// x^(1/2.2) on 0..1 from two square roots, within 0.22 of 255 of the power everywhere: a software
// rasteriser builds pow from a logarithm and an exponential, several times the cost.
vec3 Gamma(vec3 x) {
    vec3 s = sqrt(x), q = sqrt(s);
    return 0.04392547 * q + 1.18589924 * s - 0.32837971 * q * s + 0.09881123 * x;
}
vec4 Encode(vec3 c, float a) { return vec4(Gamma(clamp(Shoulder(c), 0.0, 1.0)), a); }

float Bayer(vec2 fc) {
    ivec2 p = ivec2(fc) & 3;
    const float m[16] = float[16](0., 8., 2., 10., 12., 4., 14., 6., 3., 11., 1., 9., 15., 7., 13., 5.);
    return (m[p.x + p.y * 4] + 0.5) / 16.0;
}

#if RD_SHADOW_TAPS > 0
float Taps(sampler2DShadow map, vec2 uv, vec2 texel, float z) {
#if RD_SHADOW_TAPS > 1
    // Four bilinear comparisons: a soft 4x4-texel kernel.
    float s = texture(map, vec3(uv + vec2(-0.9, -0.4) * texel, z));
    s += texture(map, vec3(uv + vec2(0.4, -0.9) * texel, z));
    s += texture(map, vec3(uv + vec2(0.9, 0.4) * texel, z));
    s += texture(map, vec3(uv + vec2(-0.4, 0.9) * texel, z));
    return s * 0.25;
#else
    return texture(map, vec3(uv, z));
#endif
}
#endif

float Shadow() {
#if RD_SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = v_shadowPos * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float t = u_shadowParams.y;
    float z = p.z - u_shadowParams.z;
    // Lit where neither the scenery's map nor the casters' grid (on the same texels) is in the way.
#if RD_CASTERS
    float s = min(Taps(u_shadowMap, p.xy, vec2(t), z),
                  Taps(u_casterMap, p.xy * u_casterRect.xy + u_casterRect.zw, t * u_casterRect.xy, z));
#else
    float s = Taps(u_shadowMap, p.xy, vec2(t), z);
#endif
    float d = distance(v_worldPos, u_cameraPos);
    float fade = clamp((d - u_shadowFade.x) / max(u_shadowFade.y - u_shadowFade.x, 1e-3), 0.0, 1.0);
    return mix(mix(1.0, s, u_shadowParams.x), 1.0, fade);
#endif
}

vec3 Ambient(vec3 n) {
    return n.y > 0.0 ? mix(u_ambientEquator, u_ambientSky, n.y) : mix(u_ambientEquator, u_ambientGround, -n.y);
}

vec3 Lighting(vec3 albedo, vec3 n, float shadow, float gloss) {
    vec3 l = -u_lightDir;
    float ndl = dot(n, l);
    // Slightly wrapped diffuse keeps the terminator soft.
    float diff = clamp((ndl + 0.15) / 1.15, 0.0, 1.0);
    vec3 v = normalize(u_cameraPos - v_worldPos);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, gloss)) * gloss * 0.35 * step(0.0, ndl);
    float r = 1.0 - max(dot(n, v), 0.0);
    r *= r;
    float rim = r * r * 0.12;
    return albedo * (Ambient(n) * (1.0 + rim) + u_lightColor * diff * shadow) + u_lightColor * specular * shadow;
}

// One form for every mode, as every branch would run: f = clamp(a d + b) * 2^-(k d)^p, with
// linear fog as (a, b, 0, 1), exponential as (0, 1, k, 1), squared as (0, 1, k, 2), none (0, 1, 0, 1).
vec3 Fog(vec3 c) {
    float d = distance(v_worldPos, u_cameraPos);
    float k = u_fogParams.z * d;
    float e = k * (u_fogParams.w > 1.5 ? k : 1.0);
    float f = clamp(u_fogParams.x * d + u_fogParams.y, 0.0, 1.0) * exp2(-e);
    return mix(u_fogColor, c, f);
}

// Without a texture the material samples opaque white.
#if RD_TEXTURED
vec4 MainTex() { return texture(_MainTex, v_uv); }
vec3 Albedo() { return v_albedo.rgb * ToLinear(MainTex().rgb); }
#else
vec4 MainTex() { return vec4(1.0); }
vec3 Albedo() { return v_albedo.rgb; }
#endif
)";

// The normal is scaled back to unit length because interpolation between vertices shortens it.
// Emission is added after Lighting, so shadow does not dim it, but before Fog, so distance still
// hides it. Fog mixes before Encode, which means u_fogColor has to be a linear colour.
const char* const kLitMain = R"(
void main() {
    vec3 n = normalize(v_normal);
    vec3 c = Lighting(Albedo(), n, Shadow(), _Glossiness) + u_emission;
    o_color = Encode(Fog(c), 1.0);
}
)";

// The hole is measured in viewport widths on both axes: in a 1600x800 viewport the centre pixel
// gives vp (0.5, 0.5), aspect 2 and the point (0.5, 0.25), so _CutoutPos.y must use that scale
// too. Bayer thresholds run from 0.03125 to 0.96875, so keep 0 drops each pixel, keep 1 drops none
// and keep 0.5 drops 8 of every 16. Discarding in a pattern gives a soft edge while the wall stays
// opaque. The 1e-4 floor keeps the smoothstep edges apart, as equal edges are undefined.
const char* const kCutoutMain = R"(
uniform vec4 _CutoutPos;
uniform float _CutoutSize;
uniform float _FalloffSize;
void main() {
#if RD_EFFECT
    vec2 vp = (gl_FragCoord.xy - u_viewport.xy) / u_viewport.zw;
    float aspect = u_viewport.z / u_viewport.w;
    float d = distance(vec2(vp.x, vp.y / aspect), _CutoutPos.xy);
    float keep = smoothstep(_CutoutSize, _CutoutSize + max(_FalloffSize, 1e-4), d);
    if (keep < Bayer(gl_FragCoord.xy)) discard;
#endif
    vec3 n = normalize(v_normal);
    vec3 c = Lighting(Albedo(), n, Shadow(), _Glossiness) + u_emission;
    o_color = Encode(Fog(c), 1.0);
}
)";

const char* const kBoneSkinMain = R"(
uniform float _Fill;
uniform vec4 _GlowColor;
uniform float _CrackScale;
vec3 Hash3(vec3 p) {
    p = vec3(dot(p, vec3(127.1, 311.7, 74.7)), dot(p, vec3(269.5, 183.3, 246.1)), dot(p, vec3(113.5, 271.9, 124.6)));
    return fract(sin(p) * 43758.5453);
}
// Distance to the nearest cell border and a random value of the nearest cell.
vec2 Cells(vec3 x) {
    vec3 p = floor(x), f = fract(x);
    float d1 = 8.0, d2 = 8.0, id = 0.0;
    for (int k = -1; k <= 1; ++k)
    for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
        vec3 b = vec3(float(i), float(j), float(k));
        vec3 h = Hash3(p + b);
        vec3 r = b + h - f;
        float d = dot(r, r);
        if (d < d1) { d2 = d1; d1 = d; id = h.z; } else if (d < d2) { d2 = d; }
    }
    return vec2(sqrt(d2) - sqrt(d1), id);
}
void main() {
    vec3 n = normalize(v_normal);
    vec3 albedo = Albedo();
    float fill = clamp(_Fill, 0.0, 1.0);
    vec3 glow = vec3(0.0);
#if RD_EFFECT
    {
        vec2 c = Cells(v_objPos * _CrackScale);
        // More cell borders open as the fill grows, and open ones widen.
        float open = step(c.y, fill * 1.2);
        float width = 0.04 + 0.10 * fill;
        float crack = (1.0 - smoothstep(width * 0.4, width, c.x)) * open;
        float halo = (1.0 - smoothstep(0.0, width * 3.5, c.x)) * open;
        albedo = mix(albedo, albedo * vec3(1.0, 0.6, 0.55), fill * 0.5);
        albedo = mix(albedo, vec3(0.12, 0.01, 0.01), crack);
        glow = ToLinear(_GlowColor.rgb) * (crack * 1.6 + halo * 0.5) * fill;
    }
#endif
    vec3 col = Lighting(albedo, n, Shadow(), _Glossiness) + glow + u_emission;
    o_color = Encode(Fog(col), 1.0);
}
)";

// Neither light, shadow nor fog applies, but Encode still runs its shoulder: a linear 1.0 becomes
// about 0.908 and leaves as about 244 of 255. Alpha is not multiplied into the colour here, unlike
// in the particle shader, so the two need different blend factors.
const char* const kUnlitMain = R"(
void main() {
    vec4 t = MainTex();
    o_color = Encode(v_albedo.rgb * ToLinear(t.rgb), v_albedo.a * t.a);
}
)";

// The abs makes front and back faces glow alike. With _RimPower 2, _RimIntensity 1 and _BaseAlpha
// 0.1, a surface facing the camera gets 0.1 of the colour and one seen edge-on gets 1.1. _Color
// skips both ToLinear and Encode, so it stays a display value, and its alpha only scales the
// brightness because the output alpha is fixed at 1. The vertex stage declares _Color as well; the
// two are one uniform and must keep the same type and precision.
const char* const kXRayMain = R"(
uniform float _RimPower;
uniform float _RimIntensity;
uniform float _BaseAlpha;
uniform vec4 _Color;
void main() {
    vec3 n = normalize(v_normal);
    vec3 v = normalize(u_cameraPos - v_worldPos);
    float rim = pow(1.0 - abs(dot(n, v)), _RimPower) * _RimIntensity;
    o_color = vec4(_Color.rgb * (rim + _BaseAlpha) * _Color.a, 1.0);
}
)";

// With _Softness above zero the particle is a disc: at 0.5 it is full out to half the radius and
// fades to nothing at the rim. At zero or below it is a square that fades over its outer fifth.
// The shape comes from v_uv after _MainTex_ST, so tiling or offset moves the shape along with the
// texture. Gamma is called without the shoulder, which keeps white at full brightness, and its
// input is clamped because the fit holds only on 0..1. The output is premultiplied, so the blend's
// source factor should be one.
const char* const kParticleMain = R"(
uniform float _Softness;
void main() {
    vec2 q = v_uv * 2.0 - 1.0;
    float a;
    if (_Softness > 0.0) a = 1.0 - smoothstep(1.0 - min(_Softness, 1.0), 1.0, length(q));
    else a = 1.0 - smoothstep(0.8, 1.0, max(abs(q.x), abs(q.y)));
    vec4 t = MainTex();
    a *= v_albedo.a * t.a;
    vec3 c = Gamma(clamp(v_albedo.rgb * ToLinear(t.rgb), 0.0, 1.0));
    o_color = vec4(c * a, a);
}
)";

// Draws one triangle from three vertices with no attributes: (-1,-1), (3,-1) and (-1,3) cover the
// whole viewport without a diagonal seam. Setting z equal to w puts the sky on the far plane, so
// against a depth buffer cleared to 1 the test has to accept equal depths.
const char* const kSkyVertex = R"(#version 300 es
out vec2 v_ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Turns the pixel back into a world-space point on the far plane and takes the view direction from
// the camera to it. _SunSize is an angle in radians: at 0.05 the disc is full out to 0.05 and gone
// at 0.065. The cosine falls as the angle grows, so the larger angle comes first in smoothstep to
// keep its edges ascending; a size of zero would make them equal. Colours are mixed and written as
// display values, with no linear step. The noise stays within half an 8-bit step either way.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 v_ndc;
out vec4 o_color;
uniform mat4 u_invViewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_lightDir;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _BottomColor;
uniform float _Exponent;
uniform vec4 _SunColor;
uniform float _SunSize;
void main() {
    vec4 w = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(w.xyz / w.w - u_cameraPos);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(_HorizonColor.rgb, _TopColor.rgb, pow(h, max(_Exponent, 0.01)))
                      : mix(_HorizonColor.rgb, _BottomColor.rgb, pow(-h, 0.6));
    float sun = max(dot(dir, -u_lightDir), 0.0);
    float disc = smoothstep(cos(_SunSize * 1.3), cos(_SunSize), sun);
    c += _SunColor.rgb * (disc * 0.6 + pow(sun, 24.0) * 0.22);
    // Dither against banding in the smooth gradient.
    float n = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    o_color = vec4(c + (n - 0.5) / 255.0, 1.0);
}
)";

}  // namespace

// Needs only the position, at the same location as in kMeshVertex, so the vertex layout of a mesh
// serves both.
const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * (u_model * vec4(a_position, 1.0)); }
)";

// The rasteriser writes depth by itself, so main is empty, but a program in OpenGL ES 3.0 does not
// link without a fragment stage.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Edge smoothing after the 3D passes when multisampling is off: one full-screen triangle that
// blends along the edge where the local contrast is high and copies flat areas as they are.
const char* const kFxaaVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Seven plain fetches a pixel and no filtered one: a software rasteriser pays for every fetch of
// every pixel, and a filtered fetch costs about four plain ones. The cross around the pixel gives
// the contrast and the edge's run; two more texels along the run, farther the closer the edge is
// to the axis, carry the stair steps of a shallow edge into a ramp.
const char* const kFxaaFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_source;
uniform vec2 u_screen;
out vec4 o_color;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 ip = ivec2(gl_FragCoord.xy), hi = ivec2(u_screen) - 1;
    vec4 m = texelFetch(u_source, ip, 0);
    vec3 n = texelFetch(u_source, min(ip + ivec2(0, 1), hi), 0).rgb;
    vec3 s = texelFetch(u_source, max(ip - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(u_source, min(ip + ivec2(1, 0), hi), 0).rgb;
    vec3 w = texelFetch(u_source, max(ip - ivec2(1, 0), ivec2(0)), 0).rgb;
    float lM = Luma(m.rgb), lN = Luma(n), lS = Luma(s), lE = Luma(e), lW = Luma(w);
    float lMin = min(lM, min(min(lN, lS), min(lE, lW)));
    float lMax = max(lM, max(max(lN, lS), max(lE, lW)));
    float gx = abs(lE - lW), gy = abs(lN - lS), g = max(gx + gy, 1e-4);
    // A change from north to south is an edge running east-west.
    vec3 near = mix(n + s, e + w, gy / g);
    ivec2 run = gy >= gx ? ivec2(1, 0) : ivec2(0, 1);
    int reach = 1 + int(3.0 * abs(gx - gy) / g + 0.5);
    vec3 far = texelFetch(u_source, clamp(ip + run * reach, ivec2(0), hi), 0).rgb +
               texelFetch(u_source, clamp(ip - run * reach, ivec2(0), hi), 0).rgb;
    // Exactly the source where the contrast is low.
    float k = step(max(0.0312, lMax * 0.125), lMax - lMin) * 0.75;
    o_color = vec4(mix(m.rgb, (near + far) * 0.25, k), m.a);
}
)";

// Depths copied texel for texel (drawn with kFxaaVertex under a scissor): a draw, which the
// rasteriser queues behind the frames before it, where a blit would be a copy on the calling
// thread that first waits for every queued frame.
const char* const kDepthCopyFragment = R"(#version 300 es
precision highp float;
precision highp sampler2D;
uniform sampler2D u_source;
void main() { gl_FragDepth = texelFetch(u_source, ivec2(gl_FragCoord.xy), 0).r; }
)";

// Positions are in pixels with y growing upwards from the bottom edge: on an 800x600 u_screen, (0,
// 0) maps to (-1, -1) and (400, 300) to the centre.
const char* const kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Only the vertex colour is multiplied by its alpha here, so texels must already be premultiplied.
// A white texel under (1, 0.5, 0, 0.5) gives (0.5, 0.25, 0, 0.5).
const char* const kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_texture;
void main() { o_color = texture(u_texture, v_uv) * vec4(v_color.rgb * v_color.a, v_color.a); }
)";

// No feature changes the vertex stage, so the kind alone decides. The returned text is static and
// must not be freed.
const char* VertexSource(ShaderKind kind) {
    return kind == ShaderKind::Sky ? kSkyVertex : kMeshVertex;
}

std::string FragmentSource(ShaderKind kind, const ShaderFeatures& features) {
    // The sky source is complete, with its own version line, so the features have no effect on it.
    if (kind == ShaderKind::Sky) return kSkyFragment;
    // Lit is the fallback: a kind without a case below gets the plain lit main.
    const char* main = kLitMain;
    switch (kind) {
        case ShaderKind::Unlit:
            main = kUnlitMain;
            break;
        case ShaderKind::CutoutWall:
            main = kCutoutMain;
            break;
        case ShaderKind::BoneSkin:
            main = kBoneSkinMain;
            break;
        case ShaderKind::XRay:
            main = kXRayMain;
            break;
        // Both kinds get the same text, so any difference between them has to come from the draw
        // state.
        case ShaderKind::Particle:
        case ShaderKind::ParticleAdditive:
            main = kParticleMain;
            break;
        default:
            break;
    }
    // The version line must come first in the source, and the defines must precede the common text
    // that tests them. Each macro is defined even when off, since GLSL ES rejects an undefined
    // name in #if. Casters are forced to 0 without shadow taps, so feature sets that differ only
    // there yield the same text.
    std::string source = "#version 300 es\n#define RD_SHADOW_TAPS " + std::to_string(features.shadowTaps) +
                         "\n#define RD_TEXTURED " + (features.textured ? "1" : "0") + "\n#define RD_EFFECT " +
                         (features.effect ? "1" : "0") + "\n#define RD_CASTERS " +
                         (features.casters && features.shadowTaps > 0 ? "1" : "0") + "\n";
    // GLSL needs functions declared before they are called, so the common part goes ahead of main.
    return source + kFragmentCommon + main;
}

// Must list the kinds whose main calls Shadow(); a new main that calls it needs its kind added
// here.
bool UsesShadows(ShaderKind kind) {
    return kind == ShaderKind::Lit || kind == ShaderKind::CutoutWall || kind == ShaderKind::BoneSkin;
}

// Must match the mains that test RD_EFFECT; for other kinds that define changes nothing in the
// compiled code.
bool HasEffect(ShaderKind kind) {
    return kind == ShaderKind::CutoutWall || kind == ShaderKind::BoneSkin;
}

// The X-ray main never calls MainTex(), and the sky source has no _MainTex at all.
bool UsesMainTexture(ShaderKind kind) {
    return kind != ShaderKind::Sky && kind != ShaderKind::XRay;
}

}  // namespace rd::gl
