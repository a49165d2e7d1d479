#include "level/LevelVisuals.h"

#include <map>
#include <memory>

#include "level/DoorBonus.h"
#include "level/LevelPrimitive.h"
#include "level/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"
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
        {"Concrete", {0xB9B3AA, 0.1f, true}}, {"Steel", {0xF2B705, 0.45f, false}}, {"Rubber", {0xFF4F81, 0.55f, false}},
        {"Brick", {0xD2694A, 0.08f, true}},   {"Wood", {0xD9A066, 0.15f, true}},   {"Paint", {0xE53935, 0.7f, false}},
        {"Grass", {0x86CF6E, 0.04f, false}},  {"Asphalt", {0x50545E, 0.1f, false}}, {"Mattress", {0x3D8BFF, 0.2f, false}},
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

GameObject* Shape(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material, const Vector3& localPos,
                  const Vector3& euler = Vector3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(localPos);
    go->transform().SetLocalEulerAngles(euler);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

MeshPtr MeshFor(const LevelPrimitive& p) {
    switch (p.shape) {
        case PrimitiveShape::Ramp: return Primitives::Ramp(p.size);
        case PrimitiveShape::Cylinder: {
            auto m = Primitives::Cylinder(0.5f, 1.0f, 28);
            for (Vector3& v : m->vertices) v *= p.size;
            m->RecalculateBounds();
            return m;
        }
        case PrimitiveShape::Box: break;
    }
    float r = std::min({p.size.x, p.size.y, p.size.z}) * 0.18f;
    return Primitives::RoundedBox(p.size, std::min(r, 0.25f), 2);
}

// A building under the start platform, with rows of windows, down to the ground.
void Tower(GameObject& platform, const LevelPrimitive& p) {
    float top = platform.transform().position().y - p.size.y * 0.5f;
    if (top < 2) return;
    Vector3 size(p.size.x - 1.0f, top, p.size.z - 2.0f);
    auto mesh = Primitives::Box(size);
    mesh->colors.assign(mesh->vertices.size(), Color::Hex(0xF2EDE4));
    auto window = Primitives::Box({0.9f, 1.3f, 0.08f});
    window->colors.assign(window->vertices.size(), Color::Hex(0x6FA8DC));
    auto sideWindow = Primitives::Box({0.08f, 1.3f, 0.9f});
    sideWindow->colors.assign(sideWindow->vertices.size(), Color::Hex(0x6FA8DC));
    int columns = std::max(1, int(size.x / 1.6f));
    int rows = int(size.y / 2.6f);
    for (int r = 1; r < rows; ++r) {
        float y = -size.y * 0.5f + float(r) * 2.6f;
        for (int c = 0; c < columns; ++c) {
            float x = -size.x * 0.5f + (float(c) + 0.5f) * size.x / float(columns);
            for (float z : {-1.0f, 1.0f})
                mesh->Append(*window, glm::translate(Matrix4(1.0f), Vector3(x, y, z * (size.z * 0.5f + 0.02f))));
        }
        int sideColumns = std::max(1, int(size.z / 1.6f));
        for (int c = 0; c < sideColumns; ++c) {
            float z = -size.z * 0.5f + (float(c) + 0.5f) * size.z / float(sideColumns);
            for (float x : {-1.0f, 1.0f})
                mesh->Append(*sideWindow, glm::translate(Matrix4(1.0f), Vector3(x * (size.x * 0.5f + 0.02f), y, z)));
        }
    }
    mesh->RecalculateBounds();
    Vector3 centre(0, -(p.size.y * 0.5f) - top * 0.5f, -1.0f);
    // Local to the platform, which has no rotation in the level files.
    Shape("Tower", &platform.transform(), mesh, Shared("Tower", 0xFFFFFF, 0.1f), centre);
}

void CraneJib(GameObject& column, const LevelPrimitive& p) {
    float h = p.size.y * 0.5f;
    auto steel = Shared("Steel", 0xF2B705, 0.45f);
    Shape("Jib", &column.transform(), Primitives::Box({1.0f, 0.9f, 18.0f}), steel, {0, h + 4.0f, 5.0f});
    Shape("Counterweight", &column.transform(), Primitives::Box({1.6f, 1.4f, 2.2f}), Shared("CraneWeight", 0x5F6B78, 0.2f),
          {0, h + 3.6f, -4.0f});
    Shape("Cab", &column.transform(), Primitives::RoundedBox({1.8f, 1.5f, 1.8f}, 0.2f, 2), Shared("Cab", 0xF7F7F2, 0.3f),
          {0, h - 0.6f, 0.9f});
    Shape("Cable", &column.transform(), Primitives::Cylinder(0.04f, 8.0f, 6), Shared("Cable", 0x333333, 0.3f),
          {0, h, 12.0f});
}

// Coil springs under a bouncer pad, so it reads as springy.
void Springs(GameObject& pad, const LevelPrimitive& p) {
    auto coil = std::make_shared<Mesh>();
    auto ring = Primitives::Cylinder(0.32f, 0.07f, 16);
    for (int i = 0; i < 6; ++i)
        coil->Append(*ring, glm::translate(Matrix4(1.0f), Vector3(0.04f * float(i % 2 ? 1 : -1), -0.12f * float(i), 0)));
    coil->RecalculateBounds();
    auto metal = Shared("Spring", 0xC8CDD4, 0.8f);
    float y = -p.size.y * 0.5f - 0.08f;
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            Shape("Spring", &pad.transform(), coil, metal, {x * p.size.x * 0.3f, y, z * p.size.z * 0.3f});
    Shape("Base", &pad.transform(), Primitives::RoundedBox({p.size.x * 0.9f, 0.15f, p.size.z * 0.9f}, 0.05f, 1),
          Shared("BouncerBase", 0x39424E, 0.2f), {0, y - 0.72f, 0});
    Shape("Rim", &pad.transform(), Primitives::RoundedBox({p.size.x + 0.1f, 0.12f, p.size.z + 0.1f}, 0.05f, 1),
          Shared("BouncerRim", 0xFFFFFF, 0.5f), {0, p.size.y * 0.5f, 0});
}

void CarBody(GameObject& car, const LevelPrimitive& p) {
    Shape("Cabin", &car.transform(), Primitives::RoundedBox({p.size.x * 0.85f, p.size.y * 0.55f, p.size.z * 0.5f}, 0.2f, 2),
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
        Shape("Kerb", &track.transform(), Primitives::Box({0.5f, 0.4f, p.size.z}), Shared("Kerb", 0xE53935, 0.2f),
              {x * (p.size.x * 0.5f + 0.25f), p.size.y * 0.5f, 0});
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
        Shape("Post", &object.transform(), Primitives::Box({0.3f, p.size.y, 0.3f}), post, {x * p.size.x * 0.5f, 0, 0});
    Shape("Top", &object.transform(), Primitives::Box({p.size.x + 0.3f, 0.3f, 0.3f}), post, {0, p.size.y * 0.5f, 0});
}

// Mirrors a door's Text into its world-space label.
class DoorLabelText : public Behaviour {
public:
    Ref<Text> source;
    Ref<WorldText> label;
    void LateUpdate() override {
        Text* t = source.get();
        WorldText* w = label.get();
        if (t && w && w->text() != t->text()) w->SetText(t->text());
        if (t && w) w->SetEnabled(t->gameObject().activeInHierarchy());
    }
};

}  // namespace

Color MaterialColor(const std::string& material) {
    auto it = Looks().find(material);
    return it == Looks().end() ? Color::White() : Color::Hex(it->second.color);
}

void AddRenderer(GameObject& object, const LevelPrimitive& p) {
    if (p.material == "DoorGlass") {
        Door(object, p);
        return;
    }
    if (p.isTrigger || p.material == "Invisible") return;
    auto it = Looks().find(p.material);
    Look look = it == Looks().end() ? Look{0xCCCCCC, 0.2f, false} : it->second;
    MaterialPtr material = Shared(p.material, look.color, look.gloss, look.cutout ? ShaderKind::CutoutWall : ShaderKind::Lit);
    MeshPtr mesh = MeshFor(p);
    // The track starts under the start ground with the same top; sink it a little against z-fighting.
    if (p.material == "Asphalt") {
        for (Vector3& v : mesh->vertices) v.y -= 0.03f;
        mesh->RecalculateBounds();
    }
    auto* renderer = object.AddComponent<MeshRenderer>(mesh, material);
    if (p.material == "Grass") {
        renderer->shadowCastingMode = ShadowCastingMode::Off;
        // Ground to the horizon; the fog hides its edge.
        Shape("Horizon", &object.transform(), Primitives::Plane(900, 900, 1), Shared("FarGrass", 0x7CC466, 0.02f),
              {0, p.size.y * 0.5f - 0.02f, 0})
            ->GetComponent<MeshRenderer>()
            ->shadowCastingMode = ShadowCastingMode::Off;
    }
    if (object.CompareTag(Tag::StartGround) && object.transform().position().y > 5) Tower(object, p);
    if (p.material == "Steel") CraneJib(object, p);
    if (object.CompareTag(Tag::Bouncer)) Springs(object, p);
    if (p.material == "Paint") CarBody(object, p);
    if (p.material == "Asphalt") Stripes(object, p);
    if (Transform* parent = object.transform().parent())
        if (!parent->gameObject().GetComponent<StaticBatchingInStart>()) parent->gameObject().AddComponent<StaticBatchingInStart>();
}

void AddEnvironment(GameObject& levelRoot) {
    GameObject* sun = GameObject::Create("Sun", &levelRoot.transform());
    sun->transform().SetEulerAngles({52, -28, 0});
    auto* light = sun->AddComponent<Light>();
    light->intensity = 1.05f;
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.6f;
    // Wide flat floors under a low sun need more bias against acne.
    light->shadowBias = 0.005f;
    light->shadowNormalBias = 0.08f;
    RenderSettings::ambientSkyColor = Color::Hex(0xBFD6F2);
    RenderSettings::ambientEquatorColor = Color::Hex(0xB0BAC6);
    RenderSettings::ambientGroundColor = Color::Hex(0x8C8576);
    RenderSettings::ambientIntensity = 1.0f;
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogDensity = 0.006f;
    RenderSettings::shadowDistance = 60;
}

void AddDoorLabel(GameObject& label) {
    auto* world = label.AddComponent<WorldText>();
    world->fontSize = 110;
    world->color = Color::White();
    world->outlineColor = Color::Hex(0x1B2A4A);
    world->outlineWidth = 8;
    auto* mirror = label.AddComponent<DoorLabelText>();
    mirror->source = label.GetComponent<Text>();
    mirror->label = world;
}

}  // namespace rd::LevelVisuals
