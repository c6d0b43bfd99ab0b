#pragma once
// The DECT unit (handset) of a DECT abonent: the "DectSpecific" section of an
// abonent record.

#include <optional>
#include <string>

#include "intercom/DectRoamingParam.h"
#include "intercom/DectTypes.h"
#include "intercom/DeviceConnectionState.h"
#include "json/JsonValue.h"

namespace RestApi
{
struct RecordFields;

struct AbonentDectSpecific
{
    std::optional<std::wstring> dectUnitId;
    std::optional<OrvanelCommon::DectCtrlType> dectUnitType;
    // The DECT system the unit is registered at, and its channel there.
    std::optional<std::wstring> deviceId;
    std::optional<std::wstring> deviceChannelId;
    std::optional<OrvanelCommon::DectAbonentType> abonentType;
    std::optional<OrvanelCommon::DeviceConnectionState> connectionState;
    std::optional<bool> isolatedChannelModeEnabled;
    std::optional<OrvanelCommon::DectRoamingParam> dectRoamingParam;

    // Each member from its key, unset when the key is missing or unreadable.
    // Unknown unit and abonent type texts leave them unset; a connection
    // state text other than "Connected" and "Disconnected" reads as
    // NotConfigured. A present "DectRoamingParam" starts from the unit's
    // construction values and then reads every threshold with the default 0.
    // Throws JSON::Exception when `value` is not an object. Returns true.
    bool FromJson(const JSON::Value& value);
    // Replaces `value` with an object holding the members that are set ({}
    // when none is); enumeration values without a text as "" (a connection
    // state other than 0 and 1 as "NotConfigured").
    void ToJson(JSON::Value& value) const;

    bool operator==(const AbonentDectSpecific& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
