#include "entries/EntryAddressSet.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace
{
using OrvAdmin::Ui::detail::EntryAddressSet;

constexpr std::uintptr_t kPage = std::uintptr_t{1} << EntryAddressSet::kPageShift;
constexpr std::uintptr_t kBase = 0x7f0000000000;

// The set against a plain set of the same addresses, after each step.
void ExpectSame(const EntryAddressSet& set, const std::set<std::uintptr_t>& expected,
                const std::vector<std::uintptr_t>& probes)
{
    for (const std::uintptr_t probe : probes)
        EXPECT_EQ(set.Contains(probe), expected.contains(probe)) << std::hex << probe;
}

TEST(EntryAddressSetTest, AnswersLikeAPlainSet)
{
    // Every word boundary that matters: the first and last word of a page,
    // the words around a 64-bit mask boundary, neighbouring pages.
    const std::vector<std::uintptr_t> addresses = {
        kBase,           kBase + 8,        kBase + 504,         kBase + 512,         kBase + 520,
        kBase + kPage - 8, kBase + kPage,  kBase + 2 * kPage + 256, kBase + 100 * kPage, 8,
    };
    std::vector<std::uintptr_t> probes;
    for (const std::uintptr_t address : addresses)
        for (const std::uintptr_t probe : {address - 8, address, address + 1, address + 4, address + 8})
            probes.push_back(probe);
    probes.push_back(0);
    probes.push_back(UINTPTR_MAX & ~std::uintptr_t{7});

    EntryAddressSet set;
    std::set<std::uintptr_t> expected;
    for (const std::uintptr_t address : addresses)
    {
        set.Insert(address);
        expected.insert(address);
        ExpectSame(set, expected, probes);
    }
    // Every other one goes, then the rest, in another order than they came.
    for (std::size_t i = 0; i < addresses.size(); i += 2)
    {
        set.Erase(addresses[i]);
        expected.erase(addresses[i]);
        ExpectSame(set, expected, probes);
    }
    for (std::size_t i = addresses.size(); i-- > 0;)
    {
        set.Erase(addresses[i]);
        expected.erase(addresses[i]);
        ExpectSame(set, expected, probes);
    }
    EXPECT_EQ(set.PageCount(), 0u) << "a page leaves with its last address";
}

TEST(EntryAddressSetTest, ErasingWhatIsNotThereChangesNothing)
{
    EntryAddressSet set;
    set.Insert(kBase);
    set.Erase(kBase + 8);      // same page, never added
    set.Erase(kBase + kPage);  // page never added
    set.Erase(kBase + 3);      // not aligned
    EXPECT_TRUE(set.Contains(kBase));
    EXPECT_EQ(set.PageCount(), 1u);
    set.Erase(kBase);
    set.Erase(kBase); // twice
    EXPECT_FALSE(set.Contains(kBase));
    EXPECT_EQ(set.PageCount(), 0u);

    // An address added twice is in the set once: one erase takes it out, and
    // the page leaves with it.
    set.Insert(kBase + 64);
    set.Insert(kBase + 64);
    set.Insert(kBase + 72);
    set.Erase(kBase + 64);
    EXPECT_FALSE(set.Contains(kBase + 64));
    EXPECT_EQ(set.PageCount(), 1u);
    set.Erase(kBase + 72);
    EXPECT_EQ(set.PageCount(), 0u);
}

// A page that emptied and comes back (memory reused by the next entries)
// must not be reached through what was remembered of it before.
TEST(EntryAddressSetTest, PageThatEmptiedComesBack)
{
    EntryAddressSet set;
    for (int round = 0; round < 3; ++round)
    {
        set.Insert(kBase + 16);
        set.Insert(kBase + 5 * kPage); // another page in between
        set.Insert(kBase + 24);
        set.Erase(kBase + 16);
        set.Erase(kBase + 24);
        EXPECT_FALSE(set.Contains(kBase + 16));
        EXPECT_FALSE(set.Contains(kBase + 24));
        set.Insert(kBase + 32);
        EXPECT_TRUE(set.Contains(kBase + 32));
        EXPECT_FALSE(set.Contains(kBase + 16));
        set.Erase(kBase + 32);
        set.Erase(kBase + 5 * kPage);
        EXPECT_EQ(set.PageCount(), 0u);
    }
}
// Addresses added together (an entry and its parts): within one page, across
// two pages, with one of them there already or twice in the group; each
// group answers like a plain set, and erasing one by one empties the set.
TEST(EntryAddressSetTest, AddressesAddedTogetherAnswerLikeAPlainSet)
{
    const std::vector<std::array<std::uintptr_t, 4>> groups = {
        {kBase + 64, kBase + 128, kBase + 192, kBase + 256},
        {kBase + kPage - 16, kBase + kPage - 8, kBase + kPage, kBase + kPage + 8},
        {kBase + 64, kBase + 320, kBase + 384, kBase + 64},
        {kBase + 3 * kPage + 8, kBase + 3 * kPage + 8, kBase + 3 * kPage + 16, kBase + 3 * kPage + 24},
        {kBase + 5 * kPage, kBase + 5 * kPage + 8, kBase + 5 * kPage + 16, kBase + 5 * kPage + 24},
        // One pattern over two 64-bit words, up to the farthest distance
        // written at once (63 words).
        {kBase + 7 * kPage + 320, kBase + 7 * kPage + 328, kBase + 7 * kPage + 520, kBase + 7 * kPage + 824},
        // The last words of a page.
        {kBase + 9 * kPage - 64, kBase + 9 * kPage - 56, kBase + 9 * kPage - 16, kBase + 9 * kPage - 8},
        // Distinct, but two of them there already.
        {kBase + 192, kBase + 200, kBase + 208, kBase + 256},
        // The first is not the lowest.
        {kBase + 11 * kPage + 64, kBase + 11 * kPage + 8, kBase + 11 * kPage + 128, kBase + 11 * kPage + 72},
        // 64 words apart.
        {kBase + 13 * kPage, kBase + 13 * kPage + 512, kBase + 13 * kPage + 8, kBase + 13 * kPage + 16},
        // Within 64 words, but over a page's end.
        {kBase + 15 * kPage - 8, kBase + 15 * kPage + 8, kBase + 15 * kPage, kBase + 15 * kPage + 16},
    };
    std::vector<std::uintptr_t> probes;
    for (const auto& group : groups)
        for (const std::uintptr_t address : group)
            for (const std::uintptr_t probe : {address - 8, address, address + 8, address + 1})
                probes.push_back(probe);

    EntryAddressSet set;
    std::set<std::uintptr_t> expected;
    for (const auto& group : groups)
    {
        set.InsertAll(group);
        expected.insert(group.begin(), group.end());
        ExpectSame(set, expected, probes);
    }
    EXPECT_EQ(set.PageCount(), 10u);
    for (const std::uintptr_t address : std::vector<std::uintptr_t>(expected.begin(), expected.end()))
    {
        set.Erase(address);
        expected.erase(address);
        ExpectSame(set, expected, probes);
    }
    EXPECT_EQ(set.PageCount(), 0u) << "each address counted once";
}
} // namespace

