#pragma once
// A list whose elements never move, made in blocks of several elements
// instead of one allocation each.
//
// An abonent's channel slots come a page at a time (12 to 24 slots, each
// with its three nodes), and a configuration holds hundreds of thousands of
// them: a node of their own per slot was an allocation, an up pointer and an
// allocator header each, and most of the time of building the slots went to
// the allocator. Here `reserve` makes the next block exactly as large as
// asked (one page). Without it a block holds a quarter of the elements made
// so far (at least one, at most `kMaxGrowth`): free slots come one by one
// as members need them, a few per abonent, and a doubling list left up to
// half of its blocks unused (an unused slot is 336 bytes). An index of
// element addresses gives random access in order, as the stable vector
// did; it grows by doubling.
//
// The blocks come from one `BlockPool` per element type (glibc's allocator
// was slow for blocks of this size; see there).
//
// Elements are added at the end and erased anywhere (the owner renumbers
// the ones behind): the others keep their addresses. An erased element's
// room is used again only when it was the newest element; a block whose
// elements are all gone goes back to the pool at once (the newest one stays
// as room), so a list that loses and gains elements for a whole session
// holds no more blocks than its elements need. `clear` and the destructor
// destroy the elements first to last (while the list still lists them, as
// the stable vector's `clear` did) and then free the blocks.

