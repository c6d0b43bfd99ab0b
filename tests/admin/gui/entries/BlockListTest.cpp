// The list an abonent keeps its slots in: elements made in blocks, never
// moved, destroyed first to last.

#include "entries/BlockList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{
using OrvAdmin::Ui::detail::BlockList;

// Notes its own destruction; a value of -1 refuses to be made.
struct BlockListItem
{
    BlockListItem(int v, std::vector<int>& log) : value(v), destroyed(&log)
    {
        if (v < 0)
            throw std::invalid_argument("refused");
    }
    ~BlockListItem() { destroyed->push_back(value); }
    BlockListItem(const BlockListItem&) = delete;
    BlockListItem& operator=(const BlockListItem&) = delete;

    int value;
    std::vector<int>* destroyed;
    char payload[40] = {};
};

std::vector<int> Values(const BlockList<BlockListItem>& list)
{
    std::vector<int> values;
    for (const BlockListItem& item : list)
        values.push_back(item.value);
    return values;
}

std::vector<int> Range(int from, int to)
{
    std::vector<int> values;
    for (int v = from; v < to; ++v)
        values.push_back(v);
    return values;
}

TEST(BlockListTest, EmptyListIteratesNothing)
{
    BlockList<BlockListItem> list;
    const BlockList<BlockListItem>& view = list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.capacity(), 0u);
    EXPECT_TRUE(list.begin() == list.end());
    EXPECT_EQ(view.end() - view.begin(), 0);
    EXPECT_FALSE(std::any_of(view.begin(), view.end(), [](const BlockListItem&) { return true; }));
    list.clear(); // nothing to clear is no fault
    EXPECT_TRUE(list.empty());
}

// Elements stay where they were made while the list grows block by block,
// and every way of reaching them (index, iterators, front and back) finds
// the same element in the order of making.
TEST(BlockListTest, ElementsKeepTheirAddressesAndOrderWhileTheListGrows)
{
    std::vector<int> destroyed;
    BlockList<BlockListItem> list;
    std::vector<const BlockListItem*> addresses;
    for (int i = 0; i < 300; ++i)
        addresses.push_back(&list.emplace_back(i, destroyed));
    ASSERT_EQ(list.size(), 300u);
    EXPECT_EQ(Values(list), Range(0, 300));
    for (std::size_t i = 0; i < addresses.size(); ++i)
        ASSERT_EQ(&list[i], addresses[i]) << i;
    EXPECT_EQ(&list.front(), addresses.front());
    EXPECT_EQ(&list.back(), addresses.back());

    const BlockList<BlockListItem>& view = list;
    EXPECT_EQ(view.end() - view.begin(), 300);
    EXPECT_EQ(std::distance(list.begin(), list.end()), 300);
    BlockList<BlockListItem>::const_iterator at = list.begin(); // a mutable iterator converts
    at += 123;
    EXPECT_EQ(at->value, 123);
    EXPECT_EQ(at[7].value, 130);
    EXPECT_EQ((at - 23)->value, 100);
    EXPECT_TRUE(at > view.begin() && at < view.end());
    EXPECT_EQ(std::find_if(view.begin(), view.end(), [](const BlockListItem& item) { return item.value == 299; })->value,
              299);
    for (BlockListItem& item : list)
        item.value += 1000;
    EXPECT_EQ(view[0].value, 1000);
    EXPECT_TRUE(destroyed.empty()) << "growing never moves or destroys an element";
}

// Without a reservation a new block holds a quarter of the list (at least
// one element, at most the bound), so a short list has no unused room and a
// long one at most a quarter; a reservation makes the next block exactly as
// large as the gap, so one page of slots is one block of adjacent elements.
TEST(BlockListTest, BlocksGrowWithTheListOrAsReserved)
{
    std::vector<int> destroyed;
    BlockList<BlockListItem> grown;
    std::vector<std::size_t> capacities;
    for (int i = 0; i < 1000; ++i)
    {
        grown.emplace_back(i, destroyed);
        if (capacities.empty() || capacities.back() != grown.capacity())
            capacities.push_back(grown.capacity());
        const std::size_t made = grown.size();
        ASSERT_LE(grown.capacity() - made, std::max<std::size_t>(made / 4, 1)) << made;
    }
    const std::vector<std::size_t> first(capacities.begin(), capacities.begin() + 12);
    EXPECT_EQ(first, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 15, 18}));
    EXPECT_EQ(capacities.back() - capacities[capacities.size() - 2], BlockList<BlockListItem>::kMaxGrowth);
    EXPECT_LT(capacities.size(), 40u) << "blocks, not an element each";
    EXPECT_EQ(Values(grown), Range(0, 1000));

    BlockList<BlockListItem> paged;
    for (int page = 0; page < 3; ++page)
    {
        paged.reserve(paged.size() + 24);
        EXPECT_EQ(paged.capacity(), paged.size() + 24);
        BlockListItem* first = &paged.emplace_back(page * 24, destroyed);
        for (int key = 1; key < 24; ++key)
            EXPECT_EQ(&paged.emplace_back(page * 24 + key, destroyed), first + key) << page << "/" << key;
        EXPECT_EQ(paged.capacity(), paged.size()) << "a reserved page leaves no room behind";
    }
    // A reservation that the room already covers changes nothing; one beyond
    // it adds only what is missing.
    paged.reserve(10);
    EXPECT_EQ(paged.capacity(), 72u);
    paged.reserve(80);
    EXPECT_EQ(paged.capacity(), 80u);
    paged.emplace_back(72, destroyed);
    EXPECT_EQ(paged.capacity(), 80u);
    EXPECT_EQ(Values(paged), Range(0, 73));
}