// Runs of groups (the slots of a page, each with its nodes) answer as the
// same groups added one by one: within a page, over a page's end (a group
// split by it), with an address there already, groups closer than their
// reach (overlapping), no stride, and empty runs.
struct AddressRunCase
{
    const char* name;
    std::uintptr_t first;
    std::uint64_t pattern;
    std::size_t strideWords;
    std::size_t n;
    // Added one by one before the run.
    std::vector<std::uintptr_t> before;
};

TEST(EntryAddressSetTest, RunsOfGroupsAnswerLikeGroupsOneByOne)
{
    // A slot's layout: the slot and its nodes at words 0, 12, 19 and 26,
    // slots 36 words apart.
    constexpr std::uint64_t kSlot = (std::uint64_t{1} << 0) | (std::uint64_t{1} << 12) | (std::uint64_t{1} << 19) |
                                    (std::uint64_t{1} << 26);
    const std::vector<AddressRunCase> cases = {
        {"one page", kBase + 64, kSlot, 36, 24, {}},
        {"over a page's end", kBase + kPage - 5 * 36 * 8, kSlot, 36, 12, {}},
        {"over several pages", kBase + 3 * kPage - 8, kSlot, 36, 700, {}},
        {"one there already", kBase + 64, kSlot, 36, 10, {kBase + 64 + 3 * 36 * 8 + 19 * 8}},
        {"first there already", kBase + 64, kSlot, 36, 3, {kBase + 64}},
        {"groups overlapping", kBase + 512, kSlot, 12, 6, {}},
        {"the last words of a page", kBase + kPage - 27 * 8, kSlot, 36, 1, {}},
        {"a pattern up to word 63", kBase + 8, (std::uint64_t{1} << 63) | 1, 64, 40, {}},
        {"no stride", kBase + 128, kSlot, 0, 3, {}},
        {"one group", kBase + 256, kSlot, 36, 1, {}},
        {"no group", kBase + 256, kSlot, 36, 0, {}},
    };
    for (const AddressRunCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        EntryAddressSet set;
        std::set<std::uintptr_t> expected;
        for (const std::uintptr_t address : test.before)
        {
            set.Insert(address);
            expected.insert(address);
        }
        unsigned count = 0;
        unsigned lastWord = 0;
        for (unsigned bit = 0; bit < 64; ++bit)
            if ((test.pattern >> bit & 1) != 0)
            {
                ++count;
                lastWord = bit;
            }
        set.InsertPatternRun(test.first, test.pattern, count, lastWord, test.strideWords, test.n);
        for (std::size_t i = 0; i < test.n; ++i)
            for (unsigned bit = 0; bit < 64; ++bit)
                if ((test.pattern >> bit & 1) != 0)
                    expected.insert(test.first + (i * test.strideWords + bit) * 8);
        std::vector<std::uintptr_t> probes;
        for (std::uintptr_t at = test.first - 64; at <= test.first + (test.n * test.strideWords + 64) * 8; at += 8)
            probes.push_back(at);
        probes.push_back(test.first + 4);
        ExpectSame(set, expected, probes);
        // Each address counted once: erasing every one empties the set.
        for (const std::uintptr_t address : expected)
            set.Erase(address);
        EXPECT_EQ(set.PageCount(), 0u);
    }
}
