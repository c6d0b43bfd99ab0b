#include "intercom/CommutatorAbonentState.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& CommutatorAbonentState::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<CommutatorAbonentState>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&CommutatorAbonentState::IcomState,
                EnumTexts<&IntercomConnectionStateToStr, &IntercomConnectionStateFromStr>>(
            L"IcomState", IntercomConnectionState::Off),
        F::Field<&CommutatorAbonentState::OutGain>(L"OutGain"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool CommutatorAbonentState::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void CommutatorAbonentState::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool CommutatorAbonentState::operator==(const CommutatorAbonentState& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
