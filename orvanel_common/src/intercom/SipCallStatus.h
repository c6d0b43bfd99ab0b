#pragma once
// One SIP call of a SIP abonent.

#include <cstdint>
#include <string>

#include "intercom/ConversationTypes.h"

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
struct SipCallStatus
{
    std::int32_t CallId = -1;
    std::int32_t AccountId = -1;
    std::wstring RemoteUri;
    std::wstring CallerId;
    std::wstring DisplayName;
    SipCallState CallState = SipCallState::NONE;
    std::wstring Direction;

    // Adds the seven keys; the call state as its text (empty without a row).
    void ToJson(JSON::Value& value) const;
    // Every key with its default when missing or of another JSON type; a call
    // state text without a row reads as NONE. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const SipCallStatus& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
