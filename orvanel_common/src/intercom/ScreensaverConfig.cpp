#include "intercom/ScreensaverConfig.h"

#include "json/JsonMembers.h"

namespace OrvanelCommon
{
void ScreensaverConfig::ToJson(JSON::Value& value) const
{
    value.MakeObject();
    if (UseScreensaver.has_value())
        value.Item(L"UseScreensaver").SetBool(*UseScreensaver);
    if (ScreensaverOnTimeS.has_value())
        value.Item(L"ScreensaverOnTimeS").SetUInt32(*ScreensaverOnTimeS);
    if (ScreensaverText.has_value())
        value.Item(L"ScreensaverText").SetString(*ScreensaverText);
    if (ForcedScreensaver.has_value())
        value.Item(L"ForcedScreensaver").SetBool(*ForcedScreensaver);
}

bool ScreensaverConfig::FromJson(const JSON::Value& value)
{
    UseScreensaver = JSON::GetOptional<bool>(value, L"UseScreensaver");
    ScreensaverOnTimeS = JSON::GetOptional<std::uint32_t>(value, L"ScreensaverOnTimeS");
    ScreensaverText = JSON::GetOptional<std::wstring>(value, L"ScreensaverText");
    ForcedScreensaver = JSON::GetOptional<bool>(value, L"ForcedScreensaver");
    return true;
}
} // namespace OrvanelCommon
