/*
 * Answers dependency checks on worker threads and appends analytics events to a log file, one JSON
 * object a line. Each check's worker sleeps at its gate until Pump finds the check due, or the
 * destructor ends the wait, and Finish opens the gate and joins it. LogEvent writes at once from
 * whichever thread calls it, but warnings and trace events for other threads are queued under the
 * mutex for Pump to report.
 */
#include "platform/services/AnalyticsSdk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace rd {

// Holds a check's worker until the main thread lets it answer.
struct CheckGate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
};

AnalyticsSdk::AnalyticsSdk(DependencyStatus reported, float checkSeconds, std::string logPath)
    : m_reported(reported),
      m_checkSeconds(checkSeconds),
      m_logPath(std::move(logPath)),
      m_mainThread(std::this_thread::get_id()) {}

AnalyticsSdk::~AnalyticsSdk() {
    // Checks not yet due are answered early here, because destroying a std::thread that is still
    // joinable ends the program.
    WaitForChecks();
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(Continuation then) {
    DependencyStatus status = m_reported;
    // Shared by the worker and the Check entry, so the gate stays put while the entry is moved
    // within the list.
    auto gate = std::make_shared<CheckGate>();
    Check check;
    check.due = Time::unscaledTimeAsDouble() + double(m_checkSeconds);
    check.gate = gate;
    // The real check looks at installed libraries; here it takes `checkSeconds` of engine time.
    check.thread = std::thread([status, gate, then = std::move(then)] {
        {
            std::unique_lock lock(gate->mutex);
            // Testing the flag covers a gate opened before the wait began as well as spurious
            // wake-ups.
            gate->opened.wait(lock, [&] { return gate->open; });
        }
        if (then) then(status);
    });
    m_checks.push_back(std::move(check));
}

void AnalyticsSdk::Finish(Check& check) {
    {
        // The lock must be released before the join below: the worker needs the mutex to leave its
        // wait.
        std::lock_guard lock(check.gate->mutex);
        check.gate->open = true;
    }
    check.gate->opened.notify_one();
    // The continuation has finished once this returns. It runs on the worker while the calling
    // thread is blocked, so it must not wait for that thread.
    if (check.thread.joinable()) check.thread.join();
}

void AnalyticsSdk::WaitForChecks() {
    for (Check& check : m_checks) Finish(check);
    m_checks.clear();
}

bool AnalyticsSdk::LogEvent(const std::string& name) {
    using namespace std::chrono;
    long long ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    char time[32];
    // Seconds with a three-digit fraction: 12005 ms is written as 12.005.
    std::snprintf(time, sizeof time, "%lld.%03lld", ms / 1000, ms % 1000);
    // The JSON library quotes and escapes the name, and replaces invalid UTF-8 instead of
    // throwing.
    std::string line = std::string("{\"time\":") + time + ",\"event\":" +
                       nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                       "}\n";
    bool onMain = std::this_thread::get_id() == m_mainThread;
    // Held during the file write too, so that cutting back a short write cannot remove a line from
    // another thread of this object.
    std::lock_guard lock(m_mutex);
    bool written = Append(line);
    if (onMain) {
        if (!written) Log::Warning("Analytics event not stored: " + name);
        Trace::Event("analytics", "event", name);
    } else {
        if (!written) m_offThreadFailures.push_back(name);
        // Listed even when the write failed, so a failure never waits without an event and Pump
        // can return early on an empty event list.
        m_offThreadEvents.push_back(name);
    }
    return written;
}

bool AnalyticsSdk::Append(const std::string& line) {
    // Appends to the end and creates the file if needed; if the path's last part is a symbolic
    // link, the open fails and the event counts as not stored.
    int fd = ::open(m_logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    ssize_t n = ::write(fd, line.data(), line.size());
    bool ok = n == ssize_t(line.size());
    if (!ok && n > 0) {
        // A short write (disk full): take the partial line back off the end.
        off_t end = ::lseek(fd, 0, SEEK_END);
        // If 5 bytes of a line went in and the file now ends at 105, it is cut back to 100. The
        // event still counts as not stored.
        if (end >= n && ::ftruncate(fd, end - n) != 0) ok = false;
    }
    ::close(fd);
    return ok;
}

void AnalyticsSdk::Pump() {
    if (!m_checks.empty()) {
        const double now = Time::unscaledTimeAsDouble();
        for (size_t i = 0; i < m_checks.size();) {
            if (m_checks[i].due > now) {
                ++i;
                continue;
            }
            Finish(m_checks[i]);
            // The next check moves into slot i, so the index stays where it is.
            m_checks.erase(m_checks.begin() + std::ptrdiff_t(i));
        }
    }
    std::vector<std::string> events, failures;
    {
        std::lock_guard lock(m_mutex);
        if (m_offThreadEvents.empty()) return;
        // Swapping takes both lists under a short lock, and the reporting below then does not hold
        // up threads that are logging.
        events.swap(m_offThreadEvents);
        failures.swap(m_offThreadFailures);
    }
    for (const std::string& name : failures) Log::Warning("Analytics event not stored: " + name);
    for (const std::string& name : events) Trace::Event("analytics", "event", name);
}

}  // namespace rd
