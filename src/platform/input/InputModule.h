#pragma once
// Runs Input::ProcessFrame in the Input phase. When SDL video is running it first drains SDL's
// events: fingers (the desktop mouse arrives as finger events too), keys, right/middle mouse
// buttons and hover, and the window's close request (Application::Quit).
#include "platform/core/Engine.h"

namespace rd {

class InputModule final : public EngineModule {
public:
    explicit InputModule(Engine& engine);
    ~InputModule() override;

    /// Reads SDL's queue into Input (done by the Input-phase system).
    void PumpDeviceEvents();

private:
    Engine& m_engine;
    int m_systemId = 0;
};

}  // namespace rd
