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
        ScheduleInvoke(KeyOf(method), &CallMethod<T>, delay, -1.0f);
    }
    /// Calls `method` after `delay`, then every `rate` seconds.
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float rate) {
        ScheduleInvoke(KeyOf(method), &CallMethod<T>, delay, rate);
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
    /// Calls the method a key holds on a behaviour; a plain function, so scheduling one allocates
    /// nothing.
    using MethodCall = void (*)(Behaviour&, const MethodKey&);

private:
    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    template <class T>
    static void CallMethod(Behaviour& self, const MethodKey& key) {
        void (T::*method)() = nullptr;
        std::memcpy(&method, key.data(), sizeof(method));
        (static_cast<T&>(self).*method)();
    }
    void ScheduleInvoke(const MethodKey& key, MethodCall call, float delay, float rate);
    void CancelInvokeKey(const MethodKey& key);
    bool IsInvokingKey(const MethodKey& key) const;
};

}  // namespace rd
