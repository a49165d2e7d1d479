// Draws real frames on the GL device (SDL's offscreen driver); skipped where no context can be made.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/render/StaticBatching.h"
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

// A box turned about the view axis over a plain background, unlit and without fog, with the
// anti-aliasing settings put back afterwards.
class EdgeTest : public RenderSmokeTest {
protected:
    void TearDown() override {
        QualitySettings::antiAliasing = m_samples;
        QualitySettings::smoothEdges = m_smooth;
        RenderSmokeTest::TearDown();
    }
    void TurnedBox(float degrees, uint32_t boxHex, const Color& background) {
        RenderSettings::fog = false;
        auto unlit = std::make_shared<Material>(Shader::Get(ShaderKind::Unlit));
        unlit->SetColor(Color::Hex(boxHex));
        GameObject* box = GameObject::Create("Box");
        box->transform().SetEulerAngles({0, 0, degrees});
        box->AddComponent<MeshRenderer>(Primitives::Box(Vector3(2)), unlit);
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -6});
        cam->transform().LookAt({0, 0, 0});
        camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
    }
    const int m_samples = QualitySettings::antiAliasing;
    const bool m_smooth = QualitySettings::smoothEdges;
};

class AntiAliasingTest : public EdgeTest, public ::testing::WithParamInterface<AntiAliasingCase> {};