// Clearing and destroying take every element down once, first to last,
// while the list still lists them (as the stable vector did); a cleared list
// can be filled again.
TEST(BlockListTest, ClearAndDestructionTakeElementsDownFirstToLast)
{
    std::vector<int> destroyed;
    {
        BlockList<BlockListItem> list;
        for (int i = 0; i < 40; ++i)
            list.emplace_back(i, destroyed);
        list.clear();
        EXPECT_EQ(destroyed, Range(0, 40));
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(list.capacity(), 0u);

        destroyed.clear();
        list.reserve(5);
        for (int i = 100; i < 110; ++i)
            list.emplace_back(i, destroyed);
        EXPECT_EQ(Values(list), Range(100, 110));
        EXPECT_TRUE(destroyed.empty());
    }
    EXPECT_EQ(destroyed, Range(100, 110)) << "the destructor clears";
}

// An element whose constructor throws is not added; the block made for it
// serves the next element, and nothing leaks (the sanitizer build checks).
TEST(BlockListTest, ThrowingConstructorLeavesTheListAsItWas)
{
    std::vector<int> destroyed;
    BlockList<BlockListItem> list;
    EXPECT_THROW(list.emplace_back(-1, destroyed), std::invalid_argument);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.begin() == list.end());
    const BlockListItem& first = list.emplace_back(0, destroyed);
    list.reserve(4);
    const BlockListItem& second = list.emplace_back(1, destroyed);
    EXPECT_THROW(list.emplace_back(-1, destroyed), std::invalid_argument);
    const BlockListItem& third = list.emplace_back(2, destroyed);
    EXPECT_EQ(&third, &second + 1) << "the refused element's place is used by the next one";
    EXPECT_EQ(&list[0], &first);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(destroyed.empty());
}
// Whether the elements from one on lie in the newest block as one array,
// after pages reserved and filled, the list grown by itself (blocks of a
// quarter of the size, at least one), a page filled in part (its first
// elements go into the room left in the block before), and for indices at
// and past the end; a true answer means adjacent addresses.
struct NewestBlockCase
{
    const char* name;
    // Elements made in turn; 0 reserves the next page of `page` elements.
    std::vector<int> steps;
    std::size_t page;
    std::vector<std::pair<std::size_t, bool>> answers;
};

TEST(BlockListTest, TellsWhetherTheLastElementsFormOneArray)
{
    const std::vector<NewestBlockCase> cases = {
        {"pages reserved and filled",
         {0, 1, 1, 1, 1, 0, 1, 1, 1, 1},
         4,
         {{0, false}, {3, false}, {4, true}, {5, true}, {7, true}, {8, false}}},
        {"grown by itself",
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         0,
         {{0, false}, {5, false}, {7, false}, {8, true}, {9, true}, {10, false}}},
        {"a page filled in part",
         {0, 1, 1, 0, 1, 1, 1},
         3,
         {{0, false}, {1, false}, {2, false}, {3, true}, {4, true}, {5, false}}},
        {"empty", {}, 0, {{0, false}, {1, false}}},
    };
    for (const NewestBlockCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::vector<int> log;
        BlockList<BlockListItem> list;
        int value = 0;
        for (const int step : test.steps)
        {
            if (step == 0)
                list.reserve(list.size() + test.page);
            else
                list.emplace_back(value++, log);
        }
        for (const auto& [from, expected] : test.answers)
        {
            EXPECT_EQ(list.InNewestBlock(from), expected) << from;
            if (expected)
            {
                for (std::size_t i = from + 1; i < list.size(); ++i)
                    EXPECT_EQ(&list[i], &list[i - 1] + 1) << i;
            }
        }
    }
}

