#include <gtest/gtest.h>

#include "support/PhysicsTestScene.h"

namespace rd {
namespace {

// A wheel turning under a fixed arrow, as the bonus reward wheel does: one sector box on the
// wheel's rim at (0, 1) in wheel space, the arrow's small trigger circle at (0, 1) in the world.
class Physics2DTest : public test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        wheel = GameObject::Create("Wheel");
        wheel->transform().SetEulerAngles(Vector3(0, 0, 90));
        item = GameObject::Create("Item", &wheel->transform());
        item->transform().SetLocalPosition(Vector3(0, 1, 0));
        item->AddComponent<BoxCollider2D>()->SetSize(Vector2(0.3f, 0.2f));
        itemLog = item->AddComponent<test::ContactRecorder>();
        arrow = GameObject::Create("Arrow");
        arrow->transform().SetPosition(Vector3(0, 1, 0));
        auto* circle = arrow->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.05f);
        circle->SetIsTrigger(true);
        arrowLog = arrow->AddComponent<test::ContactRecorder>();
    }
    /// Turns the wheel by `degrees` a frame for `frames` frames.
    void Spin(float degrees, int frames) {
        for (int i = 0; i < frames; ++i) {
            wheel->transform().Rotate(Vector3(0, 0, degrees));
            RunFrames(1);
        }
    }
    GameObject *wheel = nullptr, *item = nullptr, *arrow = nullptr;
    test::ContactRecorder *itemLog = nullptr, *arrowLog = nullptr;
};

TEST_F(Physics2DTest, SectorPassingUnderTheArrowEntersOncePerPassOnBothSides) {
    Spin(-3.0f, 60);  // 90 -> -90 degrees: passes 0 once
    ASSERT_EQ(arrowLog->triggers2D.size(), 1u);
    EXPECT_EQ(arrowLog->triggers2D[0].get(), item->GetComponent<Collider2D>());
    ASSERT_EQ(itemLog->triggers2D.size(), 1u);
    EXPECT_EQ(itemLog->triggers2D[0].get(), arrow->GetComponent<Collider2D>());

    Spin(-3.0f, 120);  // one more whole turn
    EXPECT_EQ(arrowLog->triggers2D.size(), 2u);
    EXPECT_EQ(itemLog->triggers2D.size(), 2u);
}

TEST_F(Physics2DTest, TwoSolidCollidersOverlappingReportNothing) {
    arrow->GetComponent<Collider2D>()->SetIsTrigger(false);
    Spin(-3.0f, 60);
    EXPECT_TRUE(arrowLog->triggers2D.empty());
    EXPECT_TRUE(itemLog->triggers2D.empty());
}

TEST_F(Physics2DTest, DisabledColliderNoLongerEnters) {
    item->GetComponent<Collider2D>()->SetEnabled(false);
    Spin(-3.0f, 60);
    EXPECT_TRUE(arrowLog->triggers2D.empty());
}

}  // namespace
}  // namespace rd
