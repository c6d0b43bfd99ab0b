#include "entries/CellPool.h"

#include "entries/PoolPoison.h"

#include <cstdint>
#include <new>

namespace OrvAdmin::Ui::detail
{
// At the start of each chunk. Never poisoned.
struct CellPool::Chunk
{
    CellPool* pool;
    // The links of the pool's list of chunks with room, while in it.
    Chunk* previous;
    Chunk* next;
    // Freed cells; a free cell's first word is the next one.
    void* free;
    // Cells carved so far, in order after the head.
    std::size_t carved;
    // Cells handed out and not yet freed.
    std::size_t live;
    bool open;
};

namespace
{
constexpr std::size_t RoundUp(std::size_t bytes, std::size_t to) { return (bytes + to - 1) / to * to; }

// The cells follow the head at the cells' alignment.
constexpr std::size_t kHeadBytes = 64;
static_assert(kHeadBytes % CellPool::kCellAlign == 0);
constexpr std::align_val_t kChunkAlign{CellPool::kChunkBytes};

unsigned char* Bytes(void* at) { return static_cast<unsigned char*>(at); }
} // namespace

CellPool::CellPool(std::size_t cellBytes)
    : m_cellBytes(RoundUp(cellBytes == 0 ? 1 : cellBytes, kCellAlign)),
      m_cellsPerChunk((kChunkBytes - kHeadBytes) / m_cellBytes)
{
    static_assert(sizeof(Chunk) <= kHeadBytes && sizeof(void*) <= kCellAlign);
    if (cellBytes > kMaxCellBytes)
        throw std::bad_alloc();
}

CellPool::~CellPool()
{
    // Only empty chunks are left (the one kept for the next cells).
    while (m_open != nullptr)
    {
        Chunk* chunk = m_open;
        Close(chunk);
        ORV_POOL_UNPOISON(chunk, kChunkBytes);
        chunk->~Chunk();
        ::operator delete(static_cast<void*>(chunk), kChunkAlign);
    }
}

void* CellPool::Allocate()
{
    if (m_open == nullptr)
        AddChunk();
    Chunk* chunk = m_open;
    void* cell = chunk->free;
    if (cell != nullptr)
    {
        ORV_POOL_UNPOISON(cell, m_cellBytes);
        chunk->free = *static_cast<void**>(cell);
    }
    else
    {
        cell = Bytes(chunk) + kHeadBytes + chunk->carved * m_cellBytes;
        ++chunk->carved;
        ORV_POOL_UNPOISON(cell, m_cellBytes);
    }
    ++chunk->live;
    if (chunk->free == nullptr && chunk->carved == m_cellsPerChunk)
        Close(chunk);
    return cell;
}

void CellPool::Free(void* cell) noexcept
{
    if (cell == nullptr)
        return;
    auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(cell) & ~(kChunkBytes - 1));
    CellPool& pool = *chunk->pool;
    *static_cast<void**>(cell) = chunk->free;
    chunk->free = cell;
    ORV_POOL_POISON(cell, pool.m_cellBytes);
    --chunk->live;
    if (!chunk->open)
        pool.Open(chunk);
    if (chunk->live == 0 && pool.m_chunks > 1)
    {
        pool.Close(chunk);
        --pool.m_chunks;
        ORV_POOL_UNPOISON(chunk, kChunkBytes);
        chunk->~Chunk();
        ::operator delete(static_cast<void*>(chunk), kChunkAlign);
    }
}

void CellPool::AddChunk()
{
    void* memory = ::operator new(kChunkBytes, kChunkAlign);
    auto* chunk = ::new (memory) Chunk{this, nullptr, nullptr, nullptr, 0, 0, false};
    ++m_chunks;
    ORV_POOL_POISON(Bytes(memory) + kHeadBytes, kChunkBytes - kHeadBytes);
    Open(chunk);
}

void CellPool::Open(Chunk* chunk) noexcept
{
    chunk->previous = nullptr;
    chunk->next = m_open;
    if (m_open != nullptr)
        m_open->previous = chunk;
    m_open = chunk;
    chunk->open = true;
}

void CellPool::Close(Chunk* chunk) noexcept
{
    if (chunk->previous != nullptr)
        chunk->previous->next = chunk->next;
    else
        m_open = chunk->next;
    if (chunk->next != nullptr)
        chunk->next->previous = chunk->previous;
    chunk->previous = nullptr;
    chunk->next = nullptr;
    chunk->open = false;
}
} // namespace OrvAdmin::Ui::detail
