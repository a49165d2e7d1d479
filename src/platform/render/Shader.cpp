/*
 * Holds the table of built-in shaders and the table that turns property names into ids. The shader
 * list is built on the first lookup, and building it interns the property names it uses. After
 * that the list does not change, so the pointers returned by Find, Get and FindProperty stay good
 * and can be kept and compared. Lookups walk short lists and give null when nothing matches.
 */
#include "platform/render/Shader.h"

#include <memory>
#include <unordered_map>

namespace rd {
namespace {

struct Names {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
// Made on first call, so it is ready even when another file's static initialiser asks for an id.
Names& NameTable() {
    static Names table;
    return table;
}

ShaderProperty F(const char* name, float v) {
    // A float sits in x of the four-part value; the other parts are unused zeros.
    return {Shader::PropertyToID(name), PropertyType::Float, Vector4(v, 0, 0, 0)};
}
ShaderProperty C(const char* name, Vector4 c) {
    return {Shader::PropertyToID(name), PropertyType::Color, c};
}
ShaderProperty V(const char* name, Vector4 v) {
    return {Shader::PropertyToID(name), PropertyType::Vector, v};
}
ShaderProperty T(const char* name) {
    return {Shader::PropertyToID(name), PropertyType::Texture, Vector4(1)};
}

// Each call returns a fresh list, so the shaders that add properties to it leave the plain lit one
// as it is.
std::vector<ShaderProperty> LitProps() {
    return {C("_Color", Vector4(1)), T("_MainTex"), V("_MainTex_ST", Vector4(1, 1, 0, 0)),
            F("_Glossiness", 0.2f), C("_Emission", Vector4(0, 0, 0, 1))};
}

}  // namespace

// Ids count up from 0 in the order names are first asked for, and asking again gives the same id.
// That order can differ between runs, so save names, not ids.
int Shader::PropertyToID(const std::string& name) {
    Names& t = NameTable();
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    // Taken before the push, the size is the slot the name is about to fill; PropertyName relies
    // on id and slot being equal.
    int id = int(t.names.size());
    t.names.push_back(name);
    t.ids.emplace(name, id);
    return id;
}

// Unknown and negative ids give an empty string. The reference points into the growing table, so
// copy the name if new ones may be interned while it is held.
const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const Names& t = NameTable();
    return id >= 0 && size_t(id) < t.names.size() ? t.names[size_t(id)] : none;
}

Shader::Shader(std::string name, ShaderKind kind, int queue, BlendMode blend, bool zWrite,
               std::vector<ShaderProperty> props)
    : m_name(std::move(name)),
      m_kind(kind),
      m_queue(queue),
      m_blend(blend),
      m_zWrite(zWrite),
      m_properties(std::move(props)) {}

const std::vector<Shader>& Shader::All() {
    // The lambda runs once, on first use. Each shader kind has one entry here, and a new kind
    // needs its own or Get returns null for it.
    static const std::vector<Shader> all = [] {
        std::vector<Shader> s;
        // The constructor is private, so the shader is built here, inside a member, and then moved
        // in; emplace_back would have to call the constructor from outside the class.
        s.push_back(Shader("Ragdrop/Lit", ShaderKind::Lit, RenderQueue::Geometry, BlendMode::Opaque, true,
                           LitProps()));
        s.push_back(Shader("Ragdrop/Unlit", ShaderKind::Unlit, RenderQueue::Geometry, BlendMode::Opaque, true,
                           {C("_Color", Vector4(1)), T("_MainTex"), V("_MainTex_ST", Vector4(1, 1, 0, 0))}));
        auto cut = LitProps();
        cut.push_back(V("_CutoutPos", Vector4(0.5f, 0.5f, 0, 0)));
        cut.push_back(F("_CutoutSize", 0.0f));
        cut.push_back(F("_FalloffSize", 0.05f));
        // Queue 2450 places these walls after the plain geometry at 2000 and before the
        // transparent shaders at 3000. They still write depth.
        s.push_back(Shader("Ragdrop/CutoutWall", ShaderKind::CutoutWall, RenderQueue::AlphaTest,
                           BlendMode::Opaque, true, cut));
        auto bone = LitProps();
        bone.push_back(F("_Fill", 0.0f));
        bone.push_back(C("_GlowColor", Vector4(1.0f, 0.12f, 0.08f, 1)));
        bone.push_back(F("_CrackScale", 6.0f));
        s.push_back(Shader("Ragdrop/BoneSkin", ShaderKind::BoneSkin, RenderQueue::Geometry, BlendMode::Opaque,
                           true, bone));
        // No depth writes here or in the particle shaders: a see-through surface would otherwise
        // hide what is drawn behind it later.
        s.push_back(Shader("Ragdrop/XRay", ShaderKind::XRay, RenderQueue::Transparent, BlendMode::Additive,
                           false,
                           {C("_Color", Vector4(0.35f, 0.75f, 1.0f, 1)), F("_RimPower", 2.5f),
                            F("_RimIntensity", 1.2f), F("_BaseAlpha", 0.08f)}));
        s.push_back(Shader("Ragdrop/Sky", ShaderKind::Sky, RenderQueue::Background, BlendMode::Opaque, false,
                           {C("_TopColor", Vector4(0.33f, 0.58f, 0.92f, 1)),
                            C("_HorizonColor", Vector4(0.80f, 0.90f, 0.98f, 1)),
                            C("_BottomColor", Vector4(0.62f, 0.72f, 0.82f, 1)), F("_Exponent", 0.6f),
                            C("_SunColor", Vector4(1.0f, 0.95f, 0.85f, 1)), F("_SunSize", 0.03f)}));
        // Both particle shaders take this one list, so a property added here reaches both; they
        // differ only in name, kind and blending.
        std::vector<ShaderProperty> particle = {C("_Color", Vector4(1)), F("_Softness", 1.0f), T("_MainTex")};
        s.push_back(Shader("Ragdrop/Particle", ShaderKind::Particle, RenderQueue::Transparent,
                           BlendMode::Premultiplied, false, particle));
        s.push_back(Shader("Ragdrop/ParticleAdditive", ShaderKind::ParticleAdditive, RenderQueue::Transparent,
                           BlendMode::Additive, false, particle));
        return s;
    }();
    return all;
}

const Shader* Shader::Find(const std::string& name) {
    for (const Shader& s : All())
        if (s.m_name == name) return &s;
    return nullptr;
}

// Count is no real kind and has no entry, so it gives null.
const Shader* Shader::Get(ShaderKind kind) {
    for (const Shader& s : All())
        if (s.m_kind == kind) return &s;
    return nullptr;
}

// Null means the shader does not list that property, even if the name has an id through another
// shader.
const ShaderProperty* Shader::FindProperty(int id) const {
    for (const ShaderProperty& p : m_properties)
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace rd
