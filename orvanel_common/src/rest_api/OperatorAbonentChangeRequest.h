#pragma once
// The body of the request that changes what an operator may change of an
// abonent: gains, alias, comment and test mode.

#include <optional>
#include <string>

#include "intercom/TestMode.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct OperatorAbonentChangeRequest
{
    std::wstring Id;
    std::wstring DeviceId;
    std::optional<float> InGain;
    std::optional<float> OutGain;
    std::optional<std::wstring> Alias;
    std::optional<std::wstring> Comment;
    std::optional<OrvanelCommon::ETestMode> TestMode;

    // "Id" and "DeviceId" always, the other members when set.
    void ToJson(JSON::Value& value) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
