#include "rest_api/DeviceChangeNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
DeviceChangeNotify::DeviceChangeNotify() : Notify(L"DeviceChangeNotify") {}

const RecordFields& DeviceChangeNotify::Fields()
{
    using F = FieldsOf<DeviceChangeNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&DeviceChangeNotify::info>(L"Info"),
        F::Field<&DeviceChangeNotify::addedAbonents>(L"AddedAbonents"),
        F::Field<&DeviceChangeNotify::removedAbonents>(L"RemovedAbonents"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void DeviceChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceChangeNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
