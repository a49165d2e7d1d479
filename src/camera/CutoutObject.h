#pragma once
// Every frame: tells the materials of each wall between its camera and the character where the
// character is on screen, so the cut-out shader opens a soft round hole there.
// "_CutoutPos" = (viewport x, viewport y ÷ screen aspect, 0, 0), "_CutoutSize" 0.1,
// "_FalloffSize" 0.05. A wall that stops blocking keeps the values last written. A run that shows
// nothing (RenderModule::ShowsNothing) skips the work.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsTypes.h"

namespace rd {

class Camera;

class CutoutObject : public Behaviour {
public:
    static constexpr float kCutoutSize = 0.1f;
    static constexpr float kFalloffSize = 0.05f;

    Ref<Transform> targetObject;
    uint32_t wallMask = ~0u;
    Ref<Camera> mainCamera;

    void Awake() override;
    void Update() override;

private:
    std::vector<RaycastHit> m_hits;
};

}  // namespace rd
