// Draws real frames on the GL device (SDL's offscreen driver); skipped where no context can be made.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SkyPresets.h"
#include "platform/render/Texture2D.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

struct Pixel {
    int r, g, b;
};

class RenderSmokeTest : public test::EngineFixture {
protected:
    void SetUp() override {
        std::string error;
        if (!Display::Open(DisplayMode::Offscreen, 180, 320, error)) GTEST_SKIP() << error;
        EngineFixture::SetUp();
        RenderSettings::Reset();
        render = &engine->GetModule<RenderModule>();
        ASSERT_FALSE(render->headless());
    }
    void TearDown() override {
        if (engine) EngineFixture::TearDown();
        RenderSettings::Reset();
        Display::Close();
    }
    Pixel At(const std::vector<uint8_t>& rgba, int w, int x, int y) {
        const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    void BuildScene() {
        RenderSettings::skybox = MakeSkyMaterial(SkyPreset::Sunset);
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        auto ground = std::make_shared<Material>();
        ground->SetColor(Color::Hex(0x88CC66));
        GameObject::Create("Ground")->AddComponent<MeshRenderer>(Primitives::Plane(40, 40), ground);
        auto red = std::make_shared<Material>();
        red->SetColor(Color::Hex(0xE04040));
        GameObject* box = GameObject::Create("Box");
        box->transform().SetPosition({0, 1, 0});
        box->AddComponent<MeshRenderer>(Primitives::Box(Vector3(2)), red);
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 4, -8});
        cam->transform().LookAt({0, 1, 0});
        camera = cam->AddComponent<Camera>();
    }
    RenderModule* render = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderSmokeTest, SceneFrameShowsSkyGroundAndTheBoxInPlace) {
    BuildScene();
    RunFrames(2);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(render->ReadPixels(px, w, h));
    ASSERT_EQ(w, 180);
    ASSERT_EQ(h, 320);
    Pixel centre = At(px, w, w / 2, h / 2);  // the box, looked at
    Pixel bottom = At(px, w, w / 2, h - 4);  // ground in front
    Pixel top = At(px, w, w / 2, 2);         // sky above the horizon
    EXPECT_GT(centre.r, centre.g + 40);
    EXPECT_GT(bottom.g, bottom.r);
    EXPECT_GT(top.b + top.r + top.g, 300);
    EXPECT_GT(render->stats().drawCalls, 2);
    EXPECT_GT(render->stats().shadowDrawCalls, 0);
}

// A black unlit box turned on a white background: edge pixels come out grey only when the
// screen is multisampled or the edge smoothing pass runs.
struct AntiAliasingCase {
    const char* name;
    int samples;
    bool smooth;
};

class AntiAliasingTest : public RenderSmokeTest, public ::testing::WithParamInterface<AntiAliasingCase> {
protected:
    void TearDown() override {
        QualitySettings::antiAliasing = m_samples;
        QualitySettings::smoothEdges = m_smooth;
        RenderSmokeTest::TearDown();
    }
    const int m_samples = QualitySettings::antiAliasing;
    const bool m_smooth = QualitySettings::smoothEdges;
};

TEST_P(AntiAliasingTest, EdgesAreBlendedOnlyWhenAntiAliased) {
    QualitySettings::antiAliasing = GetParam().samples;
    QualitySettings::smoothEdges = GetParam().smooth;
    RenderSettings::fog = false;
    auto black = std::make_shared<Material>(Shader::Get(ShaderKind::Unlit));
    black->SetColor(Color::Hex(0x000000));
    GameObject* box = GameObject::Create("Box");
    box->transform().SetEulerAngles({0, 0, 23});
    box->AddComponent<MeshRenderer>(Primitives::Box(Vector3(2)), black);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -6});
    cam->transform().LookAt({0, 0, 0});
    camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::White();
    RunFrames(2);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(render->ReadPixels(px, w, h));
    int grey = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Pixel p = At(px, w, x, y); p.r > 30 && p.r < 225) ++grey;
    if (GetParam().samples > 1 || GetParam().smooth)
        EXPECT_GT(grey, 40);
    else
        EXPECT_EQ(grey, 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, AntiAliasingTest,
                         ::testing::Values(AntiAliasingCase{"Off", 1, false},
                                           AntiAliasingCase{"Samples4", 4, false},
                                           AntiAliasingCase{"Smoothed", 1, true},
                                           AntiAliasingCase{"SamplesWinOverSmoothing", 4, true}),
                         [](const ::testing::TestParamInfo<AntiAliasingCase>& info) {
                             return std::string(info.param.name);
                         });

