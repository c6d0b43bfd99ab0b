#pragma once
// The SIP session state of one abonent: its last abonent, call and account
// status.

#include <cstdint>
#include <string>

#include "intercom/IntercomAbonentRef.h"
#include "intercom/SipAbonentStatus.h"
#include "intercom/SipAccountStatus.h"
#include "intercom/SipCallStatus.h"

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
struct SipAbonentSessionInfo
{
    IntercomAbonentRef Self;
    SipAbonentStatus LastAbonentStatus;
    SipCallStatus LastCallStatus;
    SipAccountStatus LastAccountStatus;

    // Adds "Self" and the three status records under their keys.
    void ToJson(JSON::Value& value) const;
    // "Self" (cleared when missing); each status record from its key when the
    // key is there, a missing key leaves that status as it was. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const SipAbonentSessionInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
