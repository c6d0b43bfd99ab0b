#include "rest_api/MixerConfigChangeNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
MixerConfigChangeNotify::MixerConfigChangeNotify() : Notify(L"MixerConfigChangeNotify") {}

const RecordFields& MixerConfigChangeNotify::Fields()
{
    using F = FieldsOf<MixerConfigChangeNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&MixerConfigChangeNotify::config>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void MixerConfigChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool MixerConfigChangeNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
