#pragma once
// The connect state and output gain of a commutator abonent.

#include <cstdint>
#include <string>

#include "intercom/IntercomMemberTypes.h"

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
struct CommutatorAbonentState
{
    IntercomConnectionState IcomState = IntercomConnectionState::Off;
    float OutGain = 0.0f;

    // Adds "IcomState" (text) and "OutGain" (real).
    void ToJson(JSON::Value& value) const;
    // "IcomState" (Off when missing or unknown) and "OutGain" (0). Returns
    // true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const CommutatorAbonentState& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
