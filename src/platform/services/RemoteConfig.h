#pragma once
// Stand-in for the remote-configuration service. A fetch reads remote_config.json in the data
// folder after a short latency and completes on the main thread. The file holds the remote values
// at its top level, and may steer the fetch with a "_fetch" object:
//   {"NetworkUse": 1, "RateUSOffset": 2,
//    "_fetch": {"outcome": "throttled", "throttleEndTime": "2026-12-25 12:00:00", "latency": 0.3}}
// outcome: "success" (default), "throttled", "error", "canceled", "faulted" or "pending".
// No file is a fetch without a network (faulted, failure "error"); a malformed file is the same
// with an error log. Nothing is registered as a default: a key the service does not hold reads as
// empty text and 0.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"

namespace rd {

class RemoteConfig {
public:
    enum class TaskState { Completed, Canceled, Faulted };
    /// How a fetch request ended.
    struct Task {
        TaskState state = TaskState::Completed;
        bool IsCanceled() const { return state == TaskState::Canceled; }
        bool IsFaulted() const { return state == TaskState::Faulted; }
        bool IsCompleted() const { return state == TaskState::Completed; }
    };
    enum class FetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Invalid, Throttled, Error };
    /// The service's record of the last fetch.
    struct Info {
        FetchStatus LastFetchStatus = FetchStatus::Pending;
        FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
        DateTime ThrottledEndTime{};
    };
    /// One value as the service holds it.
    struct Value {
        std::string StringValue;
        /// The value as a 64-bit integer: whole numbers as they are, other numbers truncated
        /// toward zero (saturating), anything else 0.
        int64_t LongValue() const;
    };

    static constexpr const char* kFileName = "remote_config.json";
    static constexpr double kDefaultLatency = 0.3;  ///< seconds of unscaled time

    explicit RemoteConfig(std::string filePath);

    using Completion = std::function<void(const Task&)>;
    /// Any thread. Values fetched less than `cacheExpirationSeconds` ago are served again
    /// without a read; zero always fetches. `onMainThread` is called on the main thread.
    void FetchAsync(double cacheExpirationSeconds, Completion onMainThread);
    /// Main thread: makes the last fetched values the active ones. Completes within the call.
    bool ActivateAsync();
    /// Main thread: the active value of `key`.
    Value GetValue(const std::string& key) const;
    const Info& info() const { return m_info; }

    /// Main thread, once a frame: starts and completes fetches.
    void Pump();

private:
    struct Request {
        double cacheExpiration = 0;
        Completion completion;
        bool started = false;
        double due = 0;
        Task task;
        Info info;
        std::unordered_map<std::string, std::string> values;
        bool fromCache = false;
    };
    void Start(Request& r, double now);

    std::string m_path;
    std::mutex m_mutex;  ///< guards m_incoming
    std::vector<Request> m_incoming;
    std::vector<Request> m_requests;  ///< main thread only
    std::unordered_map<std::string, std::string> m_fetched, m_active;
    Info m_info;
    double m_lastSuccess = -1;
};

}  // namespace rd
