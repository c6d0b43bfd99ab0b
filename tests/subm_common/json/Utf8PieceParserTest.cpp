#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/StringConvert.h"
#include "json/JsonParser.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "json/ParsingBuilder.h"
#include "json/Utf8PieceParser.h"

namespace
{
using namespace std::string_literals;

struct PieceCase
{
    const char* name;
    std::string text;
};

// Texts whose pieces may be cut anywhere: inside multi-byte characters,
// escapes, numbers, keys and literals; invalid UTF-8 before, inside and after
// the value; NULs; parse errors; trailing bytes.
std::vector<PieceCase> Cases()
{
    return {
        {"object", R"({"Id":"dev-1","Port":5060,"Enabled":true,"Gain":-1.25e2,"None":null})"},
        {"array of records", R"([{"Id":"a","Slots":[1,2,3]},{"Id":"b","Slots":[]},{}])"},
        {"multi-byte characters", "[\"Gerät Süd\",\"Пульт\",\"\xE2\x82\xAC\",\"\xF0\x9F\x8E\xA7\"]"},
        {"escapes", R"(["a\"b\\c\/d\n\u00e9\ud83c\udfa7"])"},
        {"top-level number", "12345678901234567890"},
        {"top-level string", "\"plain\""},
        {"whitespace around", " \t\r\n[ 1 , 2 ]\n "},
        {"trailing bytes after the value", "[1] and more"},
        {"NUL ends the value", "[1,2]\0garbage"s},
        {"NUL inside the value", "[1,\0 2]"s},
        {"invalid byte inside a string", "[\"\xC3\xA9\",\"\xFF\"]"},
        {"invalid byte after the value", "[\"\xC3\xA9\"]\xFF"},
        {"overlong sequence", "[\"\xC0\x80\"]"},
        {"text ends inside a character", "[\"\xE2\x82\"]\xE2\x82"},
        {"stray continuation byte", "[\"\x80\"]"},
        {"above the largest code point", "[\"\xF4\x90\x80\x80\"]"},
        {"parse error", R"({"a":1,,})"},
        {"unfinished value", R"({"a":[1,2)"},
        {"empty text", ""},
        {"only whitespace", "   "},
        {"reserved key followed by another", R"({"temporary_key":1,"b":2})"},
        {"empty array", "[]"},
        {"nested elements", R"([[1,[2,[]]],[],{"a":[3,{"b":[]}]},"x",null,-0.5,{}])"},
        {"repeated key inside an element", R"([{"a":1,"a":[2]},{"a":3}])"},
        {"reserved key inside an element", R"([{"temporary_key":1},{"temporary_key":1,"b":2},3])"},
        {"comma before the bracket", "[1,2,]"},
        {"error after whole elements", R"([{"a":1},{"b":2},{"c":)"},
        {"invalid byte after whole elements", "[1,[2],\"ok\",\"\xFF\",5]"},
    };
}

// A sink that keeps what it is handed, and starts again when told to.
struct KeptElements final : JSON::ElementSink
{
    void OnElement(JSON::Value& element) override { elements.push_back(std::move(element)); }
    void OnRestart() override
    {
        elements.clear();
        ++restarts;
    }
    std::vector<JSON::Value> elements;
    int restarts = 0;
};

// Every way of cutting the text into two pieces, and runs of equal pieces of
// every size up to a few characters, give what the whole-text parse gives:
// the same result and the same value (also what a failure leaves).
TEST(Utf8PieceParserTest, AnyCutGivesTheWholeTextsResult)
{
    for (const PieceCase& c : Cases())
    {
        JSON::Value expected;
        const bool expectedOk = JSON::ParseUtf8Text(c.text, expected);
        std::vector<std::vector<std::string_view>> cuts;
        const std::string_view text(c.text);
        for (std::size_t at = 0; at <= text.size(); ++at)
            cuts.push_back({text.substr(0, at), text.substr(at)});
        for (std::size_t size = 1; size <= 5; ++size)
        {
            std::vector<std::string_view> pieces;
            for (std::size_t at = 0; at < text.size(); at += size)
                pieces.push_back(text.substr(at, size));
            cuts.push_back(pieces);
        }
        // The pieces handed as copies, as views into the one text (in
        // place), and both by turns.
        for (int mode = 0; mode < 3; ++mode)
            for (std::size_t i = 0; i < cuts.size(); ++i)
            {
                JSON::Value value;
                value.SetString(L"stale");
                JSON::Utf8PieceParser parser(value);
                for (std::size_t p = 0; p < cuts[i].size(); ++p)
                    parser.Put(cuts[i][p], mode == 1 || (mode == 2 && p % 2 == 0));
                EXPECT_EQ(parser.Finish(text), expectedOk) << c.name << ", mode " << mode << ", cut " << i;
                EXPECT_TRUE(value == expected) << c.name << ", mode " << mode << ", cut " << i << ": "
                                               << WideToUtf8(value.ToString()) << " instead of "
                                               << WideToUtf8(expected.ToString());
            }
    }
}

