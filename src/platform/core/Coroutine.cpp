#include "platform/core/Coroutine.h"

#include "platform/core/CoroutineScheduler.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace rd {
namespace detail {
int CurrentFrame() {
    return Time::frameCount();
}
double ScaledTime() {
    return Time::timeAsDouble();
}
double RealTime() {
    return Time::unscaledTimeAsDouble();
}
}  // namespace detail

bool Coroutine::Awaiter::await_suspend(Handle parent) {
    CoroutineScheduler& scheduler = Engine::I()->coroutines();
    // A parent stopped while it ran (its object was deactivated, say) starts nothing more; it stays
    // suspended and its resumer destroys it.
    if (scheduler.IsCurrentStopped()) {
        child_handle().destroy();
        return true;
    }
    CoroutineId child = scheduler.StartChild(child_handle());
    // The child's first steps may have stopped the parent (deactivating the object, say): then it
    // stays suspended whether or not the child finished, and its resumer destroys it.
    if (scheduler.IsCurrentStopped()) return true;
    if (child == 0) return false;  // finished at once: the parent goes on without waiting
    parent.promise().wait = {WaitKind::Child, 0, detail::CurrentFrame(), child};
    return true;
}

}  // namespace rd
