#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/ErrInfo.h"
#include "core/StringConvert.h"
#include "json/JsonStreamParser.h"
#include "json/JsonText.h"

namespace
{
using namespace std::string_literals;

// What a run of ParseNext calls over the current input yields, in order:
// the text of every document and "error" for every reported failure.
void Drain(JSON::StreamParser& parser, std::vector<std::string>& events)
{
    for (;;)
    {
        ErrInfo err(ERR_HERE);
        JSON::Value* value = parser.ParseNext(err);
        if (!err.IsOk())
        {
            EXPECT_EQ(err.GetText(), L"Parse error");
            events.push_back("error");
        }
        if (value == nullptr)
            return;
        events.push_back(value->ToUtf8String());
    }
}

std::vector<std::string> FeedInPieces(const std::string& stream, const std::vector<std::size_t>& cuts)
{
    JSON::StreamParser parser(nullptr);
    std::vector<std::string> events;
    std::size_t from = 0;
    std::vector<std::size_t> ends = cuts;
    ends.push_back(stream.size());
    for (std::size_t to : ends)
    {
        // Each piece is a buffer of its own that dies after its turn.
        const std::string piece = stream.substr(from, to - from);
        EXPECT_TRUE(parser.SetUtf8Stream(piece.data(), piece.size()).IsOk());
        Drain(parser, events);
        from = to;
    }
    return events;
}

// Bad documents stand between good ones (never two in a row, so that every
// failure is reported whatever the pieces are).
const std::string kStream = "{\"b\":[1,2.5],\"a\":\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"}\0"
                            "[true,null]\0"
                            "{\"a\":\0"
                            " \"\xE4\xB8\xAD\" trailing\0"
                            "\0"
                            "-0.0\0"
                            "\xFF\xFE binary\0"
                            "{\"k\xC3\xBC\":{}}\0"s;
const std::vector<std::string> kExpected = {
    "{\"a\":\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\",\"b\":[1,2.5]}",
    "[true,null]",
    "error",
    "\"\xE4\xB8\xAD\"",
    "error",
    "-0.0",
    "error",
    "{\"k\xC3\xBC\":{}}",
};
} // namespace

TEST(JsonStreamParserTest, EverySplitPointGivesTheSameDocuments)
{
    EXPECT_EQ(FeedInPieces(kStream, {}), kExpected);
    for (std::size_t cut = 0; cut <= kStream.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        EXPECT_EQ(FeedInPieces(kStream, {cut}), kExpected);
    }
    std::vector<std::size_t> everyByte;
    for (std::size_t i = 1; i < kStream.size(); ++i)
        everyByte.push_back(i);
    EXPECT_EQ(FeedInPieces(kStream, everyByte), kExpected);
}

TEST(JsonStreamParserTest, DocumentsOneCallAtATime)
{
    JSON::StreamParser parser(nullptr);
    const std::string one = "{\"a\":1}\0"s;
    ASSERT_TRUE(parser.SetUtf8Stream(one.data(), 3).IsOk());
    ErrInfo err(ERR_HERE);
    EXPECT_EQ(parser.ParseNext(err), nullptr);
    parser.SetUtf8Stream(one.data() + 3, 2);
    EXPECT_EQ(parser.ParseNext(err), nullptr);
    parser.SetUtf8Stream(one.data() + 5, one.size() - 5);
    JSON::Value* value = parser.ParseNext(err);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetItem(L"a").GetInt32(), 1);
    EXPECT_EQ(parser.ParseNext(err), nullptr);
    EXPECT_TRUE(err.IsOk());

    // Two documents: the second replaces the first in the same value.
    const std::string two = "[1]\0[2]\0"s;
    parser.SetUtf8Stream(two.data(), two.size());
    JSON::Value* first = parser.ParseNext(err);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ToString(), L"[1]");
    JSON::Value* second = parser.ParseNext(err);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->ToString(), L"[2]");
    EXPECT_EQ(parser.ParseNext(err), nullptr);
    EXPECT_TRUE(err.IsOk());

    // Without its NUL a document waits.
    const std::string open = "{\"x\":true}";
    parser.SetUtf8Stream(open.data(), open.size());
    EXPECT_EQ(parser.ParseNext(err), nullptr);
    const std::string end = "\0"s;
    parser.SetUtf8Stream(end.data(), end.size());
    ASSERT_NE(parser.ParseNext(err), nullptr);
    EXPECT_TRUE(err.IsOk());
}

TEST(JsonStreamParserTest, OnlyTheFirstFailureOfACallIsReported)
{
    JSON::StreamParser parser(nullptr);
    const std::string input = "[1,\0 \0{\"ok\":1}\0"s;
    parser.SetUtf8Stream(input.data(), input.size());
    ErrInfo err(ERR_HERE);
    JSON::Value* value = parser.ParseNext(err);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->ToString(), L"{\"ok\":1}");
    EXPECT_EQ(err.GetText(), L"Parse error");
    // The error is the one raised where the text was parsed.
    EXPECT_NE(std::string(err.GetMethod()).find("JSON::StreamParser::ProcessText"), std::string::npos);

    // A failure already in the caller's value is kept.
    const std::string bad = "nope\0"s;
    parser.SetUtf8Stream(bad.data(), bad.size());
    ErrInfo earlier(ERR_HERE);
    earlier.SetError(std::wstring(L"earlier"));
    EXPECT_EQ(parser.ParseNext(earlier), nullptr);
    EXPECT_EQ(earlier.GetText(), L"earlier");
}

