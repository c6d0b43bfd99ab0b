#pragma once
// The JSON value of a text a test writes by hand. A text that does not parse
// fails the test where it is used (the text is printed) and gives null.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace testsupport
{
inline JSON::Value ParsedJson(std::wstring_view text)
{
    JSON::Value value;
    EXPECT_TRUE(JSON::ParseText(text, value)) << testing::PrintToString(std::wstring(text));
    return value;
}

// UTF-8 text.
inline JSON::Value ParsedJson(std::string_view text)
{
    JSON::Value value;
    EXPECT_TRUE(JSON::ParseUtf8Text(text, value)) << text;
    return value;
}
} // namespace testsupport
