#include "rest_api/AbonentSpecificDect.h"

#include "rest_api/DeviceSpecificJson.h"
#include "rest_api/RestJson.h"
#include "json/JsonException.h"

namespace RestApi
{
using namespace OrvanelCommon;

bool AbonentDectSpecific::FromJson(const JSON::Value& value)
{
    if (value.GetType() != JSON::Value::kObject)
        throw JSON::Exception("access object{} item for non-object object");

    dectUnitId = ReadOptText(value, L"DectUnitId");
    dectUnitType = DectUnitTypeFromOptStr(ReadOptText(value, L"DectUnitType"));
    deviceId = ReadOptText(value, L"DeviceId");
    deviceChannelId = ReadOptText(value, L"DeviceChannelId");
    abonentType = DectAbonentTypeFromOptStr(ReadOptText(value, L"AbonentType"));

    connectionState.reset();
    if (const std::optional<std::wstring> state = ReadOptText(value, L"ConnectionState"))
    {
        // Only the two link states are told apart; anything else the server
        // reports counts as a unit that is not configured.
        const std::optional<DeviceConnectionState> known = DeviceConnectionStateFromOptStr(state);
        connectionState = known == DeviceConnectionState::Connected || known == DeviceConnectionState::Disconnected
                              ? *known
                              : DeviceConnectionState::NotConfigured;
    }

    isolatedChannelModeEnabled = ReadOptBool(value, L"IsolatedChannelModeEnabled");

    if (const JSON::Value* roaming = value.FindItem(L"DectRoamingParam"))
    {
        if (!dectRoamingParam.has_value())
            dectRoamingParam.emplace();
        dectRoamingParam->FromJson(*roaming);
    }
    else
    {
        dectRoamingParam.reset();
    }
    return true;
}

void AbonentDectSpecific::ToJson(JSON::Value& value) const
{
    value.Clear();
    value.MakeObject();
    WriteOptText(value, L"DectUnitId", dectUnitId);
    WriteOptText(value, L"DeviceId", deviceId);
    WriteOptEnumText(value, L"DectUnitType", dectUnitType, &DectUnitTypeToStr);
    WriteOptText(value, L"DeviceChannelId", deviceChannelId);
    WriteOptEnumText(value, L"AbonentType", abonentType, &DectAbonentTypeToStr);
    WriteOptEnumText(value, L"ConnectionState", connectionState, &DeviceConnectionStateToStr);
    WriteOptBool(value, L"IsolatedChannelModeEnabled", isolatedChannelModeEnabled);
    WriteOptNested(value, L"DectRoamingParam", dectRoamingParam);
}
} // namespace RestApi
