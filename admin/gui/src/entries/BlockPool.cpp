#include "entries/BlockPool.h"

#include "entries/PoolPoison.h"

#include <new>

namespace OrvAdmin::Ui::detail
{
// The first granule of a chunk; its blocks follow one another.
struct BlockPool::Chunk
{
    BlockPool* pool;
    // Granules carved so far, this one included.
    std::size_t used;
    // Blocks handed out and not yet freed.
    std::size_t live;
};

// Before every block. Never poisoned: giving a chunk back walks them.
struct BlockPool::Header
{
    // Null for a block of its own.
    Chunk* chunk;
    // The block's size with this header.
    std::uint32_t granules;
    std::uint32_t isFree;
    // The links of its size's free list, while free.
    Header* previous;
    Header* next;
};

namespace
{
// A block's payload follows its header at the plain operator new's
// alignment (a chunk's granules have it).
constexpr std::size_t kHeaderBytes = 32;
static_assert(kHeaderBytes % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0 && BlockPool::kGranule % kHeaderBytes == 0);

unsigned char* Bytes(void* at) { return static_cast<unsigned char*>(at); }
} // namespace

void* BlockPool::Allocate(std::size_t bytes)
{
    static_assert(sizeof(Header) <= kHeaderBytes && sizeof(Chunk) <= kGranule);
    if (bytes > kChunkBytes * kChunkBytes)
        throw std::bad_alloc();
    const std::size_t granules = (bytes + kHeaderBytes + kGranule - 1) / kGranule;
    Header* block = nullptr;
    if (granules > kMaxGranules)
    {
        block = ::new (::operator new(granules * kGranule)) Header{nullptr, 0, 0, nullptr, nullptr};
        return Bytes(block) + kHeaderBytes;
    }
    if (m_free[granules] != nullptr)
    {
        block = m_free[granules];
        Unlink(block);
        ++block->chunk->live;
    }
    else
    {
        block = Carve(granules);
    }
    ORV_POOL_UNPOISON(Bytes(block) + kHeaderBytes, granules * kGranule - kHeaderBytes);
    return Bytes(block) + kHeaderBytes;
}

void BlockPool::Free(void* payload) noexcept
{
    if (payload == nullptr)
        return;
    auto* block = reinterpret_cast<Header*>(Bytes(payload) - kHeaderBytes);
    Chunk* chunk = block->chunk;
    if (chunk == nullptr)
    {
        block->~Header();
        ::operator delete(static_cast<void*>(block));
        return;
    }
    BlockPool& pool = *chunk->pool;
    if (--chunk->live == 0)
    {
        pool.Release(chunk);
        return;
    }
    pool.PushFree(block);
}

BlockPool::Header* BlockPool::Carve(std::size_t granules)
{
    if (m_current == nullptr || m_current->used + granules > kChunkGranules)
    {
        // The rest of a full chunk stays unused until the chunk goes.
        void* memory = ::operator new(kChunkBytes);
        m_current = ::new (memory) Chunk{this, 1, 0};
        ++m_chunks;
        ORV_POOL_POISON(Bytes(memory) + kGranule, kChunkBytes - kGranule);
    }
    unsigned char* at = Bytes(m_current) + m_current->used * kGranule;
    ORV_POOL_UNPOISON(at, kHeaderBytes);
    auto* block = ::new (static_cast<void*>(at))
        Header{m_current, static_cast<std::uint32_t>(granules), 0, nullptr, nullptr};
    m_current->used += granules;
    ++m_current->live;
    return block;
}

void BlockPool::PushFree(Header* block) noexcept
{
    ORV_POOL_POISON(Bytes(block) + kHeaderBytes, block->granules * kGranule - kHeaderBytes);
    Header*& head = m_free[block->granules];
    block->isFree = 1;
    block->previous = nullptr;
    block->next = head;
    if (head != nullptr)
        head->previous = block;
    head = block;
}

void BlockPool::Unlink(Header* block) noexcept
{
    if (block->previous != nullptr)
        block->previous->next = block->next;
    else
        m_free[block->granules] = block->next;
    if (block->next != nullptr)
        block->next->previous = block->previous;
    block->isFree = 0;
    block->previous = nullptr;
    block->next = nullptr;
}

void BlockPool::Release(Chunk* chunk) noexcept
{
    for (std::size_t at = 1; at < chunk->used;)
    {
        auto* block = reinterpret_cast<Header*>(Bytes(chunk) + at * kGranule);
        if (block->isFree != 0)
            Unlink(block);
        at += block->granules;
    }
    if (chunk == m_current)
        m_current = nullptr;
    --m_chunks;
    ORV_POOL_UNPOISON(chunk, kChunkBytes);
    chunk->~Chunk();
    ::operator delete(static_cast<void*>(chunk));
}
} // namespace OrvAdmin::Ui::detail
