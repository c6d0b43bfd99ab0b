// The pool behind link cells and place nodes: cells that never overlap,
// reuse of freed cells, chunks given back with their last cell (all but
// one), full chunks that take cells again once one is freed, and freed cells
// poisoned for AddressSanitizer.

#include "entries/CellPool.h"
#include "entries/EntryBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace
{
using OrvAdmin::Ui::detail::CellPool;

struct PoolCell
{
    unsigned char* at;
    unsigned char fill;
};

// Cells of several sizes over several chunks, each filled with its own byte:
// a cell that overlaps another, or that the pool wrote into, reads back
// wrong. Every other cell is freed and made again in between.
TEST(CellPoolTest, CellsAreAlignedApartAndKeepTheirBytes)
{
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{24}, std::size_t{32}, std::size_t{104},
                                    std::size_t{1000}, CellPool::kMaxCellBytes})
    {
        SCOPED_TRACE(bytes);
        CellPool pool(bytes);
        EXPECT_GE(pool.CellBytes(), bytes);
        std::vector<PoolCell> cells;
        const std::size_t count = 3 * CellPool::kChunkBytes / pool.CellBytes() + 7;
        for (std::size_t i = 0; i < count; ++i)
        {
            auto* at = static_cast<unsigned char*>(pool.Allocate());
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
            const auto fill = static_cast<unsigned char>(i % 251 + 1);
            std::memset(at, fill, bytes);
            cells.push_back({at, fill});
        }
        EXPECT_GE(pool.ChunkCount(), 4u);
        for (std::size_t i = 0; i < cells.size(); i += 2)
            CellPool::Free(cells[i].at);
        for (std::size_t i = 0; i < cells.size(); i += 2)
        {
            cells[i].at = static_cast<unsigned char*>(pool.Allocate());
            std::memset(cells[i].at, cells[i].fill, bytes);
        }
        for (const PoolCell& cell : cells)
            ASSERT_TRUE(std::all_of(cell.at, cell.at + bytes, [&](unsigned char b) { return b == cell.fill; }));
        for (const PoolCell& cell : cells)
            CellPool::Free(cell.at);
        EXPECT_EQ(pool.ChunkCount(), 1u) << "empty chunks go back, all but the last";
    }
    CellPool::Free(nullptr); // no cell is no fault
}

TEST(CellPoolTest, CellsLargerThanTheLargestAreRefused)
{
    EXPECT_THROW(CellPool(CellPool::kMaxCellBytes + 1), std::bad_alloc);
}

// A freed cell is the next one handed out; a full chunk takes cells again
// once one of its cells is freed, before a new chunk is made.
TEST(CellPoolTest, FreedCellsServeTheNextOnes)
{
    CellPool pool(32);
    void* first = pool.Allocate();
    void* second = pool.Allocate();
    CellPool::Free(first);
    EXPECT_EQ(pool.Allocate(), first);

    std::vector<void*> cells = {first, second};
    while (pool.ChunkCount() < 2)
        cells.push_back(pool.Allocate());
    void* inSecondChunk = cells.back();
    // The first chunk is full: a cell freed there is taken first.
    CellPool::Free(cells[5]);
    EXPECT_EQ(pool.Allocate(), cells[5]);
    EXPECT_EQ(pool.ChunkCount(), 2u);
    for (void* cell : cells)
        if (cell != inSecondChunk)
            CellPool::Free(cell);
    EXPECT_EQ(pool.ChunkCount(), 1u) << "the first chunk went back with its last cell";
    CellPool::Free(inSecondChunk);
    EXPECT_EQ(pool.ChunkCount(), 1u) << "the last chunk is kept";
    // Made and dropped again and again: the kept chunk serves.
    for (int i = 0; i < 1000; ++i)
        CellPool::Free(pool.Allocate());
    EXPECT_EQ(pool.ChunkCount(), 1u);
}

// Links are made in the pool's cells: they hold, share and release as
// shared pointers do.
TEST(CellPoolTest, LinkCellsBehaveAsSharedPointers)
{
    int target = 0;
    std::vector<OrvAdmin::Ui::EntryLink<int>> links;
    for (int i = 0; i < 5000; ++i)
        links.push_back(OrvAdmin::Ui::MakeSelfRef(&target));
    OrvAdmin::Ui::EntryLink<int> copy = links[17];
    EXPECT_EQ(copy.use_count(), 2);
    links.clear();
    EXPECT_EQ(copy.use_count(), 1);
    EXPECT_EQ(OrvAdmin::Ui::LinkedEntry(copy), &target);
    OrvAdmin::Ui::ResetCell(copy);
    EXPECT_EQ(OrvAdmin::Ui::LinkedEntry(copy), nullptr);
}

#if defined(__SANITIZE_ADDRESS__)
// A freed cell reads as poisoned until it is handed out again; so does the
// part of a chunk that nothing was carved from yet.
TEST(CellPoolTest, FreedCellsArePoisoned)
{
    CellPool pool(48);
    auto* keep = static_cast<unsigned char*>(pool.Allocate());
    auto* cell = static_cast<unsigned char*>(pool.Allocate());
    EXPECT_EQ(__asan_region_is_poisoned(cell, pool.CellBytes()), nullptr);
    EXPECT_TRUE(__asan_address_is_poisoned(cell + 4 * pool.CellBytes())) << "not carved yet";
    CellPool::Free(cell);
    EXPECT_TRUE(__asan_address_is_poisoned(cell));
    EXPECT_TRUE(__asan_address_is_poisoned(cell + pool.CellBytes() - 1));
    EXPECT_EQ(pool.Allocate(), cell);
    EXPECT_EQ(__asan_region_is_poisoned(cell, pool.CellBytes()), nullptr);
    CellPool::Free(cell);
    CellPool::Free(keep);
}
#endif
} // namespace
