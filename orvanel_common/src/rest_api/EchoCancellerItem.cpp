#include "rest_api/EchoCancellerItem.h"

#include "records/RecordFields.h"

namespace RestApi
{
using Item = InterchannelEchoCancellerConfig::EchoCancellerItem;

const RecordFields& Item::Fields()
{
    using F = FieldsOf<Item>;
    static constexpr FieldDesc kFields[] = {
        F::FieldOr<&Item::enabled>(L"Enabled", true),
        F::Field<&Item::abonentId>(L"AbonentId"),
        F::FieldOr<&Item::abonentIn>(L"AbonentIn", true),
        F::Field<&Item::refAbonentId>(L"RefAbonentId"),
        F::FieldOr<&Item::refAbonentIn>(L"RefAbonentIn", false),
        F::Field<&Item::echoDelayMs>(L"EchoDelayMs"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool Item::FromJson(const JSON::Value& json)
{
    return ReadRecord(*this, json);
}

void Item::ToJson(JSON::Value& json) const
{
    WriteRecord(*this, json);
}

bool Item::operator==(const Item& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
