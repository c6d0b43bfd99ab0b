#include "rest_api/DeviceDiagnosticTestsStateChangeNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
DeviceDiagnosticTestsStateChangeNotify::DeviceDiagnosticTestsStateChangeNotify()
    : Notify(L"DeviceDiagnosticTestsStateChangeNotify")
{
}

const RecordFields& DeviceDiagnosticTestsStateChangeNotify::Fields()
{
    using F = FieldsOf<DeviceDiagnosticTestsStateChangeNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&DeviceDiagnosticTestsStateChangeNotify::state>(L"State"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void DeviceDiagnosticTestsStateChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceDiagnosticTestsStateChangeNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
