/*
 * Builds the whole demo world in one call, under a single "Demo" root, from small helpers for
 * materials, shapes and the capsule figure. The order matters: level shapes are made before they
 * are batched, and the main camera is placed before the wall that turns to face it. Layer 8 ties
 * the x-ray part together: the main camera masks it out, while a second camera sees only it and
 * draws into a texture that an overlay pass puts on screen. After that only the hole in the wall
 * is updated, each frame, from the camera and the figure.
 */
#include "DemoScene.h"

#include <cmath>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SkyPresets.h"
#include "platform/render/StaticBatching.h"

namespace rd {
namespace {

// A bit index, not a mask: the cameras use `1u << 8`, which is 256, or its complement.
constexpr int kXRayLayer = 8;

// Opens the wall's hole around the figure as seen by the camera, the way the game's occluder
// component does: viewport x, and y divided by the screen's aspect.
class CutoutFollow : public Behaviour {
public:
    // Both pointers are borrowed and must be set before the first LateUpdate, which dereferences
    // them directly.
    Camera* camera = nullptr;
    Transform* target = nullptr;
    void LateUpdate() override {
        Vector3 v = camera->WorldToViewportPoint(target->position());
        Material* m = GetComponent<MeshRenderer>()->material();
        // The division puts x and y in the same unit, the screen's width, so that the hole can be
        // round. At 540x960 the aspect is 0.5625, and a viewport y of 0.5 becomes about 0.89.
        m->SetVector("_CutoutPos", {v.x, v.y / Screen::aspect(), 0, 0});
        m->SetFloat("_CutoutSize", 0.1f);
        m->SetFloat("_FalloffSize", 0.05f);
    }
};

// Each call makes a new material, so shapes meant to share one must be passed the same pointer, as
// the platform's top, ledge and ramp are.
MaterialPtr Lit(uint32_t hex, float gloss = 0.2f) {
    auto m = std::make_shared<Material>(Shader::Get(ShaderKind::Lit));
    m->SetColor(Color::Hex(hex));
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// Position and angles are local to `parent`. The mesh and material pointers are taken by value and
// moved into the components, so a caller can keep its own copy and reuse it.
GameObject* Shape(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr mat, Vector3 pos,
                  Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalEulerAngles(euler);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(mat));
    return go;
}

// A simple rag figure: pelvis at the origin of `parent`, standing up.
void Figure(Transform* parent, MaterialPtr skin, MaterialPtr shirt, MaterialPtr pants, int layer,
            float crackFill) {
    struct Part {
        const char* name;
        float radius, length;
        Vector3 pos, euler;
        int paint;  // 0 skin, 1 shirt, 2 pants
    };
    // The parts are all direct children of `parent`, so these are offsets from the figure's origin
    // and not from a neighbouring bone. The pelvis is turned 90 degrees about z to lie across the
    // hips.
    const Part parts[] = {
        {"Ribs", 0.32f, 0.95f, {0, 0.55f, 0}, {0, 0, 0}, 1},
        {"Pelvic", 0.28f, 0.6f, {0, 0.0f, 0}, {0, 0, 90}, 2},
        {"Hand_Left_1", 0.11f, 0.55f, {-0.46f, 0.72f, 0}, {0, 0, -25}, 1},
        {"Hand_Left_2", 0.1f, 0.5f, {-0.62f, 0.28f, 0.05f}, {0, 0, -10}, 0},
        {"Hand_Right_1", 0.11f, 0.55f, {0.46f, 0.72f, 0}, {0, 0, 25}, 1},
        {"Hand_Right_2", 0.1f, 0.5f, {0.62f, 0.28f, 0.05f}, {0, 0, 10}, 0},
        {"Leg_Left_1", 0.14f, 0.62f, {-0.17f, -0.45f, 0}, {0, 0, 0}, 2},
        {"Leg_Left_2", 0.12f, 0.6f, {-0.17f, -1.0f, 0}, {0, 0, 0}, 2},
        {"Leg_Right_1", 0.14f, 0.62f, {0.17f, -0.45f, 0}, {0, 0, 0}, 2},
        {"Leg_Right_2", 0.12f, 0.6f, {0.17f, -1.0f, 0}, {0, 0, 0}, 2},
    };
    for (const Part& p : parts) {
        // Each part gets its own mesh because the crack shapes are written into the mesh itself.
        MeshPtr mesh = Primitives::Capsule(p.radius, p.length, 16, 5);
        Primitives::AddCrackBlendShapes(*mesh, 2, 7, 0.015f);
        GameObject* go = GameObject::Create(p.name, parent);
        go->SetLayer(layer);
        go->transform().SetLocalPosition(p.pos);
        go->transform().SetLocalEulerAngles(p.euler);
        MaterialPtr mat = p.paint == 0 ? skin : p.paint == 1 ? shirt : pants;
        auto* r = go->AddComponent<SkinnedMeshRenderer>(mesh, mat);
        // Only this arm is cracked, and a fill of 0 skips the step, as for the x-ray copy. Blend
        // shape weights run to 100 while `_Fill` takes the fraction: 0.7 gives weights of 70 and a
        // fill of 0.7.
        if (crackFill > 0 && std::string(p.name) == "Hand_Right_1") {
            for (int i = 0; i < mesh->blendShapeCount(); ++i) r->SetBlendShapeWeight(i, crackFill * 100);
            r->material()->SetFloat("_Fill", crackFill);
        }
    }
    GameObject* head = GameObject::Create("Skull", parent);
    head->SetLayer(layer);
    head->transform().SetLocalPosition({0, 1.32f, 0});
    head->AddComponent<SkinnedMeshRenderer>(Primitives::Sphere(0.3f, 20, 14), skin);
}

}  // namespace

// The returned pointers are borrowed from the scene. Render settings are global and the overlay
// pass is added to the render module, so a second call in the same engine overwrites the first and
// adds another inset.
DemoScene BuildDemoScene(int boxCount, bool staticBatching, bool closeUp) {
    DemoScene scene;
    // Comes before the assignments below, so that nothing set earlier carries over and they are
    // not wiped.
    RenderSettings::Reset();
    auto sky = MakeSkyMaterial(SkyPreset::Day);
    RenderSettings::skybox = sky;
    // Taking the fog colour from the sky's horizon lets the far ground fade into the sky without a
    // visible edge.
    RenderSettings::fogColor = sky->GetColor("_HorizonColor");
    RenderSettings::fogDensity = 0.0075f;
    RenderSettings::ambientSkyColor = Color::Hex(0xB8D0F0);
    RenderSettings::ambientEquatorColor = Color::Hex(0xA8B4C4);
    RenderSettings::ambientGroundColor = Color::Hex(0x8A8070);
    // Enough for every box from the wide camera: the farthest possible one is about 70 units away.
    RenderSettings::shadowDistance = 90;

    GameObject* root = GameObject::Create("Demo");
    scene.root = root;
    Transform* rt = &root->transform();

    GameObject* sun = GameObject::Create("Sun", rt);
    sun->transform().SetEulerAngles({50, -112, 0});
    auto* light = sun->AddComponent<Light>();
    light->intensity = 1.05f;
    light->shadowStrength = 0.7f;

    // Level geometry: ground, tall platform with a ledge and a ramp.
    GameObject* level = GameObject::Create("Level", rt);
    Transform* lt = &level->transform();
    auto ground = Lit(0xA9D98B, 0.05f);
    Shape("Ground", lt, Primitives::Plane(400, 400, 1), ground, {0, 0, 0})
        ->GetComponent<MeshRenderer>()
        ->shadowCastingMode = ShadowCastingMode::Off;
    auto tower = Lit(0xF4B860, 0.15f);
    auto trim = Lit(0xE8875A, 0.15f);
    // Centred at half its height, the tower spans y 0 to 40; the 0.8 thick top at 40.4 then covers
    // 40 to 40.8.
    Shape("Tower", lt, Primitives::RoundedBox({7, 40, 7}, 0.35f, 2), tower, {0, 20, 0});
    Shape("Top", lt, Primitives::RoundedBox({8, 0.8f, 8}, 0.3f, 2), trim, {0, 40.4f, 0});
    Shape("Ledge", lt, Primitives::RoundedBox({4, 0.6f, 3}, 0.2f, 2), trim, {2.5f, 26, -4.5f});
    Shape("Ramp", lt, Primitives::Ramp({4, 3, 6}), trim, {-6, 1.5f, 2}, {0, 90, 0});

    // Boxes in four colours around the foot of the tower, a few stacked.
    MaterialPtr boxColors[4] = {Lit(0x6FB7E8), Lit(0xF07C7C), Lit(0xF6D365), Lit(0x8FD19E)};
    MeshPtr box = Primitives::RoundedBox({1.6f, 1.6f, 1.6f}, 0.12f, 1);
    // A fixed seed gives the same layout on every run, which keeps measurements comparable. The
    // multiply relies on unsigned wrap-around.
    uint32_t h = 12345;
    auto rnd = [&h] {
        h = h * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves a 24-bit number, which a float holds exactly, so the
        // result is at least 0 and stays below 1.
        return float(h >> 8) / float(1u << 24);
    };
    for (int i = 0; i < boxCount; ++i) {
        // Each box draws four numbers in a fixed order: angle, distance, stacking, yaw. Adding or
        // moving a draw changes every later box. Distances run from 6 to 28 around z = -4, which
        // shifts the boxes towards the camera.
        float a = rnd() * 6.2831f, d = 6.0f + rnd() * 22.0f;
        float x = std::cos(a) * d, z = std::sin(a) * d - 4.0f;
        // About a quarter of the boxes are raised by one box height, from a centre at 0.8 to 2.4.
        int stack = rnd() < 0.25f ? 1 : 0;
        Shape("Box", lt, box, boxColors[i % 4], {x, 0.8f + 1.6f * float(stack), z}, {0, rnd() * 90, 0});
    }
    // Runs once all level shapes exist. The figures, dust and wall hang from the root instead of
    // the level, so they stay out of the batch.
    if (staticBatching) StaticBatching::Combine(level);

    // The figure at the edge of the top, one arm cracked.
    GameObject* figure = GameObject::Create("Figure", rt);
    figure->transform().SetPosition({1.2f, 42.55f, -2.6f});
    figure->transform().SetEulerAngles({0, 200, 0});
    auto skin = std::make_shared<Material>(Shader::Get(ShaderKind::BoneSkin));
    skin->SetColor(Color::Hex(0xF6C7A1));
    auto shirt = std::make_shared<Material>(Shader::Get(ShaderKind::BoneSkin));
    shirt->SetColor(Color::Hex(0x3F7FD9));
    auto pants = std::make_shared<Material>(Shader::Get(ShaderKind::BoneSkin));
    pants->SetColor(Color::Hex(0x3A3F58));
    Figure(&figure->transform(), skin, shirt, pants, 0, 0.7f);

    // The x-ray copy on its own layer, seen only by the inset camera.
    auto xray = std::make_shared<Material>(Shader::Get(ShaderKind::XRay));
    GameObject* ghost = GameObject::Create("XRayFigure", rt);
    ghost->SetLayer(kXRayLayer);
    // Placed well to the side of the tower, with its own fixed camera; it does not follow the
    // visible figure.
    ghost->transform().SetPosition({40, 40, 0});
    Figure(&ghost->transform(), xray, xray, xray, kXRayLayer, 0);

    // Dust at the foot of the tower.
    GameObject* dustGo = GameObject::Create("Dust", rt);
    dustGo->transform().SetPosition({3.0f, 0.3f, -6.0f});
    auto* dust = dustGo->AddComponent<ParticleSystem>();
    dust->shape = ParticleShape::Hemisphere;
    dust->radius = 0.6f;
    dust->startSpeed = {1.5f, 3.5f};
    dust->startSize = {0.5f, 1.1f};
    dust->startLifetime = {1.2f, 2.0f};
    dust->startColorA = Color::Hex(0xEDE3D0, 0.8f);
    dust->startColorB = Color::Hex(0xD8CBB4, 0.8f);
    dust->gravityModifier = 0.05f;
    dust->drag = 1.2f;
    dust->sizeEnd = 2.2f;
    // The burst repeats with each 2 s loop. Particles live 1.2 to 2 s, so one burst has died out
    // when the next starts and about 40 are alive at most.
    dust->bursts = {{0.0f, 40}};
    dust->duration = 2.0f;
    dust->loop = true;
    scene.dust = dust;

    GameObject* camGo = GameObject::Create("Main Camera", rt);
    camGo->SetTag("MainCamera");
    if (closeUp) {
        camGo->transform().SetPosition({4.6f, 44.2f, -8.2f});
        camGo->transform().LookAt({1.2f, 42.4f, -2.6f});
    } else {
        camGo->transform().SetPosition({13.0f, 50.0f, -21.0f});
        camGo->transform().LookAt({1.0f, 27.0f, -2.0f});
    }
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->cullingMask = ~(1u << kXRayLayer);
    scene.camera = cam;

    // A wall between the camera and the figure, with a soft hole where the figure is.
    GameObject* wall =
        Shape("Wall", rt, Primitives::RoundedBox({3.2f, 2.6f, 0.35f}, 0.1f, 1),
              std::make_shared<Material>(Shader::Get(ShaderKind::CutoutWall)), {2.7f, 42.1f, -5.3f});
    wall->GetComponent<MeshRenderer>()->material()->SetColor(Color::Hex(0xB7C3D6));
    // Turns the wall once, so the camera must already be in place; afterwards only the hole
    // follows.
    wall->transform().LookAt(camGo->transform().position());
    auto* cutout = wall->AddComponent<CutoutFollow>();
    cutout->camera = cam;
    cutout->target = &figure->transform();

    // X-ray inset: a camera into a texture, shown in a corner by the overlay.
    auto target = std::make_shared<RenderTexture>(200, 260);
    GameObject* xcam = GameObject::Create("XRay Camera", rt);
    xcam->transform().SetPosition({40, 40.2f, -4.2f});
    xcam->transform().LookAt({40, 40.2f, 0});
    auto* xc = xcam->AddComponent<Camera>();
    xc->clearFlags = CameraClearFlags::SolidColor;
    xc->backgroundColor = Color::Hex(0x0B1630);
    xc->cullingMask = 1u << kXRayLayer;
    xc->renderShadows = false;
    xc->targetTexture = target;
    xc->depth = -1;
    // Without a render module the scene is still built, but the inset is not drawn.
    if (RenderModule* render = RenderModule::Find()) {
        // The lambda holds its own shared pointer, so the texture lives as long as the pass does,
        // whatever happens to the inset camera.
        render->AddOverlayPass([target](Renderer2D& ui) {
            // The size matches the texture's 200x260, one texel to a pixel. The screen is read at
            // each draw, so the inset keeps its 24 pixel margin: at 540x960 it starts at (316,
            // 676).
            float w = 200, hgt = 260, x = float(Screen::width()) - w - 24,
                  y = float(Screen::height()) - hgt - 24;
            // The frame, 6 pixels wider on each side, goes first so that the picture covers its
            // middle.
            ui.AddRect(x - 6, y - 6, w + 12, hgt + 12, Color(1, 1, 1, 0.85f));
            ui.AddRect(x, y, w, hgt, Color::White(), target.get());
        });
    }
    return scene;
}

}  // namespace rd
