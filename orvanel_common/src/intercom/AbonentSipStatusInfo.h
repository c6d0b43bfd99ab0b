#pragma once
// The SIP registration state of one abonent in a list of such states.

#include <cstdint>
#include <string>

#include "intercom/IntercomAbonentRef.h"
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
struct AbonentSipStatusInfo
{
    std::int32_t SelfIndex = -1;
    IntercomAbonentRef Self;
    OrvanelCommon::SipStatus SipStatus = OrvanelCommon::SipStatus::Disabled;

    // Adds "Self", "SipStatus" (its text) and "SelfIndex".
    void ToJson(JSON::Value& value) const;
    // "Self" (cleared when missing), "SipStatus" (Disabled when missing or
    // without a row) and "SelfIndex" (-1). Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const AbonentSipStatusInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
