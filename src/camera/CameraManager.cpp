/*
 * Gives access to the rig's cameras and forwards a few commands to the brain and the x-ray
 * cameras. The commands test their reference first, so a rig without that camera ignores them.
 */
#include "camera/CameraManager.h"

#include "camera/CameraXRayUI.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"

namespace rd {

CameraBrain* CameraManager::Brain() const {
    return _brain.get();
}
VirtualCamera* CameraManager::MainCam() const {
    return _mainCam.get();
}
VirtualCamera* CameraManager::XRayCam() const {
    return _xRayCam.get();
}
CameraXRayUI* CameraManager::CameraXRay() const {
    return _cameraXRay.get();
}
VirtualCamera* CameraManager::CamLevelBonus() const {
    return _camLevelBonus.get();
}

void CameraManager::SetBrainUpdateInFixedStep(bool value) {
    if (_brain) _brain->SetUpdateInFixedStep(value);
}

// Affects the virtual camera alone; the overlay camera gets its own target through ShowCameraXRay.
// Follow and look-at share one target, so the camera both moves with it and aims at it.
void CameraManager::SetXRayCamTarget(Transform* target) {
    if (!_xRayCam) return;
    _xRayCam->SetFollow(target);
    _xRayCam->SetLookAt(target);
}

void CameraManager::ShowCameraXRay(Transform* target) {
    if (_cameraXRay) _cameraXRay->Show(target);
}

void CameraManager::HideCameraXRay() {
    if (_cameraXRay) _cameraXRay->Hide();
}

}  // namespace rd
