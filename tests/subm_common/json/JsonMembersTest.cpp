/*
 * Checks the helpers that read members and arrays out of a JSON value with a fallback, an optional
 * or a success flag, and the one that writes a vector as an array. Most cases parse a small
 * document and read members of the wrong type, out of range or absent. The array tests pass
 * ReadEntry and WriteEntry as callbacks, so one element type goes through writing, reading and a
 * failing read. Output containers start with stale content to show that the readers replace it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "json/JsonMembers.h"
#include "json/JsonText.h"
#include "ParsedJson.h"

using JSON::Value;

namespace
{
using testsupport::ParsedJson;

// Equality compares both fields but the order looks at the id alone, so a std::set treats two
// entries with the same id as duplicates whatever their names are.
struct Entry
{
    std::wstring name;
    std::uint32_t id = 0;
    bool operator==(const Entry&) const = default;
    bool operator<(const Entry& o) const { return id < o.id; }
};

// There is no error result, so a member of the wrong type can only be reported by an exception
// from the getters. The array readers turn that into a false return.
Entry ReadEntry(const Value& v)
{
    return Entry{v.GetItem(L"name").GetString(), v.GetItem(L"id").GetUInt32()};
}

void WriteEntry(Value& v, const Entry& e)
{
    v.Item(L"name").SetString(e.name);
    v.Item(L"id").SetUInt32(e.id);
}
} // namespace

TEST(JsonMembersTest, ScalarReadersFallBack)
{
    const Value o = ParsedJson(L"{\"i\":-5,\"big\":4294967296,\"u\":7,\"f\":1.5,\"n\":null,\"s\":\"txt\",\"t\":true}");
    const Value undefined;
    const Value array = ParsedJson(L"[1]");

    EXPECT_EQ(JSON::GetInt32Or(o, L"i", 9), -5);
    // 4294967296 is 2^32, one past the unsigned 32-bit range; the reader falls back instead of
    // cutting it down to its low 32 bits, which are 0.
    EXPECT_EQ(JSON::GetInt32Or(o, L"big", 9), 9);
    EXPECT_EQ(JSON::GetInt32Or(o, L"missing", 9), 9);
    EXPECT_EQ(JSON::GetInt32Or(undefined, L"i", 9), 9);
    EXPECT_EQ(JSON::GetInt32Or(array, L"i", 9), 9);
    EXPECT_EQ(JSON::GetUInt32Or(o, L"i", 3), 3u);
    EXPECT_EQ(JSON::GetUInt32Or(o, L"u", 3), 7u);
    // The 64-bit unsigned reader wraps a negative integer where the 32-bit one above refuses it:
    // -5 becomes 2^64 - 5 = 18446744073709551611.
    EXPECT_EQ(JSON::GetUInt64Or(o, L"i", 3), 18446744073709551611ull);
    // A fractional number isn't truncated to 1; it counts as the wrong type and gives the default.
    EXPECT_EQ(JSON::GetUInt64Or(o, L"f", 3), 3u);
    EXPECT_EQ(JSON::GetFloatOr(o, L"f", 0.f), 1.5f);
    EXPECT_EQ(JSON::GetFloatOr(o, L"u", 0.f), 7.f);
    EXPECT_EQ(JSON::GetFloatOr(o, L"s", 2.f), 2.f);
    EXPECT_FALSE(JSON::GetBoolOr(o, L"n", true)); // null reads as false, not as the default
    EXPECT_TRUE(JSON::GetBoolOr(o, L"t", false));
    // A string has no truth value here, so the default decides, even for non-empty text.
    EXPECT_TRUE(JSON::GetBoolOr(o, L"s", true));
    EXPECT_EQ(JSON::GetWStringOr(o, L"s", L"d"), L"txt");
    EXPECT_EQ(JSON::GetWStringOr(o, L"i", L"d"), L"d");
    EXPECT_EQ(JSON::GetWStringOr(undefined, L"s", L"d"), L"d");

    const Value member = JSON::GetMemberOr(o, L"s", JSON::Object());
    EXPECT_EQ(member.GetString(), L"txt");
    const Value fallback = JSON::GetMemberOr(o, L"missing", JSON::Object());
    EXPECT_EQ(fallback.GetType(), Value::kObject);
    EXPECT_EQ(fallback.GetObjectSize(), 0u);
    // An array has no members, so asking one for a member gives the fallback and doesn't throw.
    EXPECT_EQ(JSON::GetMemberOr(array, L"x", JSON::Object()).GetType(), Value::kObject);
}

TEST(JsonMembersTest, OptionalReaders)
{
    const Value o = ParsedJson(L"{\"i\":-5,\"u\":7,\"s\":\"txt\",\"n\":null,\"d\":2.0}");
    EXPECT_EQ(JSON::GetOptional<std::wstring>(o, L"s"), std::optional<std::wstring>(L"txt"));
    EXPECT_FALSE(JSON::GetOptional<std::wstring>(o, L"u").has_value());
    EXPECT_EQ(JSON::GetOptional<std::uint32_t>(o, L"u"), std::optional<std::uint32_t>(7));
    EXPECT_FALSE(JSON::GetOptional<std::uint32_t>(o, L"i").has_value());
    EXPECT_EQ(JSON::GetOptional<bool>(o, L"n"), std::optional<bool>(false));
    // Numbers convert to bool, so 2.0 reads as true, just as null reads as false above. The string
    // below gives no value.
    EXPECT_EQ(JSON::GetOptional<bool>(o, L"d"), std::optional<bool>(true));
    EXPECT_FALSE(JSON::GetOptional<bool>(o, L"s").has_value());
    EXPECT_FALSE(JSON::GetOptional<bool>(Value(), L"s").has_value());
    EXPECT_EQ(Value::GetOptionalInt32(o, L"i"), std::optional<std::int32_t>(-5));
    // The double 2.0 is refused although it is whole: the integer readers go by the stored type,
    // not by the numeric value.
    EXPECT_FALSE(Value::GetOptionalInt32(o, L"d").has_value());
    EXPECT_EQ(Value::GetOptionalUInt64(o, L"i"), std::optional<std::uint64_t>(18446744073709551611ull));
    EXPECT_FALSE(Value::GetOptionalUInt64(o, L"missing").has_value());

    EXPECT_EQ(JSON::GetOptionalOr<std::uint32_t>(o, L"missing", 4u), std::optional<std::uint32_t>(4));
    EXPECT_EQ(JSON::GetOptionalOr<std::uint32_t>(o, L"u", 4u), std::optional<std::uint32_t>(7));
    // The fallback is itself optional, so a caller can still end up with no value.
    EXPECT_EQ(JSON::GetOptionalOr<bool>(o, L"s", std::nullopt), std::nullopt);
    EXPECT_EQ(JSON::GetOptionalOr<std::wstring>(o, L"i", std::wstring(L"def")),
              std::optional<std::wstring>(L"def"));
}

// The integer readers of outside input ("att" of a message) refuse every
// shape that is not an integer member in range, whatever the document is.
TEST(JsonMembersTest, OptionalIntegerReadersRefuseEveryOtherShape)
{
    struct Case
    {
        const wchar_t* document;
        std::optional<std::int32_t> int32;
        std::optional<std::uint64_t> uint64;
    };
    // The smallest int32 is written as -2147483647 - 1 because 2147483648 alone doesn't fit an
    // int. The unsigned column holds the wrapped value of negative numbers, so -1 gives
    // 18446744073709551615. The "K" row shows that names are case-sensitive.
    const Case cases[] = {
        {L"{\"k\":0}", 0, 0u},
        {L"{\"k\":2147483647}", 2147483647, 2147483647u},
        {L"{\"k\":-2147483648}", -2147483647 - 1, static_cast<std::uint64_t>(-2147483648ll)},
        {L"{\"k\":2147483648}", std::nullopt, 2147483648u},
        {L"{\"k\":-2147483649}", std::nullopt, static_cast<std::uint64_t>(-2147483649ll)},
        {L"{\"k\":9223372036854775807}", std::nullopt, 9223372036854775807u},
        {L"{\"k\":-1}", -1, 18446744073709551615u},
        {L"{\"k\":1.5}", std::nullopt, std::nullopt},
        {L"{\"k\":\"7\"}", std::nullopt, std::nullopt},
        {L"{\"k\":true}", std::nullopt, std::nullopt},
        {L"{\"k\":null}", std::nullopt, std::nullopt},
        {L"{\"k\":[7]}", std::nullopt, std::nullopt},
        {L"{\"k\":{\"k\":7}}", std::nullopt, std::nullopt},
        {L"{\"K\":7}", std::nullopt, std::nullopt},
        {L"{}", std::nullopt, std::nullopt},
        {L"[{\"k\":7}]", std::nullopt, std::nullopt},
        {L"\"k\"", std::nullopt, std::nullopt},
        {L"7", std::nullopt, std::nullopt},
        {L"null", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.document);
        const Value document = ParsedJson(c.document);
        EXPECT_EQ(Value::GetOptionalInt32(document, L"k"), c.int32);
        EXPECT_EQ(Value::GetOptionalUInt64(document, L"k"), c.uint64);
    }
    // An undefined value can't come from a parsed text, so it is tested apart from the table.
    EXPECT_FALSE(Value::GetOptionalInt32(Value(), L"k").has_value());
    EXPECT_FALSE(Value::GetOptionalUInt64(Value(), L"k").has_value());
}

TEST(JsonMembersTest, StringArrays)
{
    std::vector<std::wstring> out{L"old"};
    // Reading stops at the number: "x" stays, "y" is not reached, and the old content is gone. On
    // false the vector may therefore hold a partial list.
    EXPECT_FALSE(JSON::ReadWStringArray(ParsedJson(L"[\"x\",1,\"y\"]"), out));
    EXPECT_EQ(out, std::vector<std::wstring>{L"x"});
    EXPECT_TRUE(JSON::ReadWStringArray(ParsedJson(L"[\"x\",\"y\"]"), out));
    EXPECT_EQ(out, (std::vector<std::wstring>{L"x", L"y"}));
    EXPECT_FALSE(JSON::ReadWStringArray(ParsedJson(L"{}"), out));
    EXPECT_TRUE(out.empty());

    const Value o = ParsedJson(L"{\"list\":[\"a\"],\"num\":3}");
    out = {L"old"};
    EXPECT_TRUE(JSON::ReadWStringArrayMember(o, L"list", out));
    EXPECT_EQ(out, std::vector<std::wstring>{L"a"});
    EXPECT_FALSE(JSON::ReadWStringArrayMember(o, L"missing", out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(JSON::ReadWStringArrayMember(o, L"num", out));
    EXPECT_FALSE(JSON::ReadWStringArrayMember(Value(), L"list", out));
}

TEST(JsonMembersTest, ArrayReadersAndWriterRoundTrip)
{
    const std::vector<Entry> entries = {{L"one", 1}, {L"two", 2}, {L"three", 3}};
    Value o;
    ASSERT_TRUE(JSON::SetArray<Entry>(o, L"entries", entries, WriteEntry));
    // An empty vector still creates the member, as an array of size 0, so a reader can tell an
    // empty list from a missing one.
    ASSERT_TRUE(Value::SetArray<Entry>(o, L"empty", {}, WriteEntry));
    EXPECT_EQ(o.GetItem(L"empty").GetType(), Value::kArray);
    EXPECT_EQ(o.GetItem(L"empty").GetArraySize(), 0u);

    std::vector<Entry> read{{L"stale", 9}};
    EXPECT_TRUE(Value::ReadArrayMember(o, L"entries", read, ReadEntry));
    EXPECT_EQ(read, entries);
    EXPECT_FALSE(Value::ReadArrayMember(o, L"missing", read, ReadEntry));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(Value::ReadArrayMember(Value(), L"entries", read, ReadEntry));

    std::vector<Entry> pushed;
    EXPECT_TRUE(JSON::ReadArrayWith<Entry>(o.GetItem(L"entries"), pushed, ReadEntry));
    EXPECT_EQ(pushed, entries);
    std::set<Entry> ordered;
    // The set is ordered by id, and the three ids differ, so no entry is dropped.
    EXPECT_TRUE(Value::ReadArrayEmplace(o.GetItem(L"entries"), ordered, ReadEntry));
    EXPECT_EQ(ordered.size(), 3u);

    // A reader that fails on the second element: the first stays.
    o.Item(L"entries").Element(1).Item(L"id").SetString(L"bad");
    EXPECT_FALSE(Value::ReadArrayPush(o.GetItem(L"entries"), pushed, ReadEntry));
    EXPECT_EQ(pushed, std::vector<Entry>{entries[0]});
    // Element 0 is an object, not an array, so nothing is read and the entry left by the previous
    // call is cleared.
    EXPECT_FALSE(Value::ReadArrayPush(o.GetItem(L"entries").GetElement(0), pushed, ReadEntry));
    EXPECT_TRUE(pushed.empty());

    // Rewriting over a longer array shrinks it to the vector's size.
    ASSERT_TRUE(JSON::SetArray<Entry>(o, L"entries", {entries[2]}, WriteEntry));
    EXPECT_EQ(o.GetItem(L"entries").GetArraySize(), 1u);
    Value s;
    s.Item(L"x").SetString(L"text");
    // The member already holds a string, and the writer throws instead of replacing it with an
    // array.
    EXPECT_THROW(JSON::SetArray<Entry>(s, L"x", entries, WriteEntry), JSON::Exception);
}
