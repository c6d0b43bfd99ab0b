/*
 * Carries a single redundancy state as text, using a custom row that pairs a read conversion with
 * a write conversion.
 */
#include "rest_api/ReduParams.h"

#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"

namespace RestApi
{
namespace
{
// The key is a named array because it is also a template argument, and a string literal cannot be
// one.
constexpr wchar_t kServerState[] = L"ServerState";
} // namespace

const RecordFields& ReduParams::Fields()
{
    using F = FieldsOf<ReduParams>;
    using R = ReduParams;
    // A missing key reaches OperationStateFromString as an empty text, so the fallback state comes
    // from that conversion.
    static constexpr FieldDesc kFields[] = {
        F::Custom<&R::serverState,
                  &detail::ReadTextEnum<&R::serverState, kServerState, &Redundancy::OperationStateFromString, R>,
                  &detail::WriteTextEnum<&R::serverState, kServerState, &Redundancy::OperationStateToString, R>>(
            kServerState),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool ReduParams::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void ReduParams::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool ReduParams::operator==(const ReduParams& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
