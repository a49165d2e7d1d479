/*
 * Checks a memory pool that sorts requests into size classes, reuses freed blocks and turns to the
 * system for blocks it cannot serve itself. The tests allocate, compare addresses and counters,
 * then free what they took. blocksInUse counts only blocks from the pool's own chunks, Owns tells
 * those from other pointers, and Free has to accept both kinds.
 */
#include "platform/core/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace rd {
namespace {

TEST(BlockPoolTest, FreedBlocksAreHandedOutAgainWithoutAskingTheSystem) {
    BlockPool pool;
    std::vector<void*> first;
    for (int i = 0; i < 200; ++i) first.push_back(pool.Allocate(24 + size_t(i % 3) * 8));
    EXPECT_EQ(pool.blocksInUse(), 200u);
    const size_t system = pool.systemAllocations();
    for (void* p : first) pool.Free(p);
    EXPECT_EQ(pool.blocksInUse(), 0u);

    std::vector<void*> again;
    for (int i = 0; i < 200; ++i) again.push_back(pool.Allocate(24 + size_t(i % 3) * 8));
    // Compared as sets because the pool may hand the blocks back in a different order.
    EXPECT_EQ(std::set<void*>(again.begin(), again.end()), std::set<void*>(first.begin(), first.end()));
    EXPECT_EQ(pool.systemAllocations(), system);
    for (void* p : again) pool.Free(p);
}

TEST(BlockPoolTest, AFreedBlockServesOnlyItsOwnSizeClass) {
    BlockPool pool;
    void* small = pool.Allocate(16);
    pool.Free(small);
    void* big = pool.Allocate(4000);
    EXPECT_NE(big, small);
    // 10 bytes fall into the same class as 16, so the freed block comes back and `small` is valid
    // again until the Free below.
    EXPECT_EQ(pool.Allocate(10), small);
    pool.Free(big);
    pool.Free(small);
}

struct SizeCase {
    const char* name;
    size_t bytes;
    bool pooled;
};

class BlockPoolSizes : public ::testing::TestWithParam<SizeCase> {};

// Every block is aligned for Bullet's vectors and holds its bytes without touching its neighbours.
TEST_P(BlockPoolSizes, BlocksAreAlignedAndApart) {
    BlockPool pool;
    const SizeCase& c = GetParam();
    std::vector<uint8_t*> blocks;
    for (int i = 0; i < 8; ++i) {
        auto* p = static_cast<uint8_t*>(pool.Allocate(c.bytes));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
        EXPECT_EQ(pool.Owns(p), c.pooled);
        // Each block is filled with its own number, and the check waits until all eight are
        // written, so an overlap would show up as a neighbour's number. A request for zero bytes
        // must still give one usable byte.
        std::memset(p, i + 1, std::max<size_t>(c.bytes, 1));
        blocks.push_back(p);
    }
    for (int i = 0; i < 8; ++i) {
        const uint8_t* p = blocks[size_t(i)];
        EXPECT_TRUE(std::all_of(p, p + std::max<size_t>(c.bytes, 1), [&](uint8_t b) { return b == i + 1; }))
            << "block " << i;
        pool.Free(blocks[size_t(i)]);
    }
    EXPECT_EQ(pool.blocksInUse(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BlockPoolSizes,
    ::testing::Values(SizeCase{"Zero", 0, true}, SizeCase{"One", 1, true}, SizeCase{"SixteenStep", 200, true},
                      SizeCase{"BetweenClasses", 1025, true}, SizeCase{"Largest", BlockPool::kMaxBlock, true},
                      SizeCase{"AboveLargest", BlockPool::kMaxBlock + 1, false}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(BlockPoolTest, TakesBackBlocksItNeverMade) {
    BlockPool pool;
    void* foreign = std::malloc(40);
    EXPECT_FALSE(pool.Owns(foreign));
    pool.Free(foreign);  // back to the C allocator: a leak or a double free shows under the sanitizers
    pool.Free(nullptr);
    // The count is unsigned, so subtracting for a foreign or null pointer would wrap it to a huge
    // value.
    EXPECT_EQ(pool.blocksInUse(), 0u);
}

TEST(BlockPoolTest, OnceEveryChunkIsTakenBlocksComeFromTheSystem) {
    BlockPool pool(1);  // the smallest chunk: one largest block each
    std::vector<void*> blocks;
    // With one block per chunk, the last three requests find no chunk left. They succeed all the
    // same, but are neither counted nor owned by the pool.
    for (int i = 0; i < BlockPool::kMaxChunks + 3; ++i) blocks.push_back(pool.Allocate(BlockPool::kMaxBlock));
    EXPECT_EQ(pool.blocksInUse(), size_t(BlockPool::kMaxChunks));
    EXPECT_FALSE(pool.Owns(blocks.back()));
    for (void* p : blocks) pool.Free(p);
    EXPECT_EQ(pool.blocksInUse(), 0u);
}

}  // namespace
}  // namespace rd
