#include "level/LevelVisuals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "level/DoorBonus.h"
#include "level/LevelLook.h"
#include "level/LevelPrimitive.h"
#include "level/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModule.h"
#include "platform/ui/WorldText.h"
#include "util/StaticBatchingInStart.h"

namespace rd::LevelVisuals {
namespace {

struct Look {
    uint32_t color;
    float gloss;
    bool cutout;  ///< walls the camera may look through get the cut-out shader
};

const std::map<std::string, Look>& Looks() {
    static const std::map<std::string, Look> looks = {
        {"Concrete", {0xB9B3AA, 0.1f, true}},
        {"Steel", {0xF2B705, 0.45f, false}},
        {"Rubber", {0xFF4F81, 0.55f, false}},
        {"Brick", {0xD2694A, 0.08f, true}},
        {"Wood", {0xD9A066, 0.15f, true}},
        {"Paint", {0xE53935, 0.7f, false}},
        {"Grass", {0x86CF6E, 0.04f, false}},
        {"Asphalt", {0x50545E, 0.1f, false}},
        {"Mattress", {0x3D8BFF, 0.2f, false}},
        // City tower.
        {"Facade", {0xEDE6DA, 0.1f, true}},
        {"FacadeBlue", {0x8FB4D9, 0.2f, true}},
        {"Roof", {0x5B5F66, 0.1f, false}},
        {"Balcony", {0xD8D2C8, 0.1f, false}},
        {"Railing", {0xFAFAFA, 0.5f, false}},
        {"AwningRed", {0xE0483E, 0.2f, false}},
        {"AwningBlue", {0x2F7DD1, 0.2f, false}},
        {"AwningGreen", {0x2FA866, 0.2f, false}},
        {"AwningYellow", {0xF5B82E, 0.2f, false}},
        {"Sign", {0xFF7A2F, 0.5f, false}},
        {"Pavement", {0xC4C0B8, 0.05f, false}},
        {"Foliage", {0x4CAF50, 0.05f, false}},
        {"Trunk", {0x7A5230, 0.05f, false}},
        {"Glass", {0x9CC9E8, 0.9f, false}},
        {"Lamp", {0x3A3F47, 0.5f, false}},
        // Construction site.
        {"Girder", {0xD9442B, 0.35f, false}},
        {"Scaffold", {0xA8B0BA, 0.6f, false}},
        {"Plank", {0xE8B86A, 0.1f, false}},
        {"Frame", {0xA6A29A, 0.05f, true}},
        {"Dirt", {0xA67C52, 0.03f, false}},
        {"SandPile", {0xE3C187, 0.03f, false}},
        {"Container", {0x2F6FB5, 0.3f, false}},
        {"Barrier", {0xFF8C1A, 0.4f, false}},
        // Canyon.
        {"Rock", {0xC8693F, 0.05f, true}},
        {"RockDark", {0x9A4E33, 0.05f, true}},
        {"Sand", {0xE7B77A, 0.03f, false}},
        {"Cactus", {0x5E9C48, 0.1f, false}},
        {"Rope", {0xC9A66B, 0.05f, false}},
        {"Water", {0x3FA7C9, 0.8f, false}},
        // Ski jump.
        {"Snow", {0xF4F8FC, 0.15f, false}},
        {"Ice", {0xBDE3F5, 0.85f, false}},
        {"Pine", {0x2E6B4A, 0.05f, false}},
        {"JumpTower", {0xC0463C, 0.3f, true}},
        {"Flag", {0xE53950, 0.2f, false}},
        {"Cabin", {0xB0643A, 0.1f, false}},
    };
    return looks;
}

MaterialPtr Shared(const std::string& key, uint32_t hex, float gloss, ShaderKind kind = ShaderKind::Lit) {
    static std::map<std::string, std::weak_ptr<Material>> cache;
    if (auto m = cache[key].lock()) return m;
    auto m = std::make_shared<Material>(Shader::Get(kind));
    m->name = key;
    m->SetColor(Color::Hex(hex));
    m->SetFloat("_Glossiness", gloss);
    cache[key] = m;
    return m;
}

GameObject* Shape(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material,
                  const Vector3& localPos, const Vector3& euler = Vector3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(localPos);
    go->transform().SetLocalEulerAngles(euler);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

// Scenery keeps no arrays once the device holds its copy: they are made again from the same
// recipe when needed (a new context, its group merged again).
MeshPtr Remade(std::function<MeshPtr()> make) {
    MeshPtr mesh = make();
    if (mesh) mesh->KeepOnDeviceOnly([make = std::move(make)](Mesh& m) { m.TakeArrays(*make()); });
    return mesh;
}

// A cylinder drawn as a cone: the top ring closes to a point (pine trees).
void Taper(Mesh& m, float height) {
    for (Vector3& v : m.vertices) {
        float k = 1.0f - (v.y + height * 0.5f) / height;
        v.x *= k;
        v.z *= k;
    }
    m.RecalculateNormals();
}

// A rough block: a rounded box whose corners are pushed in and out a little, deterministic for
// its size, with a darker band of strata.
MeshPtr RockMesh(const Vector3& size) {
    float r = std::min({size.x, size.y, size.z}) * 0.25f;
    auto m = Primitives::RoundedBox(size, std::min(r, 0.6f), 2);
    uint32_t seed = uint32_t(size.x * 131.0f + size.y * 71.0f + size.z * 37.0f);
    m->colors.resize(m->vertices.size());
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        Vector3& v = m->vertices[i];
        uint32_t h = seed ^ uint32_t(std::lround(v.x * 10) * 73856093) ^
                     uint32_t(std::lround(v.y * 10) * 19349663) ^ uint32_t(std::lround(v.z * 10) * 83492791);
        h = (h ^ (h >> 13)) * 0x5bd1e995u;
        float jitter = float(h & 1023u) / 1023.0f;  // 0..1
        // Inward only, so the drawing never stands proud of the box collider.
        v *= 1.0f - 0.06f * jitter;
        float band = 0.5f + 0.5f * std::sin(v.y * 2.3f);
        m->colors[i] = Color(0.85f + 0.15f * band, 0.82f + 0.14f * band, 0.8f + 0.14f * band, 1.0f);
    }
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

MeshPtr MeshFor(PrimitiveShape shape, const Vector3& size, const std::string& material) {
    switch (shape) {
        case PrimitiveShape::Ramp: {
            // The mesh is high at -z; the collider (and the level files) rise toward +z. Half a
            // turn about y brings the drawing onto the collider and keeps the winding.
            auto m = Primitives::Ramp(size);
            for (Vector3& v : m->vertices) v = {-v.x, v.y, -v.z};
            for (Vector3& n : m->normals) n = {-n.x, n.y, -n.z};
            m->RecalculateBounds();
            return m;
        }
        case PrimitiveShape::Cylinder: {
            auto m = Primitives::Cylinder(0.5f, 1.0f, material == "Pine" ? 10 : 28);
            for (Vector3& v : m->vertices) v *= size;
            if (material == "Pine") Taper(*m, size.y);
            m->RecalculateBounds();
            return m;
        }
        case PrimitiveShape::Box:
            break;
    }
    if (material == "Rock" || material == "RockDark") return RockMesh(size);
    float r = std::min({size.x, size.y, size.z}) * 0.18f;
    return Primitives::RoundedBox(size, std::min(r, 0.25f), 2);
}

// The faces of `box` whose normals are `outward` or up, on their own.
MeshPtr OuterFaces(const Mesh& box, const Vector3& outward) {
    auto face = std::make_shared<Mesh>();
    std::vector<uint32_t> taken(box.vertices.size(), UINT32_MAX);
    for (size_t i = 0; i + 2 < box.triangles.size(); i += 3) {
        const Vector3& n = box.normals[box.triangles[i]];
        if (glm::dot(n, outward) < 0.99f && n.y < 0.99f) continue;
        for (size_t k = 0; k < 3; ++k) {
            uint32_t v = box.triangles[i + k];
            if (taken[v] == UINT32_MAX) {
                taken[v] = uint32_t(face->vertices.size());
                face->vertices.push_back(box.vertices[v]);
                face->normals.push_back(box.normals[v]);
                face->uv.push_back(box.uv[v]);
            }
            face->triangles.push_back(taken[v]);
        }
    }
    return face;
}

// The outward normals of a building block's four walls, in the order their windows are made.
constexpr Vector3 kWallNormals[4] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};

// Rows of windows on one wall of a building block. A pane stands a few centimetres off its wall;
// only its outer face and its sunlit top are kept: the back is inside the wall, the bottom faces
// away from a camera that looks down, and the sides are slivers under a pixel, while a building's
// windows are the level's most numerous triangles.
MeshPtr WindowsMesh(const Vector3& size, int wall) {
    if (size.y < 3) return nullptr;
    auto mesh = std::make_shared<Mesh>();
    const Vector3 out = kWallNormals[wall];
    const bool alongX = out.x == 0;  // the wall runs along x (it faces -z or +z)
    const MeshPtr pane =
        OuterFaces(*Primitives::Box(alongX ? Vector3(0.9f, 1.3f, 0.08f) : Vector3(0.08f, 1.3f, 0.9f)), out);
    const float length = alongX ? size.x : size.z;
    const float depth = (alongX ? size.z : size.x) * 0.5f + 0.02f;
    const int columns = std::max(1, int(length / 1.6f));
    const int rows = int(size.y / 2.6f);
    for (int r = 1; r < rows; ++r) {
        const float y = -size.y * 0.5f + float(r) * 2.6f;
        for (int c = 0; c < columns; ++c) {
            const float along = -length * 0.5f + (float(c) + 0.5f) * length / float(columns);
            const Vector3 at = alongX ? Vector3(along, y, out.z * depth) : Vector3(out.x * depth, y, along);
            mesh->Append(*pane, glm::translate(Matrix4(1.0f), at));
        }
    }
    if (mesh->vertices.empty()) return nullptr;
    mesh->RecalculateBounds();
    return mesh;
}

// Each wall's windows on their own, shown only to a camera in front of that wall or looking
// along it: from farther behind, the building hides them, and their triangles would still cost
// the rasteriser. A pane's top stands 6 cm out of the wall, so a camera just behind the wall can
// see it past the building's edge: one behind by less than a fifth of its distance still draws
// them.
void Windows(GameObject& block, const LevelPrimitive& p, uint32_t glassHex) {
    constexpr float kGrazing = 0.2f;
    std::string key = "Window" + std::to_string(glassHex);
    for (int wall = 0; wall < 4; ++wall) {
        MeshPtr mesh = Remade([size = p.size, wall] { return WindowsMesh(size, wall); });
        if (!mesh) return;
        GameObject* go = Shape("Windows", &block.transform(), mesh, Shared(key, glassHex, 0.85f), {0, 0, 0});
        const Vector3& out = kWallNormals[wall];
        if (p.shape == PrimitiveShape::Box)
            go->GetComponent<MeshRenderer>()->SetShownFrom(out, out * p.size * 0.5f, kGrazing);
    }
}

// Floor slabs across an unfinished concrete frame, so it reads as a building going up.
MeshPtr SlabsMesh(const Vector3& size) {
    auto mesh = std::make_shared<Mesh>();
    auto slab = Primitives::Box({size.x + 0.4f, 0.3f, size.z + 0.4f});
    for (float y = -size.y * 0.5f + 3.2f; y < size.y * 0.5f; y += 3.2f)
        mesh->Append(*slab, glm::translate(Matrix4(1.0f), Vector3(0, y, 0)));
    if (mesh->vertices.empty()) return nullptr;
    mesh->RecalculateBounds();
    return mesh;
}

void Slabs(GameObject& block, const LevelPrimitive& p) {
    MeshPtr mesh = Remade([size = p.size] { return SlabsMesh(size); });
    if (!mesh) return;
    Shape("Slabs", &block.transform(), mesh, Shared("Slab", 0x8E8A83, 0.05f), {0, 0, 0});
}

// A railing along the outer (+z) edge and the two sides of a balcony.
void BalconyRail(GameObject& balcony, const LevelPrimitive& p) {
    auto mesh = std::make_shared<Mesh>();
    float top = p.size.y * 0.5f;
    auto bar = Primitives::Box({p.size.x, 0.08f, 0.08f});
    auto sideBar = Primitives::Box({0.08f, 0.08f, p.size.z});
    auto post = Primitives::Box({0.06f, 0.9f, 0.06f});
    mesh->Append(*bar, glm::translate(Matrix4(1.0f), Vector3(0, top + 0.9f, p.size.z * 0.5f - 0.05f)));
    for (float x : {-1.0f, 1.0f})
        mesh->Append(*sideBar,
                     glm::translate(Matrix4(1.0f), Vector3(x * (p.size.x * 0.5f - 0.05f), top + 0.9f, 0)));
    for (float x = -p.size.x * 0.5f + 0.05f; x <= p.size.x * 0.5f; x += 0.5f)
        mesh->Append(*post, glm::translate(Matrix4(1.0f), Vector3(x, top + 0.45f, p.size.z * 0.5f - 0.05f)));
    mesh->RecalculateBounds();
    Shape("Rail", &balcony.transform(), mesh, Shared("Railing", 0xFAFAFA, 0.5f), {0, 0, 0});
}

// White stripes across an awning, so it reads as cloth.
void AwningStripes(GameObject& awning, const LevelPrimitive& p) {
    auto mesh = std::make_shared<Mesh>();
    // The slope of the level ramp rises from -z (bottom) to +z (top).
    float run = p.size.z, rise = p.size.y;
    float angle = std::atan2(rise, run);
    float length = std::sqrt(run * run + rise * rise);
    auto stripe = Primitives::Box({p.size.x / 10.0f, 0.03f, length});
    for (int i = 0; i < 5; ++i) {
        float x = -p.size.x * 0.5f + (float(i) * 2.0f + 0.5f) * p.size.x / 10.0f;
        Matrix4 m = glm::translate(Matrix4(1.0f), Vector3(x, 0.02f, 0.0f));
        m = glm::rotate(m, -angle, Vector3(1, 0, 0));
        mesh->Append(*stripe, m);
    }
    mesh->RecalculateBounds();
    Shape("Stripes", &awning.transform(), mesh, Shared("AwningStripe", 0xFFFFFF, 0.2f), {0, 0, 0});
}

// Flanges along a girder's top and bottom, so it reads as an I-beam.
void Flanges(GameObject& girder, const LevelPrimitive& p) {
    auto mesh = std::make_shared<Mesh>();
    auto plate = Primitives::Box({p.size.x + 0.02f, 0.08f, p.size.z + 0.25f});
    for (float y : {-1.0f, 1.0f})
        mesh->Append(*plate, glm::translate(Matrix4(1.0f), Vector3(0, y * (p.size.y * 0.5f - 0.04f), 0)));
    mesh->RecalculateBounds();
    Shape("Flanges", &girder.transform(), mesh, Shared("GirderFlange", 0xA8321F, 0.35f), {0, 0, 0});
}

// A ball of leaves on a trunk.
void Crown(GameObject& trunk, const LevelPrimitive& p) {
    float r = std::max(p.size.x * 3.0f, 1.0f);
    Shape("Crown", &trunk.transform(), Primitives::Sphere(r, 12, 8), Shared("Foliage", 0x4CAF50, 0.05f),
          {0, p.size.y * 0.5f + r * 0.6f, 0});
}

// A lamp head at the top of a street-light pole.
void LampHead(GameObject& pole, const LevelPrimitive& p) {
    Shape("Head", &pole.transform(), Primitives::RoundedBox({0.5f, 0.2f, 1.0f}, 0.08f, 1),
          Shared("LampHead", 0xFFF2B3, 0.8f), {0, p.size.y * 0.5f, 0.4f});
}

// Arms on a cactus.
void CactusArms(GameObject& cactus, const LevelPrimitive& p) {
    auto green = Shared("Cactus", 0x5E9C48, 0.1f);
    float r = p.size.x * 0.35f;
    for (float side : {-1.0f, 1.0f}) {
        float y = p.size.y * (side > 0 ? 0.05f : -0.12f);
        Shape("ArmOut", &cactus.transform(), Primitives::Capsule(r, p.size.x * 1.4f, 10, 3), green,
              {side * p.size.x * 0.7f, y, 0}, {0, 0, 90});
        Shape("ArmUp", &cactus.transform(), Primitives::Capsule(r, p.size.y * 0.35f, 10, 3), green,
              {side * p.size.x * 1.3f, y + p.size.y * 0.15f, 0});
    }
}

// A pennant at the top of a flag pole.
void Pennant(GameObject& pole, const LevelPrimitive& p) {
    Shape("Pennant", &pole.transform(), Primitives::Box({0.04f, 0.6f, 0.9f}), Shared("Flag", 0xE53950, 0.2f),
          {0, p.size.y * 0.5f - 0.35f, 0.45f});
}

void CraneJib(GameObject& column, const LevelPrimitive& p) {
    float h = p.size.y * 0.5f;
    auto steel = Shared("Steel", 0xF2B705, 0.45f);
    Shape("Jib", &column.transform(), Primitives::Box({1.0f, 0.9f, 18.0f}), steel, {0, h + 4.0f, 5.0f});
    Shape("Counterweight", &column.transform(), Primitives::Box({1.6f, 1.4f, 2.2f}),
          Shared("CraneWeight", 0x5F6B78, 0.2f), {0, h + 3.6f, -4.0f});
    Shape("Cab", &column.transform(), Primitives::RoundedBox({1.8f, 1.5f, 1.8f}, 0.2f, 2),
          Shared("Cab", 0xF7F7F2, 0.3f), {0, h - 0.6f, 0.9f});
    Shape("Cable", &column.transform(), Primitives::Cylinder(0.04f, 8.0f, 6), Shared("Cable", 0x333333, 0.3f),
          {0, h, 12.0f});
    // The hook block at the cable's end, and the bundle of beams it carries.
    Shape("Hook", &column.transform(), Primitives::RoundedBox({0.5f, 0.6f, 0.4f}, 0.1f, 1),
          Shared("CraneWeight", 0x5F6B78, 0.2f), {0, h - 4.2f, 12.0f});
    for (float dy : {0.0f, 0.45f})
        Shape("Load", &column.transform(), Primitives::Box({3.2f, 0.4f, 0.4f}),
              Shared("Girder", 0xD9442B, 0.35f), {0, h - 5.0f - dy, 12.0f});
}

// Coil springs under a bouncer pad, so it reads as springy.
void Springs(GameObject& pad, const LevelPrimitive& p) {
    auto coil = std::make_shared<Mesh>();
    auto ring = Primitives::Cylinder(0.32f, 0.07f, 16);
    for (int i = 0; i < 6; ++i)
        coil->Append(*ring, glm::translate(Matrix4(1.0f),
                                           Vector3(0.04f * float(i % 2 ? 1 : -1), -0.12f * float(i), 0)));
    coil->RecalculateBounds();
    auto metal = Shared("Spring", 0xC8CDD4, 0.8f);
    float y = -p.size.y * 0.5f - 0.08f;
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            Shape("Spring", &pad.transform(), coil, metal, {x * p.size.x * 0.3f, y, z * p.size.z * 0.3f});
    Shape("Base", &pad.transform(),
          Primitives::RoundedBox({p.size.x * 0.9f, 0.15f, p.size.z * 0.9f}, 0.05f, 1),
          Shared("BouncerBase", 0x39424E, 0.2f), {0, y - 0.72f, 0});
    Shape("Rim", &pad.transform(),
          Primitives::RoundedBox({p.size.x + 0.1f, 0.12f, p.size.z + 0.1f}, 0.05f, 1),
          Shared("BouncerRim", 0xFFFFFF, 0.5f), {0, p.size.y * 0.5f, 0});
}

void CarBody(GameObject& car, const LevelPrimitive& p) {
    Shape("Cabin", &car.transform(),
          Primitives::RoundedBox({p.size.x * 0.85f, p.size.y * 0.55f, p.size.z * 0.5f}, 0.2f, 2),
          Shared("CarGlass", 0x9CC9E8, 0.9f), {0, p.size.y * 0.6f, -p.size.z * 0.05f});
    auto tyre = Shared("Tyre", 0x222428, 0.1f);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            Shape("Wheel", &car.transform(), Primitives::Cylinder(0.42f, 0.3f, 16), tyre,
                  {x * p.size.x * 0.5f, -p.size.y * 0.45f, z * p.size.z * 0.32f}, {0, 0, 90});
}

void Stripes(GameObject& track, const LevelPrimitive& p) {
    auto stripe = std::make_shared<Mesh>();
    auto dash = Primitives::Box({0.25f, 0.02f, 2.0f});
    for (float z = -p.size.z * 0.5f + 2.0f; z < p.size.z * 0.5f; z += 5.0f)
        for (float x : {-p.size.x / 6.0f, p.size.x / 6.0f})
            stripe->Append(*dash, glm::translate(Matrix4(1.0f), Vector3(x, p.size.y * 0.5f + 0.01f, z)));
    stripe->RecalculateBounds();
    Shape("Stripes", &track.transform(), stripe, Shared("Stripe", 0xF4F4F4, 0.2f), {0, 0, 0});
    for (float x : {-1.0f, 1.0f})
        Shape("Kerb", &track.transform(), Primitives::Box({0.5f, 0.4f, p.size.z}),
              Shared("Kerb", 0xE53935, 0.2f), {x * (p.size.x * 0.5f + 0.25f), p.size.y * 0.5f, 0});
}

void Door(GameObject& object, const LevelPrimitive& p) {
    Transform* parent = object.transform().parent();
    DoorBonus* door = parent ? parent->gameObject().GetComponent<DoorBonus>() : nullptr;
    bool good = !door || door->_typeBonus == TypeBonus::Multiple || door->_typeBonus == TypeBonus::Add;
    uint32_t tint = good ? 0x3DDC84 : 0xFF5252;
    auto glass = std::make_shared<Material>(Shader::Get(ShaderKind::Unlit));
    glass->SetColor(Color::Hex(tint, 0.35f));
    glass->SetRenderQueue(RenderQueue::Transparent);
    auto* r = object.AddComponent<MeshRenderer>(Primitives::Box({p.size.x, p.size.y, 0.1f}), glass);
    r->shadowCastingMode = ShadowCastingMode::Off;
    auto post = Shared(good ? "DoorPostGood" : "DoorPostBad", tint, 0.4f);
    for (float x : {-1.0f, 1.0f})
        Shape("Post", &object.transform(), Primitives::Box({0.3f, p.size.y, 0.3f}), post,
              {x * p.size.x * 0.5f, 0, 0});
    Shape("Top", &object.transform(), Primitives::Box({p.size.x + 0.3f, 0.3f, 0.3f}), post,
          {0, p.size.y * 0.5f, 0});
}

constexpr float kDoorLabelSize = 110;
const Color kDoorLabelOutline = Color::Hex(0x1B2A4A);

struct DoorLabelLook {
    float scale;  ///< of the label's font size
    float alpha;  ///< 0 = not drawn
};

DoorLabelLook DoorLabelAt(float depth) {
    // Full size up to the first row ahead of the camera, then shrinking with the perspective
    // (but not below a readable floor); the rows past the third fade out toward the horizon.
    constexpr float kFullUntil = 40, kMinScale = 0.45f, kFadeFrom = 64, kGoneAt = 96;
    if (!(depth > 0)) return {1, 1};
    // In twentieths: a label is laid out again (which allocates) only when its size steps.
    float scale = std::round(std::clamp(kFullUntil / depth, kMinScale, 1.0f) * 20.0f) / 20.0f;
    float alpha = std::clamp((kGoneAt - depth) / (kGoneAt - kFadeFrom), 0.0f, 1.0f);
    return {scale, alpha};
}

float Overlap(const Rect& a, const Rect& b) {
    float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.0f;
}

// Mirrors a door's Text into its world-space label, sized and faded by its distance.
class DoorLabelText : public Behaviour {
public:
    Ref<Text> source;
    Ref<WorldText> label;

