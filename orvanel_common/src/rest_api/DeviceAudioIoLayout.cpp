#include "rest_api/DeviceAudioIoLayout.h"

#include "records/RecordFields.h"
#include "rest_api/RestJson.h"

namespace RestApi
{
namespace
{
using AudioIoModeTexts = EnumTexts<&OrvanelCommon::AudioIoModeToStr, &OrvanelCommon::AudioIoModeFromOptStr>;
} // namespace

const RecordFields& AbonentAudioIoConfig::Fields()
{
    using C = AbonentAudioIoConfig;
    using F = FieldsOf<C>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&C::audioIoMode, AudioIoModeTexts>(L"AudioIoMode"),
        F::Field<&C::audioIoNum>(L"AudioIoNum"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void AbonentAudioIoConfig::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

// The entries are written only, so the list is written by hand rather than
// by a table row (whose lists are read as well).
void DeviceAudioIoLayout::ToJson(JSON::Value& value) const
{
    WriteRecordList(value, L"AudioIoLayout", audioIoLayout);
}
} // namespace RestApi
