// Every JSON parser refuses a text nested deeper than JSON::kMaxNestingDepth
// where its first container beyond the limit opens, and names the limit in
// its error; texts up to the limit read as before.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/ErrInfo.h"
#include "core/StringConvert.h"
#include "json/JsonParser.h"
#include "json/JsonStreamParser.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "json/ParserErrors.h"
#include "json/ParsingBuilder.h"
#include "json/Utf8PieceParser.h"

namespace
{
using JSON::Value;

constexpr std::size_t kDepthLimit = JSON::kMaxNestingDepth;
constexpr const char* kTooDeepText = "JSON nesting deeper than 512 levels";

enum class DepthShape
{
    Arrays,  // [[[1]]]
    Objects, // {"a":{"a":1}}
    Mixed,   // [{"a":[1]}]
};

struct DepthText
{
    std::string text;
    // Where the first container beyond the limit opens (npos: none does).
    std::size_t firstTooDeep = std::string::npos;
};

DepthText NestedText(DepthShape shape, std::size_t depth)
{
    DepthText out;
    std::string close;
    for (std::size_t level = 0; level < depth; ++level)
    {
        if (level == kDepthLimit)
            out.firstTooDeep = out.text.size();
        const bool array = shape == DepthShape::Arrays || (shape == DepthShape::Mixed && level % 2 == 0);
        out.text += array ? "[" : "{\"a\":";
        close += array ? ']' : '}';
    }
    out.text += "1";
    out.text.append(close.rbegin(), close.rend());
    return out;
}

// How many containers lie on the way to the innermost value.
std::size_t DepthOf(const Value& value)
{
    std::size_t depth = 0;
    for (const Value* v = &value; v->GetType() == Value::kArray || v->GetType() == Value::kObject; ++depth)
        v = v->GetType() == Value::kArray ? &v->GetElement(0) : &v->GetItem(L"a");
    return depth;
}

struct DepthCase
{
    DepthShape shape;
    std::size_t depth;
};

std::vector<DepthCase> DepthCases()
{
    std::vector<DepthCase> cases;
    for (DepthShape shape : {DepthShape::Arrays, DepthShape::Objects, DepthShape::Mixed})
        for (std::size_t depth : {std::size_t{1}, kDepthLimit - 1, kDepthLimit, kDepthLimit + 1, std::size_t{100000}})
            cases.push_back({shape, depth});
    return cases;
}

std::string Describe(const DepthCase& c)
{
    const char* shapes[] = {"arrays", "objects", "mixed"};
    return std::string(shapes[static_cast<int>(c.shape)]) + " nested " + std::to_string(c.depth) + " deep";
}
} // namespace

TEST(JsonDepthLimitTest, ErrorTextNamesTheLimit)
{
    EXPECT_EQ(kDepthLimit, 512u);
    EXPECT_STREQ(JSON::ParserErrorText(JSON::kParseTooDeep), kTooDeepText);
    EXPECT_STREQ(JSON::ParserErrorText(JSON::kParseTooDeep + 1), "unidentified parser error");
}

TEST(JsonDepthLimitTest, WholeTextParsers)
{
    for (const DepthCase& c : DepthCases())
    {
        SCOPED_TRACE(Describe(c));
        const DepthText nested = NestedText(c.shape, c.depth);
        const bool accepted = c.depth <= kDepthLimit;
        Value utf8;
        EXPECT_EQ(JSON::ParseUtf8Text(nested.text, utf8), accepted);
        Value wide;
        EXPECT_EQ(JSON::ParseText(Utf8ToWide(nested.text), wide), accepted);
        int errorCode = -1;
        Value detailed;
        EXPECT_EQ(JSON::detail::ParseUtf8(nested.text, detailed, errorCode), accepted);
        EXPECT_EQ(errorCode, accepted ? JSON::kParseNoError : JSON::kParseTooDeep);
        if (accepted)
        {
            EXPECT_EQ(DepthOf(utf8), c.depth);
            EXPECT_EQ(utf8.ToUtf8String(), nested.text);
            EXPECT_TRUE(wide == utf8);
        }
        else
        {
            // What was read before the refusal stays: the open containers
            // up to the limit.
            EXPECT_EQ(DepthOf(utf8), kDepthLimit);
            EXPECT_TRUE(wide == utf8);
        }
    }
}

