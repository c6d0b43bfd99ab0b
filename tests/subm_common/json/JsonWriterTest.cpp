#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "json/JsonWriter.h"
#include "ParsedJson.h"

using JSON::Value;
using JSON::Writer;

namespace
{
// Drives the writer through every member and element of `value`, as a
// record writer does: scalars through the typed calls, containers opened and
// closed by hand (objects in the value's own member order).
void Replay(Writer& writer, const Value& value)
{
    switch (value.GetType())
    {
    case Value::kObject:
        writer.BeginObject();
        value.ForEachItem(
            [&writer](const std::wstring& key, const Value& member)
            {
                writer.Key(key);
                Replay(writer, member);
            });
        writer.EndObject();
        break;
    case Value::kArray:
        writer.BeginArray();
        for (std::size_t i = 0; i < value.GetArraySize(); ++i)
            Replay(writer, value.GetElement(i));
        writer.EndArray();
        break;
    case Value::kInteger:
        writer.Int64(value.GetInt64());
        break;
    case Value::kDouble:
        writer.Double(value.GetDouble());
        break;
    case Value::kString:
        writer.String(value.GetString());
        break;
    case Value::kLiteral:
        if (value.ToString() == L"null")
            writer.Null();
        else
            writer.Bool(value.GetBool());
        break;
    default:
        writer.WriteValue(value); // refused as the value writer refuses it
        break;
    }
}

using testsupport::ParsedJson;

std::string Replayed(const Value& value)
{
    Writer writer;
    Replay(writer, value);
    return writer.Text();
}

std::string WholeValue(const Value& value)
{
    Writer writer;
    writer.WriteValue(value);
    return writer.Text();
}
} // namespace

// Documents of every kind of piece: written call by call and handed over
// whole, the writer gives the value writer's bytes.
TEST(JsonWriter, GivesTheValueWritersBytes)
{
    std::wstring mixed;
    for (int i = 0; i < 9000; ++i)
    {
        static const wchar_t kPieces[] = {L'a', L'"', L'\\', L'/', 0x1, L'\n', 0xE9, 0x20AC, 0xD800, 0xDFFF, 0x1F600, 0x10FFFF};
        mixed.push_back(kPieces[i % 12]);
    }
    std::vector<Value> documents = {
        ParsedJson(L"{}"),
        ParsedJson(L"[]"),
        ParsedJson(L"[[],{},[{}],{\"a\":[]}]"),
        ParsedJson(L"{\"b\":1,\"a\":[true,false,null],\"c\":{\"d\":\"\"}}"),
        ParsedJson(L"[0,-1,9223372036854775807,-9223372036854775808,4294967295,65535,-2147483648]"),
        ParsedJson(L"[0.1,100.0,-0.0,0.0,1e15,1e16,1e-6,1e-7,1.5e-7,1.7976931348623157e308,5e-324,1e21]"),
        ParsedJson(L"{\"esc\\\"/\":\"\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u0001 \\u001f \\u007f \\u00e9 \\uffff\"}"),
        ParsedJson(L"{\"\\ud83d\\ude00\":\"\\ud800 lone\",\"\\uffff\":1,\"z\":\"\u4e2d\u6587\"}"),
        ParsedJson(L"\"just a text\""),
        ParsedJson(L"42"),
    };
    Value large;
    large.Item(L"plain").SetString(std::wstring(200000, L'x'));
    large.Item(L"mixed").SetString(mixed);
    large.Item(mixed).Element(3).SetDouble(2.5);
    for (int i = 0; i < 3; ++i)
        large.Item(mixed).Element(static_cast<unsigned>(i)).SetInt32(i);
    documents.push_back(large);

    for (const Value& document : documents)
    {
        const std::string expected = document.ToUtf8String();
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Replayed(document), expected) << expected.substr(0, 200);
        EXPECT_EQ(WholeValue(document), expected) << expected.substr(0, 200);
    }
}

