/*
 * Checks the layer name table and the layer pair matrix that decides which bodies touch. The first
 * part works on names and bit masks alone; the others drop a box on layer 9 onto ground on layer 8
 * and judge by its height whether the pair collided. The matrix is changed after the objects
 * exist, so a change has to reach colliders already in the scene.
 */
#include <gtest/gtest.h>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "support/PhysicsTestScene.h"

namespace rd {
namespace {

class LayerMaskTest : public test::PhysicsTest {
protected:
    // Layer names are static and outlive the engine of one test, so names added here would
    // otherwise show up in the next.
    void TearDown() override {
        LayerMask::ResetNames();
        PhysicsTest::TearDown();
    }
};

TEST_F(LayerMaskTest, NamesStartWithTheDefaultsAndGameLayersCanBeAdded) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Enviroment"), -1);

    LayerMask::SetLayerName(8, "Enviroment");
    LayerMask::SetLayerName(9, "Player");
    EXPECT_EQ(LayerMask::NameToLayer("Enviroment"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "Player");
    // A mask has one bit per layer: layers 8 and 4 give 256 + 16 = 272. A name without a layer
    // adds no bit, as the next check shows.
    EXPECT_EQ(LayerMask::GetMask("Enviroment", "Water"), (1u << 8) | (1u << 4));
    EXPECT_EQ(LayerMask::GetMask("Nope"), 0u);
    LayerMask mask = LayerMask::GetMask("Player");
    EXPECT_TRUE(mask.Contains(9));
    EXPECT_FALSE(mask.Contains(8));
}

struct MatrixCase {
    const char* name;
    bool ignoreLayers;
    bool disableGroundCollider;
    bool rests;
};

class LayerMatrixTest : public test::PhysicsTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(LayerMatrixTest, BoxRestsOnGroundOnlyWhenTheirLayersCollideAndTheColliderIsOn) {
    const MatrixCase& c = GetParam();
    GameObject* ground = Ground(0.0f, 8);
    RigidbodyDef def;
    GameObject* box = Box("Box", Vector3(0, 2, 0), Vector3(1), &def, 9);
    auto* log = Add<test::ContactRecorder>(box);
    if (c.ignoreLayers) Physics::IgnoreLayerCollision(8, 9);
    if (c.disableGroundCollider) ground->GetComponent<Collider>()->SetEnabled(false);
    // Asked with the layers swapped, since a pair has no order.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(9, 8), c.ignoreLayers);

    RunFor(1.5f);

    // A unit box resting on ground at 0 has its centre at 0.5. One that falls through from 2 is
    // far below 0 after 1.5 seconds, so 0.4 parts the two outcomes.
    EXPECT_EQ(box->transform().position().y > 0.4f, c.rests);
    EXPECT_EQ(log->collisions.size(), c.rests ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrixTest,
                         ::testing::Values(MatrixCase{"Colliding", false, false, true},
                                           MatrixCase{"LayersIgnored", true, false, false},
                                           MatrixCase{"GroundDisabled", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerMaskTest, IgnoringLayersAfterContactLetsTheBodyDropThrough) {
    Ground(0.0f, 8);
    RigidbodyDef def;
    GameObject* box = Box("Box", Vector3(0, 0.5f, 0), Vector3(1), &def, 9);
    RunFor(1.0f);
    ASSERT_NEAR(box->transform().position().y, 0.5f, 0.02f);

    Physics::IgnoreLayerCollision(8, 9);
    // After a second at rest the box may be asleep, and a sleeping body would stay where it is
    // though its support is gone.
    box->GetComponent<Rigidbody>()->WakeUp();
    RunFor(1.0f);
    EXPECT_LT(box->transform().position().y, -1.0f);

    // Moving the box to another layer brings the ground back for it.
    Physics::IgnoreLayerCollision(8, 9, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
}

}  // namespace
}  // namespace rd
