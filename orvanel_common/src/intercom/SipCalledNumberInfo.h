#pragma once
// The number an abonent called last, with the SIP device and abonent that
// carried the call.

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
struct SipCalledNumberInfo
{
    std::wstring Number;
    std::wstring SipDeviceId;
    std::wstring SipAbonentId;

    // Adds the three keys.
    void ToJson(JSON::Value& value) const;
    // The three texts, empty when missing or not texts. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const SipCalledNumberInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
