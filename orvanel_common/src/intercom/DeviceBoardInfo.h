#pragma once
// One board fitted in a device (element of "BoardInfoExtended").

#include <string>

#include "intercom/BoardTypes.h"
#include "json/JsonValue.h"

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
struct DeviceBoardInfo
{
    std::wstring Serial;
    Vx604BoardType Type = Vx604BoardType::None;
    bool Presence = false;
    std::wstring FirmwareVersion;
    std::wstring RFPI;
    DectRegistrationMode DectRegMode = DectRegistrationMode::Unknown;

    // Writes all six keys; an enumeration value without a row as "".
    void ToJson(JSON::Value& value) const;
    // Each key with its default when missing or of another JSON type: "Type"
    // None (an unknown text gives None), "DectRegMode" Unknown (an unknown
    // text gives Roaming). Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const DeviceBoardInfo& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
