#include "rest_api/TrunkStatus.h"

#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
using OrvanelCommon::DeviceConnectionState;

// A trunk end reports a link it has no address for as "NotConfigured": that
// is a state of its own, shown as not configured, never as a link that is
// down. "Connected" and "Disconnected" read as themselves; any other text
// has no value (the row's Disconnected).
std::optional<DeviceConnectionState> TrunkLinkStateFromOptStr(const std::optional<std::wstring>& text)
{
    if (text && *text == OrvanelCommon::DeviceConnectionStateToStr(DeviceConnectionState::NotConfigured))
        return DeviceConnectionState::NotConfigured;
    return OrvanelCommon::DeviceConnectionStateFromOptStr(text);
}

using LinkTexts = EnumTexts<&OrvanelCommon::DeviceConnectionStateToStr, &TrunkLinkStateFromOptStr>;
} // namespace

const RecordFields& TrunkStatus::Fields()
{
    using F = FieldsOf<TrunkStatus>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&TrunkStatus::overallLinkState, LinkTexts>(L"OverallLinkState", LinkState::Disconnected),
        F::Enum<&TrunkStatus::linkStateA1, LinkTexts>(L"LinkStateA1", LinkState::Disconnected),
        F::Enum<&TrunkStatus::linkStateA2, LinkTexts>(L"LinkStateA2", LinkState::Disconnected),
        F::Enum<&TrunkStatus::linkStateB1, LinkTexts>(L"LinkStateB1", LinkState::Disconnected),
        F::Enum<&TrunkStatus::linkStateB2, LinkTexts>(L"LinkStateB2", LinkState::Disconnected),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool TrunkStatus::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void TrunkStatus::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool TrunkStatus::operator==(const TrunkStatus& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
