/*
 * Runs the JSON parser over tables of texts, generated and mutated input and files, and compares
 * the ways of feeding it: whole wide text, UTF-8 bytes and single characters. A Parser recognises
 * the syntax and drives a ParsingBuilder, which fills the target value. The routes must agree on
 * success and, in most of the comparisons, on the tree kept after a failure too. Parser and
 * builder are also used directly to pin error codes, reset and the order of builder calls. Random
 * input comes from fixed seeds, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/StringConvert.h"
#include "TestTempDir.h"
#include "json/JsonParser.h"
#include "json/JsonText.h"
#include "json/ParserErrors.h"
#include "json/ParsingBuilder.h"

using JSON::Value;

namespace
{
// On failure the value still holds what was read up to that point, and tests compare it. The error
// text stays empty if the parser refuses a character without the builder throwing.
struct ParserOutcome
{
    bool ok = false;
    std::string error; // builder's exception text on failure
    Value value;
};

// Character by character through the virtual parser, as a stream feeds it.
ParserOutcome ParseByChar(std::wstring_view text)
{
    ParserOutcome out;
    // The builder writes straight into the outcome, so the partial tree is still there after an
    // exception has ended the loop.
    JSON::ParsingBuilder builder(out.value);
    JSON::Parser parser(&builder);
    try
    {
        for (wchar_t c : text)
        {
            // A NUL ends the text, as it does for the whole-text parser: the four characters "[1",
            // NUL, "]" count as an unclosed array.
            if (c == 0)
                break;
            if (!parser.PutChar(c))
                return out;
            // Stops at the first complete value, which is why "true garbage" reads as true. A
            // top-level number is complete only once a following character ends it, so "1 x" gives
            // 1 while "1x" is a syntax error.
            if (parser.IsComplete())
            {
                out.ok = true;
                return out;
            }
        }
        // Finish closes a number that runs to the end of the text, such as "2", and raises the
        // error for anything still open.
        out.ok = parser.Finish() && parser.IsComplete();
    }
    catch (const JSON::Exception& e)
    {
        out.error = e.what();
    }
    return out;
}

std::wstring W(const std::string& s)
{
    return Utf8ToWide(s);
}

// Both members own their text as strings with a length, since some cases contain a NUL that a
// plain pointer would stop at.
struct ParserTextCase
{
    std::wstring text;
    // Expected text of the parsed value, or the error text after "!".
    std::wstring expected;
};

std::vector<ParserTextCase> ParserTextCases()
{
    const wchar_t smiley = static_cast<wchar_t>(0x1F600);
    // The expected text is what the value writes, not the input: keys come out in order, 1E2
    // becomes 100.0 and -0 becomes 0. Fraction digits have the same limit as integers, so
    // 0.9223372036854775807 is read and 0.9223372036854775808 overflows. The text 1e400 does
    // parse, to an infinite number, and its error comes from writing it back.
    return {
        {L"", L"!value expected"},
        {L"  \t\r\n", L"!value expected"},
        {L"\uFEFF{}", L"{}"},
        {L" \uFEFF{}", L"!value expected"},
        {L"\x0B" L"1", L"!value expected"},
        {L"true garbage", L"true"},
        {L"{} x", L"{}"},
        {L"[1]]", L"[1]"},
        {L"\"a\" x", L"\"a\""},
        {L"1 x", L"1"},
        {L"1]", L"!misplaced extra brace or bracket"},
        {L"}", L"!value expected"},
        {L"1x", L"!wrong number syntax"},
        {L"1,", L"!invalid comma character"},
        {L"[1,]", L"!value expected"},
        {L"{\"a\":1,}", L"!key string expected"},
        {L"[}", L"!mismatch or unclosed square brackets"},
        {L"{]", L"!mismatch or unclosed curly braces"},
        {L"[true}", L"!comma or right square bracket expected"},
        {L"[1}", L"!mismatch or unclosed square brackets"},
        {L"{\"a\":null]", L"!comma or right curly brace expected"},
        {L"{\"a\":[1}", L"!mismatch or unclosed square brackets"},
        {L"[{\"a\":1]", L"!mismatch or unclosed curly braces"},
        {L"[1", L"!unclosed/missing brace or bracket"},
        {L"{", L"!key string expected"},
        {L"[", L"!value expected"},
        {L"[true", L"!comma or right square bracket expected"},
        {L"{\"a\":true", L"!comma or right curly brace expected"},
        {L"{\"a\":1", L"!unclosed/missing brace or bracket"},
        {L"{\"a\" 1}", L"!colon separator expected"},
        {L"{1:2}", L"!key string expected"},
        {L"[1 2]", L"!comma or right square bracket expected"},
        {L"01", L"!wrong number syntax"},
        {L"-", L"!number digit expected"},
        {L"-a", L"!number digit expected"},
        {L"1.", L"!number digit expected"},
        {L"1.e5", L"!number digit expected"},
        {L"1e", L"!number digit expected"},
        {L"1e+-5", L"0.00001"},
        {L"1e5-", L"0.00001"},
        {L"1e5+", L"100000.0"},
        {L"1E2", L"100.0"},
        {L"0.5", L"0.5"},
        {L"-12.25e-1", L"-1.225"},
        {L"9223372036854775807", L"9223372036854775807"},
        {L"-9223372036854775808", L"-9223372036854775808"},
        {L"9223372036854775808", L"!integer digits overflow"},
        {L"-9223372036854775809", L"!integer digits overflow"},
        {L"0.12345678901234567890", L"!fractional digits overflow"},
        {L"0.9223372036854775807", L"0.9223372036854776"},
        {L"0.9223372036854775808", L"!fractional digits overflow"},
        {L"92233720368547758070", L"!integer digits overflow"},
        {L"[922337203685477580,-922337203685477581,7]", L"[922337203685477580,-922337203685477581,7]"},
        {L"{\"a\":12345678901234567}", L"{\"a\":12345678901234567}"},
        {L"[1.25,0.000001]", L"[1.25,0.000001]"},
        {L"[12x]", L"!wrong number syntax"},
        {L"1e99999999999999999999", L"!exponent digits overflow"},
        {L"1e400", L"!JSON value not a finite number: cannot generate text representation"},
        {L"1e-400", L"0.0"},
        {L"2", L"2"},
        {L"2.0", L"2.0"},
        {L"-0", L"0"},
        {L"-0.0", L"-0.0"},
        {L"\"a\tb\"", L"!invalid character in string"},
        {L"\"a\x01\"", L"!invalid character in string"},
        {L"\"abc", L"!unclosed string"},
        {L"\"\\x\"", L"!invalid escape sequence in string"},
        {L"\"\\u00e9\\u00C9\"", L"\"\u00e9\u00c9\""},
        {L"\"\\u12G4\"", L"!invalid escape sequence in string"},
        {L"\"\\/\\\"\\\\\\b\\f\\n\\r\\t\"", L"\"\\/\\\"\\\\\\b\\f\\n\\r\\t\""},
        {L"\"\x7F\u00e9 \"", L"\"\x7F\u00e9 \""},
        {L"nul", L"!wrong literal character"},
        {L"nulL", L"!wrong literal character"},
        {L"tru", L"!wrong literal character"},
        {L"[false,null,true]", L"[false,null,true]"},
        {L"{}", L"{}"},
        {L"[]", L"[]"},
        {L"[[]]", L"[[]]"},
        {L"[{}]", L"[{}]"},
        {L"{\"a\":{},\"b\":[]}", L"{\"a\":{},\"b\":[]}"},
        {L" { \"b\" : 1 , \"a\" : [ true , null ] } ", L"{\"a\":[true,null],\"b\":1}"},
        // Repeated keys: the first member is kept, the later value is read.
        {L"{\"a\":1,\"a\":{\"b\":[2,{\"c\":3}]},\"z\":4}", L"{\"a\":1,\"z\":4}"},
        {L"{\"a\":{\"x\":1,\"x\":2},\"a\":{\"x\":3,\"x\":4}}", L"{\"a\":{\"x\":1}}"},
        {L"{\"a\":1,\"a\":[1,}", L"!value expected"},
        // The reserved member name of the building scheme.
        {L"{\"temporary_key\":1,\"b\":2}", L"!value already assigned"},
        {L"{\"temporary_key\":1,\"b\":[]}", L"!value already assigned"},
        {L"{\"a\":1,\"temporary_key\":2}", L"{\"a\":1,\"temporary_key\":2}"},
        {L"{\"temporary_key\":{}}", L"{\"temporary_key\":{}}"},
        // Escaped surrogate pairs make one code point; lone ones stay.
        {L"\"\\uD83D\\uDE00\"", std::wstring(L"\"") + smiley + L"\""},
        {L"{\"\\ud83d\\ude00\":1}", std::wstring(L"{\"") + smiley + L"\":1}"},
        {L"\"\\uD83D\"", L"\"\xD83D\""},
        {L"\"\\uD83Dx\"", L"\"\xD83Dx\""},
        {L"\"\\uD83D\\n\"", L"\"\xD83D\\n\""},
        {L"\"\\uDE00\\uD83D\"", L"\"\xDE00\xD83D\""},
        {L"\"\\uD83D\\uD83D\\uDE00\"", std::wstring(L"\"\xD83D") + smiley + L"\""},
        {L"\"\\uD83D\\u0041\"", L"\"\xD83D" L"A\""},
        {L"\"\\uD83D\\uDE0", L"!invalid escape sequence in string"},
        {L"\"\\uD83D", L"!unclosed string"},
        {std::wstring(L"\"a") + static_cast<wchar_t>(0x110000) + L"\"", L"!illegal UTF-32 character"},
        {std::wstring(L"\"a") + static_cast<wchar_t>(-1) + L"\"", L"!illegal UTF-32 character"},
        {std::wstring(L"[") + static_cast<wchar_t>(-1) + L"]", L"!value expected"},
        {std::wstring(L"\"") + smiley + L"\"", std::wstring(L"\"") + smiley + L"\""},
        {std::wstring(L"[1]\0x", 6), L"[1]"},
        {std::wstring(L"[1\0]", 4), L"!unclosed/missing brace or bracket"},
        {std::wstring(L"\"a\0\"", 4), L"!unclosed string"},
    };
}

// Puts an outcome into the notation of the table. A value that parsed but can't be written is
// marked with "!" as well, so a row doesn't tell by itself which of the two steps failed.
std::wstring Describe(const ParserOutcome& o)
{
    if (!o.ok)
        return L"!" + W(o.error);
    try
    {
        return o.value.ToString();
    }
    catch (const JSON::Exception& e)
    {
        return L"!" + W(e.what());
    }
}
} // namespace

TEST(JsonParserTest, TextTable)
{
    for (const ParserTextCase& c : ParserTextCases())
    {
        SCOPED_TRACE(WideToUtf8(c.text));
        // Fed one character at a time through the virtual parser, as a
        // stream feeds it; this also tells the builder's error text.
        const ParserOutcome stream = ParseByChar(c.text);
        ParserOutcome whole;
        whole.ok = JSON::ParseText(c.text, whole.value);
        // ParseText reports only true or false, so the message comes from the character-wise run.
        // The comparison of both success flags below keeps that borrowing honest.
        whole.error = stream.error;
        EXPECT_EQ(WideToUtf8(Describe(whole)), WideToUtf8(c.expected));
        EXPECT_EQ(stream.ok, whole.ok);
        // The values are compared for failing texts too, so both routes must leave the same
        // partial tree.
        EXPECT_TRUE(stream.value == whole.value);
    }
}

TEST(JsonParserTest, NumbersKeepTheirKind)
{
    struct NumberCase
    {
        const wchar_t* text;
        int type;
    };
    // The spelling decides the type, not the value: a fraction or an exponent makes a double, so
    // 2e0 is one although it equals 2.
    for (const NumberCase& c : {NumberCase{L"2", Value::kInteger}, NumberCase{L"-0", Value::kInteger},
                                NumberCase{L"2.0", Value::kDouble}, NumberCase{L"2e0", Value::kDouble},
                                NumberCase{L"1E2", Value::kDouble}})
    {
        Value v;
        ASSERT_TRUE(JSON::ParseText(c.text, v));
        EXPECT_EQ(v.GetType(), c.type) << WideToUtf8(c.text);
    }
    Value negZero;
    ASSERT_TRUE(JSON::ParseText(L"-0.0", negZero));
    // The sign bit is tested because -0.0 == 0.0 is true, so a comparison of the numbers would
    // miss a lost sign.
    EXPECT_TRUE(std::signbit(negZero.GetDouble()));
    Value big;
    ASSERT_TRUE(JSON::ParseText(L"-9223372036854775808", big));
    // The digits of this number without the minus sign are one more than the largest int64, so the
    // sign has to be taken into account in the range check.
    EXPECT_EQ(big.GetInt64(), std::numeric_limits<std::int64_t>::min());
}

// Leading zeros of a fraction never overflow its accumulator, so a number
// may carry any number of fraction digits; found by fuzzing.
TEST(JsonParserTest, FractionsWithManyLeadingZeros)
{
    // In the last case the 5 is the 18th digit after the point, which gives 5e-18. In the second
    // the only non-zero digit is the 401st, far below the smallest double, so the result is 0.0.
    const struct
    {
        std::wstring text;
        double value;
    } cases[] = {
        {L"510." + std::wstring(300, L'0') + L"50", 510.0},
        {L"0." + std::wstring(400, L'0') + L"1", 0.0},
        {L"-1." + std::wstring(100, L'0') + L"1e2", -100.0},
        {L"0." + std::wstring(17, L'0') + L"5", 5e-18},
    };
    for (const auto& c : cases)
    {
        JSON::Value v;
        ASSERT_TRUE(JSON::ParseText(L"[" + c.text + L"]", v)) << c.text.size();
        EXPECT_EQ(v.GetElement(0).GetType(), 5);
        EXPECT_EQ(v.GetElement(0).GetDouble(), c.value) << c.text.size();
    }
}

TEST(JsonParserTest, ParserStateAndErrorCodes)
{
    JSON::Parser parser(nullptr); // recognises only
    // Leaves the parser right after the colon, where only a value can follow, so the bracket below
    // is refused for the missing value.
    for (wchar_t c : std::wstring(L"[1,{\"a\":")) 
        ASSERT_TRUE(parser.PutChar(c));
    EXPECT_FALSE(parser.IsComplete());
    EXPECT_FALSE(parser.PutChar(L']'));
    EXPECT_TRUE(parser.HasError());
    EXPECT_EQ(parser.GetErrorCode(), JSON::kParseValueExpected);
    EXPECT_FALSE(parser.PutChar(L'1')); // stays in error until Reset
    parser.Reset();
    EXPECT_FALSE(parser.HasError());
    EXPECT_EQ(parser.GetErrorCode(), 0);
    EXPECT_TRUE(parser.ParseText(L"{\"a\":[1,2]}", true));
    EXPECT_TRUE(parser.IsComplete());
    // After a complete document white space is still accepted, and the first other character is an
    // error. Callers that want to ignore trailing text have to stop at IsComplete.
    EXPECT_TRUE(parser.PutChar(L' '));
    EXPECT_FALSE(parser.PutChar(L'x'));
    EXPECT_EQ(parser.GetErrorCode(), JSON::kParseInvalidEndChars);

    // Without finish a text that ends early is accepted as far as it goes.
    parser.Reset();
    EXPECT_TRUE(parser.ParseText(L"[1,", false));
    EXPECT_FALSE(parser.IsComplete());
    // The parser keeps its state between calls, so the two pieces together read as [1,2].
    EXPECT_TRUE(parser.ParseText(L"2]", true));
    EXPECT_TRUE(parser.IsComplete());

    EXPECT_STREQ(JSON::ParserErrorText(0), "no error");
    EXPECT_STREQ(JSON::ParserErrorText(20), "unclosed/missing brace or bracket");
    // Codes outside the known range, negative ones included, get a fixed text, so any integer can
    // be passed in.
    EXPECT_STREQ(JSON::ParserErrorText(22), "unidentified parser error");
    EXPECT_STREQ(JSON::ParserErrorText(-1), "unidentified parser error");
}

TEST(JsonParserTest, ResetClearsTargetAndStartsOver)
{
    Value target;
    JSON::ParsingBuilder builder(target);
    JSON::Parser parser(&builder);
    // The builder throws on this cut-off text, but ParseText turns that into false. Only callers
    // that use PutChar and Finish directly have to catch the exception.
    EXPECT_FALSE(parser.ParseText(L"{\"a\":[1,", true));
    // Resetting the parser reaches through the builder to the target, which goes back to undefined
    // instead of keeping the partial object.
    parser.Reset();
    EXPECT_EQ(target.GetType(), Value::kUndefined);
    EXPECT_TRUE(parser.ParseText(L"[\"x\"]", true));
    EXPECT_EQ(target.ToString(), L"[\"x\"]");
}

TEST(JsonParserTest, BuilderRejectsCallsOutOfOrder)
{
    Value target;
    JSON::ParsingBuilder builder(target);
    // With nothing open there is no container to close or extend, so each of these calls has to
    // throw.
    EXPECT_THROW(builder.OnEndObject(), JSON::Exception);
    EXPECT_THROW(builder.OnNextMember(), JSON::Exception);
    EXPECT_THROW(builder.OnNextElement(), JSON::Exception);
    EXPECT_THROW(builder.OnEndKey(), JSON::Exception);
    // The first integer becomes the root value. With no array or member open, a second one has no
    // place to go.
    builder.OnInteger(1);
    EXPECT_THROW(builder.OnInteger(2), JSON::Exception);
    try
    {
        builder.OnError(13, L'x');
        FAIL();
    }
    catch (const JSON::Exception& e)
    {
        EXPECT_STREQ(e.what(), "fractional digits overflow");
    }
}

// A quiet builder ends on a syntax error without throwing and keeps the same
// partial tree as a throwing one; a rule of the builder itself (a member
// after "temporary_key") still throws.
TEST(JsonParserTest, QuietBuilderStopsLikeTheThrowingOne)
{
    // The loops below feed characters past the end of a complete value, so "[1,2]]" is an error
    // here, although ParseByChar would stop before the last bracket.
    for (const wchar_t* text : {L"[1,[2,3", L"{\"a\":[true,{\"b\":x", L"[1,2]]", L"{\"a\" 1}", L"[\"\\q\"]",
                                L"[0,[1,2,1e", L"{\"k\":[[\"v\",nul", L"]"})
    {
        SCOPED_TRACE(WideToUtf8(text));
        Value thrown;
        std::string thrownText;
        {
            JSON::ParsingBuilder builder(thrown);
            JSON::Parser parser(&builder);
            try
            {
                // The results are ignored because this builder reports a syntax error by throwing,
                // which leaves the loop and skips Finish.
                for (const wchar_t* c = text; *c != 0; ++c)
                    (void)parser.PutChar(*c);
                (void)parser.Finish();
            }
            catch (const JSON::Exception& e)
            {
                thrownText = e.what();
            }
        }
        // Without a message there would be nothing to compare the quiet parser's error code with.
        ASSERT_FALSE(thrownText.empty()) << "every case is a syntax error";

        Value quiet;
        JSON::ParsingBuilder builder(quiet, JSON::ParsingBuilder::SyntaxErrors::Quiet);
        JSON::Parser parser(&builder);
        bool accepted = true;
        // A quiet builder doesn't break off the loop by itself, so the caller has to stop at the
        // first refusal and call Finish only when every character was accepted.
        EXPECT_NO_THROW({
            for (const wchar_t* c = text; *c != 0 && accepted; ++c)
                accepted = parser.PutChar(*c);
            if (accepted)
                accepted = parser.Finish();
        });
        EXPECT_FALSE(accepted);
        EXPECT_TRUE(parser.HasError());
        EXPECT_EQ(JSON::ParserErrorText(parser.GetErrorCode()), thrownText);
        // A partial tree may hold values not read yet, which have no text.
        const auto text = [](const Value& v) -> std::wstring {
            try
            {
                return v.ToString();
            }
            catch (const JSON::Exception&)
            {
                // Falls back to the type number, so two trees without a text can still be
                // compared, though only by their outermost type.
                return L"(no text) " + std::to_wstring(v.GetType());
            }
        };
        EXPECT_EQ(text(quiet), text(thrown));
    }

    Value target;
    JSON::ParsingBuilder builder(target, JSON::ParsingBuilder::SyntaxErrors::Quiet);
    JSON::Parser parser(&builder);
    const std::wstring reserved = L"{\"temporary_key\":1,\"b\":2}";
    EXPECT_THROW(
        {
            for (wchar_t c : reserved)
                (void)parser.PutChar(c);
        },
        JSON::Exception);
}

TEST(JsonParserTest, Utf8InputEqualsConvertThenParse)
{
    // Inputs with an embedded NUL are given an explicit length, since the constructor would
    // otherwise stop at it. The reference route converts the whole text before parsing, so the
    // direct UTF-8 route has to treat malformed bytes just as the conversion does.
    std::vector<std::string> inputs = {
        "{\"k\u00e9y\":\"v\u00e4l\u20ac\xF0\x9F\x98\x80\",\"n\":[1,2.5,-3e2,true,null]}",
        "\xEF\xBB\xBF[\"bom\"]",
        "[\"bad \xC3\x28 utf8\"]",   // invalid: whole text byte by byte
        "[\"overlong \xC0\xAF\"]",
        "[\"cut \xE2\x82\"]",
        "[\"\xF4\x90\x80\x80\"]",    // above U+10FFFF
        std::string("[\"nul\0inside\"]", 15),
        std::string("[1]\0\xFF", 5),
        "\"\\ud83d\\ude00 \xE2\x82\xAC\"",
        "{\"a\":\"plain text long enough to take the eight byte scan path \\\" and on\"}",
    };
    // Every prefix of a valid document, and random byte strings.
    const std::string doc = inputs[0];
    // A prefix may end inside a multi-byte character, which makes the text invalid UTF-8 as well
    // as incomplete. The document is held as a copy because push_back can reallocate the vector
    // and would leave a reference into it dangling.
    for (std::size_t i = 0; i < doc.size(); ++i)
        inputs.push_back(doc.substr(0, i));
    std::mt19937 rng(12345);
    const std::string alphabet = "{}[],:\"\\ .-+e0123456789tfnul\xC3\xA9\xFF\x80\x01";
    for (int n = 0; n < 2000; ++n)
    {
        std::string s;
        const std::size_t len = rng() % 24;
        // About half of the bytes come from JSON punctuation, digits and letters of the literals,
        // so that some strings get past the first character. The rest are arbitrary bytes.
        for (std::size_t i = 0; i < len; ++i)
            s.push_back(rng() % 2 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng() % 256));
        inputs.push_back(s);
    }
    for (const std::string& bytes : inputs)
    {
        Value fast, reference;
        const bool fastOk = JSON::ParseUtf8Text(bytes, fast);
        const bool refOk = JSON::ParseText(Utf8ToWide(bytes), reference);
        ASSERT_EQ(fastOk, refOk) << bytes;
        // Equality is required even when both parses fail, so the partial trees have to match too.
        ASSERT_TRUE(fast == reference) << bytes;
    }
}

TEST(JsonParserTest, MalformedInputNeverCrashes)
{
    // Random mutations of a document: every result is true or false, and a
    // successful parse writes back to text that parses to the same value.
    const std::wstring doc =
        L"{\"list\":[{\"id\":1,\"name\":\"x\\u00e9\",\"v\":[1.5,-2e-3,null]},{\"id\":2}],\"s\":\"t\"}";
    std::mt19937 rng(777);
    for (int n = 0; n < 5000; ++n)
    {
        std::wstring text = doc;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e)
        {
            const std::size_t pos = rng() % text.size();
            switch (rng() % 3)
            {
            case 0:
                // The range goes up to 0x11FFFF, past the last code point 0x10FFFF, so illegal
                // characters turn up as well as surrogates.
                text[pos] = static_cast<wchar_t>(rng() % 0x120000);
                break;
            case 1:
                text.erase(pos, 1);
                break;
            default:
                // Inserting characters of the document itself, rather than random ones, yields
                // doubled brackets, commas and quotes, which are more likely to get deep into the
                // grammar.
                text.insert(pos, 1, doc[rng() % doc.size()]);
                break;
            }
            // The next edit takes its position modulo the text's length, which must not be zero.
            if (text.empty())
                break;
        }
        Value v;
        if (JSON::ParseText(text, v))
        {
            std::wstring out;
            try
            {
                out = v.ToString();
            }
            catch (const JSON::Exception&)
            {
                continue; // an infinite number
            }
            Value again;
            // Whatever the writer produces has to be readable again, even if the mutated input was
            // accepted only up to its first complete value.
            ASSERT_TRUE(JSON::ParseText(out, again)) << WideToUtf8(out);
            EXPECT_TRUE(again == v);
        }
    }
}

// Arrays are filled when they close; a parse that fails inside open arrays
// still leaves every element read so far in the target, the one being read
// undefined, whichever way the text is fed.
TEST(JsonParserTest, FailedParseKeepsElementsOfOpenArrays)
{
    // The sizes run from the outermost array inwards, following the last element at each level and
    // passing through member "a" where that element is an object.
    struct PartialCase
    {
        const wchar_t* text;
        std::vector<std::size_t> sizes; // array sizes along the last elements
    };
    // In "[0,[1,2,x" the outer array holds 0 and the inner array, hence 2. The inner one holds 1,
    // 2 and an undefined element for the value that was expected at x, hence 3.
    for (const PartialCase& c : {PartialCase{L"[1,[2,3", {2, 2}}, PartialCase{L"[[],[[\"x\",", {2, 1, 2}},
                                 PartialCase{L"[1,{\"a\":[true,", {2, 2}}, PartialCase{L"[1,2]]", {2}},
                                 PartialCase{L"[0,[1,2,x", {2, 3}}})
    {
        SCOPED_TRACE(WideToUtf8(c.text));
        Value whole;
        // Some cases end in a fault, some after a complete value: only what
        // was kept is compared here.
        (void)JSON::ParseText(c.text, whole);
        const ParserOutcome stream = ParseByChar(c.text);
        EXPECT_TRUE(stream.value == whole);
        const Value* v = &whole;
        for (std::size_t size : c.sizes)
        {
            if (v->GetType() == Value::kObject)
                v = &v->GetItem(L"a");
            ASSERT_EQ(v->GetArraySize(), size);
            EXPECT_EQ(v->GetArrayCapacity(), size); // one allocation, at the final size
            // Goes down into the last element for the next size. The sizes in the table are at
            // least 1, so the subtraction can't wrap.
            v = &v->GetElement(size - 1);
        }
    }
    // The pending elements of one document never leak into the next.
    Value target;
    JSON::ParsingBuilder builder(target);
    JSON::Parser parser(&builder);
    // Ends with three arrays open and their elements still pending. If Reset left some of them
    // behind, they would show up in the text compared below.
    EXPECT_FALSE(parser.ParseText(L"[[1,2,[3,", true));
    parser.Reset();
    EXPECT_TRUE(parser.ParseText(L"[[4],5]", true));
    EXPECT_EQ(target.ToString(), L"[[4],5]");
}

// The elements of open arrays wait in blocks of slots (a small first block,
// then large ones): an outer array's elements before and an inner array's
// elements after a block end, complete or cut off inside the inner array,
// read the same whole, character by character and at their final size.
TEST(JsonParserTest, PendingElementsAcrossBlockEnds)
{
    // Gives consecutive numbers, so a lost, repeated or swapped element shows in the text. The
    // outer array counts from 0 and stays below 530, the inner one starts at 1000, so an element
    // that lands in the wrong array can be told apart.
    const auto numbers = [](std::size_t count, int from) {
        std::wstring text;
        for (std::size_t i = 0; i < count; ++i)
            text += (i == 0 ? L"" : L",") + std::to_wstring(from + static_cast<int>(i));
        return text;
    };
    // The counts lie closely on both sides of 16 and of 272, which moves the start of the inner
    // array across those positions one slot at a time.
    for (const std::size_t outer : {0u, 1u, 14u, 15u, 16u, 17u, 100u, 270u, 271u, 272u, 273u, 530u})
    {
        for (const std::size_t inner : {0u, 1u, 2u, 17u, 300u})
        {
            SCOPED_TRACE(testing::Message() << outer << " + " << inner);
            // For outer 1 and inner 2 the head is "[0,[1000,1001" and the full text
            // "[0,[1000,1001],-1]". The -1 checks that the outer array carries on properly after
            // the inner one has closed.
            const std::wstring head = L"[" + numbers(outer, 0) + (outer != 0 ? L"," : L"") + L"[" + numbers(inner, 1000);
            const std::wstring text = head + L"],-1]";
            Value whole;
            ASSERT_TRUE(JSON::ParseText(text, whole));
            EXPECT_EQ(whole.ToString(), text);
            // The two extra elements are the inner array and the closing -1.
            EXPECT_EQ(whole.GetArrayCapacity(), outer + 2);
            EXPECT_EQ(whole.GetElement(static_cast<unsigned>(outer)).GetArrayCapacity(), inner);
            EXPECT_TRUE(ParseByChar(text).value == whole);

            // Cut off after an inner element: both arrays keep what was read.
            if (inner == 0)
                continue;
            Value cut;
            EXPECT_FALSE(JSON::ParseText(head, cut));
            ASSERT_EQ(cut.GetArraySize(), outer + 1);
            // The text breaks off right after a digit, and that last number still counts as read,
            // so the inner array can be written with all its elements.
            EXPECT_EQ(cut.GetElement(static_cast<unsigned>(outer)).ToString(), L"[" + numbers(inner, 1000) + L"]");
            // With no outer numbers the index outer - 1 would wrap around, as the count is
            // unsigned.
            if (outer != 0)
            {
                EXPECT_EQ(cut.GetElement(static_cast<unsigned>(outer - 1)).GetInt32(), static_cast<int>(outer - 1));
            }
            EXPECT_TRUE(ParseByChar(head).value == cut);
        }
    }
}

TEST(JsonParserTest, DeepAndUnclosedNesting)
{
    for (const wchar_t open : {L'[', L'{'})
    {
        std::wstring text(100000, open);
        // Repeated opening braces alone would already fail at the second one, where a key is
        // expected, so each object level needs a key and a colon to reach any depth.
        if (open == L'{')
        {
            text.clear();
            for (int i = 0; i < 100000; ++i)
                text += L"{\"k\":";
        }
        Value v;
        EXPECT_FALSE(JSON::ParseText(text, v)); // unclosed: the partial tree goes away safely
        EXPECT_FALSE(JSON::ParseUtf8Text(WideToUtf8(text), v));
    }
}

TEST(JsonParserTest, ParseStringAndNullText)
{
    Value v;
    // The same value is parsed into again and again, so a parse must not depend on what its target
    // held before.
    EXPECT_TRUE(JSON::ParseString(L"[1]", v));
    EXPECT_EQ(v.GetArraySize(), 1u);
    EXPECT_FALSE(JSON::ParseString(L"[1", v));
    // A null pointer is refused with false. The cast gives it the type of a wide C string.
    EXPECT_FALSE(JSON::ParseText(static_cast<const wchar_t*>(nullptr), v));
}

TEST(JsonParserTest, ParseFile)
{
    testsupport::TempDir dir;
    auto write = [&dir](const std::string& name, const std::string& bytes) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before its path is handed to the parser. Binary mode keeps the bytes exactly as
        // given.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).wstring();
    };
    Value v;
    // The leading byte order mark is skipped when the file is valid UTF-8, and the bytes C3 A9
    // become the single character U+00E9.
    EXPECT_TRUE(JSON::ParseFile(write("bom.json", "\xEF\xBB\xBF{\"a\":\"\xC3\xA9\"}"), v));
    EXPECT_EQ(v.GetItem(L"a").GetString(), L"\u00e9");
    EXPECT_TRUE(JSON::ParseFile(write("plain.json", " [1, 2] "), v));
    EXPECT_EQ(v.GetArraySize(), 2u);
    EXPECT_FALSE(JSON::ParseFile(write("empty.json", ""), v));
    EXPECT_FALSE(JSON::ParseFile(write("bad.json", "{\"a\":"), v));
    EXPECT_FALSE(JSON::ParseFile((dir / "missing.json").wstring(), v));
    // Invalid UTF-8: read byte by byte, so the mark is not one.
    EXPECT_FALSE(JSON::ParseFile(write("badbom.json", "\xEF\xBB\xBF[\"\xFF\"]"), v));
    // Without the mark the same invalid byte doesn't stop the parse: the file is read byte by byte
    // and 0xFF becomes a question mark.
    EXPECT_TRUE(JSON::ParseFile(write("latin.json", "[\"\xFF\"]"), v));
    EXPECT_EQ(v.GetElement(0).GetString(), L"?");
}
