#pragma once
// Small heap blocks kept for reuse, by size class: a freed block goes on its class's free list and
// the next request of that class takes it back, so memory that is made and let go again and again
// (Bullet's contact pairs, broadphase nodes, solver arrays regrown to an earlier size, a body's
// shapes rebuilt) asks the C allocator for nothing once the pool has held that much. New blocks are
// cut from large chunks, whose pages the system only backs once they are cut into. Blocks above
// kMaxBlock, and every block once kMaxChunks chunks are full, come from the C allocator. Free()
// also takes blocks the pool never made (they go back to the C allocator), so the pool can take
// over an allocator that has handed out blocks already. Thread-safe.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace rd {

class BlockPool {
public:
    static constexpr size_t kMaxBlock = 64 * 1024;
    static constexpr int kMaxChunks = 64;
    static constexpr int kClasses = 48;

    /// `chunkBytes`: the size of each chunk taken from the C allocator when the pool runs out.
    explicit BlockPool(size_t chunkBytes = size_t(4) << 20);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// At least `bytes`, aligned to 16.
    void* Allocate(size_t bytes);
    void Free(void* p);
    /// Whether `p` came from one of the pool's chunks.
    bool Owns(const void* p) const;
    /// Blocks cut from the chunks, handed out and not freed yet.
    size_t blocksInUse() const;
    /// Requests passed to the C allocator: chunks and large blocks.
    size_t systemAllocations() const;

    /// The process's pool for the engine's small blocks made and let go during play (Bullet's,
    /// coroutine frames, tween drivers); never destroyed, as blocks may be freed during exit.
    static BlockPool& Shared();

private:
    static constexpr size_t kHeader = 16;  ///< keeps the class index in front of each block
    static int ClassOf(size_t bytes);
    bool OwnsLocked(const void* p) const;

    struct Chunk {
        char* begin = nullptr;
        char* end = nullptr;
    };
    size_t m_chunkBytes;
    mutable std::mutex m_mutex;
    std::array<void*, kClasses> m_free{};  ///< per class: freed blocks, each holding the next
    std::array<Chunk, kMaxChunks> m_chunks{};
    int m_chunkCount = 0;
    char* m_cursor = nullptr;  ///< the uncut rest of the newest chunk
    char* m_limit = nullptr;
    size_t m_inUse = 0;
    size_t m_system = 0;
};

}  // namespace rd
