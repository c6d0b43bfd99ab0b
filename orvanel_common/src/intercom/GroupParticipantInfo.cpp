#include "intercom/GroupParticipantInfo.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
namespace
{
// A participant is described by its intercom state; the key is required.
bool ReadIcomState(const JSON::Value& value, GroupParticipantInfo& info)
{
    return info.IcomState.FromJson(value.GetItem(L"IcomState"));
}
} // namespace

const RestApi::RecordFields& GroupParticipantInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<GroupParticipantInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&GroupParticipantInfo::Id>(L"Id"),
        F::Field<&GroupParticipantInfo::DisplayName>(L"DisplayName"),
        F::Enum<&GroupParticipantInfo::DeviceType, EnumTexts<&DeviceTypeToStr, &StrToDeviceType>>(
            L"DeviceType", OrvanelCommon::DeviceType::None),
        F::Field<&GroupParticipantInfo::Enabled>(L"Enabled"),
        F::Enum<&GroupParticipantInfo::NetworkState, EnumTexts<&NetworkStatusToStr, &StrToNetworkStatus>>(
            L"NetworkState", NetworkStatus::NetDisconnected),
        F::Custom<&GroupParticipantInfo::IcomState, &ReadIcomState, nullptr>(L"IcomState"),
        F::Field<&GroupParticipantInfo::InGain>(L"InGain"),
        F::Field<&GroupParticipantInfo::OutGain>(L"OutGain"),
        F::Field<&GroupParticipantInfo::HasSignal>(L"HasSignal"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool GroupParticipantInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void GroupParticipantInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool GroupParticipantInfo::operator==(const GroupParticipantInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
