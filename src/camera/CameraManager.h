#pragma once
// The camera rig's owner. For now it holds the objects of the virtual cameras the game flow
// switches on, plus the few settings the character asks of the rig; the camera brain and the
// x-ray view read them once they exist. Each request is a no-op when its camera is missing.
#include "core/Singleton.h"
#include "platform/core/GameObject.h"

namespace rd {

class CameraManager : public Singleton<CameraManager> {
public:
    GameObject* _brain = nullptr;
    GameObject* _mainCam = nullptr;
    GameObject* _xRayCam = nullptr;
    GameObject* _cameraXRay = nullptr;
    GameObject* _camLevelBonus = nullptr;

    GameObject* Brain() const { return _brain; }
    GameObject* MainCam() const { return _mainCam; }
    GameObject* XRayCam() const { return _xRayCam; }
    GameObject* CameraXRay() const { return _cameraXRay; }
    GameObject* CamLevelBonus() const { return _camLevelBonus; }

    /// From now on the brain updates in the physics step (never switched back within a level).
    void SetBrainUpdateInFixedStep(bool value) {
        if (_brain) m_brainInFixedStep = value;
    }
    bool BrainUpdatesInFixedStep() const { return m_brainInFixedStep; }

    /// Follow and look-at target of the x-ray virtual camera.
    void SetXRayCamTarget(Transform* target) {
        if (_xRayCam) m_xRayTarget = target;
    }
    Transform* XRayCamTarget() const { return m_xRayTarget.get(); }

    /// The x-ray overlay camera on a bone, and off again.
    void ShowCameraXRay(Transform* target) {
        if (!_cameraXRay) return;
        m_cameraXRayTarget = target;
        _cameraXRay->SetActive(true);
    }
    void HideCameraXRay() {
        if (_cameraXRay) _cameraXRay->SetActive(false);
    }
    Transform* CameraXRayTarget() const { return m_cameraXRayTarget.get(); }

private:
    bool m_brainInFixedStep = false;
    Ref<Transform> m_xRayTarget;
    Ref<Transform> m_cameraXRayTarget;
};

}  // namespace rd
