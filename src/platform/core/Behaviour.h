#pragma once
// A component with coroutines and delayed calls. Coroutines stop when the object is deactivated
// or destroyed; disabling the behaviour alone lets them run on. Delayed calls survive
// deactivation and are dropped when the behaviour is destroyed.
#include <array>
#include <cstring>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

namespace rd {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    /// Runs the coroutine at once up to its first wait. On an inactive object it logs a warning,
    /// runs nothing and returns 0.
    CoroutineId StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    /// Calls `method` on this object after `delay` seconds of scaled time; never inside this call.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        T* self = static_cast<T*>(this);
        ScheduleInvoke(
            KeyOf(method), [self, method] { (self->*method)(); }, delay, -1.0f);
    }
    /// Calls `method` after `delay`, then every `rate` seconds.
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float rate) {
        T* self = static_cast<T*>(this);
        ScheduleInvoke(
            KeyOf(method), [self, method] { (self->*method)(); }, delay, rate);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKey(KeyOf(method));
    }
    void CancelInvoke();
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKey(KeyOf(method));
    }

    using MethodKey = std::array<unsigned char, 16>;

private:
    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    void ScheduleInvoke(const MethodKey& key, std::function<void()> fn, float delay, float rate);
    void CancelInvokeKey(const MethodKey& key);
    bool IsInvokingKey(const MethodKey& key) const;
};

}  // namespace rd