TEST_P(AntiAliasingTest, EdgesAreBlendedOnlyWhenAntiAliased) {
    QualitySettings::antiAliasing = GetParam().samples;
    QualitySettings::smoothEdges = GetParam().smooth;
    TurnedBox(23, 0x000000, Color::White());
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

// The interface shows what a camera drew into its texture in the same frame, whether that camera
// drew before or after the screen's camera and whichever way the screen's edges are smoothed
// (the smoothing and the resolve are where the interface's copy of the texture is taken).
class InsetTest : public EdgeTest, public ::testing::WithParamInterface<AntiAliasingCase> {};

TEST_P(InsetTest, TheInterfaceShowsWhatItsCameraDrewThisFrame) {
    QualitySettings::antiAliasing = GetParam().samples;
    QualitySettings::smoothEdges = GetParam().smooth;
    TurnedBox(23, 0x000000, Color::White());
    auto target = std::make_shared<RenderTexture>(32, 32);
    render->AddOverlayPass(
        [target](Renderer2D& ui) { ui.AddRect(10, 10, 32, 32, Color::White(), target.get()); });
    GameObject* view = GameObject::Create("InsetView");
    view->transform().SetPosition({0, 0, -6});
    Camera* inset = view->AddComponent<Camera>();
    inset->targetTexture = target;
    inset->clearFlags = CameraClearFlags::SolidColor;
    inset->cullingMask = 0;
    const Color colours[] = {Color(0, 0, 1, 1), Color(0, 1, 0, 1), Color(1, 0, 0, 1), Color(1, 1, 0, 1)};
    int frame = 0;
    for (float depth : {-1.0f, 1.0f}) {
        inset->depth = depth;
        for (const Color& c : colours) {
            SCOPED_TRACE(testing::Message() << "camera depth " << depth << ", frame " << frame++);
            inset->backgroundColor = c;
            RunFrames(1);
            std::vector<uint8_t> px;
            int w = 0, h = 0;
            ASSERT_TRUE(render->ReadPixels(px, w, h));
            Pixel p = At(px, w, 26, h - 1 - 26);
            EXPECT_EQ(p.r, c.r * 255);
            EXPECT_EQ(p.g, c.g * 255);
            EXPECT_EQ(p.b, c.b * 255);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, InsetTest,
                         ::testing::Values(AntiAliasingCase{"Off", 1, false},
                                           AntiAliasingCase{"Samples4", 4, false},
                                           AntiAliasingCase{"Smoothed", 1, true}),
                         [](const ::testing::TestParamInfo<AntiAliasingCase>& info) {
                             return std::string(info.param.name);
                         });

// The same frame with and without the smoothing pass: pixels away from any edge come out exactly
// as drawn, and along the box's slanted edges the pass leaves values between the two sides that
// the unsmoothed frame does not have.
using SmoothingTest = EdgeTest;

TEST_F(SmoothingTest, KeepsFlatAreasAndRampsSlantedEdges) {
    QualitySettings::antiAliasing = 1;
    TurnedBox(7, 0x202020, Color::Hex(0xE0E0E0));  // shallow: long stair steps
    std::vector<uint8_t> plain, smooth;
    int w = 0, h = 0;
    QualitySettings::smoothEdges = false;
    RunFrames(2);
    ASSERT_TRUE(render->ReadPixels(plain, w, h));
    QualitySettings::smoothEdges = true;
    RunFrames(2);
    ASSERT_TRUE(render->ReadPixels(smooth, w, h));
    ASSERT_EQ(plain.size(), smooth.size());
    auto flatAround = [&](int x, int y) {
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                int u = std::clamp(x + dx, 0, w - 1), v = std::clamp(y + dy, 0, h - 1);
                if (At(plain, w, u, v).r != At(plain, w, x, y).r) return false;
            }
        return true;
    };
    int flat = 0, changedFlat = 0, between = 0, betweenPlain = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Pixel p = At(plain, w, x, y), s = At(smooth, w, x, y);
            if (flatAround(x, y)) {
                ++flat;
                changedFlat += p.r != s.r || p.g != s.g || p.b != s.b;
            }
            between += s.r > 0x40 && s.r < 0xC0;
            betweenPlain += p.r > 0x40 && p.r < 0xC0;
        }
    EXPECT_GT(flat, w * h / 2);
    EXPECT_EQ(changedFlat, 0);
    EXPECT_EQ(betweenPlain, 0);
    // Several softened pixels per stair step of the four edges: the steps became ramps.
    EXPECT_GT(between, 300);
}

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
                          }},
                      SameFrameCase{"UnbrokenBoneOrLit",
                                    [](Renderer&, Renderer& box, Light&) {
                                        box.material()->SetShader(Shader::Get(ShaderKind::BoneSkin));
                                        box.material()->SetFloat("_Fill", 0.0f);
                                    },
                                    [](Renderer&, Renderer& box, Light&) {
                                        box.material()->SetShader(Shader::Get(ShaderKind::Lit));
                                    }},
                      SameFrameCase{"WallWithoutAHoleOrLit",
                                    [](Renderer&, Renderer& box, Light&) {
                                        box.material()->SetShader(Shader::Get(ShaderKind::CutoutWall));
                                        box.material()->SetFloat("_CutoutSize", 0.0f);
                                    },
                                    [](Renderer&, Renderer& box, Light&) {
                                        box.material()->SetShader(Shader::Get(ShaderKind::Lit));
                                    }},
                      SameFrameCase{"LinearFogBeyondTheSceneOrNone",
                                    [](Renderer&, Renderer&, Light&) {
                                        RenderSettings::fog = true;
                                        RenderSettings::fogMode = FogMode::Linear;
                                        RenderSettings::fogStartDistance = 500;
                                        RenderSettings::fogEndDistance = 900;
                                    },
                                    [](Renderer&, Renderer&, Light&) { RenderSettings::fog = false; }}),
    [](const ::testing::TestParamInfo<SameFrameCase>& info) { return std::string(info.param.name); });

