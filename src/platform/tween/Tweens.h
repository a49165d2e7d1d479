#pragma once
// Ready-made tweens. Each returns a playing Tween; chain settings on it. Tweens of a transform
// use that transform as their target, so TweenManager::Kill(&transform) stops them.
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"

namespace rd {

/// Animates a value of type T through a getter and a setter. The start value is read when the
/// tween starts (after its delay) unless ChangeValues or From set it.
template <class T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(const T&)> setter, T end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}

    void Begin() override {
        if (!m_hasStart) m_start = m_getter();
        m_hasStart = true;
    }
    void Apply(float t) override { m_setter(m_start + (m_end - m_start) * t); }
    void ChangeValues(const T& start, const T& end) {
        m_start = start;
        m_end = end;
        m_hasStart = true;
    }
    const T& start() const { return m_start; }
    const T& end() const { return m_end; }

private:
    std::function<T()> m_getter;
    std::function<void(const T&)> m_setter;
    T m_start{};
    T m_end;
    bool m_hasStart = false;
};

/// Adds its change to the property each update instead of setting it, so several tweens of the
/// same property blend: their changes add up. The change (end minus the value when the tween is
/// made) is fixed at creation, so tweens made together all measure from the same value.
template <class T>
class BlendDriver final : public TweenDriver {
public:
    BlendDriver(std::function<T()> getter, std::function<void(const T&)> setter, T end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)) {
        T start = m_getter();
        m_change = end - start;
        m_applied = start - start;
    }
    void Apply(float t) override {
        T value = m_change * t;
        m_setter(m_getter() + (value - m_applied));
        m_applied = value;
    }

private:
    std::function<T()> m_getter;
    std::function<void(const T&)> m_setter;
    T m_change{}, m_applied{};
};

namespace Tweens {

template <class T>
Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
    return TweenManager::I().Create(
        std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end), duration);
}

template <class T>
Tween Blend(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
    return TweenManager::I().Create(
        std::make_unique<BlendDriver<T>>(std::move(getter), std::move(setter), end), duration);
}

/// Sets the tween's start and end values (a tween made by To or a transform tween).
template <class T>
bool ChangeValues(Tween tween, const T& start, const T& end) {
    auto* d = dynamic_cast<ValueDriver<T>*>(tween.driver());
    if (!d) return false;
    d->ChangeValues(start, end);
    return true;
}

/// A float from `from` to `to`, handed to `onValue` each update.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
/// A timer whose only effect is its completion.
Tween Timer(float duration);
/// Calls fn after `delay` seconds (as a completed timer).
Tween DelayedCall(float delay, std::function<void()> fn);

Tween DOMove(Transform& t, const Vector3& to, float duration);
Tween DOMoveY(Transform& t, float to, float duration);
Tween DOLocalMove(Transform& t, const Vector3& to, float duration);
Tween DOLocalMoveX(Transform& t, float to, float duration);
Tween DOLocalMoveY(Transform& t, float to, float duration);
Tween DOScale(Transform& t, const Vector3& to, float duration);
Tween DOScale(Transform& t, float to, float duration);
Tween DORotateQuaternion(Transform& t, const Quaternion& to, float duration);
Tween DOLocalRotate(Transform& t, const Vector3& eulerDegrees, float duration);
/// Shakes the local rotation around its start: `strength` degrees per axis, `vibrato`
/// oscillations per second, `randomness` 0..180 degrees of direction change, fading out when
/// `fadeOut`. Ends exactly at the start rotation.
Tween DOShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

}  // namespace Tweens
}  // namespace rd
