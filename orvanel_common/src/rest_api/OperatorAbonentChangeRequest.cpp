#include "rest_api/OperatorAbonentChangeRequest.h"

#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
using TestModeTexts = EnumTexts<&OrvanelCommon::TestModeToStr, &OrvanelCommon::TestModeFromOptStr>;
} // namespace

const RecordFields& OperatorAbonentChangeRequest::Fields()
{
    using F = FieldsOf<OperatorAbonentChangeRequest>;
    using R = OperatorAbonentChangeRequest;
    static constexpr FieldDesc kFields[] = {
        F::Field<&R::Id>(L"Id"),
        F::Field<&R::DeviceId>(L"DeviceId"),
        F::Field<&R::InGain>(L"InGain"),
        F::Field<&R::OutGain>(L"OutGain"),
        F::Field<&R::Alias>(L"Alias"),
        F::Field<&R::Comment>(L"Comment"),
        F::Enum<&R::TestMode, TestModeTexts>(L"TestMode"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void OperatorAbonentChangeRequest::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}
} // namespace RestApi
