#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace rd {

class Camera;

/// The picture of the preview character on a screen (a RawImage on the same object): the
/// preview camera draws only while a screen that shows it is up.
class UIPreviewScreen : public Behaviour {
public:
    Ref<Camera> _camera;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rd
