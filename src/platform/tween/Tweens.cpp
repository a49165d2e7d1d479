/*
 * Builds the ready-made tweens by pairing a driver, which turns eased progress into a value, with
 * the timing of TweenManager. Moves and scales go through OnTransform and a ValueDriver that reads
 * its start when the tween begins; the rotations run a 0 to 1 Float and record their start in
 * OnStart; the shake has a driver of its own. Lambdas and ShakeDriver refer to the Transform
 * directly, so these tweens set it as their target, which ends them once it is destroyed.
 */
#include "platform/tween/Tweens.h"

#include <cmath>

#include "platform/core/Random.h"

namespace rd::Tweens {
namespace {

class FloatDriver final : public TweenDriver {
public:
    FloatDriver(float from, float to, std::function<void(float)> fn)
        : m_from(from), m_to(to), m_fn(std::move(fn)) {}
    // Progress is not clamped, so an overshooting ease passes the end: from 2 to 6, a t of 1.1
    // gives 6.4.
    void Apply(float t) override {
        if (m_fn) m_fn(m_from + (m_to - m_from) * t);
    }

private:
    float m_from, m_to;
    std::function<void(float)> m_fn;
};

// For tweens that need only the manager's timing and callbacks.
class NoDriver final : public TweenDriver {
public:
    void Apply(float) override {}
};

class ShakeDriver final : public TweenDriver {
public:
    // Vibrato is at least 1, since with 0 the sine would stand still and leave a fixed tilt.
    ShakeDriver(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut)
        : m_transform(&t),
          m_duration(duration),
          m_strength(strength),
          m_vibrato(std::max(1, vibrato)),
          m_randomness(randomness),
          m_fadeOut(fadeOut) {}
    void Begin() override {
        m_start = m_transform->localRotation();
        m_phase = Random::Range(0.0f, 360.0f);
    }
    // Each call starts from m_start instead of the current rotation, so offsets never pile up.
    // With a 0.5 s duration and vibrato 10, t = 0.25 is 0.125 s or 1.25 oscillations, and a fading
    // shake is at 75 % of its strength.
    void Apply(float t) override {
        if (t >= 1.0f) {
            m_transform->SetLocalRotation(m_start);
            return;
        }
        float seconds = t * m_duration;
        float fade = m_fadeOut ? 1.0f - t : 1.0f;
        // A sine per axis; the randomness shifts each axis' phase.
        float w = 2.0f * Mathf::PI * float(m_vibrato) * seconds;
        // With 90 degrees, y runs a quarter cycle ahead of x and z half a cycle; with 0 the three
        // axes swing together.
        float shift = m_randomness * Mathf::Deg2Rad;
        Vector3 offset(std::sin(w + m_phase), std::sin(w + m_phase + shift),
                       std::sin(w + m_phase + 2 * shift));
        m_transform->SetLocalRotation(m_start * EulerDegrees(offset * m_strength * fade));
    }

private:
    Transform* m_transform;
    float m_duration;
    Vector3 m_strength;
    int m_vibrato;
    float m_randomness;
    bool m_fadeOut;
    Quaternion m_start{1, 0, 0, 0};
    float m_phase = 0;
};

template <class T>
Tween OnTransform(Transform& t, std::function<T()> get, std::function<void(const T&)> set, T to,
                  float duration) {
    Tween tween = To<T>(std::move(get), std::move(set), to, duration);
    // The getter and setter refer to t, so the target is what keeps them from running after it is
    // destroyed.
    tween.SetTarget(&t);
    return tween;
}

}  // namespace

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return TweenManager::I().Create(std::make_unique<FloatDriver>(from, to, std::move(onValue)), duration);
}

Tween Timer(float duration) {
    return TweenManager::I().Create(std::make_unique<NoDriver>(), duration);
}

// The wait is the tween's duration, not its delay, so Kill(true) or Complete calls fn early.
Tween DelayedCall(float delay, std::function<void()> fn) {
    return Timer(delay).SetEase(Ease::Linear).OnComplete(std::move(fn));
}

Tween DOMove(Transform& t, const Vector3& to, float duration) {
    return OnTransform<Vector3>(
        t, [&t] { return t.position(); }, [&t](const Vector3& v) { t.SetPosition(v); }, to, duration);
}
Tween DOMoveY(Transform& t, float to, float duration) {
    return OnTransform<float>(
        t, [&t] { return t.position().y; },
        [&t](const float& y) {
            // The position is read afresh on each update and only y replaced, so x and z stay free
            // for other tweens or code to move.
            Vector3 p = t.position();
            p.y = y;
            t.SetPosition(p);
        },
        to, duration);
}
Tween DOLocalMove(Transform& t, const Vector3& to, float duration) {
    return OnTransform<Vector3>(
        t, [&t] { return t.localPosition(); }, [&t](const Vector3& v) { t.SetLocalPosition(v); }, to,
        duration);
}
Tween DOLocalMoveX(Transform& t, float to, float duration) {
    return OnTransform<float>(
        t, [&t] { return t.localPosition().x; },
        [&t](const float& x) {
            Vector3 p = t.localPosition();
            p.x = x;
            t.SetLocalPosition(p);
        },
        to, duration);
}
Tween DOLocalMoveY(Transform& t, float to, float duration) {
    return OnTransform<float>(
        t, [&t] { return t.localPosition().y; },
        [&t](const float& y) {
            Vector3 p = t.localPosition();
            p.y = y;
            t.SetLocalPosition(p);
        },
        to, duration);
}
Tween DOScale(Transform& t, const Vector3& to, float duration) {
    return OnTransform<Vector3>(
        t, [&t] { return t.localScale(); }, [&t](const Vector3& v) { t.SetLocalScale(v); }, to, duration);
}
Tween DOScale(Transform& t, float to, float duration) {
    return DOScale(t, Vector3(to), duration);
}

Tween DORotateQuaternion(Transform& t, const Quaternion& to, float duration) {
    // Slerp keeps the path on the shortest arc; the value driver would blend linearly.
    auto start = std::make_shared<Quaternion>();
    // The start is shared between two lambdas: OnStart fills it in after any delay, before the
    // first update passes a value to the slerp.
    Tween tween =
        Float(0, 1, duration, [&t, start, to](float k) { t.SetRotation(glm::slerp(*start, to, k)); });
    tween.SetTarget(&t).OnStart([&t, start] { *start = t.rotation(); });
    return tween;
}

// Blends the angles per axis, so turns of 180 degrees or more are kept: from 0 to 360 on one axis,
// k = 0.5 gives 180, a full turn in all.
Tween DOLocalRotate(Transform& t, const Vector3& eulerDegrees, float duration) {
    auto start = std::make_shared<Vector3>();
    Tween tween = Float(0, 1, duration, [&t, start, eulerDegrees](float k) {
        t.SetLocalRotation(EulerDegrees(*start + (eulerDegrees - *start) * k));
    });
    tween.SetTarget(&t).OnStart([&t, start] { *start = t.localEulerAngles(); });
    return tween;
}

Tween DOShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                      bool fadeOut) {
    Tween tween = TweenManager::I().Create(
        std::make_unique<ShakeDriver>(t, duration, strength, vibrato, randomness, fadeOut), duration);
    // ShakeDriver turns progress back into seconds, which holds only for a linear ease; another
    // would bend the oscillation rate.
    tween.SetTarget(&t).SetEase(Ease::Linear);
    return tween;
}

}  // namespace rd::Tweens
