// The lists of enabled cameras, lights, renderers, particle systems, virtual cameras and brains
// belong to the engine that made them: a new engine starts empty and counts from the start.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

class RenderRegistryTest : public test::EngineFixture {
protected:
    // Plain pointers to components of the current engine's objects, for use only while that engine
    // lives.
    struct Scene {
        Camera* camera;
        VirtualCamera* vcam;
    };
    // Makes one of each listed kind, in the same order on each call, so that the serials of two
    // engines can be compared.
    static Scene Populate() {
        GameObject* cam = GameObject::Create("Camera");
        Scene s{cam->AddComponent<Camera>(), nullptr};
        cam->AddComponent<CameraBrain>();
        GameObject::Create("Light")->AddComponent<Light>();
        GameObject::Create("Box")->AddComponent<MeshRenderer>(Primitives::Box(),
                                                              std::make_shared<Material>());
        GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
        s.vcam = GameObject::Create("Vcam")->AddComponent<VirtualCamera>();
        return s;
    }
};

TEST_F(RenderRegistryTest, ANewEngineStartsWithEmptyListsAndCountsEnableOrderAfresh) {
    Scene first = Populate();
    RunFrames(2);
    // The lists must be filled here, or finding them empty under the next engine would prove
    // nothing.
    ASSERT_EQ(Camera::allCameras().size(), 1u);
    ASSERT_NE(Light::main(), nullptr);
    ASSERT_EQ(Renderer::all().size(), 1u);
    ASSERT_EQ(ParticleSystem::all().size(), 1u);
    ASSERT_EQ(VirtualCamera::allActive().size(), 1u);
    ASSERT_EQ(CameraBrain::all().size(), 1u);
    // Copied out now, because the first scene's components must not be touched once their engine
    // is gone.
    uint64_t firstCameraSerial = first.camera->enableSerial();
    uint64_t firstVcamSerial = first.vcam->activationSerial();

    // Reset before the new engine is made: a plain assignment would construct the new one while
    // the old still lived.
    engine.reset();
    engine = std::make_unique<Engine>(std::make_unique<SimulatedClock>());
    EXPECT_TRUE(Camera::allCameras().empty());
    EXPECT_EQ(Light::main(), nullptr);
    EXPECT_TRUE(Renderer::all().empty());
    EXPECT_TRUE(ParticleSystem::all().empty());
    EXPECT_TRUE(VirtualCamera::allActive().empty());
    EXPECT_TRUE(CameraBrain::all().empty());
    // With no virtual camera enabled there is none to pick, and the result is null.
    EXPECT_EQ(VirtualCamera::PickLive(), nullptr);

    Scene second = Populate();
    RunFrames(2);
    // Equal only if counting began again: a counter running on across engines would give the
    // second camera a higher serial.
    EXPECT_EQ(second.camera->enableSerial(), firstCameraSerial);
    EXPECT_EQ(second.vcam->activationSerial(), firstVcamSerial);
    // The only virtual camera is the new one, so a pointer left from the first engine would show
    // here.
    EXPECT_EQ(VirtualCamera::PickLive(), second.vcam);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{second.camera});
}

}  // namespace
}  // namespace rd
