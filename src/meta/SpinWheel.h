#pragma once
// The lucky-spin prize wheel. A turn lasts `spinTime` seconds along `animationCurve` and ends
// with the disc at spinTime × 360 − anglePerItem × slot + 180 degrees: slot i lies under the
// pointer at a disc angle of 180 − anglePerItem × i.
#include <functional>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Behaviour.h"

namespace rd {

class Transform;

class SpinWheel : public Behaviour {
public:
    Transform* content = nullptr;                              ///< the turning disc
    AnimationCurve animationCurve = AnimationCurve::Linear();  ///< normalised time → progress
    bool spinning = false;
    float anglePerItem = 60;  ///< degrees
    float spinTime = 5;       ///< seconds, and whole turns
    std::function<void()> _callBack;

    /// Turns to slot `weapon` and runs `callBack` when the disc stops; false, changing nothing,
    /// while a turn is in progress.
    bool Spin(int weapon, std::function<void()> callBack);
    /// Ends a turn in progress at once: the disc stops on its slot and the end action runs.
    void Finish();
    /// Disc angle (degrees) at which a turn to `weapon` stops.
    float TargetAngle(int weapon) const;

    /// A deactivation halts the turn; the wheel must not stay marked as turning.
    void OnDisable() override;

private:
    Coroutine IE_Spin(float target, float duration);
    void Stop(float target);

    CoroutineId m_turn = 0;
    float m_target = 0;
};

}  // namespace rd
