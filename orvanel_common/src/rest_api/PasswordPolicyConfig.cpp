/*
 * Reads, writes and compares the password rules through a single field table, so a new rule needs
 * a member and a row but no change to the three methods.
 */
#include "rest_api/PasswordPolicyConfig.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& PasswordPolicyConfig::Fields()
{
    using F = FieldsOf<PasswordPolicyConfig>;
    using P = PasswordPolicyConfig;
    // Rows are bound by member pointer, not by position: RequireSymbol stands before
    // RequireCapital here but after it in the struct.
    static constexpr FieldDesc kFields[] = {
        F::Field<&P::minLength>(L"MinLength"),
        F::Field<&P::maxLength>(L"MaxLength"),
        F::Field<&P::requireSymbol>(L"RequireSymbol"),
        F::Field<&P::requireCapital>(L"RequireCapital"),
        F::Field<&P::latinOnly>(L"LatinOnly"),
        F::Field<&P::passwordExpirationPeriod>(L"PasswordExpirationPeriod"),
        F::Field<&P::passwordHistorySize>(L"PasswordHistorySize"),
        F::Field<&P::showLastLiteral>(L"ShowLastLiteral"),
        F::Field<&P::hideLiterals>(L"HideLiterals"),
        F::Field<&P::usePasswordPolicy>(L"UsePasswordPolicy"),
        F::Field<&P::enablePasswordAnalyzer>(L"EnablePasswordAnalyzer"),
    };
    // With no member set, no row writes a key; MakeObject is what still turns the result into {}.
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool PasswordPolicyConfig::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void PasswordPolicyConfig::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool PasswordPolicyConfig::operator==(const PasswordPolicyConfig& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
