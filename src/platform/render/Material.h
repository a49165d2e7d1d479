#pragma once
// A shader with property values. A new material starts from the shader's defaults; reading a
// property the material has not got gives the shader default, or zero/white/null when the
// shader does not list it. Setting an unknown name adds it (shaders ignore what they don't use).
// Renderers share materials; Renderer::material() makes the renderer its own copy.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Shader.h"

namespace rd {

class Texture;

class Material {
public:
    explicit Material(const Shader* shader = nullptr);
    /// The built-in shader of that name (Lit when unknown).
    explicit Material(const std::string& shaderName);
    /// A copy with its own property values (shares textures).
    std::shared_ptr<Material> Clone() const;

    std::string name;

    const Shader* shader() const { return m_shader; }
    /// Keeps values the new shader shares with the old one, adds its defaults for the rest.
    void SetShader(const Shader* shader);
    /// The shader's queue unless set (-1 = from shader).
    int renderQueue() const { return m_queue >= 0 ? m_queue : m_shader->renderQueue(); }
    void SetRenderQueue(int queue) { m_queue = queue; }

    void SetFloat(const std::string& name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetColor(const std::string& name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    void SetVector(const std::string& name, const Vector4& v) { SetVector(Shader::PropertyToID(name), v); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }
    float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
    Color GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
    Vector4 GetVector(const std::string& name) const { return GetVector(Shader::PropertyToID(name)); }
    Texture* GetTexture(const std::string& name) const { return GetTexture(Shader::PropertyToID(name)); }
    bool HasProperty(const std::string& name) const { return Find(Shader::PropertyToID(name)) != nullptr; }

    void SetFloat(int id, float v);
    void SetColor(int id, const Color& c);
    void SetVector(int id, const Vector4& v);
    void SetTexture(int id, std::shared_ptr<Texture> t);
    float GetFloat(int id) const;
    Color GetColor(int id) const;
    Vector4 GetVector(int id) const;
    Texture* GetTexture(int id) const;

    /// `_Color` shortcut.
    Color color() const { return GetColor(s_colorId); }
    void SetColor(const Color& c) { SetColor(s_colorId, c); }

    struct Property {
        int id;
        PropertyType type;
        Vector4 value;
        std::shared_ptr<Texture> texture;
    };
    const std::vector<Property>& properties() const { return m_props; }
    /// Bumped by every change, so the device re-sends values only when needed.
    uint32_t version() const { return m_version; }

private:
    const Property* Find(int id) const;
    Property& Slot(int id, PropertyType type);

    static const int s_colorId;
    const Shader* m_shader;
    int m_queue = -1;
    std::vector<Property> m_props;
    uint32_t m_version = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace rd
