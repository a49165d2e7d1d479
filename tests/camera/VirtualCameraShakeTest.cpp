/*
 * Checks that a shake moves the camera's followOffset for a short while and then puts back the
 * exact rest value. The object is switched off before the shake component is added, so a test
 * starts the shake by activating it. The tests then follow the offset until IsShaking turns false,
 * or switch the object off midway.
 */
#include <gtest/gtest.h>

#include "camera/VirtualCameraShake.h"
#include "platform/core/GameObject.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class VirtualCameraShakeTest : public test::EngineFixture {
protected:
    void SetUp() override {
        test::EngineFixture::SetUp();
        GameObject* go = GameObject::Create("XRayCam");
        camera = go->AddComponent<VirtualCamera>();
        camera->followOffset = rest;
        go->SetActive(false);
        shake = go->AddComponent<VirtualCameraShake>();
    }
    const Vector3 rest{2.6f, 3.0f, 6.2f};
    VirtualCamera* camera = nullptr;
    VirtualCameraShake* shake = nullptr;
};

TEST_F(VirtualCameraShakeTest, SwitchingTheCameraOnJoltsItThenItSitsExactlyWhereItWas) {
    camera->gameObject().SetActive(true);
    float largest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            largest = std::max(largest, glm::length(camera->followOffset - rest));
            // A displacement of one amplitude on all three axes has length √3, about 1.73
            // amplitudes, and still fits this bound.
            EXPECT_LE(glm::length(camera->followOffset - rest), shake->amplitude * 1.8f);
            return !shake->IsShaking();
        },
        1.0f));
    // Without a lower bound, a shake that never moved the camera would pass.
    EXPECT_GT(largest, shake->amplitude * 0.3f);
    EXPECT_EQ(camera->followOffset, rest);
}

TEST_F(VirtualCameraShakeTest, SwitchedOffMidShakeAndOnAgainItStartsFromTheSameRest) {
    camera->gameObject().SetActive(true);
    RunFrames(3);
    ASSERT_NE(camera->followOffset, rest);
    camera->gameObject().SetActive(false);
    // No frame runs in between, so the rest offset has to be back when SetActive(false) returns.
    EXPECT_EQ(camera->followOffset, rest);
    camera->gameObject().SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return !shake->IsShaking(); }, 1.0f));
    EXPECT_EQ(camera->followOffset, rest);
}

}  // namespace
}  // namespace rd
