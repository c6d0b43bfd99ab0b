#pragma once
// A list whose elements never move and that costs one pointer while it
// holds nothing. Every slot node holds one list of places, and in a whole
// configuration only a few of the millions of nodes ever have a place, most
// of them one.
//
// Each element sits in a node of its own whose first word is the element's
// address. A list of one element points at that node (the low bit of the
// pointer says so) and reads the node's first word as its index: one
// cell of a pool (`CellPool`) for a node's first place. A list of two or more keeps an index
// of element addresses (size, room, addresses) that grows by doubling. A
// Boost stable vector, made on the first place, had cost three allocations
// (the vector, its index, the element's node) and five words.
//
// Elements are added at the end and erased anywhere; the others keep their
// addresses. `clear` and the destructor destroy the elements first to last.
// An empty list's iterators are equal null iterators (their difference is
// 0, as the standard algorithms need).

#include "entries/CellPool.h"
#include "entries/IndexIterator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace OrvAdmin::Ui::detail
{
template <class T> class LazyStableVector
{
public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = IndexIterator<T, false>;
    using const_iterator = IndexIterator<T, true>;

    LazyStableVector() = default;
    ~LazyStableVector() { clear(); }
    LazyStableVector(const LazyStableVector&) = delete;
    LazyStableVector& operator=(const LazyStableVector&) = delete;

    bool empty() const { return size() == 0; }
    size_type size() const
    {
        if (m_bits == 0)
            return 0;
        return IsSingle() ? 1 : AsIndex()->size;
    }

    iterator begin() { return iterator(Addresses()); }
    iterator end() { return iterator(Addresses() + size()); }
    const_iterator begin() const { return const_iterator(Addresses()); }
    const_iterator end() const { return const_iterator(Addresses() + size()); }

    // As with the standard containers, only for a list that is not empty
    // and an index below `size()`.
    T& front() { return *Addresses()[0]; }
    const T& front() const { return *Addresses()[0]; }
    T& back() { return *Addresses()[size() - 1]; }
    const T& back() const { return *Addresses()[size() - 1]; }
    T& operator[](size_type index) { return *Addresses()[index]; }
    const T& operator[](size_type index) const { return *Addresses()[index]; }

    // Makes an element at the end. When its constructor (or an allocation)
    // throws, the list holds what it held.
    template <class... Args> T& emplace_back(Args&&... args)
    {
        if (m_bits != 0)
            MakeRoomForOneMore();
        Node* node = static_cast<Node*>(NodePool().Allocate());
        T* item = nullptr;
        try
        {
            item = ::new (static_cast<void*>(node->storage)) T(std::forward<Args>(args)...);
        }
        catch (...)
        {
            CellPool::Free(node);
            throw;
        }
        node->self = item;
        if (m_bits == 0)
            m_bits = reinterpret_cast<std::uintptr_t>(node) | kSingle;
        else
            AsIndex()->Items()[AsIndex()->size++] = item; // room was made above
        return *item;
    }

    // Destroys the element at `at`, which must be an element of this list;
    // gives the position after it.
    iterator erase(const_iterator at)
    {
        T* const* const first = Addresses();
        const auto position = static_cast<size_type>(at.Position() - first);
        Destroy(first[position]);
        if (IsSingle())
        {
            m_bits = 0;
            return end();
        }
        Index* index = AsIndex();
        T** const items = index->Items();
        std::move(items + position + 1, items + index->size, items + position);
        --index->size;
        return iterator(items + position);
    }

    // Destroys the elements first to last and gives all memory back. The
    // list reads as empty while its elements die.
    void clear() noexcept
    {
        const std::uintptr_t bits = std::exchange(m_bits, 0);
        if (bits == 0)
            return;
        if ((bits & kSingle) != 0)
        {
            Destroy(reinterpret_cast<Node*>(bits & ~kSingle)->self);
            return;
        }
        auto* index = reinterpret_cast<Index*>(bits);
        for (size_type i = 0; i < index->size; ++i)
            Destroy(index->Items()[i]);
        index->~Index();
        ::operator delete(static_cast<void*>(index));
    }

private:
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "nodes are aligned as the plain operator new aligns");

    struct Node
    {
        T* self;
        alignas(T) unsigned char storage[sizeof(T)];
    };
    // The addresses follow the head, `room` of them.
    struct Index
    {
        size_type size;
        size_type room;
        T** Items() { return reinterpret_cast<T**>(this + 1); }
    };
    static_assert(sizeof(Index) % alignof(T*) == 0);
    static constexpr std::uintptr_t kSingle = 1;

    static Index* NewIndex(size_type room)
    {
        return ::new (::operator new(sizeof(Index) + room * sizeof(T*))) Index{0, room};
    }

    // The element's node from the element's address.
    static void Destroy(T* item) noexcept
    {
        item->~T();
        CellPool::Free(reinterpret_cast<unsigned char*>(item) - offsetof(Node, storage));
    }

    // Nodes are made by the thousand (a configuration's places): cells of a
    // pool, not allocations of their own. Made on first use and never
    // destroyed: lists that die during static destruction still give their
    // nodes back.
    static CellPool& NodePool()
    {
        static_assert(sizeof(Node) <= CellPool::kMaxCellBytes, "a node fits a cell");
        static CellPool* const pool = new CellPool(sizeof(Node));
        return *pool;
    }

    bool IsSingle() const { return (m_bits & kSingle) != 0; }
    Node* AsSingle() const { return reinterpret_cast<Node*>(m_bits & ~kSingle); }
    Index* AsIndex() const { return reinterpret_cast<Index*>(m_bits); }

    T* const* Addresses() const
    {
        if (m_bits == 0)
            return nullptr;
        return IsSingle() ? &AsSingle()->self : AsIndex()->Items();
    }

    // For a list that holds something: an index with room for one more.
    void MakeRoomForOneMore()
    {
        if (IsSingle())
        {
            Index* index = NewIndex(4);
            index->Items()[index->size++] = AsSingle()->self;
            m_bits = reinterpret_cast<std::uintptr_t>(index);
            return;
        }
        Index* index = AsIndex();
        if (index->size < index->room)
            return;
        Index* grown = NewIndex(2 * index->room);
        grown->size = index->size;
        std::copy(index->Items(), index->Items() + index->size, grown->Items());
        index->~Index();
        ::operator delete(static_cast<void*>(index));
        m_bits = reinterpret_cast<std::uintptr_t>(grown);
    }

    // 0 while empty; a node with the low bit set for one element; an index.
    std::uintptr_t m_bits = 0;
};
} // namespace OrvAdmin::Ui::detail
