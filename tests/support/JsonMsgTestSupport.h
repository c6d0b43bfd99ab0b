#pragma once
// Helpers of the protocol message tests: parse a test text, write a message
// with a fixed id and read a text into a message.

#include <gtest/gtest.h>

#include <string>

#include "json/JsonValue.h"
#include "jsonmsg/JsonMsg.h"
#include "ParsedJson.h"

namespace testsupport::msg
{
inline JSON::Value Parse(const std::wstring& text)
{
    return ParsedJson(text);
}

// The message's JSON text with "msg_id" 7, so texts can be compared whole.
inline std::wstring WrittenMsg(Network::JsonMsg& msg)
{
    msg.SetMsgId(7);
    JSON::Value value;
    ErrInfo err = msg.Serialize(value);
    EXPECT_TRUE(err.IsOk()) << err.ToString();
    return value.ToString();
}

// Reads `text` (an object body without "msg_id", which is added) and returns
// the result's text, "" when OK.
inline std::wstring ReadInto(Network::JsonMsg& msg, const std::wstring& body)
{
    const std::wstring text = body == L"{}" ? L"{\"msg_id\":1}" : L"{\"msg_id\":1," + body.substr(1);
    ErrInfo err = msg.Deserialize(Parse(text));
    err.SetHandled();
    return err.IsOk() ? std::wstring() : err.GetText();
}

// Writes `msg` and compares its text with `expected`, reads the text into
// `fresh` and writes that again: the same text means every member survived.
inline void ExpectRoundTrip(Network::JsonMsg& msg, Network::JsonMsg& fresh, const std::wstring& expected)
{
    const std::wstring text = WrittenMsg(msg);
    EXPECT_EQ(text, expected);
    ErrInfo read = fresh.Deserialize(Parse(text));
    ASSERT_TRUE(read.IsOk()) << read.ToString();
    EXPECT_EQ(WrittenMsg(fresh), text);
}
} // namespace testsupport::msg