// Erasing anywhere: the erased element is destroyed once, the others keep
// their addresses and order, the newest element's room is made again, and a
// block whose elements are all gone is given back (the newest one stays as
// room). Pages of `page` elements are reserved and filled; a step >= 0
// erases the element at that position, -1 erases the last, -2 adds a page.
struct BlockListEraseCase
{
    const char* name;
    std::size_t pages;
    std::size_t page;
    std::vector<int> steps;
    std::vector<int> values;
    std::vector<int> destroyed;
    std::size_t blocks;
};

TEST(BlockListTest, ErasedElementsLeaveTheOthersInPlace)
{
    const std::vector<BlockListEraseCase> cases = {
        {"middle of one page", 1, 4, {1}, {0, 2, 3}, {1}, 1},
        {"first and last", 1, 4, {0, -1}, {1, 2}, {0, 3}, 1},
        {"a whole older page", 2, 3, {0, 0, 0}, {3, 4, 5}, {0, 1, 2}, 1},
        {"the last page popped", 2, 3, {-1, -1, -1}, {0, 1, 2}, {5, 4, 3}, 2},
        {"the last page popped and added again", 2, 3, {-1, -1, -1, -2}, {0, 1, 2, 6, 7, 8}, {5, 4, 3}, 2},
        {"everything", 2, 2, {3, 0, 0, 0}, {}, {3, 0, 1, 2}, 1},
        {"one left in each page", 3, 2, {0, 1, 2}, {1, 3, 5}, {0, 2, 4}, 3},
    };
    for (const BlockListEraseCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::vector<int> destroyed;
        {
            BlockList<BlockListItem> list;
            int value = 0;
            const auto addPage = [&] {
                list.reserve(list.size() + test.page);
                for (std::size_t i = 0; i < test.page; ++i)
                    list.emplace_back(value++, destroyed);
            };
            for (std::size_t page = 0; page < test.pages; ++page)
                addPage();
            std::vector<std::pair<int, const BlockListItem*>> before;
            for (const BlockListItem& item : list)
                before.emplace_back(item.value, &item);
            for (const int step : test.steps)
            {
                if (step == -2)
                    addPage();
                else if (step == -1)
                    list.pop_back();
                else
                {
                    const auto next = list.erase(list.begin() + step);
                    if (static_cast<std::size_t>(step) < list.size())
                        EXPECT_EQ(next->value, list[static_cast<std::size_t>(step)].value);
                    else
                        EXPECT_TRUE(next == list.end());
                }
            }
            EXPECT_EQ(Values(list), test.values);
            EXPECT_EQ(destroyed, test.destroyed);
            EXPECT_EQ(list.BlockCount(), test.blocks);
            for (const auto& [item, address] : before)
            {
                if (std::find(test.values.begin(), test.values.end(), item) == test.values.end())
                    continue;
                const auto at = std::find_if(list.begin(), list.end(),
                                             [item](const BlockListItem& x) { return x.value == item; });
                EXPECT_EQ(&*at, address) << item;
            }
            destroyed.clear();
        }
        EXPECT_EQ(destroyed, test.values) << "the rest die with the list";
    }
}

// A page popped from the end and made again takes the room it left: the
// same addresses, one array, no block more.
TEST(BlockListTest, APagePoppedAndMadeAgainTakesItsOldRoom)
{
    std::vector<int> destroyed;
    BlockList<BlockListItem> list;
    for (int page = 0; page < 2; ++page)
    {
        list.reserve(list.size() + 5);
        for (int i = 0; i < 5; ++i)
            list.emplace_back(page * 5 + i, destroyed);
    }
    const BlockListItem* firstOfLast = &list[5];
    const std::size_t capacity = list.capacity();
    for (int round = 0; round < 3; ++round)
    {
        for (int i = 0; i < 5; ++i)
            list.pop_back();
        EXPECT_EQ(list.size(), 5u);
        list.reserve(10);
        for (int i = 0; i < 5; ++i)
            list.emplace_back(100 + i, destroyed);
        EXPECT_EQ(&list[5], firstOfLast) << round;
        EXPECT_TRUE(list.InNewestBlock(5));
        EXPECT_EQ(list.capacity(), capacity);
        EXPECT_EQ(list.BlockCount(), 2u);
    }
    // A gap left in the newest block: the elements around it are no array.
    list.erase(list.begin() + 7);
    EXPECT_FALSE(list.InNewestBlock(5));
    EXPECT_TRUE(list.InNewestBlock(7));
}
} // namespace
