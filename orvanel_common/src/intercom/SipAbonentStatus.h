#pragma once
// The SIP state of a SIP abonent as the server reports it.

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
struct SipAbonentStatus
{
    std::wstring AbonentId;
    bool Active = false;
    SipStatus Status = SipStatus::Disabled;
    std::wstring ErrorStr;
    std::wstring StartTime;
    std::wstring EndTime;

    // Adds the six keys; the status as its text (empty without a row).
    void ToJson(JSON::Value& value) const;
    // Every key with its default when missing or of another JSON type; a status
    // text without a row reads as Disabled. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const SipAbonentStatus& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
