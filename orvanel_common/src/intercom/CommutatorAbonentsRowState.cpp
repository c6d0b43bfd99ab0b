#include "intercom/CommutatorAbonentsRowState.h"

#include "records/RecordFields.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& CommutatorAbonentsRowState::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<CommutatorAbonentsRowState>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&CommutatorAbonentsRowState::SlotType, EnumTexts<&SelectorSlotTypeToStr, &SelectorSlotTypeFromStr>>(
            L"SlotType", SelectorSlotType::Source),
        F::Field<&CommutatorAbonentsRowState::SelectedPageNumber>(L"SelectedPageNumber"),
        F::Field<&CommutatorAbonentsRowState::Pages>(L"Pages"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool CommutatorAbonentsRowState::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void CommutatorAbonentsRowState::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool CommutatorAbonentsRowState::operator==(const CommutatorAbonentsRowState& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