// Every quality level still throws the box's shadow on the ground: the frame with the light's
// shadows darkens a good patch of pixels against the same frame without them.
class QualityLevelTest : public RenderSmokeTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        QualitySettings::SetQualityLevel(m_level);
        RenderSmokeTest::TearDown();
    }
    const int m_level = QualitySettings::GetQualityLevel();
};

TEST_P(QualityLevelTest, ShadowsStayVisible) {
    QualitySettings::SetQualityLevel(GetParam());
    BuildScene();
    Light* sun = Light::main();
    ASSERT_NE(sun, nullptr);
    std::vector<uint8_t> lit, shadowed;
    int w = 0, h = 0;
    sun->shadows = LightShadows::None;
    RunFrames(1);
    ASSERT_TRUE(render->ReadPixels(lit, w, h));
    sun->shadows = LightShadows::Soft;
    RunFrames(1);
    ASSERT_TRUE(render->ReadPixels(shadowed, w, h));
    int darker = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (At(shadowed, w, x, y).g + 25 < At(lit, w, x, y).g) ++darker;
    EXPECT_GT(darker, 300);
    EXPECT_GT(render->stats().shadowDrawCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, QualityLevelTest, ::testing::Range(0, QualitySettings::kLevelCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(QualitySettings::LevelName(info.param));
                         });

// Each draw runs a program built for what it uses (shadow comparisons, a texture). Two ways of
// drawing the same picture through different programs give the same pixels: a plain white
// texture or none, and shadows nobody receives or no shadows at all.
struct SameFrameCase {
    const char* name;
    void (*before)(Renderer& ground, Renderer& box, Light& sun);
    void (*after)(Renderer& ground, Renderer& box, Light& sun);
};

class ProgramFeaturesTest : public RenderSmokeTest, public ::testing::WithParamInterface<SameFrameCase> {};

TEST_P(ProgramFeaturesTest, DrawTheSamePixels) {
    BuildScene();
    Renderer *ground = nullptr, *box = nullptr;
    for (Renderer* r : engine->GetModule<RenderRegistry>().renderers())
        (r->gameObject().name() == "Ground" ? ground : box) = r;
    Light* sun = Light::main();
    ASSERT_TRUE(ground && box && sun);
    std::vector<uint8_t> first, second;
    int w = 0, h = 0;
    GetParam().before(*ground, *box, *sun);
    RunFrames(1);
    ASSERT_TRUE(render->ReadPixels(first, w, h));
    GetParam().after(*ground, *box, *sun);
    RunFrames(1);
    ASSERT_TRUE(render->ReadPixels(second, w, h));
    int differing = 0;
    for (size_t i = 0; i < first.size(); ++i) differing += std::abs(int(first[i]) - int(second[i])) > 1;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFeaturesTest,
    ::testing::Values(SameFrameCase{"WhiteTextureOrNone", [](Renderer&, Renderer&, Light&) {},
                                    [](Renderer& ground, Renderer& box, Light&) {
                                        const uint8_t white[4] = {255, 255, 255, 255};
                                        auto texture = Texture2D::FromPixels(1, 1, white);
                                        ground.material()->SetTexture("_MainTex", texture);
                                        box.material()->SetTexture("_MainTex", texture);
                                    }},
                      SameFrameCase{
                          "ShadowsNobodyReceivesOrNone",
                          [](Renderer&, Renderer&, Light& sun) { sun.shadows = LightShadows::None; },
                          [](Renderer& ground, Renderer& box, Light& sun) {
                              sun.shadows = LightShadows::Soft;
                              ground.receiveShadows = false;
                              box.receiveShadows = false;
                          }}),
    [](const ::testing::TestParamInfo<SameFrameCase>& info) { return std::string(info.param.name); });

TEST(QualitySettingsTest, LevelsSetTheShadowFiguresLowestFirst) {
    const int before = QualitySettings::GetQualityLevel();
    int lastMap = 0, lastSamples = 0;
    float lastDistance = 0;
    for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
        QualitySettings::SetQualityLevel(level);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
        EXPECT_EQ(QualitySettings::LevelByName(QualitySettings::LevelName(level)), level);
        EXPECT_GE(QualitySettings::shadowResolution, lastMap);
        EXPECT_GE(QualitySettings::shadowSamples, lastSamples);
        EXPECT_GT(QualitySettings::shadowDistance, lastDistance);
        lastMap = QualitySettings::shadowResolution;
        lastSamples = QualitySettings::shadowSamples;
        lastDistance = QualitySettings::shadowDistance;
    }
    EXPECT_GT(lastMap, 512);
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kLevelCount - 1);
    EXPECT_EQ(QualitySettings::LevelByName("medium"), 1);
    EXPECT_EQ(QualitySettings::LevelByName("ultra"), -1);
    QualitySettings::SetQualityLevel(before);
}

