#pragma once
// The settings of the DECT system (reader only).

#include <optional>

#include "intercom/BoardTypes.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct DectConfig
{
    std::optional<OrvanelCommon::DectRegistrationMode> registrationMode;

    // "RegistrationMode": a missing key, another JSON type or an unknown
    // text leaves it unset. A value that is not an object reads as unset.
    // Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const DectConfig& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
