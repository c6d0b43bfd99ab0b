#include "intercom/DectUnitPresenceInfo.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace Network::Orvanel
{
const RestApi::RecordFields& DectUnitPresenceInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<DectUnitPresenceInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&DectUnitPresenceInfo::type,
                EnumTexts<&OrvanelCommon::DectCtrlTypeToStr, &OrvanelCommon::StrToDectCtrlType>>(
            L"dect-unit-type", OrvanelCommon::DectCtrlType::VX606),
        F::Field<&DectUnitPresenceInfo::id>(L"dect-unit-id"),
        F::Field<&DectUnitPresenceInfo::channel>(L"channel-num"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool DectUnitPresenceInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void DectUnitPresenceInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool DectUnitPresenceInfo::operator==(const DectUnitPresenceInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace Network::Orvanel
