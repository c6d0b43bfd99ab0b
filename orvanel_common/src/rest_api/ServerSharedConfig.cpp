#include "rest_api/ServerSharedConfig.h"

#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"

namespace RestApi
{
namespace
{
constexpr wchar_t kPasswordPolicy[] = L"PasswordPolicy";
constexpr wchar_t kUserLoginPolicy[] = L"UserLoginPolicy";
constexpr wchar_t kPolicyApplicability[] = L"PolicyApplicability";
} // namespace

const RecordFields& ServerSharedConfig::Fields()
{
    using F = FieldsOf<ServerSharedConfig>;
    using C = ServerSharedConfig;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&C::passwordPolicy, &detail::ReadOptObject<&C::passwordPolicy, kPasswordPolicy, C>, nullptr>(
            kPasswordPolicy),
        F::Custom<&C::userLoginPolicy, &detail::ReadOptObject<&C::userLoginPolicy, kUserLoginPolicy, C>, nullptr>(
            kUserLoginPolicy),
        F::Custom<&C::policyApplicability,
                  &detail::ReadOptObject<&C::policyApplicability, kPolicyApplicability, C>, nullptr>(
            kPolicyApplicability),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool ServerSharedConfig::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void ServerSharedConfig::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool ServerSharedConfig::operator==(const ServerSharedConfig& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