// The character parser, fed one character at a time: the character that
// opens the first container beyond the limit is refused, with the limit in
// the builder's exception, and nothing after it is read.
TEST(JsonDepthLimitTest, CharacterParserStopsAtTheFirstLevelBeyond)
{
    for (const DepthCase& c : DepthCases())
    {
        SCOPED_TRACE(Describe(c));
        const std::wstring text = Utf8ToWide(NestedText(c.shape, c.depth).text);
        const std::size_t firstTooDeep = NestedText(c.shape, c.depth).firstTooDeep;
        for (const auto mode : {JSON::ParsingBuilder::SyntaxErrors::Throw, JSON::ParsingBuilder::SyntaxErrors::Quiet})
        {
            Value target;
            JSON::ParsingBuilder builder(target, mode);
            JSON::Parser parser(&builder);
            std::size_t read = 0;
            std::string thrown;
            bool ok = true;
            try
            {
                for (; read < text.size() && ok; ++read)
                    ok = parser.PutChar(text[read]);
                if (ok)
                    ok = parser.Finish();
            }
            catch (const JSON::Exception& e)
            {
                thrown = e.what();
                ok = false;
                ++read; // the refused character was taken
            }
            if (c.depth <= kDepthLimit)
            {
                EXPECT_TRUE(ok);
                EXPECT_TRUE(parser.IsComplete());
                EXPECT_EQ(DepthOf(target), c.depth);
                continue;
            }
            EXPECT_FALSE(ok);
            EXPECT_EQ(read, firstTooDeep + 1);
            EXPECT_EQ(parser.GetErrorCode(), JSON::kParseTooDeep);
            EXPECT_EQ(thrown, mode == JSON::ParsingBuilder::SyntaxErrors::Throw ? kTooDeepText : "");
            EXPECT_FALSE(parser.PutChar(L']')); // stays refused until Reset
            parser.Reset();
            EXPECT_TRUE(parser.ParseText(L"[[1]]", true));
            EXPECT_EQ(target.ToString(), L"[[1]]");
        }
    }
}

// The stream parser names the limit in its error, skips the document and
// reads the next one.
TEST(JsonDepthLimitTest, StreamParserSkipsTheDeepDocument)
{
    for (const DepthCase& c : DepthCases())
    {
        SCOPED_TRACE(Describe(c));
        std::string stream = NestedText(c.shape, c.depth).text;
        stream += '\0';
        stream += "{\"next\":true}";
        stream += '\0';
        JSON::StreamParser parser(nullptr);
        ASSERT_TRUE(parser.SetUtf8Stream(stream.data(), stream.size()).IsOk());
        ErrInfo err(ERR_HERE);
        JSON::Value* value = parser.ParseNext(err);
        ASSERT_NE(value, nullptr);
        if (c.depth <= kDepthLimit)
        {
            EXPECT_TRUE(err.IsOk());
            EXPECT_EQ(DepthOf(*value), c.depth);
            value = parser.ParseNext(err);
            ASSERT_NE(value, nullptr);
        }
        else
        {
            EXPECT_EQ(err.GetText(), L"Parse error: " + Utf8ToWide(kTooDeepText));
            err.SetHandled();
        }
        EXPECT_EQ(value->ToUtf8String(), "{\"next\":true}");

        // The same document through the reader of whole documents.
        EXPECT_EQ(parser.ParseDocument(NestedText(c.shape, c.depth).text) != nullptr, c.depth <= kDepthLimit);
        EXPECT_EQ(parser.ProcessText(Utf8ToWide(NestedText(c.shape, c.depth).text)).IsOk(), c.depth <= kDepthLimit);
    }
}

// The piece parser of answers: whatever the pieces, and also when the text
// is read again as a whole (invalid UTF-8 after the value), with and without
// an element sink.
TEST(JsonDepthLimitTest, PieceParserRefusesInAnyPieces)
{
    struct DroppedElements final : JSON::ElementSink
    {
        void OnElement(Value& element) override
        {
            ++count;
            element.Clear();
        }
        void OnRestart() override { count = 0; }
        std::size_t count = 0;
    };
    for (const DepthCase& c : DepthCases())
    {
        SCOPED_TRACE(Describe(c));
        const std::string nested = NestedText(c.shape, c.depth).text;
        const bool accepted = c.depth <= kDepthLimit;
        for (const std::string& text : {nested, nested + "\xFF"})
        {
            for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{7}, text.size()})
            {
                for (const bool withSink : {false, true})
                {
                    SCOPED_TRACE(testing::Message() << "pieces of " << pieceSize << (withSink ? ", sink" : "")
                                                    << (text.size() != nested.size() ? ", invalid UTF-8" : ""));
                    Value target;
                    DroppedElements sink;
                    JSON::Utf8PieceParser parser(target, withSink ? &sink : nullptr);
                    for (std::size_t at = 0; at < text.size(); at += pieceSize)
                        parser.Put(std::string_view(text).substr(at, pieceSize));
                    EXPECT_EQ(parser.Finish(text), accepted);
                    EXPECT_EQ(parser.GetErrorCode(), accepted ? JSON::kParseNoError : JSON::kParseTooDeep);
                    if (!accepted)
                        continue;
                    if (withSink && c.shape != DepthShape::Objects)
                        EXPECT_EQ(sink.count, 1u); // the top-level array's one element
                    else
                        EXPECT_EQ(DepthOf(target), c.depth);
                }
            }
        }
    }
}
