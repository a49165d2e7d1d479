#pragma once
// Counts heap allocations at the C allocator (malloc, calloc, realloc, the aligned forms) in this
// program: operator new and every shared library allocate through it, Bullet and the GL driver
// included. Linking the counter replaces the allocator's entry points for the whole process.
#include <cstdint>
#include <cstdio>
#include <string>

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

/// Where allocations come from: while on, every allocation keeps its call stack (up to a fixed
/// number of samples held in static storage, so recording itself does not allocate). Off by
/// default; costly while on.
void RecordAllocationSites(bool on);
/// Samples kept since the last ClearAllocationSites().
uint64_t RecordedAllocationSites();
void ClearAllocationSites();
/// Drops the samples after the first `kept` (a frame that turned out not to count).
void ForgetAllocationSitesAfter(uint64_t kept);
/// The recorded samples by origin: the calling thread's from our code and from inside the GL
/// driver (any GL, EGL or driver library on the stack), and other threads' (the driver's workers).
struct AllocationOrigins {
    uint64_t ours = 0, driver = 0, otherThreads = 0;
};
AllocationOrigins RecordedAllocationOrigins();
/// The recorded samples grouped by the call in this program that led to them (the GL function it
/// called, when the allocation happened inside the GL driver), most frequent first, `top` lines;
/// counts are divided by `frames`. Allocations on other threads (the driver's workers) are grouped
/// apart by the library they came from.
std::string AllocationSiteReport(int top, double frames);
/// Every recorded sample as one line: "S <bytes>" then its frames, innermost first, each as an
/// offset into this program (for addr2line) or as a library's name and exported symbol.
void DumpAllocationStacks(FILE* out);

}  // namespace rd::bench
