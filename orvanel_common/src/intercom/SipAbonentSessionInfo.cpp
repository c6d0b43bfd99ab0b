#include "intercom/SipAbonentSessionInfo.h"

#include "intercom/RecordReaders.h"
#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
namespace
{
constexpr wchar_t kAbonentStatusKey[] = L"LastAbonentStatus";
constexpr wchar_t kCallStatusKey[] = L"LastCallStatus";
constexpr wchar_t kAccountStatusKey[] = L"LastAccountStatus";
} // namespace

const RestApi::RecordFields& SipAbonentSessionInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<SipAbonentSessionInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&SipAbonentSessionInfo::Self>(L"Self"),
        F::Custom<
            &SipAbonentSessionInfo::LastAbonentStatus,
            &detail::ReadIfPresent<&SipAbonentSessionInfo::LastAbonentStatus, kAbonentStatusKey, SipAbonentSessionInfo>,
            nullptr>(kAbonentStatusKey),
        F::Custom<&SipAbonentSessionInfo::LastCallStatus,
                  &detail::ReadIfPresent<&SipAbonentSessionInfo::LastCallStatus, kCallStatusKey, SipAbonentSessionInfo>,
                  nullptr>(kCallStatusKey),
        F::Custom<
            &SipAbonentSessionInfo::LastAccountStatus,
            &detail::ReadIfPresent<&SipAbonentSessionInfo::LastAccountStatus, kAccountStatusKey, SipAbonentSessionInfo>,
            nullptr>(kAccountStatusKey),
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
