#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace rd {

class VirtualCamera;

/// A short jolt of the virtual camera on the same object each time it is switched on (the break
/// view): its follow offset shakes with a fading amplitude for `duration` seconds of game time,
/// then sits exactly where it was. It moves only the camera, never the clock.
class VirtualCameraShake : public Behaviour {
public:
    float duration = 0.35f;  ///< seconds
    float amplitude = 0.2f;  ///< world units at the start
    float frequency = 22;    ///< shakes per second

    bool IsShaking() const { return m_shaking; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Ref<VirtualCamera> m_camera;
    Vector3 m_rest{0.0f};
    float m_elapsed = 0;
    bool m_shaking = false;
};

}  // namespace rd
