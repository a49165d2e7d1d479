#pragma once
// Counts calls of the global operator new (every form) in this program. Linking the counter
// replaces operator new and delete; the count is per process, across threads.
#include <cstdint>

namespace rd::bench {

uint64_t AllocationCount();

/// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : m_start(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - m_start; }

private:
    uint64_t m_start;
};

}  // namespace rd::bench