// The programs without an effect leave it out; with one it shows: a bone's cracks change its
// colour, a wall's hole lets the sky through.
TEST_F(RenderSmokeTest, CracksAndWallHolesShowWhenSet) {
    BuildScene();
    Renderer* box = nullptr;
    for (Renderer* r : engine->GetModule<RenderRegistry>().renderers())
        if (r->gameObject().name() == "Box") box = r;
    ASSERT_NE(box, nullptr);
    std::vector<uint8_t> plain, shown;
    int w = 0, h = 0;
    auto changed = [&] {
        int n = 0;
        for (size_t i = 0; i < plain.size(); i += 4)
            n += std::abs(int(plain[i]) - int(shown[i])) + std::abs(int(plain[i + 1]) - int(shown[i + 1])) >
                 24;
        return n;
    };
    struct Effect {
        ShaderKind kind;
        const char* property;
        float on;
    };
    for (Effect e :
         {Effect{ShaderKind::BoneSkin, "_Fill", 1.0f}, Effect{ShaderKind::CutoutWall, "_CutoutSize", 0.2f}}) {
        box->material()->SetShader(Shader::Get(e.kind));
        box->material()->SetVector("_CutoutPos", Vector4(0.5f, 0.5f / camera->aspect(), 0, 0));
        box->material()->SetFloat(e.property, 0.0f);
        RunFrames(1);
        ASSERT_TRUE(render->ReadPixels(plain, w, h));
        box->material()->SetFloat(e.property, e.on);
        RunFrames(1);
        ASSERT_TRUE(render->ReadPixels(shown, w, h));
        EXPECT_GT(changed(), 200) << e.property;
    }
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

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

// Casters whose arrays the device alone keeps still go into the merged shadow mesh: from the
// positions they keep, or from arrays made again when they keep none. The frame is the one drawn
// while every caster still held its arrays.
class KeptCastersTest : public RenderSmokeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeptCastersTest, ThrowTheShadowsTheyThrewWithAllTheirArrays) {
    const bool keepPositions = GetParam();
    BuildScene();
    auto grey = std::make_shared<Material>();
    int rebuilds = 0;
    std::vector<MeshPtr> props;
    for (int i = 0; i < 4; ++i) {
        auto make = [i](Mesh& m) {
            m.Clear();
            m.Append(*Primitives::Sphere(0.4f + 0.1f * float(i)), Matrix4(1.0f));
        };
        auto mesh = std::make_shared<Mesh>();
        make(*mesh);
        mesh->KeepOnDeviceOnly(
            [make, &rebuilds](Mesh& m) {
                ++rebuilds;
                make(m);
            },
            keepPositions);
        GameObject* go = GameObject::Create("Prop" + std::to_string(i));
        go->transform().SetPosition({float(i) * 1.4f - 2.1f, 3.0f, float(i % 2) - 0.5f});
        go->AddComponent<MeshRenderer>(mesh, grey);
        props.push_back(mesh);
    }
    std::vector<uint8_t> full, kept;
    int w = 0, h = 0;
    RunFrames(1);
    ASSERT_TRUE(render->ReadPixels(full, w, h));
    for (const MeshPtr& m : props) {
        EXPECT_FALSE(m->holdsArrays());
        EXPECT_EQ(m->holdsPositions(), keepPositions);
    }
    RunFrames(2);
    ASSERT_TRUE(render->ReadPixels(kept, w, h));
    EXPECT_EQ(render->stats().shadowDrawCalls, 1);
    EXPECT_TRUE(kept == full) << "the shadows differ";
    EXPECT_EQ(rebuilds, keepPositions ? 0 : 4) << "made again once at most";
}

INSTANTIATE_TEST_SUITE_P(Meshes, KeptCastersTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "KeepingTheirPositions" : "KeepingNothing");
                         });

