#pragma once
// The body of a device creation. Written only.

#include <cstdint>
#include <optional>
#include <string>

#include "intercom/DeviceType.h"
#include "intercom/MediaServiceType.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct DeviceCreateRequest
{
    OrvanelCommon::DeviceType type = OrvanelCommon::DeviceType::None;
    std::wstring id;
    std::wstring title;
    std::optional<std::uint32_t> audioIoCount;
    // Travels as "SvcType" here, "ServiceType" in the records that are read.
    std::optional<OrvanelCommon::MediaServiceType> svcType;

    // "Type", "Id" and "Title" always, the others when set.
    void ToJson(JSON::Value& value) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
