#pragma once
// Counts heap allocations at the C allocator (malloc, calloc, realloc, the aligned forms) in this
// program: operator new and every shared library allocate through it, Bullet and the GL driver
// included. Linking the counter replaces the allocator's entry points for the whole process.
#include <cstdint>

namespace rd::bench {

/// Allocations in the whole process, across threads.
uint64_t AllocationCount();
/// Allocations made by the calling thread.
uint64_t ThreadAllocationCount();

/// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : m_start(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - m_start; }

private:
    uint64_t m_start;
};

}  // namespace rd::bench