TEST(JsonStreamParserTest, DecoderTransformsAndFailuresAreSkipped)
{
    // Reverses the document; "fail" cannot be decoded.
    class Reverser : public Network::INetworkEncoder
    {
    public:
        ErrInfo Decode(const std::string& raw, std::string& out) override
        {
            ErrInfo err(ERR_HERE);
            ++calls;
            EXPECT_TRUE(out.empty());
            if (raw == "fail")
                return err.SetError(std::wstring(L"cannot decode"));
            out.assign(raw.rbegin(), raw.rend());
            return err;
        }
        int calls = 0;
    };
    Reverser reverser;
    JSON::StreamParser parser(&reverser);
    const std::string input = "]2,1[\0fail\0}1:\"a\"{\0"s;
    parser.SetUtf8Stream(input.data(), input.size());
    std::vector<std::wstring> texts;
    std::vector<std::wstring> errors;
    for (;;)
    {
        ErrInfo err(ERR_HERE);
        JSON::Value* value = parser.ParseNext(err);
        if (!err.IsOk())
            errors.push_back(err.GetText());
        if (value == nullptr)
            break;
        texts.push_back(value->ToString());
    }
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"[1,2]", L"{\"a\":1}"}));
    EXPECT_EQ(errors, std::vector<std::wstring>{L"cannot decode"});
    EXPECT_EQ(reverser.calls, 3);
}

TEST(JsonStreamParserTest, ProcessTextNeedsOneCompleteValue)
{
    JSON::StreamParser parser(nullptr);
    struct Case
    {
        const wchar_t* text;
        bool ok;
    };
    for (const Case& c : {Case{L"{}", true}, Case{L"7 rest is ignored", true}, Case{L"", false}, Case{L"  ", false},
                          Case{L"[1", false}, Case{L"\"open", false}, Case{L"{\"a\" 1}", false}})
    {
        SCOPED_TRACE(WideToUtf8(c.text));
        EXPECT_EQ(parser.ProcessText(c.text).IsOk(), c.ok);
    }
}

TEST(JsonStreamParserTest, BinaryGarbageNeverCrashes)
{
    auto parser = JSON::CreateStreamParser(nullptr);
    ASSERT_NE(parser, nullptr);
    std::uint32_t state = 2463534242u;
    std::string noise;
    for (int i = 0; i < 200000; ++i)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Mostly JSON punctuation and high bytes, with a NUL now and then.
        static const char kBytes[] = "{}[]\":,0123456789.eE+-tfnul \\\x80\xC3\xA9\xF0\x9F";
        noise.push_back(state % 97 == 0 ? '\0' : kBytes[state % (sizeof(kBytes) - 1)]);
    }
    std::size_t documents = 0;
    for (std::size_t from = 0; from < noise.size(); from += 4093)
    {
        const std::size_t n = std::min<std::size_t>(4093, noise.size() - from);
        parser->SetUtf8Stream(noise.data() + from, n);
        for (;;)
        {
            ErrInfo err(ERR_HERE);
            err.SetHandled();
            JSON::Value* value = parser->ParseNext(err);
            if (value == nullptr)
                break;
            JSON::Value check;
            EXPECT_TRUE(JSON::ParseText(value->ToString(), check));
            ++documents;
        }
    }
    // The stream goes on after every bad document: the short valid ones
    // among the noise ("0", "[]", ...) come through.
    EXPECT_GT(documents, 0u);
}

TEST(JsonStreamParserTest, ParseDocumentReadsWhatParseNextReads)
{
    // Passes the document on unchanged; "fail" cannot be decoded.
    class Passer : public Network::INetworkEncoder
    {
    public:
        ErrInfo Decode(const std::string& raw, std::string& out) override
        {
            ErrInfo err(ERR_HERE);
            EXPECT_TRUE(out.empty());
            if (raw == "fail")
                return err.SetError(std::wstring(L"cannot decode"));
            out = raw;
            return err;
        }
    };
    Passer passer;
    for (Network::INetworkEncoder* decoder : {static_cast<Network::INetworkEncoder*>(nullptr),
                                              static_cast<Network::INetworkEncoder*>(&passer)})
    {
        SCOPED_TRACE(decoder != nullptr ? "with a decoder" : "without a decoder");
        // The documents of the stream one by one and a ninth, "fail", that
        // the decoder refuses (and that is no JSON without it); the even
        // ones (the ninth too) go through ParseDocument, the odd ones through
        // ParseNext on the same parser, which must not disturb the next.
        std::string rest = kStream + "fail\0"s;
        std::vector<std::string> expected = kExpected;
        expected.push_back("error");
        JSON::StreamParser parser(decoder);
        std::vector<std::string> events;
        bool alternate = false;
        while (!rest.empty())
        {
            const std::size_t nul = rest.find('\0');
            const std::string document = rest.substr(0, nul);
            if (alternate)
            {
                const std::string framed = document + "\0"s;
                EXPECT_TRUE(parser.SetUtf8Stream(framed.data(), framed.size()).IsOk());
                Drain(parser, events);
            }
            else
            {
                const JSON::Value* value = parser.ParseDocument(document);
                events.push_back(value != nullptr ? value->ToUtf8String() : "error");
            }
            alternate = !alternate;
            rest.erase(0, nul + 1);
        }
        EXPECT_EQ(events, expected);
    }
}