// Scenery merged into a group lets its own arrays go (even one that left them to the device
// already); a member taken out of the group (its own material) is drawn again, and the picture
// stays the same throughout.
TEST_F(RenderSmokeTest, MergedMembersLetTheirArraysGoAndAreDrawnTheSameAloneAgain) {
    BuildScene();
    auto grey = std::make_shared<Material>();
    grey->SetColor(Color::Hex(0x707890));
    int rebuilds = 0;
    std::vector<MeshPtr> members;
    std::vector<MeshRenderer*> renderers;
    GameObject* level = GameObject::Create("Level");
    for (int i = 0; i < 3; ++i) {
        auto make = [i](Mesh& m) {
            m.Clear();
            m.Append(*Primitives::Box(Vector3(0.8f, 0.8f + 0.3f * float(i), 0.8f)), Matrix4(1.0f));
        };
        auto mesh = std::make_shared<Mesh>();
        make(*mesh);
        mesh->KeepOnDeviceOnly(
            [make, &rebuilds](Mesh& m) {
                ++rebuilds;
                make(m);
            },
            /*keepPositions=*/false);
        GameObject* go = GameObject::Create("Wall" + std::to_string(i), &level->transform());
        go->transform().SetPosition({float(i) * 1.5f - 1.5f, 2.5f, 1.0f});
        renderers.push_back(go->AddComponent<MeshRenderer>(mesh, grey));
        renderers.back()->shadowCastingMode = ShadowCastingMode::Off;
        members.push_back(mesh);
    }
    auto frame = [&] {
        RunFrames(1);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(render->ReadPixels(px, w, h));
        return px;
    };
    auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += std::abs(int(a[i]) - int(b[i])) > 8;
        return n;
    };
    const std::vector<uint8_t> apart = frame();
    const int triangles = render->stats().triangles;
    frame();
    EXPECT_EQ(render->stats().triangles, triangles) << "meshes that let their arrays go still count";
    EXPECT_FALSE(members[0]->holdsPositions());
    ASSERT_EQ(StaticBatching::Combine(level), 1);
    for (const MeshPtr& m : members) {
        EXPECT_FALSE(m->holdsPositions()) << "nothing of a member is kept";
        EXPECT_GT(m->vertexCount(), 0);
    }
    const std::vector<uint8_t> merged = frame();
    EXPECT_LE(differing(merged, apart), 4);
    renderers[1]->material();
    const std::vector<uint8_t> alone = frame();
    EXPECT_LE(differing(alone, apart), 4);
    EXPECT_EQ(rebuilds, 3) << "each member once for the group; the device kept the one drawn alone";
}

