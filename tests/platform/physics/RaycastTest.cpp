/*
 * Casts rays along a row of three boxes and checks which are hit, in what order and where. The
 * fixture gives each box its own layer, so a mask picks out boxes by index. Most tests run no step
 * between changing the scene and casting, so queries must take in moved transforms, switched
 * colliders and layers by themselves. RaycastMaskTest reuses the same row with one mask per case.
 */
#include <gtest/gtest.h>

#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "support/PhysicsTestScene.h"

namespace rd {
namespace {

// Unit boxes centred at x = 3, 6, 9 on the layers 0, 8, 9; a ray from the origin along +x meets
// their near faces at 2.5, 5.5 and 8.5.
class RaycastTest : public test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The null body definition leaves the boxes as plain colliders, which is why a hit on them
        // reports no rigidbody.
        for (int i = 0; i < 3; ++i)
            boxes[i] = Box("Box" + std::to_string(i), Vector3(3.0f * float(i + 1), 0, 0), Vector3(1), nullptr,
                           layers[i]);
    }
    const int layers[3] = {0, 8, 9};
    GameObject* boxes[3] = {};
};

TEST_F(RaycastTest, RaycastReturnsTheNearestHitWithItsPointNormalAndDistance) {
    RaycastHit hit;
    // The direction has length 2, yet the distance below is 2.5 and not 1.25: distances are in
    // world units, whatever the length of the direction.
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(2, 0, 0), hit));
    EXPECT_EQ(hit.collider, boxes[0]->GetComponent<Collider>());
    EXPECT_EQ(hit.transform, &boxes[0]->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - Vector3(2.5f, 0, 0)), 0.0f, 1e-4f);
    // The normal points back towards the ray's start, out of the near face.
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(-1, 0, 0)));
}

TEST_F(RaycastTest, RaycastAllReturnsEveryHitNearestFirstWithinTheDistance) {
    std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3(0), Vector3(1, 0, 0));
    ASSERT_EQ(hits.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hits[size_t(i)].collider, boxes[i]->GetComponent<Collider>());
        EXPECT_NEAR(hits[size_t(i)].distance, 2.5f + 3.0f * float(i), 1e-4f);
    }
    // The limit of 6 keeps the hits at 2.5 and 5.5 and drops the one at 8.5.
    EXPECT_EQ(Physics::RaycastAll(Vector3(0), Vector3(1, 0, 0), 6.0f).size(), 2u);
}

// One mask with the results expected from both the single and the collecting query.
struct MaskCase {
    const char* name;
    uint32_t mask;
    int nearest;  ///< index of the expected box, -1 for none
    size_t all;
};

class RaycastMaskTest : public RaycastTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTest, OnlyLayersInTheMaskAreHit) {
    const MaskCase& c = GetParam();
    RaycastHit hit;
    bool any = Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit, Physics::Infinity, c.mask);
    EXPECT_EQ(any, c.nearest >= 0);
    // With nothing hit, nearest is -1 and must not be used as an index.
    if (any) {
        EXPECT_EQ(hit.collider, boxes[c.nearest]->GetComponent<Collider>());
    }
    EXPECT_EQ(Physics::RaycastAll(Vector3(0), Vector3(1, 0, 0), Physics::Infinity, c.mask).size(), c.all);
}

INSTANTIATE_TEST_SUITE_P(Masks, RaycastMaskTest,
                         ::testing::Values(MaskCase{"Everything", Physics::AllLayers, 0, 3},
                                           MaskCase{"Layer8", 1u << 8, 1, 1},
                                           MaskCase{"Layers8And9", (1u << 8) | (1u << 9), 1, 2},
                                           MaskCase{"Layer9", 1u << 9, 2, 1}, MaskCase{"Nothing", 0u, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, TriggersAreHitOnlyWhenAskedAndIgnoreRaycastLayerIsSkippedByDefault) {
    // The zone spans x from 1 to 2, in front of the first box's face at 2.5, so it is the nearest
    // hit whenever it counts.
    GameObject* zone = Box("Zone", Vector3(1.5f, 0, 0), Vector3(1));
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider, zone->GetComponent<Collider>());
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit, Physics::Infinity,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, boxes[0]->GetComponent<Collider>());

    // Made solid again, so that only its layer can be the reason the ray passes through it.
    zone->GetComponent<Collider>()->SetIsTrigger(false);
    zone->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider, boxes[0]->GetComponent<Collider>());
}

TEST_F(RaycastTest, QueriesSeeTransformsMovedThisFrameAndDisabledCollidersAreGone) {
    // No step runs before the cast, so the query itself must pick up the new position; otherwise
    // the old box at x = 3 would still be hit.
    boxes[0]->transform().SetPosition(Vector3(0, 5, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider, boxes[1]->GetComponent<Collider>());

    boxes[1]->GetComponent<Collider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider, boxes[2]->GetComponent<Collider>());

    // Switching off the whole object takes its collider out as well, and with the other two gone
    // the ray meets nothing.
    boxes[2]->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0)));
}

TEST_F(RaycastTest, ScaledObjectsAndMeshesAreHitAtTheirScaledSurface) {
    boxes[0]->transform().SetLocalScale(Vector3(3, 1, 1));  // now spans x 1.5 .. 4.5
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform().SetPosition(Vector3(0, -2, 0));
    // One triangle lying flat at y = 0 of the ramp's space.
    ramp->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}}, {0, 2, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    // At x = 0 the ray passes beside the widened box, which starts at 1.5, and goes down 7 units
    // to the ramp at y = -2.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.transform, &ramp->transform());
    EXPECT_NEAR(hit.point.y, -2.0f, 1e-4f);
    // Only the normal's axis matters here; its sign depends on the triangle's winding.
    EXPECT_NEAR(std::abs(hit.normal.y), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace rd
