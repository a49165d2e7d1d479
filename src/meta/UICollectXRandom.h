#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace rd {

class RectTransform;

/// The marker that sweeps back and forth over the win screen's multiplier bar; where it stands
/// gives the multiplier (positions in anchored x, bounds inclusive).
class UICollectXRandom : public Behaviour {
public:
    Ref<RectTransform> _objectMove;
    Vector2 _rangleMove{-400.0f, 400.0f};  ///< start, end of the sweep
    float _timeMove = 1.0f;                ///< seconds per sweep
    Vector2 _rangleValueX4{-80.0f, 80.0f};
    Vector2 _rangleValueX3{-240.0f, 240.0f};
    bool IsRun = false;

    void Start() override;
    /// 4 inside the x4 range (tested first, so it wins where the ranges overlap), else 3 inside
    /// the x3 range, else 2.
    int32_t GetValue() const;
    void Stop();
};

}  // namespace rd