// A key made ready once writes the bytes Key writes, escapes and all; one
// without a UTF-8 form fails the text as Key does. Short keys are copied as a
// padded block: every length around the block's size, first in an object
// (without the comma) and after a member, at every place in the text's
// blocks (the rounds shift the keys over the block boundaries).
// Prepared keys and strings give the bytes of Key and String: first in an
// object or array and after a value.
TEST(JsonWriter, PreparedKeysAndStringsWriteWhatKeyAndStringWrite)
{
    std::vector<std::wstring> keys = {L"", L"Id", L"k\"/\\\n", L"\u00e4\u4e2d", std::wstring(1, wchar_t(0x1F600)),
                                      std::wstring(1, wchar_t(0xD800)), std::wstring(20000, L'w')};
    for (std::size_t length = 24; length <= 34; ++length)
        keys.push_back(std::wstring(length, L'k'));
    keys.push_back(std::wstring(14, L'\u00e9')); // 28 bytes in UTF-8
    Writer plain;
    Writer prepared;
    plain.BeginObject();
    prepared.BeginObject();
    for (int round = 0; round < 300; ++round)
    {
        for (const std::wstring& key : keys)
        {
            if (round > 0 && key.size() > 100)
                continue;
            const Writer::PreparedKey ready(key);
            const Writer::PreparedString readyText(key);
            plain.Key(key);
            plain.BeginObject();
            plain.Key(key);
            plain.Int32(round);
            plain.Key(key);
            plain.String(key);
            plain.EndObject();
            plain.Key(key);
            plain.BeginArray();
            plain.String(key);
            plain.String(key);
            plain.EndArray();
            prepared.Key(ready);
            prepared.BeginObject();
            prepared.Key(ready);
            prepared.Int32(round);
            prepared.Key(ready);
            prepared.String(readyText);
            prepared.EndObject();
            prepared.Key(ready);
            prepared.BeginArray();
            prepared.String(readyText);
            prepared.String(readyText);
            prepared.EndArray();
        }
    }
    plain.EndObject();
    prepared.EndObject();
    EXPECT_EQ(prepared.Text(), plain.Text());
    EXPECT_FALSE(prepared.Text().empty());

    // Prepared keys are copied in whole pieces: every length around the
    // piece size, first in an object and after a member, with the text
    // crossing the ends of its blocks many times.
    std::vector<Writer::PreparedKey> lengths;
    std::vector<Writer::PreparedString> values;
    std::vector<std::wstring> texts;
    for (std::size_t n = 0; n <= 66; ++n)
    {
        texts.push_back(std::wstring(n, wchar_t(L'a' + n % 26)));
        lengths.emplace_back(texts.back());
        values.emplace_back(texts.back());
    }
    Writer plainRun;
    Writer preparedRun;
    for (int round = 0; round < 40; ++round)
    {
        for (std::size_t first = 0; first < texts.size(); ++first)
        {
            plainRun.BeginObject();
            preparedRun.BeginObject();
            for (std::size_t i = first; i < texts.size(); i += 7)
            {
                plainRun.Key(texts[i]);
                plainRun.Bool(true);
                plainRun.Key(texts[i]);
                plainRun.String(texts[i]);
                preparedRun.Key(lengths[i]);
                preparedRun.Bool(true);
                preparedRun.Key(lengths[i]);
                preparedRun.String(values[i]);
            }
            plainRun.EndObject();
            preparedRun.EndObject();
        }
    }
    ASSERT_GT(plainRun.Text().size(), 200000u);
    EXPECT_EQ(preparedRun.Text(), plainRun.Text());

    Writer beyond;
    beyond.BeginObject();
    beyond.Key(Writer::PreparedKey(std::wstring(1, wchar_t(0x110000))));
    beyond.Null();
    beyond.EndObject();
    std::string kept = "kept";
    EXPECT_FALSE(beyond.AppendTo(kept));
    EXPECT_EQ(kept, "kept");
    Writer beyondValue;
    beyondValue.BeginArray();
    beyondValue.String(Writer::PreparedString(std::wstring(1, wchar_t(0x110000))));
    beyondValue.Null();
    beyondValue.EndArray();
    EXPECT_FALSE(beyondValue.AppendTo(kept));
    EXPECT_EQ(kept, "kept");
}

