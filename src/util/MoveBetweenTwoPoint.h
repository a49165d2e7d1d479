#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace rd {

/// Shuttles its object between two points, linear, back and forth for ever; disabling it stops
/// every animation of its transform.
class MoveBetweenTwoPoint : public Behaviour {
public:
    Ref<Transform> _point1;
    Ref<Transform> _point2;
    float _timeMove = 1;

    void Start() override;
    void OnDisable() override;
};

}  // namespace rd
