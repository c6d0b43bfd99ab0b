#pragma once
// The pre-fade listen of the administrator: which abonent is listened to and
// how.

#include <string>

#include "intercom/ConversationTypes.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct PflParams
{
    std::wstring AbonentId;
    OrvanelCommon::PflType PflType = OrvanelCommon::PflType::Off;

    // Never throws: a missing or unreadable id is empty, a missing or
    // unknown type is Off. Returns true.
    bool FromJson(const JSON::Value& value);
    // Replaces `value` with an object holding both keys.
    void ToJson(JSON::Value& value) const;

    bool operator==(const PflParams& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
