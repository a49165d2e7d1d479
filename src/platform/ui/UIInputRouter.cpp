/*
 * Passes the touches of each frame on to the interface's event system. The constructor registers
 * an Input-phase system that calls Route, which translates each touch's phase and hands it over
 * with its finger id and position; the destructor removes that system again.
 */
#include "platform/ui/UIInputRouter.h"

#include "platform/input/Input.h"
#include "platform/ui/UIEventSystem.h"

namespace rd {
namespace {

PointerPhase ToPointerPhase(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return PointerPhase::Began;
        case TouchPhase::Moved:
            return PointerPhase::Moved;
        case TouchPhase::Stationary:
            return PointerPhase::Stationary;
        case TouchPhase::Ended:
            return PointerPhase::Ended;
        case TouchPhase::Canceled:
            return PointerPhase::Canceled;
    }
    // Reached only by a value outside the listed phases, which then ends the pointer as cancelled.
    return PointerPhase::Canceled;
}

}  // namespace

UIInputRouter::UIInputRouter(Engine& engine) : m_engine(engine) {
    engine.GetModule<UIEventSystem>();
    m_systemId = engine.AddSystem(
        EnginePhase::Input, [] { Route(); }, kOrder);
}

UIInputRouter::~UIInputRouter() {
    m_engine.RemoveSystem(m_systemId);
}

void UIInputRouter::Route() {
    UIEventSystem& events = UIEventSystem::I();
    for (const Touch& touch : Input::touches())
        events.HandlePointer(touch.fingerId, ToPointerPhase(touch.phase), touch.position);
}

}  // namespace rd
