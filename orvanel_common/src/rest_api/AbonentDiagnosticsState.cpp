#include "rest_api/AbonentDiagnosticsState.h"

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
const RecordFields& AbonentDiagnosticsState::Fields()
{
    using F = FieldsOf<AbonentDiagnosticsState>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&AbonentDiagnosticsState::DiagnosticsTestMode, TestModeTexts>(L"DiagnosticsTestMode"),
        F::Field<&AbonentDiagnosticsState::SineFreq>(L"SineFreq"),
        F::Field<&AbonentDiagnosticsState::SinedBFS>(L"SinedBFS"),
        F::Field<&AbonentDiagnosticsState::InputRtpStreamTest>(L"InputRtpStreamTest"),
        F::Field<&AbonentDiagnosticsState::EnableQualityMeter>(L"EnableQualityMeter"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool AbonentDiagnosticsState::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void AbonentDiagnosticsState::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool AbonentDiagnosticsState::operator==(const AbonentDiagnosticsState& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
