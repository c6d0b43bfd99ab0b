#pragma once
// The picture of the redundant server pair that the redundancy poller
// reports: for server A and for server B the state it reports of itself and
// of its partner, its two redundancy links, its storage synchronisation flag
// and the network over which it is taken (0 network 1, 1 network 2). A server
// that answered on neither network has zeros throughout. All zeros is the
// initial picture, before anything was heard.

#include "rest_api/ClientRedundancyState.h"

#include <cstdint>
#include <string>

namespace OrvanelCommon
{
struct RestPollState
{
    int32_t ServerStateA = 0;
    int32_t PartnerStateA = 0;
    int32_t MainLinkStateA = 0;
    int32_t ReserveLinkStateA = 0;
    bool StorageSyncStateA = false;
    uint64_t NetworkIdxA = 0;

    int32_t ServerStateB = 0;
    int32_t PartnerStateB = 0;
    int32_t MainLinkStateB = 0;
    int32_t ReserveLinkStateB = 0;
    bool StorageSyncStateB = false;
    uint64_t NetworkIdxB = 0;

    // For a server that answered on neither network: why its certificate
    // was refused, when that is what kept it unreachable (a
    // Web::CertificateRefusal number; 0: it was not).
    int32_t CertificateRefusedA = 0;
    int32_t CertificateRefusedB = 0;

    // Server B is current only when it is Active and server A is not; in
    // every other case (both Active, neither Active) server A is.
    bool IsCurrentServerB() const;
    // The state of whichever server is Active (A first), else server A's.
    int32_t GetCurrentServerState() const;
    // Server A or server B reports itself Active.
    bool HasActiveServer() const;

    // The field of server B when `serverB` is set, of server A otherwise.
    int32_t GetServerState(bool serverB) const;
    int32_t GetPartnerState(bool serverB) const;
    int32_t GetMainLinkState(bool serverB) const;
    int32_t GetReserveLinkState(bool serverB) const;
    bool GetStorageSyncState(bool serverB) const;
    uint64_t GetNetworkIdx(bool serverB) const;
    int32_t GetCertificateRefused(bool serverB) const;

    // The current server with its state and network.
    ClientRedundancyState ToClientRedundancyState() const;

    // "current: A (state: Active, network: 0) , other: B (state: Standby, network: 1)";
    // a state without a name reads "Invalid".
    std::wstring ToString() const;

    bool operator==(const RestPollState&) const = default;
};
} // namespace OrvanelCommon