// A glyph atlas kept as one coverage byte a pixel draws exactly as its premultiplied white RGBA,
// filtered and blended over a colour.
TEST_F(RenderSmokeTest, ACoverageTextureDrawsAsItsWhiteRGBA) {
    std::vector<uint8_t> coverage(16 * 16), rgba(16 * 16 * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        coverage[i] = uint8_t((i * 53 + i / 16 * 91) % 256);
        std::fill_n(&rgba[i * 4], 4, coverage[i]);
    }
    auto drawn = [&](bool asCoverage) {
        auto tex = std::make_shared<Texture2D>(1, 1);
        if (asCoverage)
            tex->Borrow(16, 16, coverage.data(), true);
        else
            tex->Borrow(16, 16, rgba.data());
        tex->filterMode = FilterMode::Bilinear;
        const int pass = render->AddOverlayPass([&, tex](Renderer2D& ui) {
            ui.AddRect(0, 0, 180, 320, Color::Hex(0x3060A0));
            ui.AddRect(7, 9, 150, 230, Color(1, 0.8f, 0.5f, 1), tex.get());
        });
        RunFrames(1);
        render->RemoveOverlayPass(pass);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(render->ReadPixels(px, w, h));
        return px;
    };
    const std::vector<uint8_t> fromRgba = drawn(false), fromCoverage = drawn(true);
    ASSERT_EQ(fromCoverage.size(), fromRgba.size());
    EXPECT_TRUE(fromCoverage == fromRgba);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

// Shadow draws, with the moving casters drawn on the CPU (a cached map's grid) counted as one.
int ShadowDraws(const RenderStats& s) {
    return s.shadowDrawCalls + (s.cpuShadowCasters > 0 ? 1 : 0);
}

// Merged scenery throws its shadows from a cached map, redrawn only when it no longer fits, with
// the moving casters drawn over it each frame: after each change the frame is the one drawn with
// every caster drawn anew, and a frame that changed nothing redraws no scenery.
struct ShadowCacheCase {
    const char* name;
    bool changesPicture;
    bool redrawsScenery;
    void (*change)(GameObject& scenery, Camera& camera, Light& sun);
};

class ShadowCacheTest : public RenderSmokeTest, public ::testing::WithParamInterface<ShadowCacheCase> {
protected:
    void TearDown() override {
        RenderModule::shadowCacheMargin = m_margin;
        RenderSmokeTest::TearDown();
    }
    const float m_margin = RenderModule::shadowCacheMargin;
};

TEST_P(ShadowCacheTest, DrawsWhatDrawingEveryCasterDraws) {
    BuildScene();
    GameObject* scenery = GameObject::Create("Scenery");
    auto stone = std::make_shared<Material>();
    stone->SetColor(Color::Hex(0x8080A0));
    const Vector3 places[] = {{-2.5f, 0.75f, 1.0f}, {2.5f, 1.5f, 0.5f}, {0.5f, 3.0f, -2.5f}};
    for (const Vector3& at : places) {
        GameObject* go = GameObject::Create("Block");
        go->transform().SetParent(&scenery->transform());
        go->transform().SetPosition(at);
        go->AddComponent<MeshRenderer>(Primitives::Box(Vector3(1.5f)), stone);
    }
    ASSERT_EQ(StaticBatching::Combine(scenery), 1);
    Light* sun = Light::main();
    std::vector<uint8_t> start, cached, drawn;
    int w = 0, h = 0;
    RunFrames(2);
    ASSERT_TRUE(render->ReadPixels(start, w, h));
    // The ground and the red box are merged into one caster; the scenery is one run more.
    GetParam().change(*scenery, *camera, *sun);
    RunFrames(1);
    ASSERT_TRUE(render->ReadPixels(cached, w, h));
    EXPECT_EQ(ShadowDraws(render->stats()), GetParam().redrawsScenery ? 2 : 1);
    RunFrames(1);
    EXPECT_EQ(ShadowDraws(render->stats()), 1) << "the scenery was drawn again with nothing changed";
    RenderModule::shadowCacheMargin = 0;
    RunFrames(1);
    ASSERT_TRUE(render->ReadPixels(drawn, w, h));
    auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += std::abs(int(a[i]) - int(b[i])) > 8;
        return n;
    };
    EXPECT_LE(differing(cached, drawn), 4);
    if (GetParam().changesPicture) {
        EXPECT_GT(differing(start, drawn), 200) << "the change does not show";
    }
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ShadowCacheTest,
    ::testing::Values(ShadowCacheCase{"Nothing", false, false, [](GameObject&, Camera&, Light&) {}},
                      ShadowCacheCase{"CameraStepsAside", true, false,
                                      [](GameObject&, Camera& camera, Light&) {
                                          camera.transform().SetPosition({0.7f, 4.3f, -8.0f});
                                      }},
                      ShadowCacheCase{"CameraBacksOffBeyondTheCache", true, true,
                                      [](GameObject&, Camera& camera, Light&) {
                                          camera.transform().SetPosition({0, 6, -24});
                                          camera.transform().LookAt({0, 1, 0});
                                      }},
                      ShadowCacheCase{"ASceneryBlockIsHidden", true, true,
                                      [](GameObject& scenery, Camera&, Light&) {
                                          scenery.transform().GetChild(0)->gameObject().SetActive(false);
                                      }},
                      // Only the box throws a moving shadow: where it was must come back clean.
                      ShadowCacheCase{"ACasterMoves", true, false,
                                      [](GameObject&, Camera&, Light&) {
                                          for (Renderer* r : Renderer::all()) {
                                              if (r->gameObject().name() == "Ground")
                                                  r->shadowCastingMode = ShadowCastingMode::Off;
                                              if (r->gameObject().name() == "Box")
                                                  r->transform().SetPosition({-3.0f, 1.0f, 2.5f});
                                          }
                                      }},
                      // A block drawn on its own keeps its shadow in the cached map while it
                      // stands, and throws it from where it is once it moves.
                      ShadowCacheCase{
                          "ABlockGetsItsOwnMaterial", true, false,
                          [](GameObject& scenery, Camera&, Light&) {
                              Renderer* r =
                                  scenery.transform().GetChild(0)->gameObject().GetComponent<Renderer>();
                              r->material()->SetColor(Color::Hex(0xA04040));
                          }},
                      ShadowCacheCase{"ABlockWithItsOwnMaterialMoves", true, true,
                                      [](GameObject& scenery, Camera&, Light&) {
                                          Transform& block = *scenery.transform().GetChild(0);
                                          block.gameObject().GetComponent<Renderer>()->material();
                                          block.SetPosition({-1.0f, 0.75f, -2.0f});
                                      }},
                      ShadowCacheCase{"TheSunTurns", true, true,
                                      [](GameObject&, Camera&, Light& sun) {
                                          sun.transform().SetEulerAngles({60, 40, 0});
                                      }}),
    [](const ::testing::TestParamInfo<ShadowCacheCase>& info) { return std::string(info.param.name); });

