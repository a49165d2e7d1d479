#pragma once
// A scriptable follow camera. In LateUpdate it blends toward target + offset at `_speedFollow`
// per second; in physics mode it blends in every fixed step at `_speedFollowPhysic` instead. A
// blend factor (step time × speed) of 1 or more lands exactly on the wanted position. Nothing
// happens until a scene turns following or orbiting on.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace rd {

class CameraFollower : public Behaviour {
public:
    Ref<Transform> _target;
    Vector3 _offset{0, 0, 0};
    Vector3 _wantedRotation{0, 0, 0};  ///< Euler angles, degrees
    float _speedFollow = 5;            ///< per second
    float _speedFollowPhysic = 5;      ///< per second
    bool _isKeepPosX = false;
    bool _isKeepPosY = false;
    float _speedRotateAround = 0;  ///< degrees per second
    bool _isActiveFollow = false;
    bool _isRotateAround = false;
    bool _isLookInTarget = false;
    bool _isPhysicTarget = false;
    float _initPosX = 0, _initPosY = 0;
    Vector3 _initOffset{0, 0, 0};

    void Start() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    void SetTarget(Transform* target, bool isPhysicTarget, bool isLookInTarget);
    void SetActiveFollow(bool b);
    void SetActiveRotateAround(bool b) { _isRotateAround = b; }
    void SetSpeedFollow(float val) { _speedFollow = val; }
    void SetIsPhysicTarget(bool b) { _isPhysicTarget = b; }
    void SetIsLookAtTarget(bool b) { _isLookInTarget = b; }
    /// Jumps to the follow pose at once.
    void GotoPosFollow();
    /// Stops following and animates to `posCam`'s world pose over `time` seconds.
    void MoveToPosCam(Transform& posCam, float time, std::function<void()> callBack = {});

    /// The per-frame wanted position for the current target (target must exist).
    Vector3 WantedPosition() const;

private:
    void Look();
};

}  // namespace rd
