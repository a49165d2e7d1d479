#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

class RectTransform;

/// Turns the object about the axis through the screen.
class SpinningUI : public Behaviour {
public:
    Ref<RectTransform> rectComponent;
    float rotateSpeed = 200;  ///< degrees per second

    void Start() override;
    void Update() override;
};

}  // namespace rd
