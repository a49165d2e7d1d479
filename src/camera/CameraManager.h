#pragma once
// The camera rig's owner. For now it holds the objects of the virtual cameras the game flow
// switches on; the camera brain and the x-ray view join them with the rendering.
#include "core/Singleton.h"

namespace rd {

class GameObject;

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
};

}  // namespace rd