    /// Where the label would be drawn (screen pixels), how far and how, before the others count.
    bool Place(Rect& rect, float& depth, DoorLabelLook& look) const {
        Text* t = source.get();
        WorldText* w = label.get();
        Vector3 at;
        if (!t || !w || !t->gameObject().activeInHierarchy() || !w->ScreenPosition(at)) return false;
        look = DoorLabelAt(at.z);
        depth = at.z;
        UIModule* ui = Engine::I() ? Engine::I()->FindModule<UIModule>() : nullptr;
        float px = kDoorLabelSize * look.scale * (ui ? ui->referenceScale() : 1.0f);
        int glyphs = 0;
        for (unsigned char c : t->text()) glyphs += (c & 0xC0) != 0x80;
        // About 0.6 em a glyph, the outline a little round it.
        float width = px * (0.6f * float(glyphs) + 0.2f), height = px;
        rect = Rect{at.x - width * 0.5f, at.y - height * 0.5f, width, height};
        return true;
    }

    void LateUpdate() override {
        Text* t = source.get();
        WorldText* w = label.get();
        if (!t || !w) return;
        if (w->text() != t->text()) w->SetText(t->text());
        bool shown = t->gameObject().activeInHierarchy();
        Rect rect;
        float depth = 0;
        DoorLabelLook look{1, 1};
        if (shown && Place(rect, depth, look)) {
            float alpha = look.alpha;
            // A nearer label over this one wins: the one behind fades by how much it is covered.
            Transform* parent = transform().parent();
            const float area = std::max(rect.width * rect.height, 1.0f);
            for (int i = 0; parent && alpha > 0 && i < parent->childCount(); ++i) {
                auto* other = parent->GetChild(i)->gameObject().GetComponent<DoorLabelText>();
                Rect r;
                float d = 0;
                DoorLabelLook l{1, 1};
                if (!other || other == this || !other->Place(r, d, l) || l.alpha <= 0 || d >= depth) continue;
                // With a margin round the nearer one, so the two never read as one line.
                const float side = r.height * 0.8f, over = r.height * 0.2f;
                const Rect around{r.x - side, r.y - over, r.width + 2 * side, r.height + 2 * over};
                alpha *= std::clamp(1.0f - 3.0f * Overlap(rect, around) / area, 0.0f, 1.0f);
            }
            w->fontSize = std::max(1.0f, std::round(kDoorLabelSize * look.scale));
            w->color = Color(1, 1, 1, alpha);
            w->outlineColor = Color(kDoorLabelOutline.r, kDoorLabelOutline.g, kDoorLabelOutline.b, alpha);
            shown = alpha > 0.01f;
        }
        w->SetEnabled(shown);
    }
};

// The drawn-only extras of a primitive, by its material and tag.
void Scenery(GameObject& object, const LevelPrimitive& p) {
    if (p.material == "Facade") Windows(object, p, 0x6FA8DC);
    if (p.material == "FacadeBlue") Windows(object, p, 0xDDEBF7);
    if (p.material == "Frame") Slabs(object, p);
    if (p.material == "Balcony") BalconyRail(object, p);
    if (p.material.rfind("Awning", 0) == 0 && p.shape == PrimitiveShape::Ramp) AwningStripes(object, p);
    if (p.material == "Girder") Flanges(object, p);
    if (p.material == "Trunk") Crown(object, p);
    if (p.material == "Lamp") LampHead(object, p);
    if (p.material == "Cactus") CactusArms(object, p);
    if (p.material == "Flag") Pennant(object, p);
    if (p.material == "Steel" && p.size.y > 20) CraneJib(object, p);
    if (object.CompareTag(Tag::Bouncer)) Springs(object, p);
    if (p.material == "Paint") CarBody(object, p);
    if (p.material == "Asphalt") Stripes(object, p);
}

}  // namespace

void AddRenderer(GameObject& object, const LevelPrimitive& p) {
    if (p.material == "DoorGlass") {
        Door(object, p);
        return;
    }
    if (p.isTrigger || p.material == "Invisible") return;
    auto it = Looks().find(p.material);
    Look look = it == Looks().end() ? Look{0xCCCCCC, 0.2f, false} : it->second;
    MaterialPtr material =
        Shared(p.material, look.color, look.gloss, look.cutout ? ShaderKind::CutoutWall : ShaderKind::Lit);
    MeshPtr mesh = Remade([shape = p.shape, size = p.size, name = p.material] {
        MeshPtr m = MeshFor(shape, size, name);
        // The track starts under the start ground with the same top; sink it a little against
        // z-fighting.
        if (name == "Asphalt") {
            for (Vector3& v : m->vertices) v.y -= 0.03f;
            m->RecalculateBounds();
        }
        return m;
    });
    auto* renderer = object.AddComponent<MeshRenderer>(mesh, material);
    if (object.CompareTag(Tag::EndGround)) {
        renderer->shadowCastingMode = ShadowCastingMode::Off;
        // Ground to the horizon in a slightly deeper shade; the fog hides its edge.
        Color c = Color::Hex(look.color);
        uint32_t far = (uint32_t(c.r * 235) << 16) | (uint32_t(c.g * 235) << 8) | uint32_t(c.b * 235);
        Shape("Horizon", &object.transform(), Primitives::Plane(900, 900, 1),
              Shared("Far" + p.material, far, 0.02f), {0, p.size.y * 0.5f - 0.04f, 0})
            ->GetComponent<MeshRenderer>()
            ->shadowCastingMode = ShadowCastingMode::Off;
    }
    // Scenery is only ever seen: a run that shows nothing builds none of it.
    if (!RenderModule::ShowsNothing()) Scenery(object, p);
    if (!p.isStatic) return;
    if (Transform* parent = object.transform().parent())
        if (!parent->gameObject().GetComponent<StaticBatchingInStart>())
            parent->gameObject().AddComponent<StaticBatchingInStart>();
}

void AddEnvironment(GameObject& levelRoot, const LevelLookData& look) {
    GameObject* sun = GameObject::Create("Sun", &levelRoot.transform());
    sun->transform().SetEulerAngles(look.sunEuler);
    auto* light = sun->AddComponent<Light>();
    light->intensity = look.sunIntensity;
    light->color = look.sunColor;
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.6f;
    // Wide flat floors under a low sun need more bias against acne.
    light->shadowBias = 0.005f;
    light->shadowNormalBias = 0.08f;
    RenderSettings::ambientSkyColor = look.ambientSky;
    RenderSettings::ambientEquatorColor = look.ambientEquator;
    RenderSettings::ambientGroundColor = look.ambientGround;
    RenderSettings::ambientIntensity = 1.0f;
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogDensity = look.fogDensity;
    RenderSettings::fogColor = look.skyHorizon;
    RenderSettings::shadowDistance = 60;
    auto sky = std::make_shared<Material>(Shader::Get(ShaderKind::Sky));
    sky->name = "Sky " + levelRoot.name();
    sky->SetColor("_TopColor", look.skyTop);
    sky->SetColor("_HorizonColor", look.skyHorizon);
    sky->SetColor("_BottomColor", look.skyBottom);
    sky->SetFloat("_Exponent", look.skyExponent);
    RenderSettings::skybox = sky;
}

void AddDoorLabel(GameObject& label) {
    auto* world = label.AddComponent<WorldText>();
    world->fontSize = kDoorLabelSize;
    world->color = Color::White();
    world->outlineColor = kDoorLabelOutline;
    world->outlineWidth = 8;
    auto* mirror = label.AddComponent<DoorLabelText>();
    mirror->source = label.GetComponent<Text>();
    mirror->label = world;
}

}  // namespace rd::LevelVisuals
