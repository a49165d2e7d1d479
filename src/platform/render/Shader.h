#pragma once
// The built-in shaders, found by name ("Ragdrop/Lit"). A shader fixes the render queue, blending
// and depth writes, and lists its material properties with their defaults. Property names are
// interned to ids (PropertyToID) so materials and the device compare numbers, not strings.
//
//   Ragdrop/Lit         _Color, _MainTex, _MainTex_ST, _Glossiness, _Emission — one directional
//                       light with shadows, ambient, fog; vertex colours multiply _Color
//   Ragdrop/Unlit       _Color, _MainTex, _MainTex_ST
//   Ragdrop/CutoutWall  lit, plus a soft round hole at _CutoutPos (viewport x, y ÷ aspect) of
//                       radius _CutoutSize fading over _FalloffSize (both in screen widths)
//   Ragdrop/BoneSkin    lit, plus cracks and a red glow (_GlowColor) that grow with _Fill 0..1
//   Ragdrop/XRay        additive fresnel rim (_Color, _RimPower, _RimIntensity, _BaseAlpha)
//   Ragdrop/Sky         vertical gradient _TopColor, _HorizonColor, _BottomColor, _Exponent,
//                       sun glow _SunColor, _SunSize
//   Ragdrop/Particle    vertex-coloured soft discs (_Softness) or chunks, premultiplied alpha
//   Ragdrop/ParticleAdditive   the same, added
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rd {

enum class ShaderKind { Lit, Unlit, CutoutWall, BoneSkin, XRay, Sky, Particle, ParticleAdditive, Count };
enum class BlendMode { Opaque, Alpha, Premultiplied, Additive };
enum class PropertyType { Float, Color, Vector, Texture };

namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct ShaderProperty {
    int id;
    PropertyType type;
    Vector4 value;  ///< default (colour as rgba)
};

class Shader {
public:
    /// A built-in shader by name, or null.
    static const Shader* Find(const std::string& name);
    static const Shader* Get(ShaderKind kind);
    static int PropertyToID(const std::string& name);
    static const std::string& PropertyName(int id);

    const std::string& name() const { return m_name; }
    ShaderKind kind() const { return m_kind; }
    int renderQueue() const { return m_queue; }
    BlendMode blend() const { return m_blend; }
    bool zWrite() const { return m_zWrite; }
    const std::vector<ShaderProperty>& properties() const { return m_properties; }
    const ShaderProperty* FindProperty(int id) const;

private:
    Shader(std::string name, ShaderKind kind, int queue, BlendMode blend, bool zWrite,
           std::vector<ShaderProperty> props);
    static const std::vector<Shader>& All();

    std::string m_name;
    ShaderKind m_kind;
    int m_queue;
    BlendMode m_blend;
    bool m_zWrite;
    std::vector<ShaderProperty> m_properties;
};

}  // namespace rd
