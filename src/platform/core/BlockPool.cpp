/*
 * Rounds a request up to a size class and serves it from that class's free list, else by cutting
 * the newest chunk, else from malloc. Each cut block carries its class index in a header, which
 * Free reads to find the list to push the block onto. A block keeps its class for good, and chunks
 * are given back only by the destructor. One mutex guards the lists, the cursor and the counters.
 */
#include "platform/core/BlockPool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace rd {
namespace {

// 16-byte steps to 256, then four classes per doubling to 64 KiB.
constexpr std::array<uint32_t, BlockPool::kClasses> kClassBytes = {
    16,    32,    48,    64,    80,    96,    112,   128,   144,   160,   176,   192,
    208,   224,   240,   256,   320,   384,   448,   512,   640,   768,   896,   1024,
    1280,  1536,  1792,  2048,  2560,  3072,  3584,  4096,  5120,  6144,  7168,  8192,
    10240, 12288, 14336, 16384, 20480, 24576, 28672, 32768, 40960, 49152, 57344, 65536};
static_assert(kClassBytes.back() == BlockPool::kMaxBlock);
static_assert(kClassBytes.size() == size_t(BlockPool::kClasses));

}  // namespace

// Raised to at least 65552 bytes, so a fresh chunk can hold even the largest class with its
// header.
BlockPool::BlockPool(size_t chunkBytes) : m_chunkBytes(std::max(chunkBytes, kMaxBlock + kHeader)) {}

BlockPool::~BlockPool() {
    for (int i = 0; i < m_chunkCount; ++i) std::free(m_chunks[size_t(i)].begin);
}

int BlockPool::ClassOf(size_t bytes) {
    // Finds the first class that is not too small: 100 bytes gives index 6 (112 bytes), 300 gives
    // index 16 (320 bytes), and anything above 65536 gives -1.
    auto it = std::lower_bound(kClassBytes.begin(), kClassBytes.end(), bytes);
    return it == kClassBytes.end() ? -1 : int(it - kClassBytes.begin());
}

void* BlockPool::Allocate(size_t bytes) {
    const int c = ClassOf(std::max<size_t>(bytes, 1));
    std::lock_guard lock(m_mutex);
    if (c >= 0) {
        if (void* block = m_free[size_t(c)]) {
            // The first bytes of a freed block hold the next free one. Its header still has the
            // class index written when it was cut, so reuse need not write it again.
            std::memcpy(&m_free[size_t(c)], block, sizeof(void*));
            ++m_inUse;
            return block;
        }
        // The header and the class sizes are multiples of 16, so cutting keeps the 16-byte
        // alignment: a 100-byte request takes 16 + 112 = 128 bytes.
        const size_t whole = kHeader + kClassBytes[size_t(c)];
        if (size_t(m_limit - m_cursor) < whole && m_chunkCount < kMaxChunks) {
            // What is left of the old chunk is too small for this class: a new chunk.
            if (char* chunk = static_cast<char*>(std::malloc(m_chunkBytes))) {
                ++m_system;
                m_chunks[size_t(m_chunkCount++)] = {chunk, chunk + m_chunkBytes};
                m_cursor = chunk;
                m_limit = chunk + m_chunkBytes;
            }
        }
        if (size_t(m_limit - m_cursor) >= whole) {
            char* block = m_cursor;
            m_cursor += whole;
            const uint32_t index = uint32_t(c);
            std::memcpy(block, &index, sizeof(index));
            ++m_inUse;
            return block + kHeader;
        }
    }
    ++m_system;
    return std::malloc(bytes);
}

void BlockPool::Free(void* p) {
    if (!p) return;
    std::lock_guard lock(m_mutex);
    // Ownership has to be settled first: a block from elsewhere has no header, so the bytes in
    // front of it say nothing about a class.
    if (!OwnsLocked(p)) {
        // A large block, or one made before the pool took over.
        std::free(p);
        return;
    }
    --m_inUse;
    uint32_t index = 0;
    std::memcpy(&index, static_cast<char*>(p) - kHeader, sizeof(index));
    std::memcpy(p, &m_free[index], sizeof(void*));
    m_free[index] = p;
}

bool BlockPool::OwnsLocked(const void* p) const {
    const char* c = static_cast<const char*>(p);
    for (int i = m_chunkCount - 1; i >= 0; --i)
        if (c >= m_chunks[size_t(i)].begin && c < m_chunks[size_t(i)].end) return true;
    return false;
}

bool BlockPool::Owns(const void* p) const {
    std::lock_guard lock(m_mutex);
    return OwnsLocked(p);
}

size_t BlockPool::blocksInUse() const {
    std::lock_guard lock(m_mutex);
    return m_inUse;
}

size_t BlockPool::systemAllocations() const {
    std::lock_guard lock(m_mutex);
    return m_system;
}

BlockPool& BlockPool::Shared() {
    static BlockPool* pool = new BlockPool();
    return *pool;
}

}  // namespace rd
