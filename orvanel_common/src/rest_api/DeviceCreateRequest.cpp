#include "rest_api/DeviceCreateRequest.h"

#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
using TypeTexts = EnumTexts<&OrvanelCommon::DeviceTypeToStr, &OrvanelCommon::OptDeviceTypeFromStr>;
using ServiceTexts = EnumTexts<&OrvanelCommon::MediaServiceTypeToStr, &OrvanelCommon::StrToMediaServiceType>;
} // namespace

const RecordFields& DeviceCreateRequest::Fields()
{
    using R = DeviceCreateRequest;
    using F = FieldsOf<R>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&R::type, TypeTexts>(L"Type"),
        F::Field<&R::id>(L"Id"),
        F::Field<&R::title>(L"Title"),
        F::Field<&R::audioIoCount>(L"AudioIoCount"),
        F::Enum<&R::svcType, ServiceTexts>(L"SvcType"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void DeviceCreateRequest::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}
} // namespace RestApi
