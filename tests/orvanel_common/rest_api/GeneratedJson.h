#pragma once
// The test server generator's records in our JSON library and our writer's
// output back in nlohmann, so a round trip is compared in an independent
// JSON library, not by our own parser and writer agreeing with themselves.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/StringConvert.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace resttest
{
inline JSON::Value ToOurs(const nlohmann::json& json)
{
    JSON::Value value;
    EXPECT_TRUE(JSON::ParseText(Utf8ToWide(json.dump()), value)) << json.dump();
    return value;
}

// The record read from the generated JSON, written again, in nlohmann.
template <class R> nlohmann::json WrittenBack(const nlohmann::json& generated, R& record)
{
    EXPECT_TRUE(record.FromJson(ToOurs(generated))) << generated.dump();
    JSON::Value written;
    record.ToJson(written);
    return nlohmann::json::parse(written.ToUtf8String());
}
} // namespace resttest
