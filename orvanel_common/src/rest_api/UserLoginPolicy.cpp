#include "rest_api/UserLoginPolicy.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& UserLoginPolicy::Fields()
{
    using F = FieldsOf<UserLoginPolicy>;
    using P = UserLoginPolicy;
    static constexpr FieldDesc kFields[] = {
        F::Field<&P::blockUserOnMaxRetry>(L"BlockUserOnMaxRetry"),
        F::Field<&P::maxLoginRetries>(L"MaxLoginRetries"),
        F::Field<&P::blockTimeSec>(L"BlockTimeSec"),
        F::Field<&P::failedLoginAttemptResetTimeSec>(L"FailedLoginAttemptResetTimeSec"),
        F::Field<&P::useLoginPolicy>(L"UseLoginPolicy"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool UserLoginPolicy::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void UserLoginPolicy::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool UserLoginPolicy::operator==(const UserLoginPolicy& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
