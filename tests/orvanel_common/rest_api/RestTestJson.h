#pragma once
// Small helpers of the REST record tests: JSON text in, JSON text out.

#include <gtest/gtest.h>

#include <string>

#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace resttest
{
inline JSON::Value Parsed(const std::wstring& text)
{
    JSON::Value value;
    EXPECT_TRUE(JSON::ParseText(text, value)) << testing::PrintToString(text);
    return value;
}

// The compact text of what the record's writer produces in a fresh value.
template <class T> std::wstring Written(const T& record)
{
    JSON::Value value;
    record.ToJson(value);
    return value.ToString();
}

// A record read from a JSON text.
template <class T> T ReadFrom(const std::wstring& text)
{
    T record{};
    record.FromJson(Parsed(text));
    return record;
}
} // namespace resttest
