/*
 * Checks how a skinned renderer picks the mesh it draws and deforms it by blend shape weights. The
 * first tests use a three-vertex mesh, small enough to work out each moved vertex by hand, and
 * compare pointers to tell the shared mesh from a deformed copy or a lower-detail one. The
 * parameterised tests run whole frames and infer from triangle counts which mesh the view and the
 * shadow used. The last tests lay cracks on primitives as blend shapes and compare their offsets
 * directly, with no renderer involved.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Primitives.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"
#include "support/ParamName.h"
#include "support/RenderModuleFixture.h"

namespace rd {
namespace {

class SkinnedMeshRendererTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mesh = std::make_shared<Mesh>();
        Fill(*mesh);
        mesh->RecalculateBounds();
        skin =
            GameObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>(mesh, std::make_shared<Material>());
    }
    // Static and free of fixture state, so the same function can build the mesh in SetUp and be
    // handed to RemakeWhenNeeded to build it again.
    static void Fill(Mesh& m) {
        m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        m.normals.assign(3, {0, 0, -1});
        m.triangles = {0, 2, 1};
        // With no vertex list, offset k belongs to vertex k, so this shape needs one offset for
        // each of the three vertices.
        m.blendShapes.push_back({"Up", {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {}, {}});
        // Stored for the one vertex it moves.
        m.blendShapes.push_back({"Right", {{2, 0, 0}}, {}, {0}});
    }
    MeshPtr mesh;
    SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinnedMeshRendererTest, WeightsAddTheirShareOfEachShape) {
    // Weights are percentages. Half of Up lifts every vertex by 0.5, and a quarter of Right's
    // offset of 2 moves vertex 0 by 0.5 in x, giving (0.5, 0.5, 0). Vertex 1 is not in Right's
    // list and only rises.
    skin->SetBlendShapeWeight(0, 50);
    skin->SetBlendShapeWeight(1, 25);
    const Mesh* drawn = skin->drawMesh();
    ASSERT_NE(drawn, mesh.get());
    EXPECT_EQ(drawn->vertices[0], Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(drawn->vertices[1], Vector3(1, 0.5f, 0));
    EXPECT_EQ(mesh->vertices[0], Vector3(0, 0, 0));  // the shared mesh is untouched
}

TEST_F(SkinnedMeshRendererTest, WeightsAreClampedAndBadIndicesIgnored) {
    skin->SetBlendShapeWeight(0, 250);
    skin->SetBlendShapeWeight(1, -4);
    // The mesh has two shapes, so index 7 is out of range: the write must have no effect and the
    // read must give 0.
    skin->SetBlendShapeWeight(7, 50);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), 100);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(1), 0);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(7), 0);
    // A weight of 250 is held at 100, so vertex 2 moves from y = 1 to 2, not to 3.5.
    EXPECT_EQ(skin->drawMesh()->vertices[2], Vector3(0, 2, 0));
}

TEST_F(SkinnedMeshRendererTest, AllWeightsBackToZeroDrawsTheSharedMesh) {
    skin->SetBlendShapeWeight(0, 80);
    // Bakes a deformed mesh first, so the last check shows that the renderer goes back from it to
    // the shared mesh.
    skin->drawMesh();
    skin->SetBlendShapeWeight(0, 0);
    EXPECT_EQ(skin->drawMesh(), mesh.get());
}

// A shared mesh whose arrays are let go until needed (a skin not worn) bakes as one that kept them.
TEST_F(SkinnedMeshRendererTest, AMeshThatLetItsArraysGoBakesAsOneThatKeptThem) {
    // The way to refill the arrays has to be in place before they are let go, since baking reads
    // them again.
    mesh->RemakeWhenNeeded(Fill);
    ASSERT_TRUE(mesh->ReleaseArrays());
    EXPECT_TRUE(mesh->vertices.empty());
    // The counts must still answer while the arrays are empty, so code that only asks for sizes
    // need not bring them back.
    EXPECT_EQ(mesh->blendShapeCount(), 2);
    EXPECT_EQ(mesh->vertexCount(), 3);
    skin->SetBlendShapeWeight(0, 50);
    skin->SetBlendShapeWeight(1, 25);
    const Mesh* drawn = skin->drawMesh();
    ASSERT_NE(drawn, mesh.get());
    EXPECT_EQ(drawn->vertices[0], Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(drawn->vertices[1], Vector3(1, 0.5f, 0));
    EXPECT_EQ(drawn->normals, std::vector<Vector3>(3, {0, 0, -1}));
    EXPECT_TRUE(mesh->holdsArrays()) << "made again once, and kept";
}

// The lower-detail mesh: a triangle of its own with one shape, told apart from the full one.
TEST_F(SkinnedMeshRendererTest, TheLowDetailMeshIsMadeOnceWhenFirstDrawnSmallAndDeformsByTheSameWeights) {
    // Counts the runs of the maker below, which captures it by reference, to prove that the mesh
    // is made late and only once.
    int made = 0;
    skin->SetLowDetailMesh(
        [&] {
            ++made;
            auto low = std::make_shared<Mesh>();
            low->vertices = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
            low->normals.assign(3, {0, 0, -1});
            low->triangles = {0, 2, 1};
            // Moves vertex 1 alone, by 3. The full mesh's first shape moves every vertex by 1, so
            // a baked result shows which mesh it came from.
            low->blendShapes.push_back({"Up", {{0, 3, 0}}, {}, {1}});
            low->RecalculateBounds();
            return low;
        },
        50);
    EXPECT_EQ(skin->drawMeshAt(50), mesh.get()) << "at the switch size the full mesh is drawn";
    EXPECT_EQ(made, 0);
    // One pixel below the switch size of 50 is enough to change meshes. With all weights at zero
    // the low mesh itself is returned, not a copy.
    const Mesh* low = skin->drawMeshAt(49);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low, skin->lowDetailMesh().get());
    EXPECT_EQ(skin->drawMeshAt(0), low);
    EXPECT_EQ(made, 1);

    // One weight drives shape 0 of both meshes. At 50 the low mesh's vertex 1 rises by 1.5, while
    // the full mesh's vertex 0 rises by 0.5.
    skin->SetBlendShapeWeight(0, 50);
    const Mesh* dentedLow = skin->drawMeshAt(10);
    ASSERT_NE(dentedLow, low);
    EXPECT_EQ(dentedLow->vertices[1], Vector3(2, 1.5f, 0));
    EXPECT_EQ(dentedLow->vertices[0], Vector3(0, 0, 0));
    EXPECT_EQ(skin->drawMeshAt(1000)->vertices[0], Vector3(0, 0.5f, 0)) << "the full mesh by its own shape";
    skin->SetBlendShapeWeight(0, 100);
    EXPECT_EQ(skin->drawMeshAt(10)->vertices[1], Vector3(2, 3, 0)) << "baked again when a weight moves";
    EXPECT_EQ(made, 1);
}

// Which mesh a pass draws for a renderer with a lower-detail one: the full one while it shows at
// least the switch size tall, the low one below it and in the shadow map at any size.
struct DetailCase {
    const char* name;
    float distance;
    bool light;
    int full, low;  ///< how many times each mesh's triangles are drawn
};

// WithParamInterface adds the parameter to a fixture that has its own base class. The fixture also
// serves a plain TEST_F, which has no parameter, so GetParam may be called only in the TEST_P body
// and not in SetUp.
class LevelOfDetailTest : public test::RenderModuleFixture, public ::testing::WithParamInterface<DetailCase> {
protected:
    void SetUp() override {
        RenderModuleFixture::SetUp();
        AddCamera({0, 2, 0});
        // Both balls have the same radius but different triangle counts, which is what lets the
        // frame statistics tell them apart.
        full = Primitives::Sphere(0.5f, 24, 16);
        low = Primitives::Sphere(0.5f, 8, 6);
        skin =
            GameObject::Create("Ball")->AddComponent<SkinnedMeshRenderer>(full, std::make_shared<Material>());
        skin->SetLowDetailMesh(
            [this] {
                ++made;
                return low;
            },
            kSwitchPixels);
    }
    // The ball (0.87 across its bounds' corners) shows 96 px tall at about 15 units.
    static constexpr float kSwitchPixels = 96;
    MeshPtr full, low;
    SkinnedMeshRenderer* skin = nullptr;
    int made = 0;
};

TEST_P(LevelOfDetailTest, DrawsTheMeshItsSizeOnScreenCallsFor) {
    const DetailCase& c = GetParam();
    if (c.light) AddOverheadSun();
    skin->transform().SetPosition({0, 2, c.distance});
    // The second frame would raise the count of made meshes if the low one were not kept. The
    // triangle total expected below is that of a single frame.
    RunFrames(2);
    // The shadow's triangles, drawn by the device or on the CPU.
    const RenderStats& s = render->stats();
    // Three indices make a triangle. For far_with_its_shadow the view and the shadow each draw the
    // low mesh, so the total is twice its triangles; near_with_its_shadow adds one full mesh and
    // one low mesh.
    EXPECT_EQ(s.triangles + s.cpuShadowTriangles,
              (c.full * full->indexCount() + c.low * low->indexCount()) / 3);
    EXPECT_EQ(made, c.low ? 1 : 0) << "made in the first frame that draws it, and kept";
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelOfDetailTest,
                         ::testing::Values(DetailCase{"near", 4, false, 1, 0},
                                           DetailCase{"far", 40, false, 0, 1},
                                           DetailCase{"near_with_its_shadow", 4, true, 1, 1},
                                           DetailCase{"far_with_its_shadow", 20, true, 0, 2}),
                         [](const ::testing::TestParamInfo<DetailCase>& info) {
                             return test::ParamName(info.param.name);
                         });

TEST_F(LevelOfDetailTest, ARunThatShowsNothingNeverMakesTheLowDetailMesh) {
    AddOverheadSun();
    skin->transform().SetPosition({0, 2, 40});
    // The ball is far enough away to call for the low mesh and the sun would need it too, so only
    // this flag keeps the maker from running.
    render->nothingShown = true;
    RunFrames(3);
    EXPECT_EQ(made, 0);
}

TEST(CrackBlendShapesTest, PressInwardAndAreTheSameForOneSeed) {
    // Two separate but equal capsules, so that equal cracks can only come from the equal count and
    // seed.
    MeshPtr a = Primitives::Capsule(0.2f, 1.0f), b = Primitives::Capsule(0.2f, 1.0f);
    Primitives::AddCrackBlendShapes(*a, 2, 9);
    Primitives::AddCrackBlendShapes(*b, 2, 9);
    ASSERT_EQ(a->blendShapeCount(), 2);
    const BlendShape& shape = a->blendShapes[0];
    ASSERT_EQ(shape.vertices.size(), shape.deltaPositions.size());
    EXPECT_EQ(shape.vertices, b->blendShapes[0].vertices);
    EXPECT_EQ(shape.deltaPositions, b->blendShapes[0].deltaPositions);
    EXPECT_GT(shape.vertices.size(), 0u);
    EXPECT_LT(shape.vertices.size(), a->vertices.size()) << "a crack is a band, not the whole piece";
    for (size_t k = 0; k < shape.vertices.size(); ++k) {
        // A negative dot product means that the offset points against the vertex normal, into the
        // piece. The offsets run parallel to the vertex list, so entry k moves vertex vertices[k].
        EXPECT_LT(glm::dot(shape.deltaPositions[k], a->normals[shape.vertices[k]]), 0.0f) << "vertex " << k;
    }
}

// Cracks laid after another mesh's: a coarser ball of the same size (its vertices a subset of
// the fine one's) dents each vertex it shares with the fine one as the fine one does.
TEST(CrackBlendShapesTest, FollowTheMeshTheyAreLaidAfter) {
    // 24 is three times 8 and 16 is twice 8, which is why the coarse ball's vertices all fall on
    // vertices of the fine one.
    MeshPtr fine = Primitives::Sphere(0.5f, 24, 16), coarse = Primitives::Sphere(0.5f, 8, 8);
    Primitives::AddCrackBlendShapes(*fine, 3, 4, 0.02f);
    coarse->RecalculateBounds();
    Primitives::AddCrackBlendShapes(*coarse, *fine, 3, 4, 0.02f);
    ASSERT_EQ(coarse->blendShapeCount(), 3);
    // Shapes list only the vertices they move, so a vertex that is not found has a zero offset.
    auto dent = [](const BlendShape& shape, size_t vertex) {
        for (size_t k = 0; k < shape.vertices.size(); ++k)
            if (shape.vertices[k] == vertex) return shape.deltaPositions[k];
        return Vector3(0.0f);
    };
    for (int s = 0; s < 3; ++s) {
        int shared = 0, dented = 0;
        for (size_t i = 0; i < coarse->vertices.size(); ++i)
            for (size_t j = 0; j < fine->vertices.size(); ++j) {
                // Vertices are matched by position because the two meshes number them differently.
                // The break below keeps the first match, so a coarse vertex is counted once even
                // where several fine ones share its place.
                if (glm::length(coarse->vertices[i] - fine->vertices[j]) > 1e-5f) continue;
                const Vector3 a = dent(coarse->blendShapes[size_t(s)], i),
                              b = dent(fine->blendShapes[size_t(s)], j);
                EXPECT_LT(glm::length(a - b), 1e-5f) << "crack " << s << " vertex " << i;
                ++shared;
                dented += glm::length(a) > 0;
                break;
            }
        // Guards against an empty pass: without matched vertices no offsets would be compared, and
        // without a dented one only zeros would be.
        EXPECT_GT(shared, 40);
        EXPECT_GT(dented, 0) << "crack " << s;
    }
}

}  // namespace
}  // namespace rd
