/*
 * Simulates a remote fetch by reading a JSON file. FetchAsync queues a request, the next Pump
 * hands it to Start, which settles the outcome and due time at once, and the Pump that reaches the
 * due time records the result and calls the completion. Fetched values stay invisible to GetValue
 * until ActivateAsync copies them into the active set.
 */
#include "platform/services/RemoteConfig.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/Storage.h"

namespace rd {
namespace {

using nlohmann::json;

// Strings come out without quotes, other values as compact JSON, such as true as "true". Invalid
// UTF-8 is replaced, where the default handler would throw.
std::string TextOf(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    return v.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

int64_t RemoteConfig::Value::LongValue() const {
    const std::string& s = StringValue;
    int64_t whole = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), whole);
    // The whole text must be consumed. "3.7" stops at the point, so it falls through to the
    // floating-point parse and ends as 3; "12abc" fails both and gives 0.
    if (ec == std::errc() && end == s.data() + s.size()) return whole;
    double d = 0;
    auto [dend, dec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (s.empty() || dec != std::errc() || dend != s.data() + s.size() || std::isnan(d)) return 0;
    // As a double this rounds up to 2^63, one past the largest int64_t, so the test below needs >=
    // to keep the cast in range.
    constexpr double kMax = 9223372036854775807.0;
    if (d >= kMax) return std::numeric_limits<int64_t>::max();
    if (d <= -kMax) return std::numeric_limits<int64_t>::min();
    return int64_t(d);
}

RemoteConfig::RemoteConfig(std::string filePath) : m_path(std::move(filePath)) {}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds, Completion onMainThread) {
    Request r;
    r.cacheExpiration = cacheExpirationSeconds;
    r.completion = std::move(onMainThread);
    std::lock_guard lock(m_mutex);
    m_incoming.push_back(std::move(r));
}

bool RemoteConfig::ActivateAsync() {
    // Activating the same values twice returns false the second time.
    bool changed = m_active != m_fetched;
    m_active = m_fetched;
    return changed;
}

RemoteConfig::Value RemoteConfig::GetValue(const std::string& key) const {
    auto it = m_active.find(key);
    return Value{it == m_active.end() ? std::string() : it->second};
}

void RemoteConfig::Start(Request& r, double now) {
    r.started = true;
    r.due = now + kDefaultLatency;
    // After a success at 10 s with an expiration of 60, a request started at 50 is served from the
    // cache and one at 70 reads the file again. m_lastSuccess is negative until a first success,
    // so nothing counts as cached before that. A cached answer still waits for the default
    // latency.
    if (r.cacheExpiration > 0 && m_lastSuccess >= 0 && now - m_lastSuccess < r.cacheExpiration) {
        r.fromCache = true;
        r.task = {TaskState::Completed};
        r.info = m_info;
        return;
    }
    auto failed = [&r](TaskState state, FetchFailureReason reason) {
        r.task = {state};
        r.info.LastFetchStatus = FetchStatus::Failure;
        r.info.LastFetchFailureReason = reason;
    };
    std::string text;
    if (!Storage::Exists(m_path) || !Storage::ReadAllText(m_path, text)) {
        // No file: the service cannot be reached.
        failed(TaskState::Faulted, FetchFailureReason::Error);
        return;
    }
    // The false turns exceptions off; bad text yields a discarded value, tested next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(std::string(kFileName) + " is not a JSON object; the fetch fails");
        failed(TaskState::Faulted, FetchFailureReason::Error);
        return;
    }
    std::string outcome = "success";
    // Stands unless the file gives its own end time, and is set whatever the outcome turns out to
    // be.
    r.info.ThrottledEndTime = Clock::Now() + std::chrono::hours(1);
    if (auto f = root.find("_fetch"); f != root.end()) {
        if (!f->is_object()) {
            Log::Error(std::string(kFileName) + ": \"_fetch\" must be an object; the fetch fails");
            failed(TaskState::Faulted, FetchFailureReason::Error);
            return;
        }
        if (auto o = f->find("outcome"); o != f->end()) {
            if (o->is_string())
                outcome = o->get<std::string>();
            else
                outcome = "";  // reported below as unknown
        }
        // Counted from the Pump that starts the request, not from the FetchAsync call.
        if (auto l = f->find("latency"); l != f->end()) {
            if (l->is_number() && l->get<double>() >= 0 && l->get<double>() <= 60)
                r.due = now + l->get<double>();
            else
                Log::Error(std::string(kFileName) + ": \"_fetch.latency\" must be 0 to 60 seconds; ignored");
        }
        if (auto t = f->find("throttleEndTime"); t != f->end()) {
            std::optional<DateTime> end = t->is_string() ? Clock::Parse(t->get<std::string>()) : std::nullopt;
            if (end)
                r.info.ThrottledEndTime = *end;
            else
                Log::Error(std::string(kFileName) +
                           ": \"_fetch.throttleEndTime\" is not a date-time like \"2026-12-25 12:00:00\"");
        }
    }
    if (outcome == "success") {
        r.task = {TaskState::Completed};
        r.info.LastFetchStatus = FetchStatus::Success;
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "_fetch") r.values[it.key()] = TextOf(it.value());
    } else if (outcome == "throttled") {
        failed(TaskState::Faulted, FetchFailureReason::Throttled);
    } else if (outcome == "error") {
        failed(TaskState::Faulted, FetchFailureReason::Error);
    } else if (outcome == "canceled") {
        failed(TaskState::Canceled, FetchFailureReason::Invalid);
    } else if (outcome == "faulted") {
        failed(TaskState::Faulted, FetchFailureReason::Invalid);
    } else if (outcome == "pending") {
        // The task completes but the status is not Success, so Pump leaves the fetched values and
        // the cache time alone.
        r.task = {TaskState::Completed};
        r.info.LastFetchStatus = FetchStatus::Pending;
    } else {
        Log::Error(std::string(kFileName) + ": unknown \"_fetch.outcome\" \"" + outcome +
                   "\"; the fetch fails");
        failed(TaskState::Faulted, FetchFailureReason::Error);
    }
}

void RemoteConfig::Pump() {
    {
        // The lock is dropped before completions run, so they can call FetchAsync; such a request
        // starts at the next Pump.
        std::lock_guard lock(m_mutex);
        for (Request& r : m_incoming) m_requests.push_back(std::move(r));
        m_incoming.clear();
    }
    if (m_requests.empty()) return;
    double now = Time::unscaledTimeAsDouble();
    for (Request& r : m_requests)
        if (!r.started) Start(r, now);
    // `i` stays put after an erase because the next request slides into its place. Requests due
    // together complete in list order, not by due time.
    for (size_t i = 0; i < m_requests.size();) {
        if (m_requests[i].due > now) {
            ++i;
            continue;
        }
        Request r = std::move(m_requests[i]);
        m_requests.erase(m_requests.begin() + std::ptrdiff_t(i));
        if (!r.fromCache) {
            // A failed fetch keeps the values fetched before it.
            if (r.info.LastFetchStatus == FetchStatus::Success) {
                m_fetched = std::move(r.values);
                m_lastSuccess = now;
            }
            m_info = r.info;
        }
        // Called after the state is updated, so a completion can activate the new values and read
        // info() at once.
        if (r.completion) r.completion(r.task);
    }
}

}  // namespace rd
