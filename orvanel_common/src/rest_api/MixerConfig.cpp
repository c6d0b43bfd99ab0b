#include "rest_api/MixerConfig.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& MixerConfig::Fields()
{
    using F = FieldsOf<MixerConfig>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&MixerConfig::sine1Freq>(L"Sine1Freq"),
        F::Field<&MixerConfig::sine2Freq>(L"Sine2Freq"),
        F::Field<&MixerConfig::sine1dBFS>(L"Sine1dBFS"),
        F::Field<&MixerConfig::sine2dBFS>(L"Sine2dBFS"),
        F::Field<&MixerConfig::applyNominalLevel>(L"ApplyNominalLevel"),
        F::Field<&MixerConfig::channelsCycleStatisticsEnabled>(L"ChannelsCycleStatisticsEnabled"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool MixerConfig::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void MixerConfig::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool MixerConfig::operator==(const MixerConfig& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
