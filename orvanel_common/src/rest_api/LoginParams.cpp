#include "rest_api/LoginParams.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& LoginParams::Fields()
{
    using F = FieldsOf<LoginParams>;
    using LanguageTexts =
        EnumTexts<&OrvanelCommon::UiLanguageToStr, &OrvanelCommon::UiLanguageFromOptStr>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&LoginParams::workstationId>(L"WorkstationId"),
        F::Field<&LoginParams::login>(L"Login"),
        F::Field<&LoginParams::password>(L"Password", kSecret),
        F::Enum<&LoginParams::language, LanguageTexts>(L"Language"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

void LoginParams::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool LoginParams::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

bool LoginParams::operator==(const LoginParams& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
