#pragma once
// A camera pose the brain can show. Each update it moves its own transform toward the follow
// target plus `followOffset` (world axes), closing the gap per axis with a time constant of
// `damping` seconds (0 = stick exactly), then turns to look at the look-at target when there is
// one (otherwise it keeps its own rotation). The first update after it becomes active jumps
// straight to the wanted position.
// Among enabled virtual cameras the live one has the highest priority; ties go to the one
// activated last.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

/// What a camera shows: pose and vertical field of view (degrees).
struct CameraState {
    Vector3 position{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;
};

class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    Vector3 followOffset{0, 0, 0};  ///< world units, world axes
    Vector3 damping{0, 0, 0};       ///< seconds per axis; 0 = no lag
    float fieldOfView = 60.0f;      ///< vertical, degrees

    Transform* Follow() const { return m_follow.get(); }
    Transform* LookAt() const { return m_lookAt.get(); }
    void SetFollow(Transform* target) { m_follow = target; }
    void SetLookAt(Transform* target) { m_lookAt = target; }

    /// Moves toward the targets by `dt` seconds.
    void UpdateCamera(float dt);
    /// The pose after the last update.
    CameraState State() const;
    /// Skips the damping on the next update.
    void SnapNextUpdate() { m_snap = true; }

    /// Order of activation: higher = activated later.
    uint64_t activationSerial() const { return m_serial; }
    /// Enabled virtual cameras on active objects, in activation order.
    static const std::vector<VirtualCamera*>& allActive();
    /// The camera a brain shows: highest priority, latest activated on ties; null when none.
    static VirtualCamera* PickLive();

    void OnEnable() override;
    void OnDisable() override;
    void CopySettingsTo(Component& other) const override;

private:
    Ref<Transform> m_follow;
    Ref<Transform> m_lookAt;
    bool m_snap = true;
    uint64_t m_serial = 0;
};

}  // namespace rd
