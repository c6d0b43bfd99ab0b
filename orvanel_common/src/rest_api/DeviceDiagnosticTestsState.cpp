#include "rest_api/DeviceDiagnosticTestsState.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& DeviceDiagnosticTestsState::Fields()
{
    using F = FieldsOf<DeviceDiagnosticTestsState>;
    using S = DeviceDiagnosticTestsState;
    static constexpr FieldDesc kFields[] = {
        F::Field<&S::OpenedWaveFiles>(L"OpenedWaveFiles", kLookupThrows),
        F::Field<&S::QualityMeterResults>(L"QualityMeterResults", kLookupThrows),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject, /*readNeedsObject=*/true);
    return kRecord;
}

bool DeviceDiagnosticTestsState::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void DeviceDiagnosticTestsState::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceDiagnosticTestsState::operator==(const DeviceDiagnosticTestsState& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
