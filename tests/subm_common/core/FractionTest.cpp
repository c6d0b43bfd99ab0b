/*
 * Checks the exact comparison of two ratios, their inversion and conversion to double, and the
 * JSON form, which is an array of two unsigned 32-bit numbers. The ratio cases run through one
 * table that is compared in both directions. The JSON tests write a fraction and read it back,
 * then feed the reader values of other shapes, built directly or by a small array helper, and
 * expect it to refuse them and leave its output alone.
 */
#include "core/Fraction.h"
#include "json/FractionJson.h"

#include "json/JsonValue.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
TEST(Fraction, RatioComparison)
{
    struct RatioCase
    {
        Fraction a;
        Fraction b;
        bool same;
    };
    // Equality means equal cross products: 30000 * 2002 and 60000 * 1001 are both 60060000, so the
    // first pair matches, while 30000 * 1 against 30 * 1001 = 30030 does not.
    const RatioCase cases[] = {
        {{30000, 1001}, {60000, 2002}, true},
        {{30000, 1001}, {30, 1}, false},
        {{1, 2}, {2, 4}, true},
        {{1, 2}, {2, 1}, false},
        // Products beyond 32 bits must not wrap: 0xFFFFFFFF * 2 vs 0xFFFFFFFE * 1 ...
        {{0xFFFFFFFFu, 0xFFFFFFFEu}, {0xFFFFFFFEu, 0xFFFFFFFDu}, false},
        {{0xFFFFFFFFu, 0xFFFFFFFFu}, {1, 1}, true},
        // ... and 65536/1 vs 0/65536 would compare equal in 32 bits.
        {{65536, 1}, {0, 65536}, false},
        {{0, 5}, {0, 7}, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(IsSameRatio(c.a, c.b), c.same) << c.a.numerator << "/" << c.a.denominator;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(IsSameRatio(c.b, c.a), c.same);
        EXPECT_EQ(IsDifferentRatio(c.a, c.b), !c.same);
    }
}

TEST(Fraction, InverseAndDouble)
{
    const Fraction rate{30000, 1001};
    const Fraction inverse = Inverse(rate);
    EXPECT_EQ(inverse.numerator, 1001u);
    EXPECT_EQ(inverse.denominator, 30000u);
    EXPECT_DOUBLE_EQ(ToDouble(rate), 30000.0 / 1001.0);
    // The largest numerator shows that the conversion is unsigned; read as a signed 32-bit number
    // it would give -1.
    EXPECT_DOUBLE_EQ(ToDouble(Fraction{0xFFFFFFFFu, 1}), 4294967295.0);
    // A zero denominator gives 0.0 instead of an infinity or NaN.
    EXPECT_EQ(ToDouble(Fraction{5, 0}), 0.0);
    EXPECT_EQ(ToDouble(Fraction{}), 0.0);
}

TEST(Fraction, JsonRoundTrip)
{
    for (const Fraction& f : {Fraction{30000, 1001}, Fraction{0, 0}, Fraction{0xFFFFFFFFu, 1}})
    {
        JSON::Value json;
        // The value already holds a string, so the writer has to replace earlier content and its
        // type.
        json.SetString(L"previous content");
        WriteJson(f, json);
        ASSERT_EQ(json.GetType(), JSON::Value::kArray);
        ASSERT_EQ(json.GetArraySize(), 2u);
        EXPECT_EQ(json.GetElement(std::size_t(0)).GetUInt32(), f.numerator);
        EXPECT_EQ(json.GetElement(std::size_t(1)).GetUInt32(), f.denominator);

        // 7/7 matches none of the inputs, so a reader that returned true without storing anything
        // would fail here.
        Fraction back{7, 7};
        ASSERT_TRUE(ReadJson(json, back));
        EXPECT_EQ(back.numerator, f.numerator);
        EXPECT_EQ(back.denominator, f.denominator);
    }
}

// Elements are stored as signed 64-bit numbers so that -1 and 4294967296, which do not fit a
// uint32_t, can reach the reader.
JSON::Value IntArray(std::initializer_list<int64_t> numbers)
{
    JSON::Value json;
    json.MakeArray();
    std::size_t i = 0;
    for (int64_t n : numbers)
        json.Element(i++).SetInt64(n);
    return json;
}

TEST(Fraction, JsonRejectsOtherShapes)
{
    std::vector<std::pair<const char*, JSON::Value>> cases;
    cases.emplace_back("undefined", JSON::Value());
    JSON::Value text;
    text.SetString(L"30000/1001");
    cases.emplace_back("string", text);
    JSON::Value number;
    number.SetUInt32(25);
    cases.emplace_back("number", number);
    JSON::Value object;
    object.MakeObject();
    object.Item(L"numerator").SetUInt32(1);
    object.Item(L"denominator").SetUInt32(2);
    cases.emplace_back("object", object);
    cases.emplace_back("empty array", IntArray({}));
    cases.emplace_back("one element", IntArray({1}));
    cases.emplace_back("three elements", IntArray({1, 2, 3}));
    cases.emplace_back("negative", IntArray({-1, 2}));
    cases.emplace_back("above 32 bits", IntArray({1, 4294967296ll}));
    // 2.0 is a whole number, yet it is refused: the element's type counts and not just its value.
    JSON::Value withDouble = IntArray({1, 2});
    withDouble.Element(std::size_t(1)).Clear();
    withDouble.Element(std::size_t(1)).SetDouble(2.0);
    cases.emplace_back("double element", withDouble);
    JSON::Value withString = IntArray({1, 2});
    withString.Element(std::size_t(0)).Clear();
    withString.Element(std::size_t(0)).SetString(L"1");
    cases.emplace_back("string element", withString);
    JSON::Value nested;
    nested.MakeArray();
    nested.Element(std::size_t(0)).MakeArray();
    nested.Element(std::size_t(1)).SetUInt32(1);
    cases.emplace_back("nested array", nested);

    for (const auto& [name, json] : cases)
    {
        // The reader must leave 3/4 in place on failure, even when the first element was valid, as
        // in {1, 4294967296}.
        Fraction f{3, 4};
        EXPECT_FALSE(ReadJson(json, f)) << name;
        EXPECT_EQ(f.numerator, 3u) << name;
        EXPECT_EQ(f.denominator, 4u) << name;
    }
}
} // namespace
