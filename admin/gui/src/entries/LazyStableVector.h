#pragma once
// A stable vector that costs one pointer while it has never held anything:
// the vector itself is made on the first insertion and dropped by `clear`.
// Every slot node holds one list of places, and in a whole configuration
// only a few of the millions of nodes ever have a place; an empty
// `boost::container::stable_vector` is five words.
//
// Elements never move (their addresses are handed out, as with the stable
// vector itself). A list that has no vector hands out the iterators of one
// shared empty vector: null iterators would compare equal, but the standard
// algorithms subtract random-access iterators, and the stable vector reads
// through the node pointer to do so.

#include <boost/container/stable_vector.hpp>

#include <cstddef>
#include <memory>
#include <utility>

namespace OrvAdmin::Ui::detail
{
template <class T> class LazyStableVector
{
public:
    using Vector = boost::container::stable_vector<T>;
    using value_type = T;
    using size_type = typename Vector::size_type;
    using iterator = typename Vector::iterator;
    using const_iterator = typename Vector::const_iterator;

    LazyStableVector() = default;
    LazyStableVector(const LazyStableVector&) = delete;
    LazyStableVector& operator=(const LazyStableVector&) = delete;

    bool empty() const { return !m_items || m_items->empty(); }
    size_type size() const { return m_items ? m_items->size() : 0; }

    iterator begin() { return Items().begin(); }
    iterator end() { return Items().end(); }
    const_iterator begin() const { return Items().cbegin(); }
    const_iterator end() const { return Items().cend(); }

    // Like the stable vector's, only for a list that is not empty.
    T& front() { return m_items->front(); }
    const T& front() const { return m_items->front(); }
    T& back() { return m_items->back(); }
    const T& back() const { return m_items->back(); }
    T& operator[](size_type index) { return (*m_items)[index]; }
    const T& operator[](size_type index) const { return (*m_items)[index]; }

    template <class... Args> T& emplace_back(Args&&... args)
    {
        if (!m_items)
            m_items = std::make_unique<Vector>();
        return m_items->emplace_back(std::forward<Args>(args)...);
    }

    // `at` must be an element of this list.
    iterator erase(const_iterator at) { return m_items->erase(at); }

    // Destroys the elements in order, as the stable vector does, and gives
    // the vector's memory back.
    void clear() { m_items.reset(); }

private:
    // Nothing is ever inserted into the shared one: only `emplace_back`
    // inserts, and it makes the list's own vector first.
    static Vector& Empty()
    {
        static Vector empty;
        return empty;
    }
    Vector& Items() { return m_items ? *m_items : Empty(); }
    const Vector& Items() const { return m_items ? *m_items : Empty(); }

    std::unique_ptr<Vector> m_items;
};
} // namespace OrvAdmin::Ui::detail
