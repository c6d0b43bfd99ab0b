#include "rest_api/VoxThresholds.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& VoxThresholds::Fields()
{
    using F = FieldsOf<VoxThresholds>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&VoxThresholds::SignalActivationLevel>(L"SignalActivationLevel"),
        F::Field<&VoxThresholds::SignalDeactivationLevel>(L"SignalDeactivationLevel"),
        F::Field<&VoxThresholds::SignalDeactivationCount>(L"SignalDeactivationCount"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::AddMembers);
    return kRecord;
}

bool VoxThresholds::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void VoxThresholds::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool VoxThresholds::operator==(const VoxThresholds& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi

namespace RestApi
{
bool VoxThresholds::HasAny() const
{
    return SignalActivationLevel.has_value() || SignalDeactivationLevel.has_value() ||
           SignalDeactivationCount.has_value();
}
} // namespace RestApi
