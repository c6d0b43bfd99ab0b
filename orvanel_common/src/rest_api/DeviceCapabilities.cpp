#include "rest_api/DeviceCapabilities.h"

#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
using ServiceTexts = EnumTexts<&OrvanelCommon::MediaServiceTypeToStr, &OrvanelCommon::StrToMediaServiceType>;
} // namespace

const RecordFields& DeviceCapabilities::Fields()
{
    using C = DeviceCapabilities;
    using F = FieldsOf<C>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&C::rtpOverTcp>(L"RtpOverTcp"),
        F::Enum<&C::serviceType, ServiceTexts>(L"ServiceType"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool DeviceCapabilities::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DeviceCapabilities::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceCapabilities::operator==(const DeviceCapabilities& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