// A long text that spans many pieces of one buffer is taken in one go once
// it ends: its room is its size, not a doubled growth of it (a 50 MB member
// took 268 MB of room that way, beside the room it grew from), and with
// letters beyond ASCII not its size in bytes either.
TEST(Utf8PieceParserTest, ALongTextAcrossInPlacePiecesTakesRoomOfItsSize)
{
    for (const std::string& letter : {"x"s, "\xD0\x96"s})
    {
        std::string body = "[{\"Id\":\"a\",\"Name\":\"";
        for (int i = 0; i < 300000; ++i)
            body += letter;
        body += "\"}]";
        JSON::Value value;
        JSON::Utf8PieceParser parser(value);
        const std::string_view text(body);
        for (std::size_t at = 0; at < text.size(); at += 4096)
            parser.Put(text.substr(at, 4096), true);
        ASSERT_TRUE(parser.Finish(text));
        const std::wstring& name = value.GetElement(std::size_t{0}).GetItem(L"Name").GetString();
        ASSERT_EQ(name.size(), 300000u);
        EXPECT_LE(name.capacity(), name.size() + 16) << "room for " << name.capacity() << " characters";
    }
}

// With a sink, a parsed top-level array arrives element by element, for any
// cut: the sink holds exactly the whole text's elements (also when invalid
// UTF-8 makes the parser read the text again), the target is left an empty
// array, and any other value is built as before. The result is the whole
// text's in every case, failures included.
TEST(Utf8PieceParserTest, StreamedElementsAreTheWholeTextsElements)
{
    for (const PieceCase& c : Cases())
    {
        JSON::Value expected;
        const bool expectedOk = JSON::ParseUtf8Text(c.text, expected);
        const bool isList = expectedOk && expected.GetType() == JSON::Value::kArray;
        const std::string_view text(c.text);
        for (std::size_t size = 1; size <= text.size() + 1; size = size < 8 ? size + 1 : size * 2)
        {
            JSON::Value value;
            value.SetString(L"stale");
            KeptElements sink;
            JSON::Utf8PieceParser parser(value, &sink);
            for (std::size_t at = 0; at < text.size(); at += size)
                parser.Put(text.substr(at, size));
            ASSERT_EQ(parser.Finish(text), expectedOk) << c.name << ", pieces of " << size;
            if (!expectedOk)
                continue;
            if (isList)
            {
                EXPECT_EQ(value.GetType(), JSON::Value::kArray) << c.name;
                EXPECT_EQ(value.GetArraySize(), 0u) << c.name;
                ASSERT_EQ(sink.elements.size(), expected.GetArraySize()) << c.name << ", pieces of " << size;
                for (std::size_t i = 0; i < sink.elements.size(); ++i)
                    EXPECT_TRUE(sink.elements[i] == expected.GetElement(i))
                        << c.name << ", pieces of " << size << ", element " << i << ": "
                        << WideToUtf8(sink.elements[i].ToString());
            }
            else
            {
                EXPECT_TRUE(value == expected) << c.name << ", pieces of " << size;
                EXPECT_TRUE(sink.elements.empty()) << c.name;
            }
            // Only a text that is not valid UTF-8 is read again.
            EXPECT_EQ(sink.restarts, IsValidUtf8(c.text) ? 0 : 1) << c.name << ", pieces of " << size;
        }
    }
}

