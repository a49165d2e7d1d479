#include "platform/core/Coroutine.h"

#include "platform/core/CoroutineScheduler.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace rd {
namespace detail {
int CurrentFrame() { return Time::frameCount(); }
double ScaledTime() { return Time::timeAsDouble(); }
double RealTime() { return Time::unscaledTimeAsDouble(); }
}  // namespace detail

bool Coroutine::Awaiter::await_suspend(Handle parent) {
    CoroutineId child = Engine::I()->coroutines().StartChild(child_handle());
    if (child == 0) return false;  // finished at once: the parent goes on without waiting
    parent.promise().wait = {WaitKind::Child, 0, detail::CurrentFrame(), child};
    return true;
}

}  // namespace rd
