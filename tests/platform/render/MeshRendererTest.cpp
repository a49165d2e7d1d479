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

}  // namespace
}  // namespace rd
