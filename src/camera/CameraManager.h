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
    ::rd::CameraBrain* _brain = nullptr;
    VirtualCamera* _mainCam = nullptr;
    VirtualCamera* _xRayCam = nullptr;
    ::rd::CameraXRayUI* _cameraXRay = nullptr;
    VirtualCamera* _camLevelBonus = nullptr;

    ::rd::CameraBrain* Brain() const { return _brain; }
    VirtualCamera* MainCam() const { return _mainCam; }
    VirtualCamera* XRayCam() const { return _xRayCam; }
    ::rd::CameraXRayUI* CameraXRay() const { return _cameraXRay; }
    VirtualCamera* CamLevelBonus() const { return _camLevelBonus; }

    /// From now on the brain updates in the physics step (never switched back within a level).
    void SetBrainUpdateInFixedStep(bool value);
    /// Follow and look-at target of the x-ray virtual camera; no-op without one.
    void SetXRayCamTarget(Transform* target);
    /// The x-ray overlay camera on a bone, and off again; no-ops without one.
    void ShowCameraXRay(Transform* target);
    void HideCameraXRay();
};

}  // namespace rd
