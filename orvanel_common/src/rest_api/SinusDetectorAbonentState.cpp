#include "rest_api/SinusDetectorAbonentState.h"

#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"

namespace RestApi
{
namespace
{
using S = SinusDetectorAbonentState;

constexpr wchar_t kAbonentId[] = L"AbonentId";

// Looked up directly, so a state value that is not an object throws.
bool ReadState(const JSON::Value& value, S& state)
{
    if (const JSON::Value* member = value.FindItem(L"State"))
        state.State.FromJson(*member);
    return true;
}
} // namespace

const RecordFields& SinusDetectorAbonentState::Fields()
{
    using F = FieldsOf<S>;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&S::AbonentId, &detail::ReadOrKeep<&S::AbonentId, kAbonentId>, nullptr>(kAbonentId),
        F::Custom<&S::State, &ReadState, nullptr>(L"State"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool SinusDetectorAbonentState::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void SinusDetectorAbonentState::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool SinusDetectorAbonentState::operator==(const SinusDetectorAbonentState& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
