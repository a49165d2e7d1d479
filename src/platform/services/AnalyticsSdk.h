#pragma once
// Stand-in for the analytics SDK. The dependency check completes on a worker thread, as the real
// one does, once `checkSeconds` of the engine's unscaled clock have passed: the pump lets it go
// and waits for it, so a run on the simulated clock sees its answer on the same frame every time.
// Events are appended to analytics.jsonl in the data folder, one JSON object a line
// ({"time": Unix seconds, "event": name}), each line in a single append so a crash never leaves
// half of one. Every event is also written to the trace as `analytics` (`event`): at once on the
// main thread, at the next pump for events logged from other threads.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/DependencyStatus.h"

namespace rd {

struct CheckGate;

class AnalyticsSdk {
public:
    /// The predefined event of an app start.
    static constexpr const char* EventAppOpen = "app_open";
    static constexpr const char* kFileName = "analytics.jsonl";

    /// `reported` is what every dependency check answers after `checkSeconds` of unscaled engine
    /// time; events go to `logPath`.
    AnalyticsSdk(DependencyStatus reported, float checkSeconds, std::string logPath);
    ~AnalyticsSdk();
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    using Continuation = std::function<void(DependencyStatus)>;
    /// Main thread. Checks the SDK's dependencies, then calls `then` on a worker thread.
    void CheckAndFixDependenciesAsync(Continuation then);
    /// Main thread: lets every check started so far answer now and blocks until each one,
    /// continuation included, is over.
    void WaitForChecks();

    /// Any thread. False when the line could not be written (logged on the main thread).
    bool LogEvent(const std::string& name);

    /// Main thread, once a frame: checks that are due answer (and are waited for), then events
    /// logged on other threads reach the trace.
    void Pump();

private:
    bool Append(const std::string& line);

    DependencyStatus m_reported;
    float m_checkSeconds;
    std::string m_logPath;
    std::thread::id m_mainThread;
    struct Check {
        std::thread thread;
        double due = 0;  ///< unscaled engine time
        std::shared_ptr<CheckGate> gate;
    };
    void Finish(Check& check);
    std::vector<Check> m_checks;  ///< main thread only

    std::mutex m_mutex;  ///< guards the file and the lists below
    std::vector<std::string> m_offThreadEvents;
    std::vector<std::string> m_offThreadFailures;
};

}  // namespace rd
