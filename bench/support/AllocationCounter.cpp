#include "support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// The program itself defines the C allocator's entry points, so every library it loads (the C++
// runtime's operator new, Bullet, SDL, the GL driver) allocates through them; each forwards to
// the C library's own allocator.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<uint64_t> g_allocations{0};
thread_local uint64_t t_allocations = 0;

inline void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
}

}  // namespace

namespace rd::bench {
uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
uint64_t ThreadAllocationCount() {
    return t_allocations;
}
}  // namespace rd::bench

extern "C" {

void* malloc(size_t size) {
    Count();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    Count();
    return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
    // Shrinking or growing in place still asks the allocator; a realloc of null is a malloc.
    Count();
    return __libc_realloc(p, size);
}

void* reallocarray(void* p, size_t count, size_t size) {
    size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    Count();
    return __libc_realloc(p, bytes);
}

void free(void* p) {
    __libc_free(p);
}

void* memalign(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"