class SettledCasterTest : public RenderSmokeTest {
protected:
    void TearDown() override {
        RenderModule::shadowCacheMargin = m_margin;
        RenderSmokeTest::TearDown();
    }
    std::vector<uint8_t> Picture() {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(render->ReadPixels(px, w, h));
        return px;
    }
    /// The frame drawn with every caster drawn anew; the cache is back on afterwards.
    std::vector<uint8_t> DrawnAnew() {
        RenderModule::shadowCacheMargin = 0;
        RunFrames(1);
        std::vector<uint8_t> px = Picture();
        RenderModule::shadowCacheMargin = m_margin;
        return px;
    }
    static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += std::abs(int(a[i]) - int(b[i])) > 8;
        return n;
    }
    const float m_margin = RenderModule::shadowCacheMargin;
};

// Casters of their own (the ground, the box: nothing merged) join the cached map once they have
// stood still a while, and nothing is drawn into the shadow map a frame; the box moved is drawn
// over the map again, redrawn without it. The picture stays the one of every caster drawn anew.
TEST_F(SettledCasterTest, AStillCasterJoinsTheCachedMapAndLeavesItWhenItMoves) {
    BuildScene();
    RunFrames(2);
    EXPECT_EQ(ShadowDraws(render->stats()), 1) << "ground and box, merged, move for all it knows";
    RunFrames(RenderModule::kSettledFrames);
    RunFrames(1);
    EXPECT_EQ(ShadowDraws(render->stats()), 0);
    const std::vector<uint8_t> still = Picture();
    // Drawn anew, the two are merged into one mesh in world space first: an edge texel or two
    // of the shadow rounds the other way.
    EXPECT_LE(Differing(still, DrawnAnew()), 12);

    RunFrames(1);  // the cache back
    for (Renderer* r : Renderer::all())
        if (r->gameObject().name() == "Box") r->transform().SetPosition({-3.0f, 1.0f, 2.5f});
    RunFrames(1);
    EXPECT_EQ(ShadowDraws(render->stats()), 2) << "the box, and the ground into the map redrawn";
    RunFrames(1);
    EXPECT_EQ(ShadowDraws(render->stats()), 1);
    const std::vector<uint8_t> moved = Picture();
    EXPECT_GT(Differing(moved, still), 200) << "the box's move does not show";
    EXPECT_LE(Differing(moved, DrawnAnew()), 4);
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 0);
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
    RunFrames(RenderModule::kWarmUpDelayFrames + 3);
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
