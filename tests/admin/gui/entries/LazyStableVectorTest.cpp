// The list of places a slot node holds: one pointer while it never had an
// element, the element's own node while it has one, an index beyond.

#include "entries/LazyStableVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace
{
using OrvAdmin::Ui::detail::LazyStableVector;

// Notes its own destruction, so that order and count can be checked.
struct Tracked
{
    Tracked(int v, std::vector<int>& log) : value(v), destroyed(&log) {}
    ~Tracked() { destroyed->push_back(value); }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    int value;
    std::vector<int>* destroyed;
};

TEST(LazyStableVectorTest, NeverFilledListIsOnePointerAndIteratesNothing)
{
    static_assert(sizeof(LazyStableVector<Tracked>) == sizeof(void*));
    std::vector<int> destroyed; // outlives the lists
    LazyStableVector<Tracked> list;
    const LazyStableVector<Tracked>& view = list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.size(), 0u);
    EXPECT_TRUE(list.begin() == list.end());
    EXPECT_TRUE(view.begin() == view.end());
    // The standard algorithms subtract random-access iterators: an empty
    // list's iterators must allow that too.
    EXPECT_EQ(std::distance(list.begin(), list.end()), 0);
    EXPECT_EQ(view.end() - view.begin(), 0);
    EXPECT_FALSE(std::any_of(list.begin(), list.end(), [](const Tracked&) { return true; }));
    EXPECT_EQ(std::find_if(view.begin(), view.end(), [](const Tracked&) { return true; }), view.end());
    int visited = 0;
    for (const Tracked& item : view)
        visited += item.value;
    EXPECT_EQ(visited, 0);
    list.clear(); // nothing to clear is no fault
    EXPECT_TRUE(list.empty());

    // Two lists never filled share no elements: filling one leaves the
    // other empty.
    LazyStableVector<Tracked> other;
    list.emplace_back(1, destroyed);
    EXPECT_TRUE(other.empty());
    EXPECT_TRUE(other.begin() == other.end());
    EXPECT_EQ(std::distance(list.begin(), list.end()), 1);
}

// Elements stay where they were made while others come and go, and clearing
// destroys each one once, first to last; the list can be filled again.
TEST(LazyStableVectorTest, ElementsKeepAddressesThroughInsertEraseAndClear)
{
    std::vector<int> destroyed;
    LazyStableVector<Tracked> list;
    std::vector<const Tracked*> addresses;
    for (int i = 0; i < 100; ++i)
        addresses.push_back(&list.emplace_back(i, destroyed));
    ASSERT_EQ(list.size(), 100u);
    EXPECT_EQ(&list.front(), addresses.front());
    EXPECT_EQ(&list.back(), addresses.back());

    const LazyStableVector<Tracked>& view = list;
    auto at = view.begin();
    std::advance(at, 50);
    list.erase(at);
    EXPECT_EQ(destroyed, std::vector<int>{50});
    addresses.erase(addresses.begin() + 50);
    ASSERT_EQ(list.size(), addresses.size());
    std::size_t index = 0;
    for (const Tracked& item : view)
    {
        EXPECT_EQ(&item, addresses[index]) << index;
        EXPECT_EQ(&view[index], addresses[index]) << index;
        ++index;
    }

    destroyed.clear();
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.begin() == list.end());
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i)
        if (i != 50)
            expected.push_back(i);
    EXPECT_EQ(destroyed, expected);

    list.emplace_back(7, destroyed);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].value, 7);
}
// Every size from one element (read through its node) to an index that
// grew twice, each erased at the front, the middle and the back: the rest
// keep their addresses and order, and the list can be filled again.
TEST(LazyStableVectorTest, EraseAtEveryPlaceOfEverySize)
{
    for (int count = 1; count <= 17; ++count)
        for (const int erased : {0, count / 2, count - 1})
        {
            std::vector<int> destroyed;
            LazyStableVector<Tracked> list;
            std::vector<const Tracked*> addresses;
            for (int i = 0; i < count; ++i)
                addresses.push_back(&list.emplace_back(i, destroyed));
            const auto next = list.erase(list.begin() + erased);
            EXPECT_EQ(destroyed, std::vector<int>{erased}) << count << " " << erased;
            addresses.erase(addresses.begin() + erased);
            ASSERT_EQ(list.size(), addresses.size()) << count << " " << erased;
            EXPECT_EQ(next - list.begin(), erased) << "the position after the erased one";
            EXPECT_EQ(list.empty(), addresses.empty());
            for (std::size_t i = 0; i < addresses.size(); ++i)
                EXPECT_EQ(&list[i], addresses[i]) << count << " " << erased << " " << i;
            EXPECT_EQ(std::distance(list.begin(), list.end()), static_cast<std::ptrdiff_t>(addresses.size()));
            const Tracked& again = list.emplace_back(100, destroyed);
            EXPECT_EQ(&list.back(), &again);
            EXPECT_EQ(list.size(), addresses.size() + 1);
        }
}

// An element whose constructor throws leaves the list as it was, at every
// step of its growth (none, one element, a full index).
TEST(LazyStableVectorTest, ThrowingConstructorLeavesTheListAsItWas)
{
    struct Fragile
    {
        Fragile(int v, bool fail) : value(v)
        {
            if (fail)
                throw std::runtime_error("no");
        }
        int value;
    };
    for (const int before : {0, 1, 4, 8})
    {
        LazyStableVector<Fragile> list;
        std::vector<const Fragile*> addresses;
        for (int i = 0; i < before; ++i)
            addresses.push_back(&list.emplace_back(i, false));
        EXPECT_THROW(list.emplace_back(-1, true), std::runtime_error) << before;
        ASSERT_EQ(list.size(), addresses.size()) << before;
        for (std::size_t i = 0; i < addresses.size(); ++i)
        {
            EXPECT_EQ(&list[i], addresses[i]) << before;
            EXPECT_EQ(list[i].value, static_cast<int>(i)) << before;
        }
        EXPECT_EQ(list.emplace_back(7, false).value, 7);
        EXPECT_EQ(list.size(), addresses.size() + 1);
    }
}

// While the list is cleared its elements see it empty, as they saw the
// stable vector it replaced.
TEST(LazyStableVectorTest, ElementsSeeTheListEmptyWhileItIsCleared)
{
    struct Watcher
    {
        Watcher(const LazyStableVector<Watcher>& l, std::vector<std::size_t>& s) : list(&l), seen(&s) {}
        ~Watcher() { seen->push_back(list->size()); }
        const LazyStableVector<Watcher>* list;
        std::vector<std::size_t>* seen;
    };
    for (const int count : {1, 3})
    {
        std::vector<std::size_t> seen;
        {
            LazyStableVector<Watcher> list;
            for (int i = 0; i < count; ++i)
                list.emplace_back(list, seen);
        }
        EXPECT_EQ(seen, std::vector<std::size_t>(static_cast<std::size_t>(count), 0)) << count;
    }
}
} // namespace
