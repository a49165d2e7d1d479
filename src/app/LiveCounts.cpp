/*
 * Samples process-wide counts level by level, so the figures of a long run can be compared. Start
 * hands Tick to the engine as a late-phase system, and Tick compares the current level with the
 * last one it recorded before gathering anything. The destructor takes the system out again.
 */
#include "app/LiveCounts.h"

#include <unistd.h>
#include <cstdio>

#include "audio/AudioManager.h"
#include "base/EventManager.h"
#include "core/GameMaster.h"
#include "persistence/DataManager.h"
#include "platform/core/CoroutineScheduler.h"
#include "platform/core/EventCount.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Trace.h"
#include "platform/tween/TweenManager.h"
#include "pooling/PoolMemberCount.h"

namespace rd {
namespace {

// The second statm field is the resident size in pages: 2500 pages of 4096 bytes give 2500 * 4 =
// 10000 KB. Returns -1 when the file cannot be opened or parsed.
long ResidentKilobytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long pages = 0, resident = 0;
    int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : -1;
}

size_t GameEventListeners() {
    return EventManager::OnChangeCoin.Count() + EventManager::OnGameReady.Count() +
           EventManager::OnGameEnd.Count() + EventManager::OnPlayGame.Count() +
           EventManager::OnChangeSkin.Count() + EventManager::OnChangeSkinPreview.Count() +
           EventManager::OnSpin.Count();
}

}  // namespace

LiveCounts::LiveCounts(Engine& engine) : m_engine(engine) {}

LiveCounts::~LiveCounts() {
    // The system's lambda holds this object's pointer, so it must leave the engine first.
    if (m_systemId) m_engine.RemoveSystem(m_systemId);
}

void LiveCounts::Start() {
    if (!m_systemId)
        m_systemId = m_engine.AddSystem(
            EnginePhase::Late, [this] { Tick(); }, 1000);
}

void LiveCounts::Tick() {
    // Before the persistent managers are built there is no save to read the level from.
    if (!Trace::IsOpen() || !DataManager::I()) return;
    int level = GameMaster::LEVEL();
    // m_lastLevel starts at -1, so level 0 or above is reported on the first look; playing the
    // same level again writes nothing.
    if (level == m_lastLevel) return;
    m_lastLevel = level;
    AudioManager* audio = FindObjectOfType<AudioManager>();
    Trace::Event("live", "level", level, "rss_kb", ResidentKilobytes(), "objects", Object::LiveCount(),
                 "tweens", TweenManager::I().ActiveCount(), "coroutines",
                 m_engine.coroutines().runningCount(), "pool_members", PoolMemberCount::made, "vault",
                 audio ? audio->_soundEmitterVault.Count() : size_t(0), "subscriptions", EventCount::Live(),
                 "game_listeners", GameEventListeners());
}

}  // namespace rd