// Lists whose elements the parser builds from the storage of the elements
// before them: members of one shape rebuilt as another, keys out of order
// and beyond the plane of two-unit characters, repeated and reserved keys,
// long and empty texts and keys, elements beyond every bound of what is
// kept followed by small ones, and failures inside a later element.
std::vector<PieceCase> RecycledElementCases()
{
    std::string shapes;
    for (int round = 0; round < 6; ++round)
    {
        shapes += round == 0 ? "[" : ",";
        shapes += R"({"b":"xx","a":[1,2,3],"\uD83C\uDFA7":"headset","\uE000":"private use"},)"
                  R"(["p","q",{"r":1,"q":"a longer text than the last"}],)"
                  R"({"z":{"y":{"x":"w","v":[{"u":"t"}]}}},)"
                  R"("a plain text element",[[[]],{}],12,)"
                  R"({"m":[{"n":"o"},{"n":"pp","o":null}],"l":[true,false,-1.5e3]})";
    }
    shapes += "]";

    const std::string longText(3000, 'x');
    const std::string longKey(100, 'k');
    std::string longTexts = "[\"\",\"" + longText + "\",{\"" + longKey + "\":\"\",\"e\":\"" + longText +
                            "\",\"\":\"empty key\"},\"" + std::string(70000, 'y') + "\",\"short\",{\"" + longKey +
                            "\":1,\"e\":\"Gerät Süd Пульт\"},\"\"]";

    // One object of more members, one array of more texts and one of more
    // elements than are kept, then small elements built from what was kept.
    std::string beyond = "[{";
    for (int i = 0; i < 5000; ++i)
        beyond += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":\"value number " + std::to_string(i) + "\"";
    beyond += "},[";
    for (int i = 0; i < 5000; ++i)
        beyond += (i == 0 ? "\"text " : ",\"text ") + std::to_string(i) + "\"";
    beyond += "],[";
    for (int i = 0; i < 9000; ++i)
        beyond += (i == 0 ? "" : ",") + std::to_string(i);
    beyond += "]";
    for (int i = 0; i < 20; ++i)
        beyond += ",{\"k" + std::to_string(i) + "\":\"small " + std::to_string(i) + "\",\"list\":[\"a\",\"b\"]}";
    beyond += "]";

    return {
        {"alternating shapes", shapes},
        {"repeated and reserved keys",
         R"([{"a":1,"a":{"x":[1,2]},"b":"text"},{"temporary_key":"t"},{"a":"x","a":"y","c":[{"d":1,"d":"two"}]},)"
         R"({"temporary_key":[1,"s"]},{"b":"bb","a":"aa","b":"dropped"}])"},
        {"nested arrays and objects",
         R"([[1,[2,[3,{"a":[]}]]],{"o":{"p":{"q":[{"r":"s"}]}}},[],{},[[[[["deep"]]]]],{"a":{"b":{"c":{"d":{}}}}}])"},
        {"long and empty texts and keys", longTexts},
        {"elements beyond the bounds, then small ones", beyond},
        {"scalars only", R"([1,"two",null,true,-0.5,"three",""])"},
        {"error inside an element after recycled ones",
         R"([{"a":"x","b":[1]},{"a":"y","b":[2]},{"a":"z","b":[3,)"},
        {"reserved key followed by another in a later element",
         R"([{"a":"one","b":["two"]},{"temporary_key":"t","b":2},{"c":3}])"},
        {"error where the next element should start", R"([{"a":"x"},{"b":"yy"},x])"},
        {"error inside a key of a later element", "[{\"a\":\"x\"},{\"b\":1,\"c\x01\":2}]"},
    };
}

// Reads each element where the parser built it, as the notification reader
// does, so that its storage builds the next elements; every `takeEvery`-th
// element is taken instead (moved out), which leaves nothing to keep.
// Elements are compared with the whole text's as they arrive, and the taken
// ones again at the end: nothing built later may reuse their storage.
struct RecycledElementsCheck final : JSON::ElementSink
{
    RecycledElementsCheck(const JSON::Value& whole, std::size_t takeEvery) : expected(whole), every(takeEvery) {}
    void OnElement(JSON::Value& element) override
    {
        const std::size_t i = count++;
        if (expected.GetType() != JSON::Value::kArray || i >= expected.GetArraySize() ||
            !(element == expected.GetElement(i)))
            mismatched.push_back(i);
        if (every != 0 && i % every == every - 1)
            taken.emplace_back(i, std::move(element));
    }
    void OnRestart() override
    {
        count = 0;
        mismatched.clear();
        taken.clear();
    }
    const JSON::Value& expected;
    const std::size_t every;
    std::size_t count = 0;
    std::vector<std::size_t> mismatched;
    std::vector<std::pair<std::size_t, JSON::Value>> taken;
};

