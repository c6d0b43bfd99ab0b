/*
 * Checks how the JSON array and member readers treat good, partial and unusable input. Short texts
 * are parsed with ParsedJson and handed to an array reader whose output already holds something,
 * after which both the returned flag and the output are compared. The array readers share one
 * contract: old contents go first, elements are taken in order, and the read ends with false at
 * the first element that does not fit, keeping what came before. The single-value getters do not
 * fail; they yield an empty optional or the caller's default.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "metrics/JsonArrayHelpers.h"
#include "metrics/MetricFamily.h"
#include "json/JsonText.h"
#include "ParsedJson.h"

using JSON::Value;

namespace
{
using testsupport::ParsedJson;

TEST(MetricsJsonHelpers, ReadUInt32SetCollapsesSortsAndStopsAtBadElement)
{
    struct Case
    {
        const wchar_t* json;
        std::set<std::uint32_t> expected;
        bool ok;
    };
    // In "[1,-2,5]" the 1 is stored, -2 has no unsigned form and ends the read, and 5 is not
    // reached, which leaves {1}. 4294967296 is 2^32, one more than 32 bits can hold.
    const Case cases[] = {
        {L"[3,1,3]", {1, 3}, true}, {L"[1,-2,5]", {1}, false}, {L"[]", {}, true},  {L"[7,4294967296]", {7}, false},
        {L"[2,1.5]", {2}, false},   {L"[\"1\"]", {}, false},   {L"{}", {}, false}, {L"5", {}, false},
    };
    for (const Case& c : cases)
    {
        // The 99 must be gone even when the read fails at once, as it does for "{}" and "5".
        std::set<std::uint32_t> out{99};
        EXPECT_EQ(JSON::ReadUInt32Set(ParsedJson(c.json), out), c.ok) << c.json;
        EXPECT_EQ(out, c.expected) << c.json;
    }
}

TEST(MetricsJsonHelpers, ReadInt64AndFloatArraysKeepElementsBeforeFailure)
{
    struct IntCase
    {
        const wchar_t* json;
        std::vector<std::int64_t> expected;
        bool ok;
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot represent, so it comes back exact only
    // if integers are read without passing through floating point.
    const IntCase intCases[] = {
        {L"[1,-2,9007199254740993]", {1, -2, 9007199254740993LL}, true},
        {L"[1,2.5,3]", {1}, false},
        {L"[4,null]", {4}, false},
        {L"\"x\"", {}, false},
    };
    for (const IntCase& c : intCases)
    {
        std::vector<std::int64_t> out{42};
        EXPECT_EQ(JSON::ReadInt64Array(ParsedJson(c.json), out), c.ok) << c.json;
        EXPECT_EQ(out, c.expected) << c.json;
    }

    struct FloatCase
    {
        const wchar_t* json;
        std::vector<float> expected;
        bool ok;
    };
    // These fractions are exact in binary, so plain equality on the floats is reliable.
    const FloatCase floatCases[] = {
        {L"[1,2.5,-0.25]", {1.0f, 2.5f, -0.25f}, true},
        {L"[1,\"a\",2]", {1.0f}, false},
        {L"{}", {}, false},
    };
    for (const FloatCase& c : floatCases)
    {
        std::vector<float> out{7.0f};
        EXPECT_EQ(JSON::ReadFloatArray(ParsedJson(c.json), out), c.ok) << c.json;
        EXPECT_EQ(out, c.expected) << c.json;
    }
}

TEST(MetricsJsonHelpers, ArrayMemberReadersNeedAnObjectWithAnArrayMember)
{
    const Value object = ParsedJson(L"{\"a\":[5,6],\"f\":[0.5],\"o\":{\"x\":1}}");
    std::vector<std::int64_t> ints{1};
    std::vector<float> floats{1.0f};

    EXPECT_TRUE(JSON::ReadInt64ArrayMember(object, L"a", ints));
    EXPECT_EQ(ints, (std::vector<std::int64_t>{5, 6}));
    EXPECT_TRUE(JSON::ReadFloatArrayMember(object, L"f", floats));
    EXPECT_EQ(floats, (std::vector<float>{0.5f}));

    // Missing key, a key holding an object, and a target that is no object:
    // false and an emptied list.
    EXPECT_FALSE(JSON::ReadInt64ArrayMember(object, L"missing", ints));
    EXPECT_TRUE(ints.empty());
    // Filled again because the failed read above emptied the list; otherwise the next emptiness
    // check would prove nothing.
    ints = {1};
    EXPECT_FALSE(JSON::ReadInt64ArrayMember(object, L"o", ints));
    EXPECT_TRUE(ints.empty());
    EXPECT_FALSE(JSON::ReadFloatArrayMember(ParsedJson(L"[1,2]"), L"f", floats));
    EXPECT_TRUE(floats.empty());
}

TEST(MetricsJsonHelpers, OptionalUnsignedMembersReportPresenceOnlyWhenTheyFit)
{
    struct Case
    {
        const wchar_t* json;
        std::optional<std::uint32_t> u32;
        std::optional<std::uint16_t> u16;
    };
    // 70000 fits 32 bits but exceeds 65535, so only the wider getter reports it. A stored 0 counts
    // as present, which sets it apart from a missing key. 5.0 is refused although its value is
    // whole.
    const Case cases[] = {
        {L"{\"k\":70000}", 70000u, std::nullopt},
        {L"{\"k\":65535}", 65535u, std::uint16_t{65535}},
        {L"{\"k\":0}", 0u, std::uint16_t{0}},
        {L"{\"k\":-1}", std::nullopt, std::nullopt},
        {L"{\"k\":4294967296}", std::nullopt, std::nullopt},
        {L"{\"k\":\"5\"}", std::nullopt, std::nullopt},
        {L"{\"k\":5.0}", std::nullopt, std::nullopt},
        {L"{\"other\":5}", std::nullopt, std::nullopt},
        {L"[5]", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        const Value v = ParsedJson(c.json);
        EXPECT_EQ(JSON::GetOptionalUInt32(v, L"k"), c.u32) << c.json;
        EXPECT_EQ(JSON::GetOptionalUInt16(v, L"k"), c.u16) << c.json;
    }
}

TEST(MetricsJsonHelpers, Int64AndDoubleWithDefault)
{
    struct Case
    {
        const wchar_t* json;
        std::int64_t asInt;
        double asDouble;
    };
    // Defaults: -7 and -0.5.
    const Case cases[] = {
        {L"{\"k\":2.5}", -7, 2.5},
        {L"{\"k\":2}", 2, 2.0},
        {L"{\"k\":-9223372036854775808}", INT64_MIN, -9223372036854775808.0},
        {L"{\"k\":\"3\"}", -7, -0.5},
        {L"{\"k\":true}", -7, -0.5},
        {L"{\"k\":null}", -7, -0.5},
        {L"{}", -7, -0.5},
        {L"[1]", -7, -0.5},
        {L"7", -7, -0.5},
    };
    for (const Case& c : cases)
    {
        const Value v = ParsedJson(c.json);
        EXPECT_EQ(JSON::GetInt64Or(v, L"k", -7), c.asInt) << c.json;
        EXPECT_EQ(JSON::GetDoubleOr(v, L"k", -0.5), c.asDouble) << c.json;
    }
}

TEST(MetricsJsonHelpers, ReadJsonArrayKeepsElementsUpToAndIncludingTheFailedOne)
{
    std::vector<metrics::MetricFamily> families;
    // The second family has no "Type".
    const Value three = ParsedJson(L"[{\"Name\":\"a\",\"Type\":0,\"Metrics\":[]},{\"Name\":\"b\",\"Metrics\":[]},"
                               L"{\"Name\":\"c\",\"Type\":1,\"Metrics\":[]}]");
    // An element joins the list before its members are read, so "b" remains with its name and a
    // type of -1, while "c" is not reached.
    EXPECT_FALSE(metrics::ReadJsonArray(three, families));
    ASSERT_EQ(families.size(), 2u);
    EXPECT_EQ(families[0].name, "a");
    EXPECT_EQ(families[1].name, "b");
    EXPECT_EQ(families[1].type, -1);

    // A required member missing inside an element ends the read with false
    // instead of throwing.
    EXPECT_FALSE(metrics::ReadJsonArray(ParsedJson(L"[{\"Name\":\"a\",\"Type\":0}]"), families));
    EXPECT_EQ(families.size(), 1u);

    EXPECT_FALSE(metrics::ReadJsonArray(ParsedJson(L"{\"Name\":\"a\"}"), families));
    EXPECT_TRUE(families.empty());

    // Three default families make sure that an empty array clears the output rather than leaving
    // it untouched.
    families.resize(3);
    EXPECT_TRUE(metrics::ReadJsonArray(ParsedJson(L"[]"), families));
    EXPECT_TRUE(families.empty());
}
} // namespace
