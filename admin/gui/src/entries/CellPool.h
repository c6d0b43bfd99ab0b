#pragma once
// Memory for small objects of one size that come and go by the thousand:
// cells carved from 32 KiB chunks aligned to their size, a free list per
// chunk. (glibc serves a chunk aligned to its size from a block of twice
// the size and gives the rest back to the heap; 64 KiB chunks went beyond
// its threshold for mapping memory from the system, each a mapping of its
// own with 64 KiB to spare.)
//
// A configuration makes a link cell for every member and place and a list
// node for every place; each was an allocation of its own, and on the first
// build glibc cut every one from fresh memory (about 150 instructions each,
// a tenth of the conversion's allocator time). Here a cell is a pop from the
// free list of a chunk with room, or a bump; freeing finds the chunk from
// the cell's address and pushes the cell there.
//
// The chunks with room form a list; a chunk leaves it when full and comes
// back with its first freed cell. An empty chunk is given back unless it is
// the pool's last, so a configuration that is dropped leaves at most one
// chunk held and a cell made and dropped again and again does not make a
// chunk each time.
//
// Under AddressSanitizer a free cell and a chunk's unused end are poisoned:
// a use after free reads poisoned memory, as it would read freed memory
// without the pool.
//
// One thread only, like the entries.

#include <cstddef>

namespace OrvAdmin::Ui::detail
{
class CellPool
{
public:
    static constexpr std::size_t kChunkBytes = std::size_t{32} * 1024;
    // Cells are aligned as the plain operator new aligns.
    static constexpr std::size_t kCellAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    // The largest cell: a chunk holds at least a few dozen.
    static constexpr std::size_t kMaxCellBytes = 1024;

    // Cells of `cellBytes` (at most kMaxCellBytes), rounded up to kCellAlign.
    explicit CellPool(std::size_t cellBytes);
    // Every cell must have been freed before.
    ~CellPool();
    CellPool(const CellPool&) = delete;
    CellPool& operator=(const CellPool&) = delete;

    // One cell; throws std::bad_alloc as operator new does.
    void* Allocate();
    // A cell from `Allocate` of any pool (the cell's chunk knows its pool);
    // null is left alone.
    static void Free(void* cell) noexcept;

    std::size_t CellBytes() const { return m_cellBytes; }
    // Chunks held now.
    std::size_t ChunkCount() const { return m_chunks; }

private:
    struct Chunk;

    void AddChunk();
    void Open(Chunk* chunk) noexcept;
    void Close(Chunk* chunk) noexcept;

    const std::size_t m_cellBytes;
    // Cells a chunk holds after its head.
    const std::size_t m_cellsPerChunk;
    // Chunks with room, the one cells come from first.
    Chunk* m_open = nullptr;
    std::size_t m_chunks = 0;
};
} // namespace OrvAdmin::Ui::detail
