/*
 * Builds JSON values through the setters or the parser and checks the text they write, wide and
 * UTF-8. The expected text is either spelled out, or obtained by parsing the output again or by
 * converting the wide text. Appending is checked as all or nothing: a value that has no text
 * leaves the caller's string as it was. The random test runs from a fixed seed, so a failure
 * repeats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/StringConvert.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

using JSON::Value;

namespace
{
// Takes the wide writer's text through UTF-8 so that the table can hold plain narrow literals.
std::string DoubleText(double x)
{
    Value v;
    v.SetDouble(x);
    return WideToUtf8(v.ToString());
}
} // namespace

TEST(JsonGeneratorTest, DoubleTextTable)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // The rows pin where the notation changes: 1e15 is written out with ".0" while 1e16 keeps the
    // exponent, and 1e-6 is written out while 1e-7 is not. The ".0" on whole numbers matters
    // because the parser reads "100" as an integer and "100.0" as a double. The last row has no
    // exact double, so the literal itself already rounds to 9007199254740992.
    const std::vector<Case> cases = {
        {1e21, "1e21"},
        {0.1, "0.1"},
        {0.5, "0.5"},
        {100.0, "100.0"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {1234.0, "1234.0"},
        {12.34, "12.34"},
        {-12.34, "-12.34"},
        {1e15, "1000000000000000.0"},
        {1e16, "1e16"},
        {1e-6, "0.000001"},
        {1.5e-6, "0.0000015"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {1.2345678901234568e20, "1.2345678901234568e20"},
        {12345678901234568.0, "12345678901234568.0"},
        {123456789012345.67, "123456789012345.67"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e308"},
        {std::numeric_limits<double>::lowest(), "-1.7976931348623157e308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {9007199254740993.0, "9007199254740992.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoubleText(c.value), c.text);
}

TEST(JsonGeneratorTest, NonFiniteNumbersAreRefused)
{
    for (double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
    {
        Value v;
        // The number sits inside an object, so the refusal comes from a nested value and not from
        // the one being written.
        v.Item(L"x").SetDouble(x);
        std::wstring out = L"prefix";
        try
        {
            v.AppendText(out);
            FAIL() << "no exception";
        }
        catch (const JSON::Exception& e)
        {
            EXPECT_STREQ(e.what(), "JSON value not a finite number: cannot generate text representation");
        }
        EXPECT_EQ(out, L"prefix");
    }
}

TEST(JsonGeneratorTest, ObjectsArraysAndEscapes)
{
    Value v;
    // The members are set as b, then a, and the text has a first: the output follows key order,
    // not insertion order.
    v.Item(L"b").SetInt32(1);
    v.Item(L"a").Element(0).SetBool(true);
    ASSERT_TRUE(JSON::ParseText(L"null", v.Item(L"a").Element(1)));
    const std::wstring text = v.ToString();
    EXPECT_EQ(text, L"{\"a\":[true,null],\"b\":1}");

    Value s;
    // The NUL is appended as a single character because a literal passed as a pointer would end
    // there. Control characters without a short escape become four uppercase hex digits, whereas
    // 0x7F, the lone surrogate and the code point above 0xFFFF go out unchanged.
    s.SetString(std::wstring(L"q\"b\\s/\b\f\n\r\t") + wchar_t(0) + wchar_t(0x1F) + wchar_t(0x7F) + L"\u00e9" +
                wchar_t(0xD800) + wchar_t(0x1F600));
    EXPECT_EQ(s.ToString(), std::wstring(L"\"q\\\"b\\\\s\\/\\b\\f\\n\\r\\t\\u0000\\u001F") + wchar_t(0x7F) +
                                L"\u00e9" + wchar_t(0xD800) + wchar_t(0x1F600) + L"\"");

    Value keys;
    // The smallest 64-bit integer has no positive counterpart in its type, so a writer that merely
    // negates it would overflow. The key shows that names are escaped like strings.
    keys.Item(L"k\"/").SetInt64(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(keys.ToString(), L"{\"k\\\"\\/\":-9223372036854775808}");

    std::wstring out = L"x=";
    keys.AppendText(out);
    EXPECT_EQ(out, L"x={\"k\\\"\\/\":-9223372036854775808}");
}

TEST(JsonGeneratorTest, UndefinedValuesAreRefused)
{
    const char* kText = "JSON value undefined: cannot generate text representation";
    Value v;
    v.Item(L"a").SetInt32(1);
    v.Item(L"deep").Element(2).SetInt32(1); // elements 0 and 1 stay undefined
    std::wstring out = L"keep";
    try
    {
        v.AppendText(out);
        FAIL() << "no exception";
    }
    catch (const JSON::Exception& e)
    {
        EXPECT_STREQ(e.what(), kText);
    }
    EXPECT_EQ(out, L"keep");
    EXPECT_THROW(Value().ToString(), JSON::Exception);
}

TEST(JsonGeneratorTest, WrittenTextParsesBackToEqualValue)
{
    const std::vector<std::wstring> documents = {
        L"{\"int\":[0,1,-1,9223372036854775807,-9223372036854775808,4294967296]}",
        L"[1.7976931348623157e308,-1.7976931348623157e308,2.2250738585072014e-308,5e-324,-5e-324]",
        L"[0.1,0.2,0.30000000000000004,1e21,1e-7,123456.789,-0.0,0.0,1e15,1e16,1.2345678901234568e20]",
        L"[3.141592653589793,2.718281828459045,6.02214076e23,1.602176634e-19,4.9406564584124654e-324]",
        L"[9007199254740993,9007199254740993.0,0.000001,1e-5,123456789012345678e-30]",
        L"{\"esc\":\"\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u0001 \\u001f \\u007f \\u00e9 \\uffff\"}",
        L"{\"pair\":\"\\ud83d\\ude00\",\"lone\":\"\\ud800 \\udc00\",\"\\ud83d\\ude00key\":true}",
        L"{\"nested\":{\"a\":[{},[],[[{}]],{\"b\":null}],\"e\":\"\"},\"temporary_key\":false}",
        L"[\"\u00e4\u00f6\u00fc \u4e2d\u6587 \u0416\"]",
    };
    for (const std::wstring& doc : documents)
    {
        SCOPED_TRACE(WideToUtf8(doc));
        Value first;
        ASSERT_TRUE(JSON::ParseText(doc, first));
        const std::wstring text = first.ToString();
        Value second;
        ASSERT_TRUE(JSON::ParseText(text, second)) << WideToUtf8(text);
        // Equality shows that no value was lost, and the next check that writing is stable: a
        // second round gives the same text.
        EXPECT_TRUE(second == first) << WideToUtf8(text);
        EXPECT_EQ(second.ToString(), text);
        EXPECT_EQ(first.ToUtf8String(), WideToUtf8(text));
        // Through UTF-8, lone surrogates included.
        Value third;
        ASSERT_TRUE(JSON::ParseUtf8Text(WideToUtf8(text), third));
        EXPECT_TRUE(third == first);
    }
}

TEST(JsonGeneratorTest, Utf8WriterEqualsWideTextConverted)
{
    // Texts built directly, so that they hold what parsing never produces
    // too; the long ones cross the writer's internal block boundaries at
    // every kind of character, and fill several of its blocks.
    std::wstring mixed;
    for (int i = 0; i < 9000; ++i)
    {
        // In UTF-8 these pieces take one to four bytes, and some of the one-byte ones grow into
        // escapes. The 9000 characters repeat the twelve pieces 750 times.
        static const wchar_t kPieces[] = {L'a', L'"', L'\\', L'/', 0x1, L'\n', 0xE9, 0x20AC, 0xD800, 0xDFFF, 0x1F600, 0x10FFFF};
        mixed.push_back(kPieces[i % 12]);
    }
    Value doc;
    doc.Item(L"plain").SetString(std::wstring(200000, L'x'));
    doc.Item(L"mixed").SetString(mixed);
    doc.Item(mixed).SetInt64(-1);
    // Setting element 2 first leaves 0 and 1 undefined, which the writer refuses, so both are
    // filled below before anything is written.
    doc.Item(L"list").Element(2).SetDouble(1.5e-7);
    doc.Item(L"list").Element(0).SetBool(false);
    doc.Item(L"list").Element(1).SetString(std::wstring(1, wchar_t(0xDBFF)) + L"\u00e4");
    ASSERT_TRUE(JSON::ParseText(L"null", doc.Item(L"null")));
    for (const Value* v : std::vector<const Value*>{&doc, &doc.GetItem(L"mixed"), &doc.GetItem(L"list")})
    {
        const std::string expected = WideToUtf8(v->ToString());
        // WideToUtf8 gives an empty string for text it can't convert, and two empty results would
        // compare equal without proving anything.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(v->ToUtf8String(), expected);
        std::string out = "head:";
        EXPECT_TRUE(v->AppendUtf8Text(out));
        EXPECT_EQ(out, "head:" + expected);
    }

    // Beyond U+10FFFF there is no UTF-8 form: empty, as WideToUtf8 gives.
    Value beyond;
    beyond.Item(L"a").SetString(std::wstring(1, wchar_t(0x110000)));
    EXPECT_EQ(WideToUtf8(beyond.ToString()), "");
    EXPECT_EQ(beyond.ToUtf8String(), "");
    std::string kept = "kept";
    EXPECT_FALSE(beyond.AppendUtf8Text(kept));
    EXPECT_EQ(kept, "kept");

    // The same refusals as the wide writer, with the output left as it was.
    Value undefinedInside;
    // "big" comes before "z" in key order, so 300000 characters precede the undefined element 0
    // that setting element 1 leaves behind.
    undefinedInside.Item(L"big").SetString(std::wstring(300000, L'y'));
    undefinedInside.Item(L"z").Element(1).SetInt32(1);
    Value nan;
    nan.Element(0).SetDouble(std::numeric_limits<double>::quiet_NaN());
    // The null pointer stands for a plain undefined value, which the loop supplies itself.
    for (const Value* v : std::vector<const Value*>{&undefinedInside, &nan, nullptr})
    {
        const Value undefined;
        const Value& bad = v != nullptr ? *v : undefined;
        std::string out = "keep";
        EXPECT_THROW((void)bad.AppendUtf8Text(out), JSON::Exception);
        EXPECT_EQ(out, "keep");
        EXPECT_THROW(bad.ToUtf8String(), JSON::Exception);
    }
}

TEST(JsonGeneratorTest, RandomDoublesRoundTrip)
{
    // The three shifts below are a xorshift step, which maps zero to zero, so the starting state
    // must not be zero.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i)
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // Reinterpreting the bits reaches the whole exponent range, subnormals included. Patterns
        // that are NaN or infinite are skipped because they have no text.
        const double x = std::bit_cast<double>(state);
        if (!std::isfinite(x))
            continue;
        Value v;
        v.SetDouble(x);
        Value back;
        ASSERT_TRUE(JSON::ParseText(v.ToString(), back));
        ASSERT_TRUE(back == v) << WideToUtf8(v.ToString());
    }
}
