#pragma once
// The operating state that one server of the pair is asked to take, or that
// it reports ("ServerState").

#include "brain/Redundancy.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct ReduParams
{
    Redundancy::OperationState serverState = Redundancy::OperationState::Inactive;

    // A missing member, one that is not a text or a text without a row
    // (compared exactly) gives Inactive. Never throws. Returns true.
    bool FromJson(const JSON::Value& value);
    // "ServerState": the state's text, "Invalid" for a value outside the table.
    void ToJson(JSON::Value& value) const;

    bool operator==(const ReduParams& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
