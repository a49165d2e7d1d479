#pragma once
// An engine with its render module at the game's screen size, with helpers to place a camera and
// a sun: for tests that read what the module puts in its passes.
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace rd::test {

class RenderModuleFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        render = &engine->GetModule<RenderModule>();
    }
    /// A camera at `at`, looking along +z.
    Camera* AddCamera(const Vector3& at) {
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition(at);
        return cam->AddComponent<Camera>();
    }
    /// A sun shining straight down.
    Light* AddOverheadSun() {
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetEulerAngles({90, 0, 0});
        return sun->AddComponent<Light>();
    }
    RenderModule* render = nullptr;
};

}  // namespace rd::test
