#include "rest_api/AbonentSinDetectorConfig.h"

#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
using TestModeTexts = EnumTexts<&OrvanelCommon::TestModeToStr, &OrvanelCommon::TestModeFromOptStr>;
} // namespace
} // namespace RestApi

namespace RestApi
{
const RecordFields& AbonentSinDetectorConfig::Fields()
{
    using F = FieldsOf<AbonentSinDetectorConfig>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&AbonentSinDetectorConfig::Active>(L"Active"),
        F::Field<&AbonentSinDetectorConfig::ActiveTextLog>(L"ActiveTextLog"),
        F::Enum<&AbonentSinDetectorConfig::GeneratorMode, TestModeTexts>(L"GeneratorMode"),
        F::Field<&AbonentSinDetectorConfig::DeleteDetector>(L"DeleteDetector"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool AbonentSinDetectorConfig::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void AbonentSinDetectorConfig::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool AbonentSinDetectorConfig::operator==(const AbonentSinDetectorConfig& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
