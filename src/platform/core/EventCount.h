#pragma once
// The number of entries held by every Event in the process, dead subscribers not yet dropped
// included: what long runs read to see that subscriptions do not pile up.
#include <atomic>
#include <cstddef>

namespace rd {

class EventCount {
public:
    static size_t Live() { return s_entries.load(std::memory_order_relaxed); }

    static void Added(size_t n) { s_entries.fetch_add(n, std::memory_order_relaxed); }
    static void Removed(size_t n) { s_entries.fetch_sub(n, std::memory_order_relaxed); }

private:
    static inline std::atomic<size_t> s_entries{0};
};

}  // namespace rd
