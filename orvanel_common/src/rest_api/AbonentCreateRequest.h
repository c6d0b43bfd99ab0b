#pragma once
// The body of the request that creates an abonent on a device; a DECT
// handset names its unit type in a DECT part.

#include <optional>
#include <string>

#include "intercom/DectTypes.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct AbonentCreateRequest
{
    struct DectPart
    {
        std::optional<OrvanelCommon::DectCtrlType> DectUnitType;

        bool operator==(const DectPart& other) const = default;
    };

    std::wstring Id;
    std::wstring Title;
    std::wstring DeviceId;
    std::optional<DectPart> DectSpecific;

    // "Id", "Title" and "DeviceId" always; "DectSpecific" when the request
    // has a DECT part, holding "DectUnitType" when that is set ({} when not,
    // so the body always has a text form).
    void ToJson(JSON::Value& value) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
