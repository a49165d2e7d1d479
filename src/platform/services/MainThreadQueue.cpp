/*
 * Collects work under a lock and runs it outside that lock.
 */
#include "platform/services/MainThreadQueue.h"

namespace rd {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
    {
        std::lock_guard lock(m_mutex);
        if (m_pending.empty()) return;
        m_running.swap(m_pending);
    }
    // Work may call Post here without deadlock; what it posts waits for the next call.
    for (auto& work : m_running) work();
    m_running.clear();
}

}  // namespace rd
