#include "intercom/AggrPartnerInfo.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
namespace
{
bool ReadSelf(const JSON::Value& value, AggrPartnerInfo& info)
{
    if (value.GetType() != JSON::Value::kObject)
        return false;
    info.Self.Clear();
    if (const JSON::Value* self = value.FindItem(L"Self"))
        (void)info.Self.FromJson(*self);
    return true;
}
} // namespace

const RestApi::RecordFields& AggrPartnerInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<AggrPartnerInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&AggrPartnerInfo::Self, &ReadSelf, nullptr>(L"Self"),
        // Present states must be texts: another JSON type throws.
        F::Enum<&AggrPartnerInfo::PartnerAggrState,
                EnumTexts<&IntercomConnectionStateToStr, &IntercomConnectionStateFromStr>>(
            L"PartnerAggrState", IntercomConnectionState::Off, kStrict),
        F::Enum<&AggrPartnerInfo::PartnerAggrNetStatus, EnumTexts<&NetworkStatusToStr, &StrToNetworkStatus>>(
            L"PartnerAggrNetStatus", NetworkStatus::NetDisconnected, kStrict),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool AggrPartnerInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void AggrPartnerInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool AggrPartnerInfo::operator==(const AggrPartnerInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
