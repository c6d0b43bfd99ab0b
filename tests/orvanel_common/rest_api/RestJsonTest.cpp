/*
 * Checks the RestApi helpers that read typed members out of a parsed JSON value and write them
 * back, including what they do with wrong types, values out of range and missing keys. Scalar
 * readers run through a shared table check, which puts a member text into an object, parses it and
 * compares the optional reader and the plain reader with one expected result. Lists, sets, maps
 * and nested records have tests of their own, because they differ in whether a bad member clears
 * the target, leaves it alone or throws. The small record types defined here supply the FromJson
 * and ToJson that the list and nested helpers call. Writers are compared with exact text, and a
 * last test sends written text through the parser and the readers again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/EnumStringMap.h"
#include "RestTestJson.h"
#include "rest_api/RestJson.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"

namespace
{
using JSON::Value;
using resttest::Parsed;

// One member value (as JSON text) and what the optional reader must make of
// it; the plain reader must give the same, or its default when empty.
template <class T> struct ScalarCase
{
    // Raw JSON text, pasted unquoted after the key, so a string case has to carry its own escaped
    // quotes.
    std::wstring member;
    // Empty means that the optional reader refuses the member. A set value that equals a zero or
    // an empty text is a successful read, not a refusal.
    std::optional<T> expected;
};

// T has to be named by the caller, since it can't be deduced from the braced table or from a
// function pointer or lambda turned into a std::function. Pick a fallback that differs from the
// interesting expected values: where the two are equal, the plain reader's check can't tell a read
// value from the default.
template <class T>
void CheckScalarTable(const std::vector<ScalarCase<T>>& cases,
                      const std::function<std::optional<T>(const Value&, std::wstring_view)>& readOpt,
                      const std::function<T(const Value&, std::wstring_view, T)>& readPlain, T fallback)
{
    for (const ScalarCase<T>& c : cases)
    {
        // The member 5, for example, becomes {"K":5}. The text must be valid JSON, as the table is
        // about the readers and not about parse errors.
        const Value object = Parsed(L"{\"K\":" + c.member + L"}");
        EXPECT_EQ(readOpt(object, L"K"), c.expected) << testing::PrintToString(c.member);
        EXPECT_EQ(readPlain(object, L"K", fallback), c.expected.value_or(fallback)) << testing::PrintToString(c.member);
    }
    // A missing key and a container that is no object give the fall-back,
    // without throwing.
    for (const wchar_t* container : {L"{}", L"[1,2]", L"\"K\"", L"null", L"7"})
    {
        // The container "K" is a string equal to the key, so a reader that confused the value with
        // a member name would show up here.
        const Value value = Parsed(container);
        EXPECT_EQ(readOpt(value, L"K"), std::nullopt) << testing::PrintToString(container);
        EXPECT_EQ(readPlain(value, L"K", fallback), fallback) << testing::PrintToString(container);
    }
    // A default-constructed value never went through the parser, and it must count as having no
    // member too.
    EXPECT_EQ(readOpt(Value(), L"K"), std::nullopt);
}

TEST(RestJsonRead, TextMembers)
{
    // The empty string is expected as a set value, so the plain reader returns an empty text there
    // and not "dflt". Numbers and booleans are not turned into text.
    CheckScalarTable<std::wstring>(
        {
            {L"\"abc\"", L"abc"},
            {L"\"\"", L""},
            {L"\"\\u00e9t\\u00e9\"", L"\u00e9t\u00e9"},
            {L"5", std::nullopt},
            {L"null", std::nullopt},
            {L"true", std::nullopt},
            {L"[\"a\"]", std::nullopt},
            {L"{}", std::nullopt},
        },
        &RestApi::ReadOptText,
        [](const Value& v, std::wstring_view k, std::wstring d) { return RestApi::ReadText(v, k, d); }, L"dflt");
}

TEST(RestJsonRead, BoolMembers)
{
    // The fallback is true so that a false that was read differs from the default: for null the
    // plain reader must return false, while for "true" in quotes it returns the fallback. Numbers
    // count as true when they are not zero, fractions included, so 0.5 is true and not cut to 0
    // first.
    CheckScalarTable<bool>(
        {
            {L"true", true},
            {L"false", false},
            // A null reads as a set false.
            {L"null", false},
            {L"0", false},
            {L"2", true},
            {L"0.5", true},
            {L"0.0", false},
            {L"\"true\"", std::nullopt},
            {L"[]", std::nullopt},
            {L"{}", std::nullopt},
        },
        &RestApi::ReadOptBool, &RestApi::ReadBool, true);
}

TEST(RestJsonRead, Int32Members)
{
    // Both limits are read, and one past the upper limit is refused, not wrapped: 2147483648 gives
    // no value, so the plain reader returns 42. A number written as 5.0 is refused although it is
    // whole.
    CheckScalarTable<std::int32_t>(
        {
            {L"5", 5},
            {L"-2147483648", std::numeric_limits<std::int32_t>::min()},
            {L"2147483647", std::numeric_limits<std::int32_t>::max()},
            {L"2147483648", std::nullopt},
            {L"5.0", std::nullopt},
            {L"\"5\"", std::nullopt},
            {L"true", std::nullopt},
        },
        &RestApi::ReadOptInt32, &RestApi::ReadInt32, 42);
}

TEST(RestJsonRead, UInt32Members)
{
    // Cutting to 32 bits would turn 4294967296 into 0 and -1 into 4294967295, both of them legal
    // values in this table. Refusing them keeps a bad number from passing as a good one.
    CheckScalarTable<std::uint32_t>(
        {
            {L"0", 0u},
            {L"4294967295", 4294967295u},
            {L"4294967296", std::nullopt},
            {L"-1", std::nullopt},
            {L"5.0", std::nullopt},
            {L"\"5\"", std::nullopt},
            {L"null", std::nullopt},
        },
        &RestApi::ReadOptUInt32, &RestApi::ReadUInt32, 42u);
}

TEST(RestJsonRead, UInt16Members)
{
    // The range is that of the 16-bit target: 65536 fits a wider integer but must still be
    // refused, and would be 0 if it were cut to 16 bits.
    CheckScalarTable<std::uint16_t>(
        {
            {L"65535", std::uint16_t{65535}},
            {L"65536", std::nullopt},
            {L"-1", std::nullopt},
            {L"1.0", std::nullopt},
        },
        &RestApi::ReadOptUInt16, &RestApi::ReadUInt16, std::uint16_t{7});
}

TEST(RestJsonRead, SixtyFourBitMembers)
{
    CheckScalarTable<std::int64_t>(
        {
            {L"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
            {L"-5", -5},
            {L"1.5", std::nullopt},
            {L"\"1\"", std::nullopt},
        },
        &RestApi::ReadOptInt64, &RestApi::ReadInt64, 3);
    // 1e19 lies below the unsigned 64-bit maximum of about 1.8e19, so it is not refused for its
    // size; a number in exponent form is not taken as an integer.
    CheckScalarTable<std::uint64_t>(
        {
            {L"6000000000", 6000000000u},
            {L"9223372036854775807", 9223372036854775807u},
            // A negative integer is out of range, never its 64-bit pattern.
            {L"-1", std::nullopt},
            {L"-9223372036854775808", std::nullopt},
            {L"1e19", std::nullopt},
            {L"1.5", std::nullopt},
            {L"false", std::nullopt},
        },
        &RestApi::ReadOptUInt64, &RestApi::ReadUInt64, 3u);
}

TEST(RestJsonRead, FloatingMembers)
{
    // The results are compared exactly, which works because 0.5 and -2.25 have exact binary forms.
    // The largest float is about 3.4e38, so -1e39 is already out of range.
    CheckScalarTable<float>(
        {
            // An integer is accepted for a floating field.
            {L"3", 3.0f},
            {L"0.5", 0.5f},
            {L"-2.25", -2.25f},
            {L"\"1\"", std::nullopt},
            {L"true", std::nullopt},
            // Beyond the float range (held as infinite it could not be
            // written again).
            {L"1e308", std::nullopt},
            {L"-1e39", std::nullopt},
            {L"1e999", std::nullopt},
        },
        &RestApi::ReadOptFloat, &RestApi::ReadFloat, 9.0f);
    // 1e308 is accepted here but refused in the float table, so the limit follows the target type.
    // Null gives no value, unlike for booleans, where it reads as false.
    CheckScalarTable<double>(
        {
            {L"3", 3.0},
            {L"0.1", 0.1},
            {L"null", std::nullopt},
            {L"1e308", 1e308},
            // The parser gives infinity beyond the double range.
            {L"1e999", std::nullopt},
            {L"-1e999", std::nullopt},
        },
        &RestApi::ReadOptDouble, &RestApi::ReadDouble, 9.0);
}

// The fixed underlying type makes a cast such as static_cast<Colour>(9) well defined, which the
// write test uses for a value that has no text.
enum class Colour : std::int32_t
{
    // This is also the result expected from ReadEnum when the call names no default.
    Red = 0,
    Green = 1,
    Blue = 2,
};

const EnumStringMap<Colour>& ColourTexts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every test.
    static const EnumStringMap<Colour> texts{{Colour::Red, L"Red"}, {Colour::Green, L"Green"}, {Colour::Blue, L"Blue"}};
    return texts;
}

TEST(RestJsonRead, EnumerationMembers)
{
    struct Case
    {
        // The whole document and not just the member, so that a missing key and an array container
        // fit in the same table.
        std::wstring object;
        std::optional<Colour> expected;
    };
    const std::vector<Case> cases = {
        {L"{\"C\":\"Green\"}", Colour::Green},
        {L"{\"C\":\"Blue\"}", Colour::Blue},
        // Exact, case-sensitive comparison.
        {L"{\"C\":\"green\"}", std::nullopt},
        {L"{\"C\":\"Green \"}", std::nullopt},
        {L"{\"C\":\"\"}", std::nullopt},
        {L"{\"C\":1}", std::nullopt},
        {L"{\"C\":null}", std::nullopt},
        {L"{}", std::nullopt},
        {L"[\"Green\"]", std::nullopt},
    };
    for (const Case& c : cases)
    {
        const Value value = Parsed(c.object);
        EXPECT_EQ(RestApi::ReadOptEnum<Colour>(value, L"C", ColourTexts()), c.expected)
            << testing::PrintToString(c.object);
        // With Blue as the default, the "Green" case proves that the text was really looked up; in
        // the "Blue" case only the optional reader above can show that.
        EXPECT_EQ(RestApi::ReadEnum(value, L"C", ColourTexts(), Colour::Blue), c.expected.value_or(Colour::Blue))
            << testing::PrintToString(c.object);
        // The overload without a default must give Red for each refused text.
        EXPECT_EQ(RestApi::ReadEnum<Colour>(value, L"C", ColourTexts()), c.expected.value_or(Colour::Red));
    }
}

TEST(RestJsonRead, EnumerationWithSecondTextReadsBothWritesFirst)
{
    // The order of the texts matters: the first is the one written, and the later one is accepted
    // when reading. Reading "AlwaysListen" and writing the result therefore gives "ListenDialog",
    // and swapping the two would change the output.
    const EnumStringAliasMap<int> texts{{3, {L"ListenDialog", L"AlwaysListen"}}};
    EXPECT_EQ(RestApi::ReadOptEnum<int>(Parsed(L"{\"M\":\"AlwaysListen\"}"), L"M", texts), 3);
    Value out;
    RestApi::WriteEnum(out, L"M", texts, 3);
    EXPECT_EQ(out.ToString(), L"{\"M\":\"ListenDialog\"}");
}

// A small record whose reader needs its key "N": it throws for an element
// that is not an object or lacks the key, as the readers of required keys do.
struct Numbered
{
    // No expected list contains -1, so an element that was added without being read would show.
    std::int32_t n = -1;
    bool FromJson(const Value& value)
    {
        // Goes to the value directly and not through RestApi::ReadInt32, which would hide a
        // missing key behind a default. The exception from here is what ends a list in the
        // ReadRecordList cases.
        n = value.GetItem(L"N").GetInt32();
        return true;
    }
    void ToJson(Value& value) const { RestApi::WriteInt32(value, L"N", n); }
    bool operator==(const Numbered&) const = default;
};

// Keeps the order of the list, so comparing the numbers also checks the order of the records.
std::vector<std::int32_t> Numbers(const std::vector<Numbered>& list)
{
    std::vector<std::int32_t> out;
    for (const Numbered& item : list)
        out.push_back(item.n);
    return out;
}

TEST(RestJsonRead, RecordLists)
{
    struct Case
    {
        std::wstring object;
        std::vector<std::int32_t> expected;
        // The expected return value. False does not mean that the list is empty: it is also
        // returned when reading stopped part of the way through.
        bool complete;
    };
    // In the case with "x" as third element, 1 and 2 are kept, reading stops at "x", and the
    // readable 4 behind it is never reached, so the result is {1, 2} and false.
    const std::vector<Case> cases = {
        {L"{\"L\":[{\"N\":1},{\"N\":2}]}", {1, 2}, true},
        {L"{\"L\":[]}", {}, true},
        {L"{}", {}, false},
        // Not an array: empty list, the rest of the record is still read.
        {L"{\"L\":{\"N\":1}}", {}, false},
        {L"{\"L\":\"x\"}", {}, false},
        // An element that cannot be read ends the list; earlier ones stay.
        {L"{\"L\":[{\"N\":1},{\"N\":2},\"x\",{\"N\":4}]}", {1, 2}, false},
        {L"{\"L\":[{\"N\":1},{\"M\":2},{\"N\":3}]}", {1}, false},
        {L"[1]", {}, false},
    };
    for (const Case& c : cases)
    {
        std::vector<Numbered> list{Numbered{7}, Numbered{8}}; // cleared first
        EXPECT_EQ(RestApi::ReadRecordList(Parsed(c.object), L"L", list), c.complete)
            << testing::PrintToString(c.object);
        EXPECT_EQ(Numbers(list), c.expected) << testing::PrintToString(c.object);
    }
}

TEST(RestJsonRead, OptionalListsAreSetWhenTheKeyIsPresent)
{
    // Starts with a value, so the first check proves that a missing key resets the optional and
    // doesn't just leave it as it was. The calls below share this variable, and each one relies on
    // the state that the previous one left.
    std::optional<std::vector<Numbered>> list = std::vector<Numbered>{Numbered{7}};
    RestApi::ReadOptRecordList(Parsed(L"{}"), L"L", list);
    EXPECT_FALSE(list.has_value());

    // The key is there but holds no array, so the list is set and empty. Callers can thus tell
    // "not sent" from "sent, but not usable".
    RestApi::ReadOptRecordList(Parsed(L"{\"L\":3}"), L"L", list);
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->empty());

    RestApi::ReadOptRecordList(Parsed(L"{\"L\":[{\"N\":5}]}"), L"L", list);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(Numbers(*list), (std::vector<std::int32_t>{5}));

    // Never throws, also for a container that is no object.
    EXPECT_NO_THROW(RestApi::ReadOptRecordList(Parsed(L"[1]"), L"L", list));
    // The list held one record before this call, so an array as container resets it just as a
    // missing key does.
    EXPECT_FALSE(list.has_value());
}

TEST(RestJsonRead, TextLists)
{
    struct Case
    {
        std::wstring object;
        std::optional<std::vector<std::wstring>> expected;
    };
    // Reading stops at the first element that is not a string: in the second case 5 ends the list
    // and "c" is lost. A member that is no array gives a set but empty list, and only the missing
    // key gives no value.
    const std::vector<Case> cases = {
        {L"{\"L\":[\"a\",\"b\"]}", std::vector<std::wstring>{L"a", L"b"}},
        {L"{\"L\":[\"a\",\"b\",5,\"c\"]}", std::vector<std::wstring>{L"a", L"b"}},
        {L"{\"L\":\"a\"}", std::vector<std::wstring>{}},
        {L"{}", std::nullopt},
    };
    for (const Case& c : cases)
    {
        std::optional<std::vector<std::wstring>> opt;
        RestApi::ReadOptTextList(Parsed(c.object), L"L", opt);
        EXPECT_EQ(opt, c.expected) << testing::PrintToString(c.object);

        // The plain reader can't report a missing key through the list. In that case too it must
        // drop "old" and leave the list empty.
        std::vector<std::wstring> plain{L"old"};
        RestApi::ReadTextList(Parsed(c.object), L"L", plain);
        EXPECT_EQ(plain, c.expected.value_or(std::vector<std::wstring>{})) << testing::PrintToString(c.object);
    }
}

TEST(RestJsonRead, TextSets)
{
    std::set<std::wstring> set{L"old"};
    // The old entry is replaced, not added to, and the repeated "b" is no error.
    EXPECT_TRUE(RestApi::ReadTextSet(Parsed(L"{\"S\":[\"b\",\"a\",\"b\"]}"), L"S", set));
    // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
    // separator between macro arguments.
    EXPECT_EQ(set, (std::set<std::wstring>{L"a", L"b"}));

    // Read only when the member is an array.
    EXPECT_FALSE(RestApi::ReadTextSet(Parsed(L"{\"S\":\"a\"}"), L"S", set));
    EXPECT_FALSE(RestApi::ReadTextSet(Parsed(L"{}"), L"S", set));
    // Both refused reads left the earlier content in place. ReadRecordList and ReadTextList differ
    // here, as they clear their target even when the key is missing.
    EXPECT_EQ(set, (std::set<std::wstring>{L"a", L"b"}));

    // An element that is not a string, and a container that is no object,
    // make the reader throw.
    EXPECT_THROW(RestApi::ReadTextSet(Parsed(L"{\"S\":[\"a\",5]}"), L"S", set), JSON::Exception);
    EXPECT_THROW(RestApi::ReadTextSet(Parsed(L"[\"a\"]"), L"S", set), JSON::Exception);
}

TEST(RestJsonRead, TextMaps)
{
    std::map<std::wstring, std::wstring> map{{L"old", L"x"}};
    // Entries whose value is not a string and entries with an empty key are skipped one by one,
    // and the read still counts as done. Only "a" remains of the three, and "old" is gone.
    EXPECT_TRUE(RestApi::ReadTextMap(Parsed(L"{\"M\":{\"a\":\"1\",\"b\":2,\"\":\"3\"}}"), L"M", map));
    EXPECT_EQ(map, (std::map<std::wstring, std::wstring>{{L"a", L"1"}}));

    for (const wchar_t* text : {L"{\"M\":[\"a\"]}", L"{\"M\":\"a\"}", L"{}", L"[{\"M\":{}}]"})
    {
        // An array as container gives false here, whereas ReadTextSet throws for it.
        EXPECT_FALSE(RestApi::ReadTextMap(Parsed(text), L"M", map)) << testing::PrintToString(text);
        // The entry from the read above must survive each refused read, so the map is cleared only
        // once the member is known to be an object.
        EXPECT_EQ(map.size(), 1u);
    }
}

// The members of an object come in UTF-16 order, which differs from the
// map's own for texts above the surrogates: every text still reaches its
// place, as with a plain insert, whatever the order the answer wrote them in
// (a key written twice is refused by the parser).
struct RestJsonTextMapCase
{
    const wchar_t* json;
    std::map<std::wstring, std::wstring> expected;
};

TEST(RestJsonRead, TextMapsHoldEveryKeyWhateverItsOrder)
{
    // One wchar_t has to hold the whole code point, so this relies on a 32-bit wchar_t. The JSON
    // text spells the character as the surrogate pair D83D DE00, which the parser has to join.
    const std::wstring emoji(1, static_cast<wchar_t>(0x1F600));
    const std::wstring bmpHigh(1, static_cast<wchar_t>(0xFF5E));
    // In UTF-16 order the emoji comes before FF5E, because its first unit is D83D; in the map's
    // order it comes after, because 1F600 is greater than FF5E. An insert that trusted the
    // incoming order would go wrong there. The last case adds keys that are prefixes of one
    // another.
    const std::vector<RestJsonTextMapCase> cases = {
        {L"{\"M\":{}}", {}},
        {L"{\"M\":{\"b\":\"2\",\"a\":\"1\",\"c\":\"3\"}}", {{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}}},
        {L"{\"M\":{\"\\uFF5E\":\"high\",\"\\uD83D\\uDE00\":\"emoji\",\"z\":\"z\"}}",
         {{bmpHigh, L"high"}, {emoji, L"emoji"}, {L"z", L"z"}}},
        {L"{\"M\":{\"x\":1,\"\":\"empty\",\"y\":null,\"w\":{\"a\":\"b\"},\"v\":\"kept\",\"u\":[\"c\"]}}",
         {{L"v", L"kept"}}},
        {L"{\"M\":{\"Ab\":\"1\",\"Abc\":\"2\",\"A\":\"3\",\"AbcD\":\"4\",\"Abd\":\"5\"}}",
         {{L"A", L"3"}, {L"Ab", L"1"}, {L"Abc", L"2"}, {L"AbcD", L"4"}, {L"Abd", L"5"}}},
    };
    for (const RestJsonTextMapCase& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.json)));
        std::map<std::wstring, std::wstring> map{{L"old", L"x"}};
        EXPECT_TRUE(RestApi::ReadTextMap(Parsed(c.json), L"M", map));
        EXPECT_EQ(map, c.expected);
    }
}

// A nested record whose members are all optional and a flag that shows the
// reader ran.
struct NestedProbe
{
    bool read = false;
    // Starts as 4, so an empty size after reading proves that the reader overwrote it.
    std::optional<std::uint32_t> size = 4u;
    bool FromJson(const Value& value)
    {
        read = true;
        size = RestApi::ReadOptUInt32(value, L"Size");
        return true;
    }
    void ToJson(Value& value) const { RestApi::WriteOptUInt32(value, L"Size", size); }
};

TEST(RestJsonRead, NestedRecords)
{
    NestedProbe always;
    // The member is missing, yet FromJson must still run, so that old content is reset to what an
    // absent record means.
    RestApi::ReadNested(Parsed(L"{}"), L"G", always);
    EXPECT_TRUE(always.read);
    EXPECT_EQ(always.size, std::nullopt);
    RestApi::ReadNested(Parsed(L"{\"G\":{\"Size\":2}}"), L"G", always);
    EXPECT_EQ(always.size, 2u);

    std::optional<NestedProbe> optional;
    // An empty object is enough to set the optional; the record's own members then decide for
    // themselves that they are missing.
    RestApi::ReadOptNested(Parsed(L"{\"G\":{}}"), L"G", optional);
    ASSERT_TRUE(optional.has_value());
    EXPECT_TRUE(optional->read);
    EXPECT_EQ(optional->size, std::nullopt);
    RestApi::ReadOptNested(Parsed(L"{\"X\":{}}"), L"G", optional);
    EXPECT_FALSE(optional.has_value());

    // Unlike the scalar readers, the nested reader and HasMember throw when the container is no
    // object.
    EXPECT_THROW(RestApi::ReadOptNested(Parsed(L"[]"), L"G", optional), JSON::Exception);
    EXPECT_THROW(RestApi::HasMember(Parsed(L"5"), L"G"), JSON::Exception);
    // Presence is about the key alone, so a member holding null counts.
    EXPECT_TRUE(RestApi::HasMember(Parsed(L"{\"G\":null}"), L"G"));
}

TEST(RestJsonWrite, ScalarsListsAndMapsByteExact)
{
    // Starts without a type and becomes an object through the writes. The members come out sorted
    // by key, not in the order of the calls: "Text" is written first, but "Colour" leads the
    // expected text.
    Value out;
    RestApi::WriteText(out, L"Text", L"a\"b");
    RestApi::WriteText(out, L"Empty", L"");
    RestApi::WriteBool(out, L"Flag", false);
    RestApi::WriteInt32(out, L"I32", -5);
    RestApi::WriteUInt32(out, L"U32", 4294967295u);
    RestApi::WriteUInt16(out, L"U16", 65535);
    // The number is written as its signed 64-bit pattern, so the maximum appears as -1 in the
    // expected text.
    RestApi::WriteUInt64(out, L"U64", std::numeric_limits<std::uint64_t>::max());
    RestApi::WriteInt64(out, L"I64", -6000000000);
    // The float is widened to double before it is written, hence 0.10000000149011612 and not 0.1.
    RestApi::WriteFloat(out, L"Gain", 0.1f);
    RestApi::WriteDouble(out, L"Real", 0.5);
    RestApi::WriteEnum(out, L"Colour", ColourTexts(), Colour::Blue);
    // A value without a text still writes its key, with an empty string. ReadOptEnum gives no
    // value for that string.
    RestApi::WriteEnum(out, L"NoText", ColourTexts(), static_cast<Colour>(9));
    RestApi::WriteRecordList(out, L"None", std::vector<Numbered>{});
    RestApi::WriteRecordList(out, L"List", std::vector<Numbered>{Numbered{1}, Numbered{2}});
    // The set comes out in its own sorted order, a before b, while the text list below keeps z
    // before y.
    RestApi::WriteTextSet(out, L"Set", std::set<std::wstring>{L"b", L"a"});
    RestApi::WriteTextMap(out, L"Map", {});
    RestApi::WriteTextList(out, L"Texts", {L"z", L"y"});
    EXPECT_EQ(out.ToString(),
              L"{\"Colour\":\"Blue\",\"Empty\":\"\",\"Flag\":false,\"Gain\":0.10000000149011612,"
              L"\"I32\":-5,\"I64\":-6000000000,\"List\":[{\"N\":1},{\"N\":2}],\"Map\":{},\"NoText\":\"\","
              L"\"None\":[],\"Real\":0.5,\"Set\":[\"a\",\"b\"],\"Text\":\"a\\\"b\",\"Texts\":[\"z\",\"y\"],"
              L"\"U16\":65535,\"U32\":4294967295,\"U64\":-1}");
}

TEST(RestJsonWrite, UnsetOptionalsLeaveNoKeyAndExistingMembersStay)
{
    // The member that is already there shows that the writers add to an object and don't start a
    // new one.
    Value out = Parsed(L"{\"Keep\":1}");
    RestApi::WriteOptText(out, L"A", std::nullopt);
    RestApi::WriteOptBool(out, L"B", std::nullopt);
    RestApi::WriteOptInt32(out, L"C", std::nullopt);
    RestApi::WriteOptUInt32(out, L"D", std::nullopt);
    RestApi::WriteOptUInt16(out, L"E", std::nullopt);
    RestApi::WriteOptInt64(out, L"F", std::nullopt);
    RestApi::WriteOptUInt64(out, L"G", std::nullopt);
    RestApi::WriteOptFloat(out, L"H", std::nullopt);
    RestApi::WriteOptDouble(out, L"I", std::nullopt);
    // A typed empty optional is passed because the template can't deduce its type from
    // std::nullopt. The record list and the nested record below need the same.
    RestApi::WriteOptEnum(out, L"J", ColourTexts(), std::optional<Colour>());
    RestApi::WriteOptTextList(out, L"K", std::nullopt);
    RestApi::WriteOptRecordList(out, L"L", std::optional<std::vector<Numbered>>());
    RestApi::WriteOptNested(out, L"M", std::optional<NestedProbe>());
    EXPECT_EQ(out.ToString(), L"{\"Keep\":1}");

    // What counts is whether the optional is set, not what it holds: false and an empty list are
    // written like other values.
    RestApi::WriteOptBool(out, L"B", false);
    RestApi::WriteOptTextList(out, L"K", std::vector<std::wstring>{});
    RestApi::WriteOptEnum(out, L"J", ColourTexts(), std::optional<Colour>(Colour::Green));
    EXPECT_EQ(out.ToString(), L"{\"B\":false,\"J\":\"Green\",\"K\":[],\"Keep\":1}");
}

TEST(RestJsonWrite, NestedRecordWithoutContentIsAnEmptyObject)
{
    // Without a type of its own the member would make the whole document
    // unwritable as text.
    NestedProbe group;
    // The member starts as 4, so it has to be cleared to get a record that writes nothing.
    group.size.reset();
    Value out;
    RestApi::WriteNested(out, L"G", group);
    EXPECT_EQ(out.ToString(), L"{\"G\":{}}");

    group.size = 3u;
    Value withContent;
    RestApi::WriteNested(withContent, L"G", group);
    EXPECT_EQ(withContent.ToString(), L"{\"G\":{\"Size\":3}}");

    Value replaced = Parsed(L"{\"E\":[1,2]}");
    // The array already stored under the key is replaced, not kept or merged.
    RestApi::WriteEmptyObject(replaced, L"E");
    EXPECT_EQ(replaced.ToString(), L"{\"E\":{}}");
}

TEST(RestJsonRoundTrip, WrittenValuesReadBack)
{
    Value out;
    RestApi::WriteFloat(out, L"Gain", 0.1f);
    // This is the largest value whose signed pattern is still positive; a negative number would be
    // refused by ReadUInt64.
    RestApi::WriteUInt64(out, L"Big", std::numeric_limits<std::int64_t>::max());
    RestApi::WriteRecordList(out, L"List", std::vector<Numbered>{Numbered{1}, Numbered{-2}});
    RestApi::WriteTextMap(out, L"Map", {{L"k", L"v"}, {L"k2", L""}});

    // Goes through the text and the parser, so the check covers the number format and the escaping
    // and not just the value in memory.
    const Value back = Parsed(out.ToString());
    // Exact equality holds because the text has enough digits to restore the widened double, and
    // narrowing that gives the same float again.
    EXPECT_EQ(RestApi::ReadFloat(back, L"Gain"), 0.1f);
    EXPECT_EQ(RestApi::ReadUInt64(back, L"Big"), static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    std::vector<Numbered> list;
    EXPECT_TRUE(RestApi::ReadRecordList(back, L"List", list));
    EXPECT_EQ(Numbers(list), (std::vector<std::int32_t>{1, -2}));
    std::map<std::wstring, std::wstring> map;
    EXPECT_TRUE(RestApi::ReadTextMap(back, L"Map", map));
    // An empty text as value is kept; it is only an empty key that ReadTextMap skips.
    EXPECT_EQ(map, (std::map<std::wstring, std::wstring>{{L"k", L"v"}, {L"k2", L""}}));
}
} // namespace
