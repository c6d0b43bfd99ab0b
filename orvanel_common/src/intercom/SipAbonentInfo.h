#pragma once
// A SIP abonent with the device that serves it, its title and its SIP status
// ("SipAbonent" of a conversation).

#include <cstdint>
#include <string>

#include "intercom/SipTypes.h"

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
struct SipAbonentInfo
{
    std::wstring DeviceId;
    std::wstring AbonentId;
    std::wstring Title;
    SipStatus Status = SipStatus::Disabled;

    // Adds the four keys (an undefined value becomes an object; a value of
    // another type throws JSON::Exception).
    void ToJson(JSON::Value& value) const;
    // The four keys with their defaults; a status that is not a known text
    // reads as Disabled. Never throws, also for a value that is not an object;
    // returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const SipAbonentInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
