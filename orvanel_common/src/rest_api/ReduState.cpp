/*
 * Reads a server's redundancy report into a record and compares two such reports. Four states
 * arrive as texts and pass through custom rows, while the flag and the error text use plain ones.
 * Both methods work from the same table, so a row left out would be neither read nor compared.
 */
#include "rest_api/ReduState.h"

#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"

namespace RestApi
{
namespace
{
// Named arrays, since the custom rows take the keys as template arguments as well as row names.
constexpr wchar_t kServerState[] = L"ServerState";
constexpr wchar_t kPartnerState[] = L"PartnerState";
constexpr wchar_t kMainLinkState[] = L"MainLinkState";
constexpr wchar_t kReserveLinkState[] = L"ReserveLinkState";
} // namespace

const RecordFields& ReduState::Fields()
{
    using F = FieldsOf<ReduState>;
    using R = ReduState;
    using Redundancy::ConnectionStateFromString;
    using Redundancy::ConnectionStateToString;
    using Redundancy::OperationStateFromString;
    using Redundancy::OperationStateToString;
    // The server and partner states use the operation conversions, the two links the connection
    // conversions. The struct has no ToJson, so the write functions matter only to other users of
    // the table, such as the log form.
    static constexpr FieldDesc kFields[] = {
        F::Custom<&R::serverState, &detail::ReadTextEnum<&R::serverState, kServerState, &OperationStateFromString, R>,
                  &detail::WriteTextEnum<&R::serverState, kServerState, &OperationStateToString, R>>(kServerState),
        F::FieldOr<&R::storageSyncState>(L"StorageSyncState", false),
        F::Field<&R::errorDesc>(L"ErrorDesc"),
        F::Custom<&R::partnerState,
                  &detail::ReadTextEnum<&R::partnerState, kPartnerState, &OperationStateFromString, R>,
                  &detail::WriteTextEnum<&R::partnerState, kPartnerState, &OperationStateToString, R>>(kPartnerState),
        F::Custom<&R::mainLinkState,
                  &detail::ReadTextEnum<&R::mainLinkState, kMainLinkState, &ConnectionStateFromString, R>,
                  &detail::WriteTextEnum<&R::mainLinkState, kMainLinkState, &ConnectionStateToString, R>>(
            kMainLinkState),
        F::Custom<&R::reserveLinkState,
                  &detail::ReadTextEnum<&R::reserveLinkState, kReserveLinkState, &ConnectionStateFromString, R>,
                  &detail::WriteTextEnum<&R::reserveLinkState, kReserveLinkState, &ConnectionStateToString, R>>(
            kReserveLinkState),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool ReduState::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

bool ReduState::operator==(const ReduState& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
