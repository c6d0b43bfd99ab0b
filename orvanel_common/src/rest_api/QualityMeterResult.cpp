/*
 * Reads, writes and compares one channel's measurement through a field table, in which the two
 * figures are nested records with their own FromJson.
 */
#include "rest_api/QualityMeterResult.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& QualityMeterResult::Fields()
{
    using F = FieldsOf<QualityMeterResult>;
    using R = QualityMeterResult;
    static constexpr FieldDesc kFields[] = {
        F::Field<&R::OrvDeviceId>(L"OrvDeviceId"),
        F::Field<&R::AbonentId>(L"AbonentId"),
        F::Field<&R::Thdn>(L"Thdn"),
        F::Field<&R::Sn>(L"Sn"),
        F::Field<&R::NetWorkError>(L"NetWorkError"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool QualityMeterResult::FromJson(const JSON::Value& value)
{
    // The result is ignored because unreadable members already hold their defaults; the caller is
    // told true either way.
    ReadRecord(*this, value);
    return true;
}

void QualityMeterResult::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool QualityMeterResult::operator==(const QualityMeterResult& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
