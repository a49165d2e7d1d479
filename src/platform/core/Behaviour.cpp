/*
 * Forwards coroutine and delayed-call requests to the engine's scheduler and keeps no schedule of
 * its own. Delayed calls are told apart by this behaviour together with the method-pointer bytes
 * in the key.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/CoroutineScheduler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rd {

Behaviour::~Behaviour() = default;

CoroutineId Behaviour::StartCoroutine(Coroutine coroutine) {
    // Deactivation stops coroutines, so one started on an inactive object would never be stopped.
    if (!gameObject().activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + gameObject().name() +
                     "' is inactive!");
        return 0;
    }
    return Engine::I()->coroutines().Start(*this, coroutine.Release());
}

void Behaviour::StopCoroutine(CoroutineId id) {
    // StartCoroutine returns 0 when it refuses, so that result can be passed back here and does
    // nothing.
    if (id != 0) Engine::I()->coroutines().Stop(id);
}

void Behaviour::StopAllCoroutines() {
    Engine::I()->coroutines().StopAll(*this);
}

// Invoke passes a rate of -1 for a single call; InvokeRepeating passes its interval in seconds.
void Behaviour::ScheduleInvoke(const MethodKey& key, MethodCall call, float delay, float rate) {
    Engine::I()->coroutines().Invoke(*this, key, call, delay, rate);
}

void Behaviour::CancelInvokeKey(const MethodKey& key) {
    Engine::I()->coroutines().CancelInvoke(*this, &key);
}
void Behaviour::CancelInvoke() {
    // The null key stands for every method, so all of this behaviour's delayed calls are dropped.
    Engine::I()->coroutines().CancelInvoke(*this, nullptr);
}
bool Behaviour::IsInvokingKey(const MethodKey& key) const {
    return Engine::I()->coroutines().IsInvoking(*this, key);
}

}  // namespace rd
