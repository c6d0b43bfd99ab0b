#include "core/EnumStringMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
// Enumerations of every width the tables serve. kLow < kHigh numerically in
// the type's own signedness, chosen so that a table comparing in the wrong
// signedness or through a narrower type orders (or merges) them wrongly.
enum class Narrow : uint8_t
{
};
enum class Signed32 : int32_t
{
};
enum class Wide : int64_t
{
};
enum class WideUnsigned : uint64_t
{
};

template <class E>
struct Width;
template <>
struct Width<Narrow>
{
    static constexpr Narrow kLow{10};
    static constexpr Narrow kHigh{200}; // negative as a signed byte
};
template <>
struct Width<Signed32>
{
    static constexpr Signed32 kLow{-5};
    static constexpr Signed32 kHigh{5}; // smaller than -5 as unsigned
};
template <>
struct Width<Wide>
{
    static constexpr Wide kLow{-(int64_t{1} << 40)};
    static constexpr Wide kHigh{int64_t{1} << 40}; // 0 when cut to 32 bits
};
template <>
struct Width<WideUnsigned>
{
    static constexpr WideUnsigned kLow{1};
    static constexpr WideUnsigned kHigh{0xFFFFFFFFFFFFFFF0u}; // negative as signed
};

template <class E>
class EnumTablesWidth : public testing::Test
{
};
using Widths = testing::Types<Narrow, Signed32, Wide, WideUnsigned>;
TYPED_TEST_SUITE(EnumTablesWidth, Widths);

TYPED_TEST(EnumTablesWidth, StringMapFirstRowWinsAndSharedTextGoesToSmallerValue)
{
    using E = TypeParam;
    constexpr E low = Width<E>::kLow;
    constexpr E high = Width<E>::kHigh;
    // Listed larger value first, so a table that fills the reverse side in
    // row order instead of value order picks the wrong one.
    const EnumStringMap<E> map{{high, L"Shared"}, {low, L"Shared"}, {high, L"Later"}, {low, L"Other"}};
    EXPECT_EQ(map.Size(), 2u);
    EXPECT_EQ(map.ToStr(high), L"Shared");
    EXPECT_EQ(map.ToStr(low), L"Shared");
    EXPECT_EQ(map.FindEnum(L"Shared"), low);
    EXPECT_EQ(map.FindEnum(L"Later"), std::nullopt);
    EXPECT_EQ(map.FindEnum(L"Other"), std::nullopt);
    EXPECT_EQ(map.ToStr(E{}), L"");
    // The older name reads the same table.
    EXPECT_EQ(&map.ToText(high), &map.ToStr(high));
}

TYPED_TEST(EnumTablesWidth, BimapAndEnumTableSharedKeyGoesToLargerValue)
{
    using E = TypeParam;
    constexpr E low = Width<E>::kLow;
    constexpr E high = Width<E>::kHigh;
    const EnumStringBimap<E> bimap{{high, L"Shared"}, {low, L"Shared"}, {high, L"Later"}};
    EXPECT_EQ(bimap.FindEnum(L"Shared"), high);
    EXPECT_EQ(bimap.FindEnum(L"Later"), std::nullopt);
    EXPECT_EQ(bimap.ToStr(high), L"Shared");

    const EnumTable<E, int32_t> table{{high, 7}, {low, 7}, {high, 8}};
    EXPECT_EQ(table.Size(), 2u);
    EXPECT_EQ(table.Find(7), high);
    EXPECT_EQ(table.Find(8), E{});
    EXPECT_EQ(table.Convert(low), 7);
    EXPECT_EQ(table.Convert(high), 7);

    // The enumeration as the second side: ordered by its own signedness too.
    const EnumTable<int32_t, E> reverse{{1, high}, {2, low}};
    EXPECT_EQ(reverse.Find(high), 1);
    EXPECT_EQ(reverse.Find(low), 2);
    EXPECT_EQ(reverse.Convert(3), E{});
}

TEST(EnumTablesText, LookupIsExact)
{
    const EnumStringMap<int32_t> map{{1, L"Tap"}, {2, L"Ta"}, {3, L"Tape"}};
    const EnumStringBimap<int32_t> bimap{{1, L"Tap"}, {2, L"Ta"}, {3, L"Tape"}};
    struct Case
    {
        std::wstring_view text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {L"Tap", 1},
        {L"Ta", 2},
        {L"Tape", 3},
        {L"tap", std::nullopt},
        {L"TAP", std::nullopt},
        {L"Tap ", std::nullopt},
        {L" Tap", std::nullopt},
        {L"T", std::nullopt},
        {L"Tapes", std::nullopt},
        {L"", std::nullopt},
        {std::wstring_view(L"Tap\0", 4), std::nullopt}, // length counts, not the terminator
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(map.FindEnum(c.text), c.value);
        EXPECT_EQ(bimap.FindEnum(c.text), c.value);
    }
}

