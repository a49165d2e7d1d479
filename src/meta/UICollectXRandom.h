#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class RectTransform;

/// The marker that sweeps over the win screen's multiplier bar (positions in anchored x).
class UICollectXRandom : public Behaviour {
public:
    RectTransform* _objectMove = nullptr;
    Vector2 _rangleMove{-400.0f, 400.0f};  ///< start, end of the sweep
    float _timeMove = 1.0f;                ///< seconds per sweep
    Vector2 _rangleValueX4{-80.0f, 80.0f};
    Vector2 _rangleValueX3{-240.0f, 240.0f};
    bool IsRun = false;
};

}  // namespace rd
