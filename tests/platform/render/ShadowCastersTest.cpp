// Which renderers the light's pass draws: only casters whose shadow can land in the shadowed part
// of the view, wherever the caster itself is.
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "support/RenderModuleFixture.h"

namespace rd {
namespace {

class ShadowCastersTest : public test::RenderModuleFixture {
protected:
    void SetUp() override {
        RenderModuleFixture::SetUp();
        AddCamera({0, 2, 0});
        AddOverheadSun();
    }
    MeshRenderer* Box(const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        return go->AddComponent<MeshRenderer>(Primitives::Box(Vector3(1)), std::make_shared<Material>());
    }
};

TEST_F(ShadowCastersTest, ACasterAboveTheViewThrowsItsShadowIntoIt) {
    MeshRenderer* above = Box("Above", {0, 30, 10});
    RunFrames(1);
    EXPECT_FALSE(above->isVisible());
    EXPECT_EQ(render->stats().shadowDrawCalls + render->stats().cpuShadowCasters, 1);
}

TEST_F(ShadowCastersTest, ACasterWhoseShadowFallsBesideTheViewIsLeftOut) {
    // Within the light's square around the view, but their shadows fall to either side of it.
    Box("Right", {25, 8, 10});
    Box("Left", {-25, 8, 20});
    RunFrames(1);
    EXPECT_EQ(render->stats().shadowDrawCalls + render->stats().cpuShadowCasters, 0);
}

}  // namespace
}  // namespace rd
