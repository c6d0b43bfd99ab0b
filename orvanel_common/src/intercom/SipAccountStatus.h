#pragma once
// The registration state of one SIP account.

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
struct SipAccountStatus
{
    std::int32_t AccountId = -1;
    std::wstring AccountUri;
    std::wstring RegStatus;
    bool Configured = false;
    std::wstring LastReason;

    // Adds the five keys.
    void ToJson(JSON::Value& value) const;
    // Every key with its default when missing or of another JSON type. Returns
    // true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const SipAccountStatus& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