#include "entries/BlockPool.h"
#include "entries/IndexIterator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace OrvAdmin::Ui::detail
{
template <class T> class BlockList
{
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = IndexIterator<T, false>;
    using const_iterator = IndexIterator<T, true>;

    // The most elements a block gets when the list grows by itself.
    static constexpr size_type kMaxGrowth = 64;

    BlockList() = default;
    ~BlockList() { clear(); }
    BlockList(const BlockList&) = delete;
    BlockList& operator=(const BlockList&) = delete;

    bool empty() const { return m_size == 0; }
    size_type size() const { return m_size; }
    // Elements the list holds and can still make in its blocks and in the
    // block a reservation asked for.
    size_type capacity() const { return m_size + m_room + m_nextBlock; }
    // Blocks held now.
    size_type BlockCount() const
    {
        size_type count = 0;
        for (const BlockHead* block = m_blocks; block != nullptr; block = block->next)
            ++count;
        return count;
    }

    iterator begin() { return iterator(m_index); }
    iterator end() { return iterator(m_index + m_size); }
    const_iterator begin() const { return const_iterator(m_index); }
    const_iterator end() const { return const_iterator(m_index + m_size); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // As with the standard containers, only for a list that is not empty
    // and an index below `size()`.
    T& front() { return *m_index[0]; }
    const T& front() const { return *m_index[0]; }
    T& back() { return *m_index[m_size - 1]; }
    const T& back() const { return *m_index[m_size - 1]; }
    T& operator[](size_type index) { return *m_index[index]; }
    const T& operator[](size_type index) const { return *m_index[index]; }

    // Whether the elements from the `from`th on (at least one) all lie in
    // the block made last, one right after another, as the elements made
    // after a `reserve` do while they fit: they then form one array.
    bool InNewestBlock(size_type from) const
    {
        if (from >= m_size || m_blocks == nullptr)
            return false;
        const auto start = reinterpret_cast<std::uintptr_t>(m_blocks) + kHeadSize;
        const auto at = reinterpret_cast<std::uintptr_t>(m_index[from]);
        // Elements of one block lie in the order they were made; a run
        // without a gap spans exactly its number of elements.
        return at >= start && at < reinterpret_cast<std::uintptr_t>(m_next) &&
               m_index[m_size - 1] == m_index[from] + (m_size - 1 - from);
    }

    // Room for `count` elements in all: what is missing comes as one block
    // when the next element is made.
    void reserve(size_type count)
    {
        if (count <= capacity())
            return;
        // The index grows by at least doubling: an abonent reserves a page
        // at a time.
        if (count > m_indexRoom)
            GrowIndex(std::max(count, 2 * m_indexRoom));
        m_nextBlock = count - m_size - m_room;
    }

    // Makes an element at the end. When its constructor throws, the list is
    // as before (a block made for it stays as room for the next one).
    template <class... Args> T& emplace_back(Args&&... args)
    {
        if (m_size == m_indexRoom)
            GrowIndex(m_size + std::max(m_size, NextBlockSize()));
        if (m_room == 0)
            AddBlock(NextBlockSize());
        T* at = ::new (static_cast<void*>(m_next)) T(std::forward<Args>(args)...);
        ++m_next;
        --m_room;
        ++m_blocks->live;
        m_index[m_size++] = at; // the index has room
        return *at;
    }

    // Destroys the element at `at`, which must be an element of this list;
    // gives the position after it.
    iterator erase(const_iterator at)
    {
        const auto position = static_cast<size_type>(at.Position() - m_index);
        T* const item = m_index[position];
        item->~T();
        std::move(m_index + position + 1, m_index + m_size, m_index + position);
        --m_size;
        GiveBack(item);
        return iterator(m_index + position);
    }
    void pop_back() { erase(const_iterator(m_index + m_size - 1)); }

    // Destroys the elements first to last and gives every block back.
    void clear() noexcept
    {
        for (size_type i = 0; i < m_size; ++i)
            m_index[i]->~T();
        BlockPool::Free(m_index);
        m_index = nullptr;
        m_size = 0;
        m_indexRoom = 0;
        while (m_blocks != nullptr)
        {
            BlockHead* next = m_blocks->next;
            BlockPool::Free(m_blocks);
            m_blocks = next;
        }
        m_next = nullptr;
        m_room = 0;
        m_nextBlock = 0;
    }

private:
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks are aligned as the plain operator new aligns");

    // Made on first use and never destroyed: lists that die during static
    // destruction still give their blocks back.
    static BlockPool& Pool()
    {
        static BlockPool* const pool = new BlockPool;
        return *pool;
    }

    // A block starts with a link to the block made before it; its elements
    // follow, aligned for `T`.
    struct BlockHead
    {
        BlockHead* next;
        // Elements the block was made for, and those of them alive.
        size_type count;
        size_type live;
        T* First() { return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(this) + kHeadSize); }
    };
    static constexpr size_type kHeadSize = (sizeof(BlockHead) + alignof(T) - 1) / alignof(T) * alignof(T);

    size_type NextBlockSize() const
    {
        if (m_nextBlock != 0)
            return m_nextBlock;
        const size_type grown = m_size / 4;
        return grown == 0 ? 1 : grown < kMaxGrowth ? grown : kMaxGrowth;
    }

    void GrowIndex(size_type room)
    {
        auto** grown = static_cast<T**>(Pool().Allocate(room * sizeof(T*)));
        std::copy(m_index, m_index + m_size, grown);
        BlockPool::Free(m_index);
        m_index = grown;
        m_indexRoom = room;
    }

    void AddBlock(size_type count)
    {
        void* memory = Pool().Allocate(kHeadSize + count * sizeof(T));
        auto* head = ::new (memory) BlockHead{m_blocks, count, 0};
        m_blocks = head;
        m_next = reinterpret_cast<T*>(static_cast<unsigned char*>(memory) + kHeadSize);
        m_room = count;
        m_nextBlock = 0;
    }

    // The room of a destroyed element: the newest element's room is made
    // again; an emptied block is freed, or, the newest, made room whole.
    void GiveBack(T* item) noexcept
    {
        BlockHead* before = nullptr;
        BlockHead* block = m_blocks;
        while (item < block->First() || item >= block->First() + block->count)
        {
            before = block;
            block = block->next;
        }
        --block->live;
        if (block == m_blocks && item + 1 == m_next)
        {
            --m_next;
            ++m_room;
        }
        if (block->live != 0)
            return;
        if (block == m_blocks)
        {
            m_next = block->First();
            m_room = block->count;
            return;
        }
        before->next = block->next;
        BlockPool::Free(block);
    }

    // The elements' addresses in order, `m_size` of `m_indexRoom`; from the
    // pool too: an abonent's index was an allocation of its own.
    T** m_index = nullptr;
    size_type m_size = 0;
    size_type m_indexRoom = 0;
    // The newest block first; the free room is at the end of the newest.
    BlockHead* m_blocks = nullptr;
    T* m_next = nullptr;
    size_type m_room = 0;
    // The size `reserve` asked for the next block; 0 lets the list grow by
    // itself.
    size_type m_nextBlock = 0;
};
} // namespace OrvAdmin::Ui::detail
