#include "intercom/SipTransportInfo.h"

#include "core/EnumStringMap.h"
#include "json/JsonMembers.h"
#include "records/RecordFields.h"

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

namespace
{
// Older servers name the first port of the range "PortRangeStart"; that key
// wins when both are there (and must then be an integer).
bool ReadPortRange(const JSON::Value& value, SipTransportInfo& info)
{
    const JSON::Value* rangeStart =
        value.GetType() == JSON::Value::kObject ? value.FindItem(L"PortRangeStart") : nullptr;
    info.PortRange = rangeStart != nullptr ? rangeStart->GetInt32() : JSON::GetInt32Or(value, L"PortRange", 4000);
    return true;
}

using TransportTypeTexts = RestApi::EnumTexts<&SipTransportTypeToStr, &StrToSipTransportType>;
} // namespace

const RestApi::RecordFields& SipTransportInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<SipTransportInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&SipTransportInfo::InternalKey>(L"InternalKey"),
        F::FieldOr<&SipTransportInfo::InternalId>(L"InternalId", -1),
        F::Field<&SipTransportInfo::UserName>(L"UserName"),
        F::FieldOr<&SipTransportInfo::Port>(L"Port", 5060),
        F::Custom<&SipTransportInfo::PortRange, &ReadPortRange, nullptr>(L"PortRange"),
        F::Field<&SipTransportInfo::BindAddress>(L"BindAddress"),
        F::Field<&SipTransportInfo::PublicAddress>(L"PublicAddress"),
        F::Enum<&SipTransportInfo::Type, TransportTypeTexts>(L"Type", SipTransportType::UDP,
                                                               SipTransportType::UNSPECIFIED),
        F::Field<&SipTransportInfo::InternalInfo>(L"InternalInfo"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool SipTransportInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void SipTransportInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool SipTransportInfo::operator==(const SipTransportInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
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