// The integer widths and the double forms of the value writer's setters.
TEST(JsonWriter, NumbersAsTheValueSettersWriteThem)
{
    struct Case
    {
        std::function<void(Writer&)> write;
        std::function<void(Value&)> set;
    };
    const std::vector<Case> cases = {
        {[](Writer& w) { w.Int32(std::numeric_limits<std::int32_t>::min()); },
         [](Value& v) { v.SetInt32(std::numeric_limits<std::int32_t>::min()); }},
        {[](Writer& w) { w.UInt32(std::numeric_limits<std::uint32_t>::max()); },
         [](Value& v) { v.SetUInt32(std::numeric_limits<std::uint32_t>::max()); }},
        {[](Writer& w) { w.UInt16(65535); }, [](Value& v) { v.SetUInt16(65535); }},
        {[](Writer& w) { w.Int64(std::numeric_limits<std::int64_t>::min()); },
         [](Value& v) { v.SetInt64(std::numeric_limits<std::int64_t>::min()); }},
        {[](Writer& w) { w.Double(-1.5e-7); }, [](Value& v) { v.SetDouble(-1.5e-7); }},
        {[](Writer& w) { w.Double(static_cast<double>(0.1f)); }, [](Value& v) { v.SetDouble(static_cast<double>(0.1f)); }},
        {[](Writer& w) { w.Double(std::numeric_limits<double>::denorm_min()); },
         [](Value& v) { v.SetDouble(std::numeric_limits<double>::denorm_min()); }},
        {[](Writer& w) { w.Bool(true); }, [](Value& v) { v.SetBool(true); }},
        {[](Writer& w) { w.String(L""); }, [](Value& v) { v.SetString(L""); }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        Writer writer;
        writer.BeginArray();
        cases[i].write(writer);
        cases[i].write(writer);
        writer.EndArray();
        Value value;
        cases[i].set(value.Element(0));
        cases[i].set(value.Element(1));
        EXPECT_EQ(writer.Text(), value.ToUtf8String()) << "case " << i;
    }
}

// A value handed over whole sits among pieces written by hand.
TEST(JsonWriter, WholeValuesAmongPieces)
{
    Writer writer;
    writer.BeginObject();
    writer.Key(L"a");
    writer.WriteValue(ParsedJson(L"{\"x\":[1,{}]}"));
    writer.Key(L"b");
    writer.BeginArray();
    writer.WriteValue(ParsedJson(L"[]"));
    writer.Null();
    writer.WriteValue(ParsedJson(L"\"t\""));
    writer.EndArray();
    writer.EndObject();
    std::string out = "head:";
    ASSERT_TRUE(writer.AppendTo(out));
    EXPECT_EQ(out, "head:{\"a\":{\"x\":[1,{}]},\"b\":[[],null,\"t\"]}");
}

// What the value writer refuses, the writer refuses alike: non-finite numbers
// and undefined values throw its exception; a text beyond U+10FFFF has no
// UTF-8 form, and the output is left as it was.
TEST(JsonWriter, RefusesWhatTheValueWriterRefuses)
{
    for (double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
    {
        Writer writer;
        writer.BeginArray();
        try
        {
            writer.Double(x);
            FAIL() << "no exception";
        }
        catch (const JSON::Exception& e)
        {
            EXPECT_STREQ(e.what(), "JSON value not a finite number: cannot generate text representation");
        }
    }
    Value undefinedInside;
    undefinedInside.Element(1).SetInt32(1);
    Writer undefinedWriter;
    EXPECT_THROW(undefinedWriter.WriteValue(undefinedInside), JSON::Exception);
    EXPECT_THROW(undefinedWriter.WriteValue(Value()), JSON::Exception);

    const std::wstring beyond(1, wchar_t(0x110000));
    for (int where = 0; where < 3; ++where)
    {
        Writer writer;
        writer.BeginObject();
        writer.Key(where == 0 ? beyond : L"k");
        if (where == 1)
            writer.String(beyond);
        else
        {
            Value value;
            value.Item(where == 2 ? beyond : L"k").SetInt32(1);
            writer.WriteValue(value);
        }
        writer.EndObject();
        std::string kept = "kept";
        EXPECT_FALSE(writer.AppendTo(kept)) << where;
        EXPECT_EQ(kept, "kept");
        EXPECT_EQ(writer.Text(), "");
    }
}

// Going back to a place drops what was written after it, across the
// writer's output blocks too, and the writer goes on from there.
TEST(JsonWriter, RewindDropsWhatWasWrittenAfterTheMark)
{
    Writer writer;
    writer.BeginArray();
    writer.Int32(1);
    const Writer::Mark mark = writer.Here();
    writer.String(std::wstring(100000, L'x'));
    writer.String(std::wstring(1, wchar_t(0x110000))); // no UTF-8 form: dropped with the rest
    writer.Rewind(mark);
    writer.Int32(2);
    writer.EndArray();
    EXPECT_EQ(writer.Text(), "[1,2]");
}
