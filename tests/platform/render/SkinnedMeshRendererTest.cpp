#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Primitives.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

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
    static void Fill(Mesh& m) {
        m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        m.normals.assign(3, {0, 0, -1});
        m.triangles = {0, 2, 1};
        m.blendShapes.push_back({"Up", {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {}, {}});
        // Stored for the one vertex it moves.
        m.blendShapes.push_back({"Right", {{2, 0, 0}}, {}, {0}});
    }
    MeshPtr mesh;
    SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinnedMeshRendererTest, WeightsAddTheirShareOfEachShape) {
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
    skin->SetBlendShapeWeight(7, 50);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), 100);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(1), 0);
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(7), 0);
    EXPECT_EQ(skin->drawMesh()->vertices[2], Vector3(0, 2, 0));
}

TEST_F(SkinnedMeshRendererTest, AllWeightsBackToZeroDrawsTheSharedMesh) {
    skin->SetBlendShapeWeight(0, 80);
    skin->drawMesh();
    skin->SetBlendShapeWeight(0, 0);
    EXPECT_EQ(skin->drawMesh(), mesh.get());
}

// A shared mesh whose arrays are let go until needed (a skin not worn) bakes as one that kept them.
TEST_F(SkinnedMeshRendererTest, AMeshThatLetItsArraysGoBakesAsOneThatKeptThem) {
    mesh->RemakeWhenNeeded(Fill);
    ASSERT_TRUE(mesh->ReleaseArrays());
    EXPECT_TRUE(mesh->vertices.empty());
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

TEST(CrackBlendShapesTest, PressInwardAndAreTheSameForOneSeed) {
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
        EXPECT_LT(glm::dot(shape.deltaPositions[k], a->normals[shape.vertices[k]]), 0.0f) << "vertex " << k;
    }
}

}  // namespace
}  // namespace rd
