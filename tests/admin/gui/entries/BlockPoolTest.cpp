// The pool behind the slot lists' blocks: blocks that never overlap, reuse
// of freed blocks of their size, chunks given back with their last block,
// and freed blocks poisoned for AddressSanitizer.

#include "entries/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace
{
using OrvAdmin::Ui::detail::BlockPool;

struct PoolBlock
{
    unsigned char* at;
    std::size_t bytes;
    unsigned char fill;
};

// Blocks of every size class and of sizes beyond the carved ones, each filled
// with its own byte: a block that overlaps another, or that the pool wrote
// into, reads back wrong.
TEST(BlockPoolTest, BlocksAreAlignedApartAndKeepTheirBytes)
{
    BlockPool pool;
    std::vector<PoolBlock> blocks;
    const std::vector<std::size_t> sizes = {1,    16,   31,   32,    33,    64,   100,  4040,
                                            8072, 8073, 21512, 65000, 70000, 300000, 1 << 20};
    for (int round = 0; round < 40; ++round)
        for (std::size_t bytes : sizes)
        {
            auto* at = static_cast<unsigned char*>(pool.Allocate(bytes));
            ASSERT_NE(at, nullptr);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u) << bytes;
            const auto fill = static_cast<unsigned char>(blocks.size() % 251 + 1);
            std::memset(at, fill, bytes);
            blocks.push_back({at, bytes, fill});
        }
    // Every other block freed and made again at the same sizes: the new
    // ones must not meet the blocks still held.
    for (std::size_t i = 0; i < blocks.size(); i += 2)
        BlockPool::Free(blocks[i].at);
    for (std::size_t i = 0; i < blocks.size(); i += 2)
    {
        blocks[i].at = static_cast<unsigned char*>(pool.Allocate(blocks[i].bytes));
        std::memset(blocks[i].at, blocks[i].fill, blocks[i].bytes);
    }
    for (const PoolBlock& block : blocks)
        ASSERT_TRUE(std::all_of(block.at, block.at + block.bytes, [&](unsigned char b) { return b == block.fill; }))
            << block.bytes;
    for (const PoolBlock& block : blocks)
        BlockPool::Free(block.at);
    EXPECT_EQ(pool.ChunkCount(), 0u) << "the last block of each chunk gives the chunk back";
    BlockPool::Free(nullptr); // no block is no fault
}

// A freed block is the next one of its size; another size does not take it.
TEST(BlockPoolTest, FreedBlockServesTheNextOfItsSize)
{
    BlockPool pool;
    void* keep = pool.Allocate(8000); // holds the chunk
    void* page = pool.Allocate(8000);
    void* other = pool.Allocate(4000);
    BlockPool::Free(page);
    void* smaller = pool.Allocate(4000);
    EXPECT_NE(smaller, page);
    EXPECT_EQ(pool.Allocate(8000), page);
    EXPECT_EQ(pool.ChunkCount(), 1u);
    for (void* block : {keep, page, other, smaller})
        BlockPool::Free(block);
    EXPECT_EQ(pool.ChunkCount(), 0u);
}

// A chunk goes back only with its last block, and its free blocks leave the
// free lists with it: the next block of their size is carved anew from a new
// chunk instead of reaching into the freed one.
TEST(BlockPoolTest, ChunkGoesBackWithItsLastBlock)
{
    BlockPool pool;
    std::vector<void*> firstChunk;
    while (pool.ChunkCount() < 2)
        firstChunk.push_back(pool.Allocate(8000));
    void* second = firstChunk.back(); // the first block of the second chunk
    firstChunk.pop_back();
    ASSERT_GT(firstChunk.size(), 10u);
    for (std::size_t i = 1; i < firstChunk.size(); ++i)
        BlockPool::Free(firstChunk[i]);
    EXPECT_EQ(pool.ChunkCount(), 2u) << "one block still holds the first chunk";
    BlockPool::Free(firstChunk.front());
    EXPECT_EQ(pool.ChunkCount(), 1u);
    void* next = pool.Allocate(8000);
    EXPECT_EQ(static_cast<unsigned char*>(next) - static_cast<unsigned char*>(second),
              static_cast<std::ptrdiff_t>((8000 + 32 + BlockPool::kGranule - 1) / BlockPool::kGranule *
                                          BlockPool::kGranule))
        << "carved after the block of the second chunk";
    BlockPool::Free(next);
    BlockPool::Free(second);
    EXPECT_EQ(pool.ChunkCount(), 0u);
}

#if defined(__SANITIZE_ADDRESS__)
// A freed block reads as poisoned until it is handed out again; so does the
// end of a chunk that nothing was carved from yet.
TEST(BlockPoolTest, FreedBlocksArePoisoned)
{
    BlockPool pool;
    auto* keep = static_cast<unsigned char*>(pool.Allocate(100));
    auto* block = static_cast<unsigned char*>(pool.Allocate(8000));
    EXPECT_EQ(__asan_region_is_poisoned(block, 8000), nullptr);
    EXPECT_TRUE(__asan_address_is_poisoned(block + 9000)) << "not carved yet";
    BlockPool::Free(block);
    EXPECT_TRUE(__asan_address_is_poisoned(block));
    EXPECT_TRUE(__asan_address_is_poisoned(block + 7999));
    EXPECT_EQ(pool.Allocate(8000), block);
    EXPECT_EQ(__asan_region_is_poisoned(block, 8000), nullptr);
    BlockPool::Free(block);
    BlockPool::Free(keep);
}
#endif
} // namespace
