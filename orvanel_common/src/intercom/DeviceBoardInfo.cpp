#include "intercom/DeviceBoardInfo.h"

#include "json/JsonMembers.h"

namespace OrvanelCommon
{
void DeviceBoardInfo::ToJson(JSON::Value& value) const
{
    value.Item(L"Serial").SetString(Serial);
    value.Item(L"Type").SetString(Vx604BoardTypeToStr(Type));
    value.Item(L"Presence").SetBool(Presence);
    value.Item(L"FirmwareVersion").SetString(FirmwareVersion);
    value.Item(L"RFPI").SetString(RFPI);
    value.Item(L"DectRegMode").SetString(DectRegistrationModeToStr(DectRegMode));
}

bool DeviceBoardInfo::FromJson(const JSON::Value& value)
{
    Serial = JSON::GetWStringOr(value, L"Serial", L"");
    Type = Vx604BoardTypeFromStr(JSON::GetWStringOr(value, L"Type", L"None"));
    Presence = JSON::GetBoolOr(value, L"Presence", false);
    FirmwareVersion = JSON::GetWStringOr(value, L"FirmwareVersion", L"");
    RFPI = JSON::GetWStringOr(value, L"RFPI", L"");
    DectRegMode = StrToDectRegistrationMode(JSON::GetWStringOr(value, L"DectRegMode", L"Unknown"));
    return true;
}
} // namespace OrvanelCommon
