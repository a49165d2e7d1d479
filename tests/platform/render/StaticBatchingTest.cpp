/*
 * Checks that renderers sharing a material can be merged into one mesh and drawn together, without
 * changing what is seen. The fixture lays out a row of boxes in two materials, and the tests call
 * Combine on their root, run a frame and read the draw and triangle counts. Changes made before
 * Combine shape the merged mesh, while later ones test what happens to members already merged. The
 * final test covers the Append step on its own, with no scene.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderModule.h"
#include "platform/render/StaticBatching.h"
#include "support/RenderModuleFixture.h"

namespace rd {
namespace {

class StaticBatchingTest : public test::RenderModuleFixture {
protected:
    void SetUp() override {
        RenderModuleFixture::SetUp();
        camera = AddCamera({0, 0, -30});
        root = GameObject::Create("Level");
        MaterialPtr red = std::make_shared<Material>(), blue = std::make_shared<Material>();
        MeshPtr box = Primitives::Box();
        for (int i = 0; i < 6; ++i) {
            GameObject* go = GameObject::Create("Box" + std::to_string(i), &root->transform());
            // The boxes stand at x = -5, -3, -1, 1, 3 and 5, all in view of the camera.
            go->transform().SetPosition({float(i) * 2 - 5, 0, 0});
            go->AddComponent<MeshFilter>(box);
            boxes.push_back(go->AddComponent<MeshRenderer>());
            // Even boxes are red and odd ones blue, so merging gives two groups of three.
            boxes.back()->SetSharedMaterial(i % 2 ? blue : red);
        }
    }
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    std::vector<MeshRenderer*> boxes;
};

TEST_F(StaticBatchingTest, RenderersSharingAMaterialBecomeOneDraw) {
    RunFrames(1);
    EXPECT_EQ(render->stats().drawCalls, 6);
    // Combine returns the number of groups it made, one for each material here.
    EXPECT_EQ(StaticBatching::Combine(root), 2);
    RunFrames(1);
    EXPECT_EQ(render->stats().drawCalls, 2);
    EXPECT_EQ(render->stats().triangles, 6 * 12);
    for (MeshRenderer* r : boxes) {
        EXPECT_TRUE(r->isPartOfStaticBatch());
        EXPECT_TRUE(r->isVisible());
    }
}

TEST_F(StaticBatchingTest, AMergedMeshFreedAfterItsUploadIsMadeAgainTheSame) {
    StaticBatching::Combine(root);
    const Mesh* merged = boxes[0]->staticBatchMesh();
    ASSERT_NE(merged, nullptr);
    // Takes a copy of the arrays now, because FinishUpload empties them and there would be nothing
    // left to compare with.
    const Mesh kept = [&] {
        Mesh m;
        m.vertices = merged->vertices;
        m.normals = merged->normals;
        m.uv = merged->uv;
        m.colors = merged->colors;
        m.triangles = merged->triangles;
        return m;
    }();
    const Bounds bounds = merged->bounds();
    const uint32_t version = merged->version();
    merged->FinishUpload();
    EXPECT_FALSE(merged->holdsArrays());
    EXPECT_TRUE(merged->vertices.empty());
    EXPECT_EQ(merged->bounds().center, bounds.center);
    // The members moved since: what is drawn stays where they were merged.
    boxes[0]->transform().SetPosition({40, 0, 0});
    // Brings the arrays back. They must match the copy although box 0 has moved, so they cannot be
    // built from its present transform.
    merged->PrepareUpload();
    EXPECT_EQ(merged->vertices, kept.vertices);
    EXPECT_EQ(merged->normals, kept.normals);
    EXPECT_EQ(merged->uv, kept.uv);
    EXPECT_EQ(merged->colors, kept.colors);
    EXPECT_EQ(merged->triangles, kept.triangles);
    EXPECT_EQ(merged->version(), version) << "the same data needs no second upload";
}

TEST_F(StaticBatchingTest, CombiningTwiceMakesNoNewGroups) {
    StaticBatching::Combine(root);
    EXPECT_EQ(StaticBatching::Combine(root), 0);
}

TEST_F(StaticBatchingTest, MembersOutOfViewAreLeftOutOfTheDraw) {
    StaticBatching::Combine(root);
    // Boxes 0, 2, 4 share a material; culling box 2 splits that group's draw in two runs.
    boxes[2]->gameObject().SetActive(false);
    RunFrames(1);
    // Red needs one draw for box 0 and one for box 4, and blue stays whole: 2 + 1 = 3. The
    // inactive box takes its 12 triangles out of the count.
    EXPECT_EQ(render->stats().drawCalls, 3);
    EXPECT_EQ(render->stats().triangles, 5 * 12);
}

TEST_F(StaticBatchingTest, AMemberCulledBetweenVisibleOnesDoesNotSplitTheDraw) {
    // Box 2 behind the camera: culled and not visible, yet drawn within its group's one run.
    boxes[2]->transform().SetPosition({-1, 0, -60});
    // The box is moved before merging, so its place behind the camera is part of the merged mesh.
    StaticBatching::Combine(root);
    RunFrames(1);
    EXPECT_EQ(render->stats().drawCalls, 2);
    EXPECT_FALSE(boxes[2]->isVisible());
    EXPECT_TRUE(boxes[4]->isVisible());
}

TEST_F(StaticBatchingTest, AMemberShownFromItsOtherSideIsLeftOutAndTheRestFacingAlikeStayOneRun) {
    // The camera is at -z: box 2 shows only to +z, boxes 0 and 4 to -z.
    boxes[0]->SetShownFrom({0, 0, -1}, {0, 0, -0.5f});
    boxes[2]->SetShownFrom({0, 0, 1}, {0, 0, 0.5f});
    boxes[4]->SetShownFrom({0, 0, -1}, {0, 0, -0.5f});
    RunFrames(1);
    // Not merged yet, each box is a draw of its own, and box 2 faces away: 6 - 1 = 5.
    EXPECT_EQ(render->stats().drawCalls, 5);
    EXPECT_FALSE(boxes[2]->isVisible());
    StaticBatching::Combine(root);
    RunFrames(1);
    // Merged in the order of the way they face, box 2 leaves no gap between 0 and 4; left in
    // place it would split their run, as it is never drawn within one.
    EXPECT_EQ(render->stats().drawCalls, 2);
    EXPECT_EQ(render->stats().triangles, 5 * 12);
    EXPECT_FALSE(boxes[2]->isVisible());
    EXPECT_TRUE(boxes[4]->isVisible());
    // From the other side, box 2 alone of its group.
    camera->transform().SetPositionAndRotation({0, 0, 30}, Quaternion(Vector3(0, glm::pi<float>(), 0)));
    RunFrames(1);
    EXPECT_TRUE(boxes[2]->isVisible());
    EXPECT_FALSE(boxes[0]->isVisible());
    // The three blue boxes have no facing set and still draw; with box 2 that makes four boxes of
    // 12 triangles.
    EXPECT_EQ(render->stats().triangles, 4 * 12);
}

TEST_F(StaticBatchingTest, MemberWithItsOwnMaterialIsDrawnAlone) {
    StaticBatching::Combine(root);
    // Asking for material() gives box 1 its own material, so it leaves the blue group. The draws
    // are red, box 1, and boxes 3 and 5 together.
    boxes[1]->material()->SetColor(Color::Hex(0xFF0000));
    RunFrames(1);
    EXPECT_EQ(render->stats().drawCalls, 3);
}

TEST(MeshAppendTest, AppendTransformsPositionsAndNormalsAndOffsetsIndices) {
    Mesh combined;
    MeshPtr box = Primitives::Box();
    combined.Append(*box, glm::translate(Matrix4(1.0f), Vector3(10, 0, 0)));
    combined.Append(*box, glm::scale(Matrix4(1.0f), Vector3(2, 1, 1)));
    ASSERT_EQ(combined.vertexCount(), 48);
    // A box has 24 vertices and 36 indices, so index 36 is the first of the second box and must be
    // shifted by 24.
    EXPECT_EQ(combined.triangles[36], 24u + box->triangles[0]);
    // The first box spans x from 9.5 to 10.5 and the stretched one from -1 to 1, so the joint
    // bounds take their low end from the second and their high end from the first.
    EXPECT_EQ(combined.bounds().min(), Vector3(-1, -0.5f, -0.5f));
    EXPECT_EQ(combined.bounds().max(), Vector3(10.5f, 0.5f, 0.5f));
    // The uneven scale would leave some normals longer or shorter than 1 if they were not brought
    // back to unit length.
    for (const Vector3& n : combined.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace rd
