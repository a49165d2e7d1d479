#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class MeshRendererTest : public test::EngineFixture {};

// The renderer remembers that its object had no filter; it must still notice one added later,
// even after another component came and went.
TEST_F(MeshRendererTest, DrawsTheFilterAddedAfterItsFirstDrawAndItsOwnMeshOnceTheFilterIsGone) {
    MeshPtr own = Primitives::Box(), filtered = Primitives::Box();
    GameObject* go = GameObject::Create("Piece");
    auto* renderer = go->AddComponent<MeshRenderer>(own, std::make_shared<Material>());
    EXPECT_EQ(renderer->drawMesh(), own.get());
    EXPECT_EQ(renderer->drawMesh(), own.get());

    Destroy(go->AddComponent<MeshRenderer>());
    RunFrames(1);
    go->AddComponent<MeshFilter>(filtered);
    EXPECT_EQ(renderer->drawMesh(), filtered.get());

    Destroy(go->GetComponent<MeshFilter>());
    RunFrames(1);
    EXPECT_EQ(renderer->drawMesh(), own.get());
}

// A pane on the +x wall of a turned block: the plane turns with the block, and a camera behind it
// still sees it while it looks along the wall.
TEST_F(MeshRendererTest, APlaneShownFromIsSeenFromItsSideAndAlongItButNotFromBehind) {
    GameObject* block = GameObject::Create("Block");
    block->transform().SetPosition({10, 0, 0});
    block->transform().SetEulerAngles({0, 90, 0});  // local +x now faces world -z
    auto* pane = block->AddComponent<MeshRenderer>(Primitives::Box(), std::make_shared<Material>());
    const Vector3 forward(0, 0, 1);
    EXPECT_TRUE(pane->ShownTo({10, 0, -50}, forward, true, pane->bounds())) << "without a plane";
    pane->SetShownFrom({1, 0, 0}, {0.5f, 0, 0}, 0.2f);
    struct Case {
        Vector3 eye;
        bool perspective;
        Vector3 forward;
        bool shown;
    } cases[] = {
        {{10, 0, -50}, true, {0, 0, 1}, true},     // in front
        {{10, 0, 50}, true, {0, 0, -1}, false},    // straight behind
        {{60, 0, 5}, true, {-1, 0, 0}, true},      // 5.5 m behind at 50 m: along the wall
        {{60, 0, 20}, true, {-1, 0, 0}, false},    // 20.5 m behind at 54 m
        {{10, 0, 50}, false, {0, 0, 1}, true},     // orthographic, looking at its face
        {{10, 0, -50}, false, {0, 0, -1}, false},  // orthographic, looking at its back
    };
    for (const Case& c : cases)
        EXPECT_EQ(pane->ShownTo(c.eye, c.forward, c.perspective, pane->bounds()), c.shown)
            << c.eye.x << "," << c.eye.z << (c.perspective ? " perspective" : " orthographic");
}

}  // namespace
}  // namespace rd
