#pragma once
// A key page of a VX-6xx panel: its number and its name.

#include <cstdint>
#include <string>

#include "json/JsonValue.h"

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
struct Vx6xxPageInfo
{
    std::uint32_t Number = 0;
    std::wstring Name;

    // Always writes "Number" (unsigned) and "Name".
    void ToJson(JSON::Value& value) const;
    // "Number" is read as a signed 32-bit integer (default 0), "Name" as text
    // (default empty). Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const Vx6xxPageInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
