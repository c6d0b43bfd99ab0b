/*
 * Derives one answer, which server is current and how it is doing, from the separate A and B
 * fields of the picture. The choice is made in IsCurrentServerB, and the summary and the text form
 * pass its result to the per-server getters, so both describe the same server. Nothing here
 * changes the picture.
 */
#include "rest_client/RestPollState.h"

#include "brain/Redundancy.h"

namespace OrvanelCommon
{
namespace
{
// The state fields are plain numbers, so Active is converted once for comparing with them.
constexpr int32_t kActive = static_cast<int32_t>(Redundancy::OperationState::Active);

std::wstring ServerPart(const RestPollState& state, bool serverB)
{
    return Redundancy::ServerRoleToString(serverB ? Redundancy::ServerRole::B : Redundancy::ServerRole::A) +
           L" (state: " +
           Redundancy::OperationStateToString(static_cast<Redundancy::OperationState>(state.GetServerState(serverB))) +
           L", network: " + std::to_wstring(state.GetNetworkIdx(serverB)) + L")";
}
} // namespace

bool RestPollState::IsCurrentServerB() const
{
    return ServerStateA != kActive && ServerStateB == kActive;
}

int32_t RestPollState::GetCurrentServerState() const
{
    if (ServerStateA == kActive)
        return ServerStateA;
    if (ServerStateB == kActive)
        return ServerStateB;
    // Neither is Active: falls back to A just as IsCurrentServerB does, and the two must keep
    // agreeing.
    return ServerStateA;
}

bool RestPollState::HasActiveServer() const
{
    return ServerStateA == kActive || ServerStateB == kActive;
}

int32_t RestPollState::GetServerState(bool serverB) const
{
    return serverB ? ServerStateB : ServerStateA;
}

int32_t RestPollState::GetPartnerState(bool serverB) const
{
    return serverB ? PartnerStateB : PartnerStateA;
}

int32_t RestPollState::GetMainLinkState(bool serverB) const
{
    return serverB ? MainLinkStateB : MainLinkStateA;
}

int32_t RestPollState::GetReserveLinkState(bool serverB) const
{
    return serverB ? ReserveLinkStateB : ReserveLinkStateA;
}

bool RestPollState::GetStorageSyncState(bool serverB) const
{
    return serverB ? StorageSyncStateB : StorageSyncStateA;
}

uint64_t RestPollState::GetNetworkIdx(bool serverB) const
{
    return serverB ? NetworkIdxB : NetworkIdxA;
}

int32_t RestPollState::GetCertificateRefused(bool serverB) const
{
    return serverB ? CertificateRefusedB : CertificateRefusedA;
}

ClientRedundancyState RestPollState::ToClientRedundancyState() const
{
    // Chosen once, so that role, state and network belong to one server. With only B Active and
    // NetworkIdxB 1 the result is B, Active, 1; with neither Active it still names A, so
    // serverState must be looked at too.
    const bool serverB = IsCurrentServerB();
    ClientRedundancyState state;
    state.currentServer = serverB ? Redundancy::ServerRole::B : Redundancy::ServerRole::A;
    state.serverState = static_cast<Redundancy::OperationState>(GetServerState(serverB));
    state.networkIdx = GetNetworkIdx(serverB);
    return state;
}

std::wstring RestPollState::ToString() const
{
    const bool serverB = IsCurrentServerB();
    // The other server may be Active as well, when both are.
    return L"current: " + ServerPart(*this, serverB) + L" , other: " + ServerPart(*this, !serverB);
}
} // namespace OrvanelCommon
