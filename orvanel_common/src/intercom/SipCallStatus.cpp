#include "intercom/SipCallStatus.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& SipCallStatus::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<SipCallStatus>;
    static constexpr FieldDesc kFields[] = {
        F::FieldOr<&SipCallStatus::CallId>(L"CallId", -1),
        F::FieldOr<&SipCallStatus::AccountId>(L"AccountId", -1),
        F::Field<&SipCallStatus::RemoteUri>(L"RemoteUri"),
        F::Field<&SipCallStatus::CallerId>(L"CallerId"),
        F::Field<&SipCallStatus::DisplayName>(L"DisplayName"),
        F::Enum<&SipCallStatus::CallState, EnumTexts<&SipCallStateToStr, &StrToSipCallState>>(L"CallState",
                                                                                              SipCallState::NONE),
        F::Field<&SipCallStatus::Direction>(L"Direction"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool SipCallStatus::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void SipCallStatus::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool SipCallStatus::operator==(const SipCallStatus& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
