// Buffers the GL device refills in place from frame to frame (the overlay's vertices, dynamic
// meshes) must draw what this frame holds: grown, shrunk or changed, never a stale copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer2D.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

constexpr int kWidth = 180, kHeight = 320;

class BufferRefillTest : public test::EngineFixture {
protected:
    void SetUp() override {
        std::string error;
        if (!Display::Open(DisplayMode::Offscreen, kWidth, kHeight, error)) GTEST_SKIP() << error;
        EngineFixture::SetUp();
        RenderSettings::Reset();
        RenderSettings::fog = false;
        render = &engine->GetModule<RenderModule>();
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -6});
        cam->transform().LookAt({0, 0, 0});
        camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0, 0, 0, 1);
    }
    void TearDown() override {
        if (engine) EngineFixture::TearDown();
        RenderSettings::Reset();
        Display::Close();
    }
    /// Red, green and blue of a pixel, (x, y) from the bottom-left as the overlay places quads.
    std::vector<int> At(int x, int y) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!render->ReadPixels(rgba, w, h) || w != kWidth || h != kHeight) return {};
        const uint8_t* p = &rgba[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    RenderModule* render = nullptr;
    Camera* camera = nullptr;
};

// Quads in a grid of 10 by 10 px cells, as many as the frame asks for, each frame in its own
// colour: every cell drawn shows this frame's colour and the cells of a longer earlier frame
// are gone.
struct OverlayCase {
    const char* name;
    std::vector<int> quadsPerFrame;
};

void PrintTo(const OverlayCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlayRefillTest : public BufferRefillTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayRefillTest, EachFrameDrawsItsOwnQuads) {
    const Color palette[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    const std::vector<int>& frames = GetParam().quadsPerFrame;
    int frame = 0;
    render->AddOverlayPass([&](Renderer2D& ui) {
        for (int q = 0; q < frames[size_t(frame)]; ++q)
            ui.AddRect(float(q % 18) * 10, float(q / 18) * 10, 10, 10, palette[frame % 4]);
    });
    int most = 0;
    for (; frame < int(frames.size()); ++frame) {
        RunFrames(1);
        const int quads = frames[size_t(frame)];
        const Color& c = palette[frame % 4];
        const std::vector<int> want = {int(c.r * 255), int(c.g * 255), int(c.b * 255)};
        for (int q : {0, quads / 2, quads - 1}) {
            if (q < 0) continue;
            EXPECT_EQ(At(q % 18 * 10 + 5, q / 18 * 10 + 5), want) << "frame " << frame << ", quad " << q;
        }
        most = std::max(most, quads);
        if (most > quads) {
            EXPECT_EQ(At(quads % 18 * 10 + 5, quads / 18 * 10 + 5), std::vector<int>({0, 0, 0}))
                << "frame " << frame << " shows a quad of an earlier frame";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, OverlayRefillTest,
    ::testing::Values(OverlayCase{"Steady", {12, 12, 12}}, OverlayCase{"Grows", {1, 3, 40, 200}},
                      OverlayCase{"Shrinks", {200, 40, 3}}, OverlayCase{"GrowsAfterShrinking", {40, 2, 90}}),
    [](const ::testing::TestParamInfo<OverlayCase>& info) { return std::string(info.param.name); });

// A dynamic mesh in front of the camera, up to two squares side by side; each frame changes its
// vertices, its indices or both.
struct MeshFrame {
    bool vertices2;            ///< the second square's corners exist (the mesh has grown)
    float shift;               ///< moves every vertex sideways
    std::vector<int> squares;  ///< squares drawn, by index (0 or 1), through the index list
};
struct DynamicMeshCase {
    const char* name;
    std::vector<MeshFrame> frames;
};

void PrintTo(const DynamicMeshCase& c, std::ostream* os) {
    *os << c.name;
}

class DynamicMeshRefillTest : public BufferRefillTest, public ::testing::WithParamInterface<DynamicMeshCase> {
protected:
    static void Fill(Mesh& mesh, const MeshFrame& f) {
        mesh.vertices.clear();
        mesh.triangles.clear();
        for (int s = 0; s < (f.vertices2 ? 2 : 1); ++s) {
            float x0 = -2.0f + 2.2f * float(s) + f.shift;
            for (Vector3 v :
                 {Vector3(x0, -1, 0), Vector3(x0, 1, 0), Vector3(x0 + 1.8f, 1, 0), Vector3(x0 + 1.8f, -1, 0)})
                mesh.vertices.push_back(v);
        }
        mesh.normals.assign(mesh.vertices.size(), Vector3(0, 0, -1));
        for (int s : f.squares) {
            uint32_t b = uint32_t(s) * 4;
            // Both windings, so culling never hides a square.
            for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u, 0u, 2u, 1u, 2u, 0u, 3u})
                mesh.triangles.push_back(b + i);
        }
        mesh.RecalculateBounds();
        mesh.MarkChanged();
    }
    /// Whether the screen shows red at world (x, 0, 0), a square's middle.
    bool RedAt(float worldX) {
        Vector3 p = camera->WorldToScreenPoint({worldX, 0, 0});
        std::vector<int> px = At(int(p.x), int(p.y));
        return px.size() == 3 && px[0] > 150 && px[1] < 80;
    }
};

TEST_P(DynamicMeshRefillTest, EachFrameDrawsTheMeshAsItIsNow) {
    auto mesh = std::make_shared<Mesh>();
    mesh->dynamic = true;
    auto red = std::make_shared<Material>(Shader::Get(ShaderKind::Unlit));
    red->SetColor(Color(1, 0, 0, 1));
    GameObject::Create("Dynamic")->AddComponent<MeshRenderer>(mesh, red);
    int frame = 0;
    for (const MeshFrame& f : GetParam().frames) {
        Fill(*mesh, f);
        RunFrames(1);
        for (int s = 0; s < 2; ++s) {
            bool drawn = std::find(f.squares.begin(), f.squares.end(), s) != f.squares.end();
            EXPECT_EQ(RedAt(-1.1f + 2.2f * float(s) + f.shift), drawn)
                << "frame " << frame << ", square " << s;
        }
        ++frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DynamicMeshRefillTest,
    ::testing::Values(
        DynamicMeshCase{"VerticesMove", {{true, 0, {0}}, {true, 2.2f, {0}}, {true, -0.5f, {0}}}},
        DynamicMeshCase{"SameCountOtherIndices", {{true, 0, {0}}, {true, 0, {1}}, {true, 0, {0}}}},
        DynamicMeshCase{"Grows", {{false, 0, {0}}, {true, 0, {0, 1}}}},
        DynamicMeshCase{"ShrinksAndGrows", {{true, 0, {0, 1}}, {false, 0, {0}}, {true, 0, {1}}}}),
    [](const ::testing::TestParamInfo<DynamicMeshCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
