#pragma once
// A SIP number of an abonent (element of "SipNumbers").

#include <cstdint>
#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
struct SipNumberInfo
{
    std::wstring Number;
    bool IsDefault = false;

    // Adds both keys.
    void ToJson(JSON::Value& value) const;
    // Both keys with their defaults (empty, false). Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const SipNumberInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
