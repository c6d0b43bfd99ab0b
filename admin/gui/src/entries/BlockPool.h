#pragma once
// The memory behind `BlockList`'s blocks: blocks carved from large chunks,
// a free list per block size, a chunk given back once its last block is.
//
// A configuration's slots come a page at a time, one block of 4 to 8 KiB
// each, tens of thousands of them, amid the small allocations of everything
// else. glibc serves a request of that size from its sorted bins, and first
// merges its small free chunks whenever it holds any: building the slots of
// a configuration spent about a seventh of its time in the allocator for
// their blocks alone, and tearing them down as much in merging them back.
// Here a block is a bump in the current chunk or the head of its size's
// free list, and freeing is pushing it there.
//
// A chunk keeps a count of its blocks in use; the block that brings it to
// zero gives the whole chunk back (its free blocks leave their lists
// first), so a configuration that is dropped leaves nothing held. A block
// larger than a quarter of a chunk is an allocation of its own.
//
// Under AddressSanitizer a free block and a chunk's unused end are
// poisoned: a use after free reads poisoned memory, as it would read freed
// memory without the pool.
//
// One thread only, like the entries.

#include <cstddef>
#include <cstdint>

namespace OrvAdmin::Ui::detail
{
class BlockPool
{
public:
    // Blocks are sized in granules; a block's header takes half of one.
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kChunkBytes = std::size_t{256} * 1024;

    BlockPool() = default;
    // Every block must have been freed before.
    ~BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // At least `bytes`, aligned as the plain operator new aligns; throws
    // std::bad_alloc as it does.
    void* Allocate(std::size_t bytes);
    // A block from `Allocate` of any pool (the block knows its pool); null is
    // left alone.
    static void Free(void* block) noexcept;

    // Chunks held now (free blocks included).
    std::size_t ChunkCount() const { return m_chunks; }

private:
    struct Chunk;
    struct Header;
    static constexpr std::size_t kChunkGranules = kChunkBytes / kGranule;
    // The largest block carved from a chunk, header included.
    static constexpr std::size_t kMaxGranules = kChunkGranules / 4;

    Header* Carve(std::size_t granules);
    void PushFree(Header* block) noexcept;
    void Unlink(Header* block) noexcept;
    void Release(Chunk* chunk) noexcept;

    // Free blocks by size in granules.
    Header* m_free[kMaxGranules + 1] = {};
    // The chunk new blocks are carved from; null before the first and after
    // it was given back.
    Chunk* m_current = nullptr;
    std::size_t m_chunks = 0;
};
} // namespace OrvAdmin::Ui::detail
