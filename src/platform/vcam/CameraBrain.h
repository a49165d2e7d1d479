#pragma once
// Drives the Camera on its object from the live virtual camera (VirtualCamera::PickLive). When
// the live camera changes it blends from the picture shown at that moment to the new camera's
// pose over `blendTime` seconds with an ease-in-out curve (0 = cut); while blending, the new
// camera keeps moving and the blend follows it. Without any live virtual camera the Camera is
// left where it is.
// Updates run after every LateUpdate (the Late phase), or, after SetUpdateInFixedStep(true), at
// the end of each fixed step (after the physics step), so cameras move in step with bodies.
// Every active virtual camera is updated, the brain's own pose last.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/vcam/VirtualCamera.h"

namespace rd {

class Camera;

class CameraBrain : public Behaviour {
public:
    float blendTime = 0.6f;        ///< seconds of scaled time
    bool ignoreTimeScale = false;  ///< blend and damp in real time

    void SetUpdateInFixedStep(bool value) { m_fixed = value; }
    bool updateInFixedStep() const { return m_fixed; }

    VirtualCamera* ActiveVirtualCamera() const { return m_live.get(); }
    bool IsBlending() const { return m_blending; }
    /// 0..1 through the current blend (1 when not blending).
    float BlendProgress() const;

    /// One update by `dt` seconds (the engine calls it in the chosen phase).
    void ManualUpdate(float dt);
    /// Ease-in-out weight of the blend at `t` in 0..1 (smoothstep).
    static float BlendWeight(float t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void CopySettingsTo(Component& other) const override;

    static const std::vector<CameraBrain*>& all();

private:
    void Apply(const CameraState& state);

    Camera* m_camera = nullptr;
    Ref<VirtualCamera> m_live;
    bool m_fixed = false;
    bool m_blending = false;
    float m_blendElapsed = 0;
    CameraState m_from;
    CameraState m_shown;
    bool m_hasShown = false;
};

}  // namespace rd
