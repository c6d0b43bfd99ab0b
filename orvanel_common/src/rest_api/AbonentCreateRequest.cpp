#include "rest_api/AbonentCreateRequest.h"

#include "json/JsonValue.h"
#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
using R = AbonentCreateRequest;

// The request body is only ever written.
bool ReadNothing(const JSON::Value&, R&)
{
    return true;
}

void WriteDectPart(JSON::Value& value, const R& request, WritePurpose)
{
    if (!request.DectSpecific.has_value())
        return;
    JSON::Value& part = value.Item(L"DectSpecific");
    part.MakeObject();
    if (request.DectSpecific->DectUnitType.has_value())
        part.Item(L"DectUnitType").SetString(OrvanelCommon::DectUnitTypeToStr(*request.DectSpecific->DectUnitType));
}
} // namespace

const RecordFields& AbonentCreateRequest::Fields()
{
    using F = FieldsOf<R>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&R::Id>(L"Id"),
        F::Field<&R::Title>(L"Title"),
        F::Field<&R::DeviceId>(L"DeviceId"),
        F::Custom<&R::DectSpecific, &ReadNothing, &WriteDectPart>(L"DectSpecific"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void AbonentCreateRequest::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}
} // namespace RestApi
