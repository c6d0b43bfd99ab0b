/*
 * Wraps a pointer into an array of element addresses, so a step moves to the next address cell and
 * a read dereferences twice. Elements may lie anywhere in memory while arithmetic and order follow
 * the array. Once a list replaces its index, older iterators dangle, even though the elements
 * stayed in place.
 */
#pragma once
// A random-access iterator over an index of element addresses: it reads
// through the element's address. The lists whose elements never move
// (`BlockList`, `LazyStableVector`) keep such an index beside their
// elements.

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace OrvAdmin::Ui::detail
{
template <class T, bool Const> class IndexIterator
{
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const T*, T*>;
    using reference = std::conditional_t<Const, const T&, T&>;

    // Two such null iterators are equal and form an empty range; they must not be dereferenced.
    IndexIterator() = default;
    explicit IndexIterator(T* const* at) : m_at(at) {}
    // A mutable iterator converts to a constant one.
    template <bool OtherConst, class = std::enable_if_t<Const && !OtherConst>>
    IndexIterator(const IndexIterator<T, OtherConst>& other) : m_at(other.Position())
    {
    }

    // As with a plain pointer, a `const` iterator of the mutable kind still gives `T&`.
    reference operator*() const { return **m_at; }
    pointer operator->() const { return *m_at; }
    // With addresses {a, b, c} and the iterator at the first cell, `[2]` gives the element at c.
    reference operator[](difference_type offset) const { return *m_at[offset]; }

    IndexIterator& operator++()
    {
        ++m_at;
        return *this;
    }
    IndexIterator operator++(int)
    {
        IndexIterator before = *this;
        ++m_at;
        return before;
    }
    IndexIterator& operator--()
    {
        --m_at;
        return *this;
    }
    IndexIterator operator--(int)
    {
        IndexIterator before = *this;
        --m_at;
        return before;
    }
    IndexIterator& operator+=(difference_type offset)
    {
        m_at += offset;
        return *this;
    }
    IndexIterator& operator-=(difference_type offset)
    {
        m_at -= offset;
        return *this;
    }
    friend IndexIterator operator+(IndexIterator at, difference_type offset) { return at += offset; }
    friend IndexIterator operator+(difference_type offset, IndexIterator at) { return at += offset; }
    friend IndexIterator operator-(IndexIterator at, difference_type offset) { return at -= offset; }
    // Counts cells, not distance between elements; both iterators must come from the same index.
    friend difference_type operator-(const IndexIterator& a, const IndexIterator& b) { return a.m_at - b.m_at; }

    // Compares positions, not element values. C++20 derives `!=` from this.
    friend bool operator==(const IndexIterator& a, const IndexIterator& b) { return a.m_at == b.m_at; }
    friend bool operator<(const IndexIterator& a, const IndexIterator& b) { return a.m_at < b.m_at; }
    friend bool operator>(const IndexIterator& a, const IndexIterator& b) { return a.m_at > b.m_at; }
    friend bool operator<=(const IndexIterator& a, const IndexIterator& b) { return a.m_at <= b.m_at; }
    friend bool operator>=(const IndexIterator& a, const IndexIterator& b) { return a.m_at >= b.m_at; }

    // The converting constructor needs this because `m_at` is private to each instantiation;
    // `LazyStableVector::erase` subtracts the index's start from it to get a position.
    T* const* Position() const { return m_at; }

private:
    T* const* m_at = nullptr;
};
} // namespace OrvAdmin::Ui::detail
