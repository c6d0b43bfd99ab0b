#include "rest_api/SinusDetectorCommonConfig.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& SinusDetectorCommonConfig::Fields()
{
    using F = FieldsOf<SinusDetectorCommonConfig>;
    using S = SinusDetectorCommonConfig;
    static constexpr FieldDesc kFields[] = {
        F::Field<&S::SinusDetectorGenFreq>(L"SinusDetectorGenFreq"),
        F::Field<&S::SinusDetectorThreshold>(L"SinusDetectorThreshold"),
        F::Field<&S::SinusGendBFS>(L"SinusGendBFS"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool SinusDetectorCommonConfig::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void SinusDetectorCommonConfig::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool SinusDetectorCommonConfig::operator==(const SinusDetectorCommonConfig& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
