#pragma once
// A record of the settings storage as the storage writes it (its JSON text)
// and as it reads it back from a text, through the record's own WriteJson
// and ReadJson.

#include "ParsedJson.h"
#include "json/JsonValue.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace diagtest
{
template <class Record>
std::string StoredText(const Record& record)
{
    JSON::Value json;
    WriteJson(record, json);
    return json.ToUtf8String();
}

// Read into `start`, so that a test sees what reading keeps or replaces.
template <class Record>
Record ReadStored(std::string_view text, Record start = {})
{
    EXPECT_TRUE(ReadJson(testsupport::ParsedJson(text), start));
    return start;
}
} // namespace diagtest
