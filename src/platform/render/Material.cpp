/*
 * Stores a material's values as a flat list of properties keyed by integer id, seeded from the
 * shader's defaults. Each setter goes through Slot, which finds or adds the entry and raises the
 * version; each getter goes through Find and falls back to a fixed value when the id is absent.
 * Both search linearly, which relies on ids being unique in the list.
 */
#include "platform/render/Material.h"

#include "platform/render/Texture.h"

namespace rd {

const int Material::s_colorId = Shader::PropertyToID("_Color");

Material::Material(const Shader* shader) : m_shader(shader ? shader : Shader::Get(ShaderKind::Lit)) {
    for (const ShaderProperty& p : m_shader->properties())
        m_props.push_back({p.id, p.type, p.value, nullptr});
}

Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(m_shader);
    m->name = name + " (Instance)";
    m->m_queue = m_queue;
    m->m_props = m_props;
    return m;
}

// Values the new shader does not list stay in the material, so switching back finds them again. A
// null shader changes nothing, which keeps m_shader non-null.
void Material::SetShader(const Shader* shader) {
    if (!shader) return;
    m_shader = shader;
    for (const ShaderProperty& p : shader->properties())
        if (!Find(p.id)) m_props.push_back({p.id, p.type, p.value, nullptr});
    ++m_version;
}

const Material::Property* Material::Find(int id) const {
    for (const Property& p : m_props)
        if (p.id == id) return &p;
    return nullptr;
}

// The version rises even if the caller then writes an equal value. The returned reference is only
// good until the next insertion, since push_back may move the list.
Material::Property& Material::Slot(int id, PropertyType type) {
    ++m_version;
    for (Property& p : m_props)
        if (p.id == id) {
            p.type = type;
            return p;
        }
    m_props.push_back({id, type, Vector4(0), nullptr});
    return m_props.back();
}

void Material::SetFloat(int id, float v) {
    Slot(id, PropertyType::Float).value = Vector4(v, 0, 0, 0);
}
void Material::SetColor(int id, const Color& c) {
    Slot(id, PropertyType::Color).value = c.ToVector4();
}
void Material::SetVector(int id, const Vector4& v) {
    Slot(id, PropertyType::Vector).value = v;
}
void Material::SetTexture(int id, std::shared_ptr<Texture> t) {
    Slot(id, PropertyType::Texture).texture = std::move(t);
}

float Material::GetFloat(int id) const {
    const Property* p = Find(id);
    return p ? p->value.x : 0.0f;
}
Color Material::GetColor(int id) const {
    const Property* p = Find(id);
    if (!p) return Color::White();
    return {p->value.x, p->value.y, p->value.z, p->value.w};
}
Vector4 Material::GetVector(int id) const {
    const Property* p = Find(id);
    return p ? p->value : Vector4(0);
}
Texture* Material::GetTexture(int id) const {
    const Property* p = Find(id);
    return p ? p->texture.get() : nullptr;
}

}  // namespace rd
