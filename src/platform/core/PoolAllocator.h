#pragma once
// A standard allocator over the shared BlockPool, for containers whose nodes are made while the
// game plays (a cache filled on first use): freed nodes are reused instead of going back to the
// C allocator.
#include <cstddef>
#include <new>

#include "platform/core/BlockPool.h"

namespace rd {

template <class T>
struct PoolAllocator {
    static_assert(alignof(T) <= 16, "the pool's blocks are aligned to 16");
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        if (void* p = BlockPool::Shared().Allocate(n * sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) noexcept { BlockPool::Shared().Free(p); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace rd
