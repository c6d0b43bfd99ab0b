#pragma once
// Small helpers of the REST record tests: JSON text in, JSON text out.

#include <gtest/gtest.h>

#include <string>

#include "json/JsonValue.h"
#include "ParsedJson.h"

namespace resttest
{
using testsupport::ParsedJson;
inline JSON::Value Parsed(const std::wstring& text) { return ParsedJson(text); }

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
