#include "intercom/SipAbonentSessionInfo.h"

#include "json/JsonValue.h"
#include "records/RecordFields.h"

namespace OrvanelCommon
{
namespace
{
constexpr wchar_t kAbonentStatusKey[] = L"LastAbonentStatus";
constexpr wchar_t kCallStatusKey[] = L"LastCallStatus";
constexpr wchar_t kAccountStatusKey[] = L"LastAccountStatus";

// A status the message does not carry keeps what the session knew.
template <auto M, const wchar_t* Key> bool ReadIfPresent(const JSON::Value& value, SipAbonentSessionInfo& info)
{
    const JSON::Value* member = value.GetType() == JSON::Value::kObject ? value.FindItem(Key) : nullptr;
    if (member != nullptr)
        (void)(info.*M).FromJson(*member); // the status readers always succeed
    return true;
}
} // namespace

const RestApi::RecordFields& SipAbonentSessionInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<SipAbonentSessionInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&SipAbonentSessionInfo::Self>(L"Self"),
        F::Custom<&SipAbonentSessionInfo::LastAbonentStatus, &ReadIfPresent<&SipAbonentSessionInfo::LastAbonentStatus, kAbonentStatusKey>, nullptr>(kAbonentStatusKey),
        F::Custom<&SipAbonentSessionInfo::LastCallStatus, &ReadIfPresent<&SipAbonentSessionInfo::LastCallStatus, kCallStatusKey>, nullptr>(kCallStatusKey),
        F::Custom<&SipAbonentSessionInfo::LastAccountStatus, &ReadIfPresent<&SipAbonentSessionInfo::LastAccountStatus, kAccountStatusKey>, nullptr>(kAccountStatusKey),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool SipAbonentSessionInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void SipAbonentSessionInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool SipAbonentSessionInfo::operator==(const SipAbonentSessionInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
