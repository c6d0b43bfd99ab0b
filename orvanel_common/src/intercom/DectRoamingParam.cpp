#include "intercom/DectRoamingParam.h"

#include "records/RecordFields.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& DectRoamingParam::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<DectRoamingParam>;
    // Every key reads as 0 when missing or unreadable, not as the
    // construction value.
    static constexpr FieldDesc kFields[] = {
        F::FieldOr<&DectRoamingParam::RssiThrTxPowerOn>(L"RssiThrTxPowerOn", 0),
        F::FieldOr<&DectRoamingParam::RssiForConnect>(L"RssiForConnect", 0),
        F::FieldOr<&DectRoamingParam::RssiForTimeSlot>(L"RssiForTimeSlot", 0),
        F::FieldOr<&DectRoamingParam::RssiMinForSearch>(L"RssiMinForSearch", 0),
        F::FieldOr<&DectRoamingParam::ThrNonSyncForSearch>(L"ThrNonSyncForSearch", 0),
        F::FieldOr<&DectRoamingParam::AcrcThrForSearch>(L"AcrcThrForSearch", 0),
        F::FieldOr<&DectRoamingParam::XcrcThrForSearch>(L"XcrcThrForSearch", 0),
        F::FieldOr<&DectRoamingParam::ZThrForSearch>(L"ZThrForSearch", 0),
        F::FieldOr<&DectRoamingParam::ThrNonSyncForReconnect>(L"ThrNonSyncForReconnect", 0),
        F::FieldOr<&DectRoamingParam::AcrcThrForReconnect>(L"AcrcThrForReconnect", 0),
        F::FieldOr<&DectRoamingParam::XcrcThrForReconnect>(L"XcrcThrForReconnect", 0),
        F::FieldOr<&DectRoamingParam::RssiValDiffForConnect>(L"RssiValDiffForConnect", 0),
        F::FieldOr<&DectRoamingParam::CtrlOptions>(L"CtrlOptions", 0),
        F::FieldOr<&DectRoamingParam::CtrlOfThreshold>(L"CtrlOfThreshold", 0),
        F::FieldOr<&DectRoamingParam::TimeoutAfterSuccess>(L"TimeoutAfterSuccess", 0),
        F::FieldOr<&DectRoamingParam::TimeoutAfterFailure>(L"TimeoutAfterFailure", 0),
        F::FieldOr<&DectRoamingParam::ThrUnackForSearch>(L"ThrUnackForSearch", 0),
        F::FieldOr<&DectRoamingParam::ThrUnackForReconnect>(L"ThrUnackForReconnect", 0),
        F::Local<&DectRoamingParam::Reserved1>(),
        F::Local<&DectRoamingParam::Reserved2>(),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool DectRoamingParam::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void DectRoamingParam::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool DectRoamingParam::operator==(const DectRoamingParam& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
