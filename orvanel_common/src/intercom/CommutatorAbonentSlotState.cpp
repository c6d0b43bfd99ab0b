#include "intercom/CommutatorAbonentSlotState.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& CommutatorAbonentSlotState::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<CommutatorAbonentSlotState>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&CommutatorAbonentSlotState::SlotType, EnumTexts<&SelectorSlotTypeToStr, &SelectorSlotTypeFromStr>>(
            L"SlotType", SelectorSlotType::Source),
        F::Field<&CommutatorAbonentSlotState::AbonentId>(L"AbonentId"),
        F::Field<&CommutatorAbonentSlotState::NewSlot>(L"NewSlot"),
        F::Field<&CommutatorAbonentSlotState::RemovedSlot>(L"RemovedSlot"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool CommutatorAbonentSlotState::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void CommutatorAbonentSlotState::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool CommutatorAbonentSlotState::operator==(const CommutatorAbonentSlotState& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
