#include "intercom/SipTransportInfo.h"

#include "core/EnumStringMap.h"
#include "json/JsonMembers.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<SipTransportType>& SipTransportTypeTexts()
{
    static const EnumStringMap<SipTransportType> table{
        {SipTransportType::UNSPECIFIED, L"UNSPECIFIED"},
        {SipTransportType::UDP, L"UDP"},
        {SipTransportType::TCP, L"TCP"},
        {SipTransportType::TLS, L"TLS"},
        {SipTransportType::UDP6, L"UDP6"},
        {SipTransportType::TCP6, L"TCP6"},
        {SipTransportType::TLS6, L"TLS6"},
    };
    return table;
}
} // namespace

const std::wstring& SipTransportTypeToStr(SipTransportType type)
{
    return SipTransportTypeTexts().ToStr(type);
}

SipTransportType StrToSipTransportType(std::wstring_view text)
{
    return SipTransportTypeTexts().FindEnum(text).value_or(SipTransportType::UNSPECIFIED);
}

void SipTransportInfo::ToJson(JSON::Value& value) const
{
    value.Item(L"InternalKey").SetString(InternalKey);
    value.Item(L"InternalId").SetInt32(InternalId);
    value.Item(L"UserName").SetString(UserName);
    value.Item(L"InternalInfo").SetString(InternalInfo);
    value.Item(L"Port").SetInt32(Port);
    value.Item(L"PortRange").SetInt32(PortRange);
    value.Item(L"Type").SetString(SipTransportTypeToStr(Type));
    value.Item(L"BindAddress").SetString(BindAddress);
    value.Item(L"PublicAddress").SetString(PublicAddress);
}

bool SipTransportInfo::FromJson(const JSON::Value& value)
{
    InternalKey = JSON::GetWStringOr(value, L"InternalKey", L"");
    InternalId = JSON::GetInt32Or(value, L"InternalId", -1);
    UserName = JSON::GetWStringOr(value, L"UserName", L"");
    Port = JSON::GetInt32Or(value, L"Port", 5060);
    // Older servers name the first port of the range "PortRangeStart"; that
    // key wins when both are there.
    const JSON::Value* rangeStart =
        value.GetType() == JSON::Value::kObject ? value.FindItem(L"PortRangeStart") : nullptr;
    PortRange = rangeStart != nullptr ? rangeStart->GetInt32() : JSON::GetInt32Or(value, L"PortRange", 4000);
    BindAddress = JSON::GetWStringOr(value, L"BindAddress", L"");
    PublicAddress = JSON::GetWStringOr(value, L"PublicAddress", L"");
    Type = StrToSipTransportType(JSON::GetWStringOr(value, L"Type", L"UDP"));
    InternalInfo = JSON::GetWStringOr(value, L"InternalInfo", L"");
    return true;
}

SipTransportInfo SipTransportInfo::ReadElement(const JSON::Value& element)
{
    SipTransportInfo info;
    info.FromJson(element);
    return info;
}

void SipTransportInfo::WriteElement(JSON::Value& element, const SipTransportInfo& info)
{
    info.ToJson(element);
}
} // namespace OrvanelCommon
