#include "intercom/ScreensaverConfig.h"

#include "records/RecordFields.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& ScreensaverConfig::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<ScreensaverConfig>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&ScreensaverConfig::UseScreensaver>(L"UseScreensaver"),
        F::Field<&ScreensaverConfig::ScreensaverOnTimeS>(L"ScreensaverOnTimeS"),
        F::Field<&ScreensaverConfig::ScreensaverText>(L"ScreensaverText"),
        F::Field<&ScreensaverConfig::ForcedScreensaver>(L"ForcedScreensaver"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool ScreensaverConfig::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void ScreensaverConfig::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool ScreensaverConfig::operator==(const ScreensaverConfig& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