// What a streamed parse must leave: a parsed list's elements all went to the
// sink and the target is an empty array; after a failure the sink had the
// elements before the failing one and the target holds that one as far as
// it was read (the whole text's last element), as without kept storage.
void ExpectStreamedLikeWhole(const JSON::Value& whole, bool wholeOk, bool ok, const JSON::Value& target,
                             const RecycledElementsCheck& sink, const std::string& label)
{
    ASSERT_EQ(ok, wholeOk) << label;
    ASSERT_EQ(whole.GetType(), JSON::Value::kArray) << label;
    const std::size_t n = whole.GetArraySize();
    EXPECT_TRUE(sink.mismatched.empty()) << label << ": first element unlike the whole text's "
                                         << (sink.mismatched.empty() ? 0 : sink.mismatched.front());
    for (const auto& [i, element] : sink.taken)
        EXPECT_TRUE(i < n && element == whole.GetElement(i)) << label << ": taken element " << i << " changed";
    ASSERT_EQ(target.GetType(), JSON::Value::kArray) << label;
    if (wholeOk)
    {
        EXPECT_EQ(sink.count, n) << label;
        EXPECT_EQ(target.GetArraySize(), 0u) << label;
        return;
    }
    ASSERT_GE(n, 1u) << label;
    EXPECT_EQ(sink.count, n - 1) << label;
    ASSERT_EQ(target.GetArraySize(), 1u) << label;
    EXPECT_TRUE(target.GetElement(0u) == whole.GetElement(n - 1)) << label;
}

// Elements built from the storage of earlier ones equal the whole text's,
// for pieces of every size down to one byte, whether the sink reads the
// elements in place, takes some of them or takes all; failures leave what
// they left before. A quiet builder fed the whole wide text does the same.
TEST(Utf8PieceParserTest, ElementsBuiltFromKeptStorageAreTheWholeTextsElements)
{
    for (const PieceCase& c : RecycledElementCases())
    {
        JSON::Value whole;
        const bool wholeOk = JSON::ParseUtf8Text(c.text, whole);
        const std::string_view text(c.text);
        for (const std::size_t takeEvery : {std::size_t{0}, std::size_t{3}, std::size_t{1}})
        {
            for (std::size_t size = 1; size <= text.size() * 2; size = size < 8 ? size + 1 : size * 4)
            {
                const std::string label = std::string(c.name) + ", pieces of " + std::to_string(size) +
                                          ", taking every " + std::to_string(takeEvery);
                JSON::Value target;
                target.SetString(L"stale");
                RecycledElementsCheck sink(whole, takeEvery);
                JSON::Utf8PieceParser parser(target, &sink);
                for (std::size_t at = 0; at < text.size(); at += size)
                    parser.Put(text.substr(at, size));
                const bool ok = parser.Finish(text);
                ExpectStreamedLikeWhole(whole, wholeOk, ok, target, sink, label);
            }

            JSON::Value target;
            RecycledElementsCheck sink(whole, takeEvery);
            bool ok = false;
            {
                JSON::ParsingBuilder builder(target, JSON::ParsingBuilder::SyntaxErrors::Quiet);
                builder.StreamElements(&sink);
                JSON::Parser parser(&builder);
                ok = parser.ParseText(Utf8ToWide(c.text), true);
            }
            ExpectStreamedLikeWhole(whole, wholeOk, ok, target, sink,
                                    std::string(c.name) + ", quiet builder, taking every " + std::to_string(takeEvery));
        }
    }
}

TEST(Utf8PieceParserTest, FinishIsOnceAndLaterPiecesAreIgnored)
{
    JSON::Value value;
    JSON::Utf8PieceParser parser(value);
    parser.Put("[1,");
    parser.Put("2]");
    ASSERT_TRUE(parser.Finish("[1,2]"));
    parser.Put("[3]");
    EXPECT_FALSE(parser.Finish("[1,2][3]"));
    EXPECT_EQ(value.GetArraySize(), 2u);
}

TEST(Utf8PieceParserTest, WholePrefixStopsBeforeACutCharacterOrAnInvalidOne)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::size_t prefix;
        bool invalid;
    };
    const Case cases[] = {
        {"ASCII", "abcdefghijkl", 12, false},
        {"empty", "", 0, false},
        {"whole two-byte", "a\xC3\xA9", 3, false},
        {"cut two-byte", "a\xC3", 1, false},
        {"cut three-byte after one", "abcdefghij\xE2", 10, false},
        {"cut three-byte after two", "ab\xE2\x82", 2, false},
        {"cut four-byte after three", "\xF0\x9F\x8E", 0, false},
        {"lead byte followed by ASCII", "a\xC3x", 1, true},
        {"stray continuation", "ab\x80", 2, true},
        {"never a lead byte", "abc\xFF", 3, true},
        {"overlong, whole", "\xC0\x80", 0, true},
        {"above the largest code point", "x\xF4\x90\x80\x80", 1, true},
    };
    for (const Case& c : cases)
    {
        bool invalid = !c.invalid;
        EXPECT_EQ(Utf8WholePrefix(c.text, invalid), c.prefix) << c.name;
        EXPECT_EQ(invalid, c.invalid) << c.name;
        EXPECT_TRUE(IsValidUtf8(c.text.substr(0, c.prefix))) << c.name;
    }
}
} // namespace