// Small casters are merged into one mesh for the shadow map: the frame is the one drawn caster by
// caster, and the light's pass costs one draw.
TEST_F(RenderSmokeTest, MergedShadowCastersThrowTheSameShadows) {
    BuildScene();
    auto grey = std::make_shared<Material>();
    for (int i = 0; i < 6; ++i) {
        GameObject* go = GameObject::Create("Prop" + std::to_string(i));
        go->transform().SetPosition({float(i % 3) * 1.6f - 1.6f, 2.5f + float(i / 3), float(i) * 0.4f - 2});
        go->transform().SetEulerAngles({float(i) * 20, float(i) * 35, 0});
        go->AddComponent<MeshRenderer>(Primitives::Box(Vector3(0.6f)), grey);
    }
    std::vector<uint8_t> merged, apart;
    int w = 0, h = 0;
    RunFrames(1);
    ASSERT_TRUE(render->ReadPixels(merged, w, h));
    EXPECT_EQ(render->stats().shadowDrawCalls, 1);
    const size_t limit = RenderModule::mergedCasterVertices;
    RenderModule::mergedCasterVertices = 0;
    RunFrames(1);
    RenderModule::mergedCasterVertices = limit;
    ASSERT_TRUE(render->ReadPixels(apart, w, h));
    EXPECT_EQ(render->stats().shadowDrawCalls, 8);
    int differing = 0;
    for (size_t i = 0; i < merged.size(); ++i) differing += std::abs(int(merged[i]) - int(apart[i])) > 8;
    EXPECT_LE(differing, 4);
}

TEST_F(RenderSmokeTest, ScreenshotIsWrittenAsPNG) {
    BuildScene();
    RunFrames(1);
    std::string path = DataPath("shot.png"), error;
    ASSERT_TRUE(render->SaveScreenshot(path, error)) << error;
    std::string loadError;
    auto image = Texture2D::LoadPNG(path, loadError);
    ASSERT_TRUE(image) << loadError;
    EXPECT_EQ(image->width(), 180);
    EXPECT_EQ(image->height(), 320);
}

TEST_F(RenderSmokeTest, CameraDrawsIntoItsRenderTextureAndOverlayDrawsIt) {
    BuildScene();
    auto target = std::make_shared<RenderTexture>(64, 64);
    camera->targetTexture = target;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 1, 1);
    render->AddOverlayPass([target](Renderer2D& ui) {
        ui.AddRect(0, 0, 180, 320, Color(0, 0, 0, 1));
        ui.AddRect(10, 10, 64, 64, Color::White(), target.get());
        Vector4 clip(100, 100, 20, 20);
        ui.AddRect(90, 90, 60, 60, Color(1, 0, 0, 0.5f), nullptr, Vector4(0, 0, 1, 1), &clip);
    });
    RunFrames(1);
    std::vector<uint8_t> rt;
    ASSERT_TRUE(render->device().ReadTexture(*target, rt));
    EXPECT_EQ(rt[2], 255);  // corner of the texture: the camera's clear colour
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(render->ReadPixels(px, w, h));
    // Screen rows are top-down: y from the bottom is h - 1 - row.
    Pixel inset = At(px, w, 12, h - 1 - 70);
    EXPECT_EQ(inset.b, 255);
    Pixel clipped = At(px, w, 110, h - 1 - 110), outside = At(px, w, 95, h - 1 - 95);
    EXPECT_NEAR(clipped.r, 128, 2);  // half-transparent red over black
    EXPECT_EQ(outside.r, 0);
    EXPECT_EQ(render->stats().overlayQuads, 3);
}

