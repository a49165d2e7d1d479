#pragma once
// The camera rig's owner: the brain on the real camera, the three virtual cameras the game flow
// switches on and off through their objects, and the x-ray overlay camera.
#include "base/Singleton.h"
#include "platform/core/GameObject.h"

namespace rd {

class CameraBrain;
class VirtualCamera;
class CameraXRayUI;

class CameraManager : public Singleton<CameraManager> {
public:
    Ref<::rd::CameraBrain> _brain;
    Ref<VirtualCamera> _mainCam;
    Ref<VirtualCamera> _xRayCam;
    Ref<::rd::CameraXRayUI> _cameraXRay;
    Ref<VirtualCamera> _camLevelBonus;

    ::rd::CameraBrain* Brain() const;
    VirtualCamera* MainCam() const;
    VirtualCamera* XRayCam() const;
    ::rd::CameraXRayUI* CameraXRay() const;
    VirtualCamera* CamLevelBonus() const;

    /// From now on the brain updates in the physics step (never switched back within a level).
    void SetBrainUpdateInFixedStep(bool value);
    /// Follow and look-at target of the x-ray virtual camera; no-op without one.
    void SetXRayCamTarget(Transform* target);
    /// The x-ray overlay camera on a bone, and off again; no-ops without one.
    void ShowCameraXRay(Transform* target);
    void HideCameraXRay();
};

}  // namespace rd
