/*
 * Checks how a JSON::Value changes type, grows, orders its members, converts numbers, compares,
 * copies and releases its content, and how JSON::Utf16Less orders the member keys. The tests build
 * values either through the creating accessors (Item, Element, ItemByPath, ResizeArray) or by
 * parsing a short text, then read them back through the const getters. Misuse is expected to
 * surface as a JSON::Exception, whose exact text ThrownText or Outcome turns into a comparable
 * string, so rewording a message breaks these tests. Several tests read a value again after a
 * failed call, because a refused access has to leave it as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "json/Utf16Less.h"

using JSON::Value;

namespace
{
// Runs `fn` and returns the text of the JSON::Exception it throws ("" if none).
template <class Fn>
std::string ThrownText(Fn fn)
{
    // Only JSON::Exception is turned into text; an exception of another type passes through to the
    // test framework and fails the test.
    try
    {
        fn();
    }
    catch (const JSON::Exception& e)
    {
        // The text is copied into the returned string here, before the exception object that owns
        // the characters is destroyed.
        return e.what();
    }
    return "";
}

// Collects the keys in the order ForEachItem visits them, so a comparison with a vector checks the
// order as well as the set. The value has to be an object, since ForEachItem throws for other
// types.
std::vector<std::wstring> Keys(const Value& v)
{
    std::vector<std::wstring> keys;
    v.ForEachItem([&keys](const std::wstring& key, const Value&) { keys.push_back(key); });
    return keys;
}

// Built in code: the parsers refuse texts this deep.
Value Nested(int depth, bool objects)
{
    Value v;
    // Walks down with a pointer instead of recursing, so building a very deep value takes no stack
    // per level. Each Item or Element call turns the undefined value it is called on into a
    // container and returns its new child. Depth 2 with arrays gives [[1]], with objects
    // {"a":{"a":1}}.
    Value* inner = &v;
    for (int i = 0; i < depth; ++i)
        inner = objects ? &inner->Item(L"a") : &inner->Element(0u);
    inner->SetInt32(1);
    return v;
}
} // namespace

TEST(JsonExceptionTest, CopiesAtMost255Characters)
{
    // The text is 45 characters longer than the limit, so exactly its first 255 must remain, and a
    // copied exception must carry the same shortened text.
    const std::string longText(300, 'x');
    const JSON::Exception e(longText.c_str());
    EXPECT_EQ(std::string(e.what()), longText.substr(0, 255));
    const JSON::Exception copy(e);
    EXPECT_STREQ(copy.what(), e.what());
    EXPECT_STREQ(JSON::Exception("short").what(), "short");
}

TEST(JsonValueTest, ItemCreatesObjectAndRejectsOtherKinds)
{
    Value v;
    // Writing access to an undefined value makes it an object and inserts the missing key with an
    // undefined value. The reference returned is ignored because the insertion itself is what is
    // tested.
    v.Item(L"a");
    EXPECT_EQ(v.GetType(), Value::kObject);
    EXPECT_EQ(v.GetObjectSize(), 1u);
    EXPECT_EQ(v.GetItem(L"a").GetType(), Value::kUndefined);

    Value s;
    s.SetString(L"x");
    EXPECT_EQ(ThrownText([&] { s.Item(L"a"); }), "access object{} item for non-object object");
    EXPECT_EQ(s.GetString(), L"x"); // a throwing accessor leaves the value unchanged
}

TEST(JsonValueTest, ItemWithRvalueKeyMovesOnlyWhenInserting)
{
    Value v;
    std::wstring key = L"name";
    // std::move is only a cast; it is Item that decides whether to take the string. Here the key
    // is new, so its text moves into the object and the caller's string is left empty.
    v.Item(std::move(key)).SetInt32(1);
    EXPECT_TRUE(key.empty());
    std::wstring again = L"name";
    // The key exists already, so nothing is inserted and the argument keeps its text. Callers may
    // therefore reuse a key passed this way when the member was found.
    v.Item(std::move(again)).SetInt32(2);
    EXPECT_EQ(again, L"name");
    EXPECT_EQ(v.GetItem(L"name").GetInt32(), 2);
}

TEST(JsonValueTest, ItemByPathCreatesIntermediateObjects)
{
    Value v;
    // The path is cut at each separator and every missing step becomes an object, so this one call
    // makes a, b inside it and c inside that.
    v.ItemByPath(L"a.b.c", L'.').SetInt32(7);
    EXPECT_EQ(v.GetItem(L"a").GetItem(L"b").GetItem(L"c").GetInt32(), 7);
    // An empty path is one step with an empty key: it addresses the member named "" and not the
    // root itself.
    v.ItemByPath(L"", L'.').SetInt32(1);
    EXPECT_EQ(v.GetItem(L"").GetInt32(), 1);
    // A step that already holds a string is not replaced by an object; going below it throws just
    // as Item does.
    v.Item(L"s").SetString(L"x");
    EXPECT_EQ(ThrownText([&] { v.ItemByPath(L"s.t", L'.'); }), "access object{} item for non-object object");
}

TEST(JsonValueTest, ReadOnlyObjectAccessErrors)
{
    // GetItem has separate messages for an object with no members and for a missing key among
    // others, while FindItem answers nullptr in both cases.
    Value empty;
    empty.MakeObject();
    EXPECT_EQ(ThrownText([&] { empty.GetItem(L"a"); }), "access item in empty object{}");
    EXPECT_EQ(empty.FindItem(L"a"), nullptr);

    Value one;
    one.Item(L"a").SetInt32(1);
    EXPECT_EQ(ThrownText([&] { one.GetItem(L"b"); }), "key not found in object{} for item access");
    EXPECT_EQ(one.FindItem(L"b"), nullptr);
    ASSERT_NE(one.FindItem(L"a"), nullptr);

    // Unlike Item, the reading accessors do not turn an undefined value into an object. Even
    // FindItem throws here: nullptr means a missing key in an object, not a value of the wrong
    // type.
    const Value undefined;
    EXPECT_EQ(ThrownText([&] { undefined.FindItem(L"a"); }), "access object{} item for non-object object");
    EXPECT_EQ(ThrownText([&] { undefined.GetItem(L"a"); }), "access object{} item for non-object object");
    EXPECT_EQ(ThrownText([&] { undefined.ForEachItem([](const std::wstring&, const Value&) {}); }),
              "enumerate object{} items for non-object object");
    // Only the fact that something is thrown is checked here, not the wording.
    EXPECT_FALSE(ThrownText([&] { undefined.GetObjectSize(); }).empty());
    EXPECT_EQ(undefined.GetType(), Value::kUndefined);
}

// Appending element by element moves the array a logarithmic number of
// times: its room at least doubles when it grows (it grew by 16 elements
// each time, which made building a long array quadratic).
TEST(JsonValueTest, AppendingGrowsTheRoomGeometrically)
{
    constexpr std::size_t kCount = 50000;
    // One way of appending a single element, so that each growth path is held to the same number
    // of moves.
    struct GrowthCase
    {
        const char* name;
        std::function<void(Value&, std::size_t)> append; // appends element i
    };
    const GrowthCase cases[] = {
        {"Element(size_t)", [](Value& a, std::size_t i) { a.Element(i).SetUInt32(static_cast<std::uint32_t>(i)); }},
        {"Element(int)", [](Value& a, std::size_t i) { a.Element(static_cast<int>(i)).SetInt32(1); }},
        {"ResizeArray by one", [](Value& a, std::size_t i) { a.ResizeArray(i + 1, Value::kInteger); }},
    };
    for (const GrowthCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value array;
        std::size_t moves = 0;
        std::size_t capacity = 0;
        std::size_t firstSmallStep = 0; // the first element whose growth did not double the room
        for (std::size_t i = 0; i < kCount; ++i)
        {
            c.append(array, i);
            // A changed capacity is taken as one move of the array, so the counter needs no hook
            // into the allocation.
            if (array.GetArrayCapacity() != capacity)
            {
                // The first growth starts from capacity 0 and can't count as small, since no
                // unsigned size is below 0. That is why 0 can stand for "no small step" in
                // firstSmallStep.
                if (array.GetArrayCapacity() < 2 * capacity && firstSmallStep == 0)
                    firstSmallStep = i;
                capacity = array.GetArrayCapacity();
                ++moves;
            }
        }
        EXPECT_EQ(firstSmallStep, 0u);
        EXPECT_EQ(array.GetArraySize(), kCount);
        // 16, 32, 64, ... 65536: 13 allocations.
        EXPECT_EQ(moves, 13u);
        EXPECT_EQ(capacity, 65536u);
    }
    // One resize to a large size takes the room it needs, no more.
    Value once;
    // Rounds up to a multiple of 16 strictly above the count: (50000 + 16) / 16 is 3126, times 16
    // is 50016. Appending one by one ends at 65536 for the same count.
    once.ResizeArray(kCount, Value::kUndefined);
    EXPECT_EQ(once.GetArrayCapacity(), (kCount + 16) / 16 * 16);
}

TEST(JsonValueTest, ElementAccessAndCapacitySteps)
{
    Value v;
    EXPECT_EQ(ThrownText([&] { v.Element(-1); }), "access array[] element with negative index");
    // Writing past the end fills the gap: index 5 makes elements 0 to 5, all undefined, in a first
    // block of 16.
    v.Element(5u);
    EXPECT_EQ(v.GetArraySize(), 6u);
    EXPECT_EQ(v.GetArrayCapacity(), 16u);
    EXPECT_EQ(v.GetElement(5).GetType(), Value::kUndefined);
    // Index 16 is the first that does not fit in 16 places; the size becomes 17 and the room
    // doubles to 32.
    v.Element(std::size_t{16});
    EXPECT_EQ(v.GetArraySize(), 17u);
    EXPECT_EQ(v.GetArrayCapacity(), 32u);

    // Index 17 equals the size, so it is the first one out of bounds. GetElement throws there
    // although the capacity is 32, because spare room is not readable and reading does not grow
    // the array.
    EXPECT_EQ(ThrownText([&] { v.GetElement(17u); }), "index out of array bounds in array[] element access");
    EXPECT_EQ(ThrownText([&] { v.GetElement(-1); }), "access array[] element with negative index");

    Value o;
    o.MakeObject();
    EXPECT_EQ(ThrownText([&] { o.Element(0); }), "access array[] element for non-array object");
    EXPECT_EQ(ThrownText([&] { o.GetElement(0); }), "access array[] element for non-array object");
    EXPECT_EQ(ThrownText([&] { o.GetArraySize(); }), "access array[] size for non-array object");
}

TEST(JsonValueTest, ResizeArraySetsTypesOfNewElements)
{
    Value v;
    // An undefined value becomes an array, and its three new elements are created as empty
    // objects, ready for Item.
    v.ResizeArray(3, Value::kObject);
    ASSERT_EQ(v.GetArraySize(), 3u);
    EXPECT_EQ(v.GetElement(2).GetType(), Value::kObject);
    v.Element(0).Item(L"kept").SetInt32(1);
    // Shrinking drops elements from the end. The type argument applies to added elements only, so
    // the remaining one keeps its object type and its member.
    v.ResizeArray(1, 0);
    EXPECT_EQ(v.GetArraySize(), 1u);
    EXPECT_EQ(v.GetElement(0).GetItem(L"kept").GetInt32(), 1);
    // Growing again creates a fresh undefined element; the object that stood at index 1 before the
    // shrink does not come back.
    v.ResizeArray(2, 0);
    EXPECT_EQ(v.GetElement(1).GetType(), Value::kUndefined);

    Value s;
    s.SetString(L"x");
    EXPECT_EQ(ThrownText([&] { s.ResizeArray(1, 0); }),
              "invalid set type attempt; object already has another type");
}

TEST(JsonValueTest, SetTypeAndSetters)
{
    Value v;
    v.Item(L"a").SetInt32(1);
    // The Make methods only give a type to an undefined value or confirm the present one; they
    // refuse to discard content. The setters, as SetString below shows, do replace a value of
    // another type.
    EXPECT_EQ(ThrownText([&] { v.MakeArray(); }), "invalid set type attempt; object already has another type");
    v.MakeObject(); // same type: nothing changes
    EXPECT_EQ(v.GetObjectSize(), 1u);

    v.SetString(L"text"); // another type: members discarded
    EXPECT_EQ(v.GetType(), Value::kString);
    EXPECT_EQ(v.GetString(), L"text");

    Value n;
    // The setters return the value itself, so calls can be chained and the last one wins.
    n.SetInt32(5).SetInt32(-7);
    EXPECT_EQ(n.GetInt64(), -7);
    // The largest 32-bit unsigned number must stay positive when read as 64 bits; passing through
    // a signed 32-bit type would give -1.
    n.SetUInt32(4294967295u);
    EXPECT_EQ(n.GetInt64(), 4294967295);
    n.SetUInt16(65535);
    EXPECT_EQ(n.GetInt64(), 65535);
    n.SetBool(true);
    EXPECT_EQ(n.GetType(), Value::kLiteral);
    EXPECT_TRUE(n.GetBool());

    Value arr;
    arr.Element(3).SetInt32(1);
    arr.SetString(L"x");
    // Setting the type a value already has keeps its content, here the text "x".
    arr.SetType(Value::kString);
    EXPECT_EQ(arr.GetString(), L"x");
    arr.Clear();
    EXPECT_EQ(arr.GetType(), Value::kUndefined);
    arr.MakeArray();
    EXPECT_EQ(arr.GetArraySize(), 0u); // the old elements went with the string type
}

// One JSON text with the outcome of seven getters, kept as strings so that a result and an
// exception fit the same field.
struct GetterCase
{
    const wchar_t* json;
    // Expected result or exception text for each getter.
    std::string uint16, int32, uint32, int64, uint64, dbl, boolean;
};

std::string Outcome(const std::function<std::string()>& fn)
{
    // The "!" in front of exception texts keeps them apart from returned values in the table.
    try
    {
        return fn();
    }
    catch (const JSON::Exception& e)
    {
        return std::string("!") + e.what();
    }
}

TEST(JsonValueTest, TypedGettersTable)
{
    // The getters for uint16 and uint32 share one message for a wrong type but have separate
    // overflow messages, so this constant appears in both columns.
    const std::string kNotUnsigned = "!access 'unsigned int' value for object with another type";
    const std::string kNotInt = "!access 'int' value for object with another type";
    const std::string kNotInt64 = "!access 'int64_t' value for object with another type";
    const std::string kNotUInt64 = "!access 'uint64_t' value for object with another type";
    const std::string kNotDouble = "!access 'double' value for object with another type";
    const std::string kNotNumeric = "!access numeric value for object with another type";
    // Integer getters refuse doubles even when whole (3.0), while GetDouble accepts integers.
    // GetUInt64 has no range check against negatives: -1 wraps to 2^64 - 1 and -2147483648 to 2^64
    // - 2^31. GetBool takes numbers and literals, with zero, null and false giving false, and
    // throws for strings and arrays.
    const std::vector<GetterCase> cases = {
        {L"-1", "!overflow 'uint16_t' value", "-1", "!overflow 'uint32_t' value", "-1", "18446744073709551615",
         "-1.000000", "1"},
        {L"65536", "!overflow 'uint16_t' value", "65536", "65536", "65536", "65536", "65536.000000", "1"},
        {L"2147483648", "!overflow 'uint16_t' value", "!overflow 'int32_t' value", "2147483648", "2147483648",
         "2147483648", "2147483648.000000", "1"},
        {L"-2147483648", "!overflow 'uint16_t' value", "-2147483648", "!overflow 'uint32_t' value", "-2147483648",
         "18446744071562067968", "-2147483648.000000", "1"},
        {L"4294967296", "!overflow 'uint16_t' value", "!overflow 'int32_t' value", "!overflow 'uint32_t' value",
         "4294967296", "4294967296", "4294967296.000000", "1"},
        {L"3", "3", "3", "3", "3", "3", "3.000000", "1"},
        {L"0", "0", "0", "0", "0", "0", "0.000000", "0"},
        {L"3.0", kNotUnsigned, kNotInt, kNotUnsigned, kNotInt64, kNotUInt64, "3.000000", "1"},
        {L"0.0", kNotUnsigned, kNotInt, kNotUnsigned, kNotInt64, kNotUInt64, "0.000000", "0"},
        {L"null", kNotUnsigned, kNotInt, kNotUnsigned, kNotInt64, kNotUInt64, kNotDouble, "0"},
        {L"false", kNotUnsigned, kNotInt, kNotUnsigned, kNotInt64, kNotUInt64, kNotDouble, "0"},
        {L"true", kNotUnsigned, kNotInt, kNotUnsigned, kNotInt64, kNotUInt64, kNotDouble, "1"},
        {L"\"1\"", kNotUnsigned, kNotInt, kNotUnsigned, kNotInt64, kNotUInt64, kNotDouble, kNotNumeric},
        {L"[]", kNotUnsigned, kNotInt, kNotUnsigned, kNotInt64, kNotUInt64, kNotDouble, kNotNumeric},
    };
    for (const GetterCase& c : cases)
    {
        // Narrows the text character by character, which is enough because the texts in the table
        // are plain ASCII.
        SCOPED_TRACE(std::string(c.json, c.json + std::wcslen(c.json)));
        Value v;
        ASSERT_TRUE(JSON::ParseText(c.json, v));
        EXPECT_EQ(Outcome([&] { return std::to_string(v.GetUInt16()); }), c.uint16);
        EXPECT_EQ(Outcome([&] { return std::to_string(v.GetInt32()); }), c.int32);
        EXPECT_EQ(Outcome([&] { return std::to_string(v.GetUInt32()); }), c.uint32);
        EXPECT_EQ(Outcome([&] { return std::to_string(v.GetInt64()); }), c.int64);
        EXPECT_EQ(Outcome([&] { return std::to_string(v.GetUInt64()); }), c.uint64);
        // std::to_string prints a double with six decimals, hence "3.000000" in the table.
        EXPECT_EQ(Outcome([&] { return std::to_string(v.GetDouble()); }), c.dbl);
        // The bool is promoted to int, so the expected texts are "0" and "1".
        EXPECT_EQ(Outcome([&] { return std::to_string(v.GetBool()); }), c.boolean);
    }
    Value nan;
    // NaN has no JSON notation, so it is set in code. It differs from zero and therefore counts as
    // true.
    nan.SetDouble(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(nan.GetBool());
    Value num;
    num.SetInt32(1);
    EXPECT_EQ(ThrownText([&] { num.GetString(); }), "access 'wstring' value for non-string object");
    EXPECT_EQ(ThrownText([&] { num.GetStringView(); }), "access 'wstring' value for non-string object");
    EXPECT_EQ(ThrownText([&] { JSON::ToWString(num); }), "access 'wstring' value for non-string object");
}

TEST(JsonValueTest, MembersEnumerateInUtf16Order)
{
    Value v;
    for (const wchar_t* key : {L"b", L"a", L"ab"})
        v.Item(key).SetInt32(1);
    EXPECT_EQ(Keys(v), (std::vector<std::wstring>{L"a", L"ab", L"b"}));

    // U+FF5E sorts before U+1F600 in UTF-16 (0xFF5E < 0xD83D), not by code point.
    Value w;
    // Needs a wchar_t wider than 16 bits, so that one character holds the whole code point. In
    // UTF-16 it is the pair D83D DE00: 0x1F600 - 0x10000 is 0xF600, whose upper ten bits are 0x3D
    // and lower ten 0x200.
    const std::wstring supplementary(1, static_cast<wchar_t>(0x1F600));
    const std::wstring bmpHigh(1, static_cast<wchar_t>(0xFF5E));
    const std::wstring loneHigh(1, static_cast<wchar_t>(0xD83D));
    const std::wstring pairAsUnits = loneHigh + static_cast<wchar_t>(0xDE00);
    for (const std::wstring& key : {supplementary, bmpHigh, loneHigh, std::wstring(L"z"), pairAsUnits})
        w.Item(std::wstring_view(key)).SetInt32(1);
    // Same UTF-16 encoding for the combined code point and the two lone
    // units: still two members, ordered after the lone high surrogate.
    EXPECT_EQ(Keys(w), (std::vector<std::wstring>{L"z", loneHigh, pairAsUnits, supplementary, bmpHigh}));
}

TEST(JsonValueTest, Utf16LessIsAStrictOrderOnMixedTexts)
{
    // The values sit on the borders of the surrogate range and of the 16-bit range. 0x10000 and
    // the two separate units D800 DC00 encode alike in UTF-16 yet are different texts, so the
    // order has to rank one before the other instead of calling them equal.
    const std::vector<std::wstring> texts = {
        L"", L"a", L"ab", std::wstring(1, wchar_t(0xE000)), std::wstring(1, wchar_t(0xFFFF)),
        std::wstring(1, wchar_t(0x10000)), std::wstring(1, wchar_t(0x10FFFF)), std::wstring(1, wchar_t(0xD800)),
        std::wstring(1, wchar_t(0xDC00)), std::wstring{wchar_t(0xD800), wchar_t(0xDC00)},
        std::wstring{wchar_t(0x10000), L'a'}, std::wstring{wchar_t(0xD800), L'a'}};
    const JSON::Utf16Less less;
    for (const auto& a : texts)
    {
        // Irreflexivity here, exactly one direction for different texts, and transitivity in the
        // innermost loop are together what std::sort and a search in sorted keys rely on. The 12
        // texts give 1728 triples.
        EXPECT_FALSE(less(a, a));
        for (const auto& b : texts)
        {
            if (a != b)
            {
                EXPECT_NE(less(a, b), less(b, a));
            }
            // The three-way form tells the same order, and equality.
            const int order = JSON::Utf16Less::Compare(a, b);
            EXPECT_EQ(order < 0, less(a, b));
            EXPECT_EQ(order > 0, less(b, a));
            EXPECT_EQ(order == 0, a == b);
            for (const auto& c : texts)
            {
                if (less(a, b) && less(b, c))
                {
                    EXPECT_TRUE(less(a, c));
                }
            }
        }
    }
}

// Texts whose first difference falls at every place of a word of two
// characters, after equal words, at the end of one text, and on surrogates
// and characters above them, against the order of their UTF-16 units: both
// comparisons give it.
struct Utf16OrderCase
{
    // The two sides of a comparison; each case is also run with them swapped, which must flip the
    // sign.
    std::wstring a;
    std::wstring b;
    int order; // the sign of Compare(a, b)
};

TEST(JsonValueTest, Utf16LessBothComparisonsAgreeAtEveryPlaceOfAWord)
{
    const wchar_t emoji = static_cast<wchar_t>(0x1F600); // D83D DE00 in UTF-16
    const wchar_t bmpHigh = static_cast<wchar_t>(0xFF5E);
    const wchar_t loneLow = static_cast<wchar_t>(0xDC00);
    // Ten characters make five equal words of two, so the difference in the tail is reached only
    // after the word loop has run several times.
    const std::wstring prefix = L"AudioInput";
    const std::vector<Utf16OrderCase> cases = {
        {L"", L"", 0},
        {L"a", L"", 1},
        {L"ab", L"ab", 0},
        {L"abc", L"abc", 0},
        {L"ab", L"abc", -1},
        {L"abcd", L"abc", 1},
        {L"xbcd", L"abcd", 1},   // first character of the first word
        {L"axcd", L"abcd", 1},   // second character of the first word
        {L"abxd", L"abcd", 1},   // first character of the second word
        {L"abcx", L"abcd", 1},   // second character of the second word
        {L"abcde", L"abcdx", -1}, // the odd last character
        {prefix + L"Gain", prefix + L"Mode", -1},
        {prefix + L"s", prefix, 1},
        {prefix + L"Gain", prefix + L"Gain", 0},
        {std::wstring{L'a', emoji}, std::wstring{L'a', bmpHigh}, -1},
        {std::wstring{L'a', L'b', emoji}, std::wstring{L'a', L'b', bmpHigh}, -1},
        {std::wstring{L'a', bmpHigh, L'z'}, std::wstring{L'a', emoji, L'a'}, 1},
        {std::wstring{L'a', emoji}, std::wstring{L'a', static_cast<wchar_t>(0xD83D), loneLow}, 1},
        {std::wstring{L'a', L'b', loneLow}, std::wstring{L'a', L'b', L'c'}, 1},
        {std::wstring{L'a', L'b', L'c', emoji}, std::wstring{L'a', L'b', L'c', L'z'}, 1},
    };
    for (const Utf16OrderCase& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.a) + " against " + testing::PrintToString(c.b));
        // Only the sign of a comparison is promised, not its size, so results are reduced to -1, 0
        // or 1 first.
        const auto sign = [](int order) { return (order > 0) - (order < 0); };
        // The same texts inside longer views start at another alignment.
        const std::wstring paddedA = L"#" + c.a;
        const std::wstring paddedB = L"#" + c.b;
        const std::wstring_view shiftedA = std::wstring_view(paddedA).substr(1);
        const std::wstring_view shiftedB = std::wstring_view(paddedB).substr(1);
        // Both comparisons run on the same cases, so a change to one that makes it disagree with
        // the other shows up here.
        for (const auto compare : {&JSON::Utf16Less::Compare, &JSON::Utf16Less::CompareByWords})
        {
            EXPECT_EQ(sign(compare(c.a, c.b)), c.order);
            EXPECT_EQ(sign(compare(c.b, c.a)), -c.order);
            EXPECT_EQ(sign(compare(shiftedA, shiftedB)), c.order);
        }
    }
}

TEST(JsonValueTest, CopyMoveAndEquality)
{
    Value a;
    ASSERT_TRUE(JSON::ParseText(L"{\"x\":[1,2.5,\"s\",true,null,{\"y\":{}}],\"z\":-0.0}", a));
    Value b(a);
    EXPECT_TRUE(a == b);
    // The copy owns its whole tree: adding a member deep inside b must leave a untouched, and even
    // an undefined extra member makes them unequal.
    b.Item(L"x").Element(5).Item(L"y").Item(L"new");
    EXPECT_FALSE(a == b);

    Value c;
    c = a;
    EXPECT_TRUE(c == a);
    c = c; // self-assignment changes nothing
    EXPECT_TRUE(c == a);

    Value moved(std::move(c));
    EXPECT_TRUE(moved == a);
    // A moved-from object keeps its type and is left without members, so it can still be asked for
    // its size.
    EXPECT_EQ(c.GetType(), Value::kObject);
    EXPECT_EQ(c.GetObjectSize(), 0u);

    // Assigning a part of the tree to the tree itself.
    Value whole(a);
    // The source lives inside the target, so it has to be copied out before the old tree is
    // released; otherwise the copy would read freed members. The array x has six elements.
    whole = whole.GetItem(L"x");
    EXPECT_EQ(whole.GetArraySize(), 6u);
    Value whole2(a);
    // The same overlap with a move: the array must be taken out of the tree before the object
    // holding it is destroyed.
    whole2 = std::move(whole2.Item(L"x"));
    EXPECT_TRUE(whole2 == whole);

    // Equality of doubles departs from the == operator: zeros of different sign are unequal, and
    // two NaNs are equal even when built from different payloads. Number types count too, so
    // integer 1 and double 1.0 differ.
    Value negZero, posZero, nan1, nan2;
    negZero.SetDouble(-0.0);
    posZero.SetDouble(0.0);
    nan1.SetDouble(std::nan("1"));
    nan2.SetDouble(std::nan("2"));
    EXPECT_FALSE(negZero == posZero);
    EXPECT_TRUE(nan1 == nan2);
    Value i1, d1;
    i1.SetInt32(1);
    d1.SetDouble(1.0);
    EXPECT_FALSE(i1 == d1);
}

TEST(JsonValueTest, DeepNestingIsCopiedComparedWrittenAndDestroyed)
{
    // Deep enough that copying, comparing, writing or destroying with one recursive call per level
    // would risk running out of stack.
    constexpr int kDepth = 100000;
    for (const bool objects : {false, true})
    {
        Value deep = Nested(kDepth, objects);
        Value copy(deep);
        EXPECT_TRUE(copy == deep);
        const std::wstring text = deep.ToString();
        // An array level adds two brackets, an object level the six characters {"a":}, and the
        // innermost 1 adds one more: 200001 and 600001 characters.
        EXPECT_EQ(text.size(), objects ? kDepth * 6u + 1 : kDepth * 2u + 1);
        EXPECT_EQ(text.substr(0, 10), objects ? L"{\"a\":{\"a\":" : L"[[[[[[[[[[");
        // Read back, such a text is refused (not built level by level).
        Value reparsed;
        EXPECT_FALSE(JSON::ParseText(text, reparsed));
        copy.Clear();
        Value assigned;
        assigned = deep;
        assigned = Value(); // releases the deep tree
    }
}

// Members added in any order (ascending, descending, shuffled, with keys
// whose UTF-16 order differs from their code point order) give the same
// object, and a key added again finds the member it made.
TEST(JsonValueTest, ItemInAnyOrderGivesTheSameObject)
{
    // U+FF01 is below U+1F600 by code point but above it in UTF-16, where the latter starts with
    // D83D. The lone D83D is a prefix of that encoding and sorts just before it.
    std::vector<std::wstring> keys = {L"", L"a", L"ab", L"b", L"\uFF01", L"\U0001F600", std::wstring(1, wchar_t(0xD83D))};
    for (int i = 0; i < 30; ++i)
        keys.push_back(L"k" + std::to_wstring(i));
    // Sorted this way, the vector serves both as the ascending insertion order and as the expected
    // enumeration order.
    std::sort(keys.begin(), keys.end(), JSON::Utf16Less{});
    std::vector<std::wstring> descending(keys.rbegin(), keys.rend());
    std::vector<std::wstring> shuffled;
    // With 37 keys and a step of 7 the indexes run 0, 7, 14, 21, 28, 35, 5 and so on, visiting
    // each key once.
    for (std::size_t i = 0; i < keys.size(); ++i)
        shuffled.push_back(keys[(i * 7) % keys.size()]); // 7 is prime to the count

    // Each member's value is its own key, so a value stored under the wrong key is noticed. The
    // flag picks the overload of Item, since the moving and the viewing one must place keys alike.
    auto build = [](const std::vector<std::wstring>& order, bool rvalueKeys)
    {
        Value v;
        for (const std::wstring& key : order)
        {
            if (rvalueKeys)
                v.Item(std::wstring(key)).SetString(key);
            else
                v.Item(std::wstring_view(key)).SetString(key);
        }
        return v;
    };
    const Value expected = build(keys, false);
    EXPECT_EQ(Keys(expected), keys);
    for (const auto* order : {&keys, &descending, &shuffled})
    {
        for (const bool rvalueKeys : {false, true})
        {
            Value v = build(*order, rvalueKeys);
            EXPECT_EQ(v, expected);
            ASSERT_EQ(v.GetObjectSize(), keys.size());
            for (const std::wstring& key : keys)
            {
                // Looking up an existing key returns the member already there through either
                // overload, at the same address and without adding one; the unchanged size below
                // confirms it.
                Value& again = v.Item(std::wstring_view(key));
                EXPECT_EQ(again.GetString(), key);
                EXPECT_EQ(&again, &v.Item(std::wstring(key)));
            }
            EXPECT_EQ(v.GetObjectSize(), keys.size());
        }
    }
}
