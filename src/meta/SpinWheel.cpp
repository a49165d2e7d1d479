/*
 * Turns the disc to a chosen slot in a coroutine and reports the end through a callback. The
 * natural end and Finish both go through Stop, which runs the callback once; OnDisable drops it
 * instead.
 */
#include "meta/SpinWheel.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace rd {

float SpinWheel::TargetAngle(int weapon) const {
    // With the defaults, slot 2 gives 5 × 360 − 60 × 2 + 180 = 1860 degrees, which rests at 60.
    return spinTime * 360.0f - anglePerItem * float(weapon) + 180.0f;
}

bool SpinWheel::Spin(int weapon, std::function<void()> callBack) {
    if (spinning) return false;
    _callBack = std::move(callBack);
    m_target = TargetAngle(weapon);
    if (!gameObject().activeInHierarchy()) return false;  // an inactive wheel cannot turn
    CoroutineId id = StartCoroutine(IE_Spin(m_target, spinTime));
    if (spinning) m_turn = id;  // a zero-length turn has already ended
    return true;
}

Coroutine SpinWheel::IE_Spin(float target, float duration) {
    spinning = true;
    float t = 0;
    float start = 0;
    if (content) {
        start = std::fmod(content->localEulerAngles().z, 360.0f);
        // Brings the start into one positive turn: −30 becomes 330.
        if (start < 0) start += 360.0f;
    }
    float distance = target - start;
    while (t < duration) {
        if (content)
            content->SetLocalEulerAngles({0, 0, start + distance * animationCurve.Evaluate(t / duration)});
        t += Time::deltaTime();
        co_await NextFrame();
    }
    // Cleared before Stop, because the callback may start a new turn whose id must not be wiped.
    m_turn = 0;
    Stop(start + distance);
}

void SpinWheel::Stop(float target) {
    if (content) content->SetLocalEulerAngles({0, 0, target});
    spinning = false;
    if (_callBack) {
        // The callback is moved out first, so it can call Spin again without losing the new one.
        std::function<void()> done = std::move(_callBack);
        _callBack = nullptr;
        done();
    }
}

void SpinWheel::Finish() {
    if (!spinning) return;
    if (m_turn) StopCoroutine(m_turn);
    m_turn = 0;
    Stop(m_target);
}

void SpinWheel::OnDisable() {
    if (!spinning) return;
    // Halted without Finish (the scene going away): free the wheel, pay nothing.
    if (content) content->SetLocalEulerAngles({0, 0, m_target});
    spinning = false;
    _callBack = nullptr;
    m_turn = 0;
}

}  // namespace rd
