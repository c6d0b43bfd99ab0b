#include "rest_api/DectConfig.h"

#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
using RegistrationTexts = EnumTexts<&OrvanelCommon::DectRegistrationModeToStr,
                                    &OrvanelCommon::DectRegistrationModeFromOptStr>;
} // namespace

const RecordFields& DectConfig::Fields()
{
    using F = FieldsOf<DectConfig>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&DectConfig::registrationMode, RegistrationTexts>(L"RegistrationMode"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool DectConfig::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

bool DectConfig::operator==(const DectConfig& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
