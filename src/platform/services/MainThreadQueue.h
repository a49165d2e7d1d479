#pragma once
// Work handed from SDK threads back to the main thread: posted from any thread, run in order by
// the services pump once a frame.
#include <functional>
#include <mutex>
#include <vector>

namespace rd {

class MainThreadQueue {
public:
    /// Any thread.
    void Post(std::function<void()> work);
    /// Main thread: runs what was posted before this call, in posting order.
    void RunPending();

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
    std::vector<std::function<void()>> m_running;
};

}  // namespace rd
