// The heap a parse takes stays within a fixed multiple of the text's size,
// whatever the text's shape: nested as deep as the parsers accept, wide
// arrays of empty containers, many short strings or numbers, against a
// plain document. Measured with a counting operator new (this unit brings
// it for the whole program; see AllocationMeter.h).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/ErrInfo.h"
#include "json/JsonStreamParser.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "json/Utf8PieceParser.h"

#include "AllocationHooks.h"
#include "JsonMemoryShapes.h"

namespace
{
using jsontest::AllocationMeter;

// The most a parse may hold at once, in bytes per byte of text. A value
// takes 64 bytes, so "0," (two bytes) is the costliest element: 32 bytes of
// the final array per byte, and as much again while the array is read (its
// elements wait in slots and move in at its final size once it closes).
constexpr double kMaxPeakPerByte = 72.0;
// What the parsed value holds afterwards, per byte of text.
constexpr double kMaxKeptPerByte = 40.0;

struct MemoryDropSink final : JSON::ElementSink
{
    void OnElement(JSON::Value& element) override
    {
        ++count;
        element.Clear();
    }
    void OnRestart() override { count = 0; }
    std::size_t count = 0;
};

enum class MeteredParser
{
    WholeText,
    Pieces,
    ListSink,
    Stream,
};

// Parses `text` into `value` as the parser under test does; true when it
// parsed.
bool MeteredParse(MeteredParser parser, const std::string& text, JSON::Value& value)
{
    switch (parser)
    {
    case MeteredParser::WholeText:
        return JSON::ParseUtf8Text(text, value);
    case MeteredParser::Pieces:
    case MeteredParser::ListSink: {
        MemoryDropSink sink;
        JSON::Utf8PieceParser pieces(value, parser == MeteredParser::ListSink ? &sink : nullptr);
        constexpr std::size_t kPiece = 16 * 1024;
        for (std::size_t at = 0; at < text.size(); at += kPiece)
            pieces.Put(std::string_view(text).substr(at, kPiece));
        return pieces.Finish(text);
    }
    case MeteredParser::Stream: {
        JSON::StreamParser stream(nullptr);
        const std::string document = text + '\0';
        ErrInfo err(ERR_HERE);
        (void)stream.SetUtf8Stream(document.data(), document.size());
        JSON::Value* parsed = stream.ParseNext(err);
        if (parsed == nullptr)
            return false;
        value = std::move(*parsed);
        return err.IsOk();
    }
    }
    return false;
}
} // namespace

TEST(JsonMemoryTest, ParseTakesABoundedMultipleOfTheText)
{
    if (!AllocationMeter::Counting())
        GTEST_SKIP() << "allocations are not counted in this build (sanitizer)";
    const std::pair<MeteredParser, const char*> parsers[] = {
        {MeteredParser::WholeText, "whole text"},
        {MeteredParser::Pieces, "pieces"},
        {MeteredParser::ListSink, "pieces into a list sink"},
        {MeteredParser::Stream, "stream"},
    };
    for (const jsontest::MemoryShape& shape : jsontest::MemoryShapes(256 * 1024))
    {
        for (const auto& [parser, name] : parsers)
        {
            SCOPED_TRACE(std::string(shape.name) + ", " + name);
            const double size = static_cast<double>(shape.text.size());
            auto value = std::make_unique<JSON::Value>();
            double peak = 0;
            double kept = 0;
            {
                AllocationMeter meter;
                ASSERT_TRUE(MeteredParse(parser, shape.text, *value));
                peak = static_cast<double>(meter.Peak()) / size;
                kept = static_cast<double>(meter.Current()) / size;
            }
            RecordProperty(std::string(shape.name) + " " + name, std::to_string(peak));
            EXPECT_LE(peak, kMaxPeakPerByte);
            EXPECT_LE(kept, kMaxKeptPerByte);
        }
    }
}

// A text nested far beyond the limit is refused where it passes the limit:
// it costs what the levels up to the limit cost, not a node and a stack
// entry per level of the whole text (a 2 MB answer of this kind took about
// 500 MB while it was read level by level).
TEST(JsonMemoryTest, NestingBeyondTheLimitCostsNothingMore)
{
    if (!AllocationMeter::Counting())
        GTEST_SKIP() << "allocations are not counted in this build (sanitizer)";
    constexpr std::size_t kLevels = 200000;
    std::string objects;
    for (std::size_t i = 0; i < kLevels; ++i)
        objects += "{\"a\":";
    objects += "0" + std::string(kLevels, '}');
    const std::string texts[] = {std::string(kLevels, '[') + std::string(kLevels, ']'), objects};
    for (const std::string& text : texts)
    {
        for (const MeteredParser parser :
             {MeteredParser::WholeText, MeteredParser::Pieces, MeteredParser::ListSink, MeteredParser::Stream})
        {
            SCOPED_TRACE(testing::Message() << text.substr(0, 6) << ", parser " << static_cast<int>(parser));
            JSON::Value value;
            AllocationMeter meter;
            EXPECT_FALSE(MeteredParse(parser, text, value));
            // The stream reader holds the document's bytes twice (the
            // test's NUL-ended copy and its own buffer) and its wide text (4
            // bytes a byte) while it parses; the others hold the levels up
            // to the limit only.
            const double bound = parser == MeteredParser::Stream ? 8.0 : 1.0;
            EXPECT_LE(static_cast<double>(meter.Peak()), bound * static_cast<double>(text.size()));
        }
    }
}