// A camera first switched on during play (the break's x-ray view), drawing renderers that were
// off until then, finds their programs linked when its scene loaded: showing it links nothing.
TEST_F(RenderSmokeTest, ProgramsOfCamerasShownLaterAreLinkedWhenTheirSceneLoads) {
    auto target = std::make_shared<RenderTexture>(64, 64);
    SceneManager::Register("WarmUp", [this, target](Scene&) {
        BuildScene();
        GameObject* view = GameObject::Create("XRayView");
        view->transform().SetPosition({0, 4, -8});
        view->transform().LookAt({0, 1, 0});
        Camera* inset = view->AddComponent<Camera>();
        inset->targetTexture = target;
        inset->renderShadows = false;  // other programs than the main view's
        inset->cullingMask = 1u << 5;
        auto bones = std::make_shared<Material>(Shader::Get(ShaderKind::XRay));
        GameObject* skeleton = GameObject::Create("Skeleton", &view->transform());
        skeleton->SetLayer(5);
        skeleton->AddComponent<MeshRenderer>(Primitives::Box(Vector3(1)), bones);
        view->SetActive(false);
    });
    SceneManager::LoadSceneAsync("WarmUp");
    RunFrames(3);
    const int linked = render->device().programsLinked();
    GameObject* view = SceneManager::GetSceneByName("WarmUp")->roots().back();
    ASSERT_EQ(view->name(), "XRayView");
    view->SetActive(true);
    RunFrames(2);
    EXPECT_GT(render->stats().cameras, 1);
    EXPECT_EQ(render->device().programsLinked(), linked);
}

// A picture and a mesh the device alone keeps are made again for a new context (a new display
// and engine, as after the app went to the background), and the frame comes out the same.
TEST_F(RenderSmokeTest, WhatOnlyTheDeviceKeptIsDrawnTheSameAfterTheContextIsLost) {
    auto pattern = [] {
        std::vector<uint8_t> px(8 * 8 * 4);
        for (size_t i = 0; i < px.size(); ++i) px[i] = i % 4 == 3 ? 255 : uint8_t(i * 37);
        return px;
    };
    const std::vector<uint8_t> painted = pattern();
    auto picture = Texture2D::FromPixels(8, 8, painted.data());
    picture->filterMode = FilterMode::Point;
    int refills = 0;
    picture->KeepOnDeviceOnly([&](Texture2D& t) {
        ++refills;
        t.Adopt(8, 8, pattern());
    });
    auto make = [](Mesh& m) {
        m.Clear();
        m.Append(*Primitives::Box(Vector3(1.5f)), glm::translate(Matrix4(1.0f), Vector3(-2.5f, 1, 0)));
    };
    auto box = std::make_shared<Mesh>();
    make(*box);
    int rebuilds = 0;
    box->KeepOnDeviceOnly([&](Mesh& m) {
        ++rebuilds;
        make(m);
    });
    auto frame = [&] {
        BuildScene();
        auto blue = std::make_shared<Material>();
        blue->SetColor(Color::Hex(0x3050E0));
        GameObject::Create("Kept")->AddComponent<MeshRenderer>(box, blue);
        render->AddOverlayPass(
            [&](Renderer2D& ui) { ui.AddRect(10, 10, 64, 64, Color::White(), picture.get()); });
        RunFrames(2);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(render->ReadPixels(px, w, h));
        return px;
    };
    const std::vector<uint8_t> before = frame();
    EXPECT_FALSE(picture->holdsPixels());
    EXPECT_FALSE(box->holdsArrays());
    EXPECT_EQ(refills + rebuilds, 0);
    Pixel inset = At(before, 180, 12, 320 - 1 - 12);
    EXPECT_EQ(inset.r, painted[0]);
    EXPECT_EQ(inset.g, painted[1]);

    EngineFixture::TearDown();
    Display::Close();
    std::string error;
    ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, 180, 320, error)) << error;
    EngineFixture::SetUp();
    render = &engine->GetModule<RenderModule>();
    const std::vector<uint8_t> after = frame();
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(picture->holdsPixels());
    EXPECT_FALSE(box->holdsArrays());
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before) << "the frame after the loss differs";
}

TEST_F(RenderSmokeTest, EveryBuiltInShaderDrawsWithoutErrors) {
    BuildScene();
    const char* shaders[] = {"Ragdrop/Unlit", "Ragdrop/CutoutWall", "Ragdrop/BoneSkin", "Ragdrop/XRay",
                             "Ragdrop/ParticleAdditive"};
    float x = -3;
    for (const char* name : shaders) {
        auto m = std::make_shared<Material>(name);
        m->SetFloat("_Fill", 0.8f);
        m->SetFloat("_CutoutSize", 0.1f);
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition({x, 3, 0});
        go->AddComponent<MeshRenderer>(Primitives::Sphere(0.5f), m);
        x += 1.5f;
    }
    GameObject* fx = GameObject::Create("Burst");
    fx->transform().SetPosition({0, 2, -2});
    fx->AddComponent<ParticleSystem>()->bursts = {{0.0f, 20}};
    fx->GetComponent<ParticleSystem>()->Play();
    RunFrames(3);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
    EXPECT_GE(render->stats().drawCalls, 8);
}

}  // namespace
}  // namespace rd
