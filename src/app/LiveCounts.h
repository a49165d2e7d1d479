#pragma once
// With a trace open, writes a "live" event each time the level changes: resident memory and the
// number of live engine objects, running tweens and coroutines, pool members
// made so far, audio vault entries, entries held by every Event (engine events, event channels)
// and listeners of the game's global events. Long runs read them to show that nothing grows per level.
#include "platform/core/Engine.h"

namespace rd {

class LiveCounts final : public EngineModule {
public:
    explicit LiveCounts(Engine& engine);
    ~LiveCounts() override;

    void Start();

private:
    void Tick();

    Engine& m_engine;
    int m_systemId = 0;
    int m_lastLevel = -1;
};

}  // namespace rd