TEST(EnumTablesText, MissingValueGivesTheTablesOwnEmptyText)
{
    const EnumStringMap<int32_t> map{{0, L"Zero"}};
    const std::wstring& missing = map.ToStr(1);
    EXPECT_EQ(missing, L"");
    // One object owned by the table, not a temporary per call.
    EXPECT_EQ(&missing, &map.ToStr(-1));
}

TEST(EnumTablesText, MovedMapStillFindsItsTexts)
{
    EnumStringMap<int32_t> source{{1, L"A text long enough to live outside the string object"}, {2, L"B"}};
    const EnumStringMap<int32_t> moved(std::move(source));
    EXPECT_EQ(moved.FindEnum(L"A text long enough to live outside the string object"), 1);
    EXPECT_EQ(moved.FindEnum(L"B"), 2);
}

TEST(EnumTablesAlias, ReadsEveryTextWritesTheFirst)
{
    const EnumStringAliasMap<int32_t> map{
        {3, {L"Three", L"Tap"}},
        {1, {L"Tap", L"Tapping", L"Old"}},
        {2, {}},
        {1, {L"Dropped"}},
    };
    EXPECT_EQ(map.Size(), 2u);
    struct Case
    {
        const wchar_t* text;
        std::optional<int32_t> value;
        const wchar_t* writtenAs;
    };
    const Case cases[] = {
        {L"Tap", 1, L"Tap"},      {L"Tapping", 1, L"Tap"},         {L"Old", 1, L"Tap"},
        {L"Three", 3, L"Three"},  {L"Dropped", std::nullopt, L""}, {L"old", std::nullopt, L""},
        {L"", std::nullopt, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        const std::optional<int32_t> value = map.FindEnum(c.text);
        EXPECT_EQ(value, c.value);
        if (value)
        {
            EXPECT_EQ(map.ToStr(*value), c.writtenAs);
        }
    }
    // A value with no texts has no row.
    EXPECT_EQ(map.ToStr(2), L"");
}

TEST(EnumTablesAlias, ManyShortAndLongTextsAllStayFindable)
{
    // Short texts live inside the string objects: if the store moved them
    // while the index was being built, the index would point at freed memory.
    std::map<int32_t, std::vector<std::wstring>> lists;
    for (int32_t value = 0; value < 200; ++value)
    {
        const std::wstring n = std::to_wstring(value);
        lists[value] = {L"s" + n, L"a" + n, L"a long alias text that does not fit in place " + n};
    }
    const EnumStringAliasMap<int32_t> map(lists);
    for (const auto& [value, texts] : lists)
    {
        for (const std::wstring& text : texts)
        {
            ASSERT_EQ(map.FindEnum(text), value) << testing::PrintToString(text);
        }
        EXPECT_EQ(map.ToStr(value), texts.front());
    }
}

TEST(EnumTablesBimap, DefaultsOnlyWhereTheTableHasThem)
{
    enum class Device : int32_t
    {
        None = 0,
        Panel = 1,
        Trunk = 2,
    };
    const EnumStringBimap<Device> with({{Device::None, L"None"}, {Device::Panel, L"Panel"}}, Device::None, L"None");
    const EnumStringBimap<Device> without{{Device::Panel, L"Panel"}};

    EXPECT_TRUE(with.HasDefaults());
    EXPECT_EQ(with.ToStr(Device::Trunk), L"None");
    EXPECT_EQ(with.FindEnum(L"Trunk"), Device::None);
    EXPECT_EQ(with.FindEnum(L"Panel"), Device::Panel);
    EXPECT_EQ(with.FindStr(Device::Trunk), std::nullopt);

    EXPECT_FALSE(without.HasDefaults());
    EXPECT_EQ(without.ToStr(Device::Trunk), L"");
    EXPECT_EQ(without.FindEnum(L"None"), std::nullopt);
    EXPECT_EQ(without.FindStr(Device::Panel), std::optional<std::wstring>(L"Panel"));
    EXPECT_EQ(without.FindStr(Device::None), std::nullopt);
}

TEST(EnumTablesConvert, DefaultsAndOptionalFirstValues)
{
    enum class Own : int32_t
    {
    };
    enum class Qml : int32_t
    {
    };
    const EnumTable<Own, Qml> zeroDefaults{{Own{1}, Qml{10}}, {Own{2}, Qml{20}}};
    const EnumTable<Own, Qml> given({{Own{1}, Qml{10}}, {Own{2}, Qml{20}}}, Own{-1}, Qml{-2});
    struct Case
    {
        std::optional<Own> first;
        Qml zeroDefault;
        Qml givenDefault;
    };
    const Case cases[] = {
        {Own{1}, Qml{10}, Qml{10}},
        {Own{2}, Qml{20}, Qml{20}},
        {Own{3}, Qml{0}, Qml{-2}},
        {std::nullopt, Qml{0}, Qml{-2}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(zeroDefaults.ConvertOpt(c.first), c.zeroDefault);
        EXPECT_EQ(given.ConvertOpt(c.first), c.givenDefault);
    }
    EXPECT_EQ(zeroDefaults.Find(Qml{20}), Own{2});
    EXPECT_EQ(zeroDefaults.Find(Qml{30}), Own{0});
    EXPECT_EQ(given.Find(Qml{30}), Own{-1});
    EXPECT_EQ(&given.Find(Qml{30}), &given.DefaultFirst());

    // A text as the first side: its default is the empty text.
    const EnumTable<std::wstring, int32_t> direction{{L"Io", 0}, {L"In", 1}, {L"Out", 2}};
    EXPECT_EQ(direction.Convert(L"Out"), 2);
    EXPECT_EQ(direction.Convert(L"out"), 0);
    EXPECT_EQ(direction.Find(1), L"In");
    EXPECT_EQ(direction.Find(5), L"");
}

// Value to text is indexed directly for tables whose values lie close
// together; the results must be those of the map for every kind of range.
TEST(EnumTablesValueIndex, IndexedAndSparseTablesGiveTheSameTexts)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int64_t, std::wstring>> rows;
        std::vector<int64_t> probes;
    };
    const std::vector<Case> cases = {
        {"dense from -1", {{-1, L"Undefined"}, {0, L"Down"}, {1, L"Up"}, {3, L"Running"}}, {-2, -1, 0, 2, 3, 4}},
        {"sparse", {{512, L"OffSpeak"}, {513, L"ListenSpeak"}, {772, L"TapDialog"}}, {0, 511, 512, 514, 772, 773}},
        {"extremes", {{INT64_MIN, L"Min"}, {INT64_MAX, L"Max"}}, {INT64_MIN, 0, INT64_MAX, -1}},
        {"one row", {{7, L"Seven"}}, {6, 7, 8}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::map<int64_t, std::wstring> copy(c.rows.begin(), c.rows.end());
        const EnumStringMap<int64_t> map{std::map<int64_t, std::wstring>(copy)};
        std::map<int64_t, std::vector<std::wstring>> lists;
        for (const auto& [value, text] : c.rows)
            lists[value] = {text, text + L"Alias"};
        const EnumStringAliasMap<int64_t> alias(lists);
        for (const int64_t probe : c.probes)
        {
            const auto row = copy.find(probe);
            const std::wstring expected = row == copy.end() ? L"" : row->second;
            EXPECT_EQ(map.ToStr(probe), expected) << probe;
            EXPECT_EQ(alias.ToStr(probe), expected) << probe;
        }
    }
    // Unsigned values across the whole width, and one-byte values.
    const EnumStringMap<uint64_t> wide{{0, L"Zero"}, {UINT64_MAX, L"Max"}};
    EXPECT_EQ(wide.ToStr(UINT64_MAX), L"Max");
    EXPECT_EQ(wide.ToStr(1), L"");
    const EnumStringMap<uint8_t> narrow{{0, L"Off"}, {4, L"Tap"}, {240, L"Disabled"}};
    EXPECT_EQ(narrow.ToStr(240), L"Disabled");
    EXPECT_EQ(narrow.ToStr(241), L"");
    EXPECT_EQ(narrow.ToStr(4), L"Tap");

    // A moved table keeps answering from its own texts.
    EnumStringMap<int32_t> source{{0, L"A text long enough to live outside the string object"}, {1, L"B"}};
    const std::wstring* before = &source.ToStr(0);
    const EnumStringMap<int32_t> moved(std::move(source));
    EXPECT_EQ(&moved.ToStr(0), before);
    EXPECT_EQ(moved.ToStr(1), L"B");
}
} // namespace
