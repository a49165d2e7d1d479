#pragma once
// Runs Input::ProcessFrame in the Input phase. When SDL video is running it first drains SDL's
// events: fingers (the desktop mouse arrives as finger events too), keys, right/middle mouse
// buttons and hover, and the window's close request (Application::Quit).
#include <functional>

#include "platform/core/Engine.h"

union SDL_Event;

namespace rd {

class InputModule final : public EngineModule {
public:
    explicit InputModule(Engine& engine);
    ~InputModule() override;

    /// Reads SDL's queue into Input (done by the Input-phase system).
    void PumpDeviceEvents();
    /// Sees every SDL event first (the GUI layer's feed); the game still gets them all. Null for none.
    void SetEventTap(std::function<void(const SDL_Event&)> tap) { m_tap = std::move(tap); }

private:
    Engine& m_engine;
    int m_systemId = 0;
    std::function<void(const SDL_Event&)> m_tap;
};

}  // namespace rd
