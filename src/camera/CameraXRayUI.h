#pragma once
// The x-ray overlay camera: shown at a bone break, it closes in on the bone in every physics
// step (blend factor step time × `_speed`, clamped to 1) and looks at it. Its Camera draws the
// skeleton into a render texture that the HUD's x-ray frame shows over the surface camera's
// picture of the level.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace rd {

class Camera;
class RawImage;

class CameraXRayUI : public Behaviour {
public:
    Vector3 _offset{0, 0, 0};  ///< world axes
    float _speed = 4;          ///< per second
    Ref<Transform> _tagetTest;
    bool _isFollow = false;
    Ref<Transform> _target;
    /// Draws the level from the same spot for the inset's "Surface" picture; may be null.
    Ref<Camera> _surfaceCamera;

    void Show(Transform* target);
    void Hide();
    void ShowTest() { Show(_tagetTest.get()); }
    void FixedUpdate() override;

private:
    void ConnectScreen();
    std::vector<RawImage*> m_images;  ///< ConnectScreen's scratch: it runs at every break
};

}  // namespace rd
