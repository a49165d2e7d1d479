#pragma once
// Feeds every touch of the frame to UIEventSystem::HandlePointer, in the Input phase right after
// Input has taken the frame's device and injected events (so headless and scripted runs route
// pointers the same way). Touch phases map one to one onto pointer phases.
#include "platform/core/Engine.h"

namespace rd {

class UIInputRouter final : public EngineModule {
public:
    /// After InputModule's system (order 0).
    static constexpr int kOrder = 10;

    explicit UIInputRouter(Engine& engine);
    ~UIInputRouter() override;

    /// Routes the current touches now (the Input-phase system calls this).
    static void Route();

private:
    Engine& m_engine;
    int m_systemId = 0;
};

}  // namespace rd
