#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

/// Drifts between two anchored positions forever; each enable starts again from `_posFrom`.
class AutoMoveUI : public Behaviour {
public:
    Vector3 _posFrom{0.0f};
    Vector3 _posTo{0.0f};
    float _timeMove = 0;  ///< seconds per leg

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rd
