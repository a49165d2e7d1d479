#include "platform/core/Behaviour.h"

#include "platform/core/CoroutineScheduler.h"
#include "platform/core/Engine.h"

namespace rd {

Behaviour::~Behaviour() = default;

CoroutineId Behaviour::StartCoroutine(Coroutine coroutine) {
    return Engine::I()->coroutines().Start(*this, coroutine.Release());
}

void Behaviour::StopCoroutine(CoroutineId id) {
    if (id != 0) Engine::I()->coroutines().Stop(id);
}

void Behaviour::StopAllCoroutines() { Engine::I()->coroutines().StopAll(*this); }

void Behaviour::ScheduleInvoke(const MethodKey& key, std::function<void()> fn, float delay, float rate) {
    Engine::I()->coroutines().Invoke(*this, key, std::move(fn), delay, rate);
}

void Behaviour::CancelInvokeKey(const MethodKey& key) { Engine::I()->coroutines().CancelInvoke(*this, &key); }
void Behaviour::CancelInvoke() { Engine::I()->coroutines().CancelInvoke(*this, nullptr); }
bool Behaviour::IsInvokingKey(const MethodKey& key) const { return Engine::I()->coroutines().IsInvoking(*this, key); }

}  // namespace rd
