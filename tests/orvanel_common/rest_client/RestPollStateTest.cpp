// The redundancy poller's picture of the server pair: which server is
// current, the per-server accessors, the client redundancy state it gives,
// its log text and the event that carries it.

#include "rest_client/RestPollState.h"

#include "core/StringConvert.h"
#include "rest_client/ClientEvents.h"

#include <gtest/gtest.h>

namespace
{
using OrvanelCommon::RestPollState;

RestPollState Pair(int32_t stateA, int32_t stateB, uint64_t networkA = 0, uint64_t networkB = 0)
{
    RestPollState state;
    state.ServerStateA = stateA;
    state.ServerStateB = stateB;
    state.NetworkIdxA = networkA;
    state.NetworkIdxB = networkB;
    return state;
}

TEST(RestPollStateTest, CurrentServerIsBOnlyWhenBAloneIsActive)
{
    struct Case
    {
        int32_t a;
        int32_t b;
        bool currentB;
        int32_t currentState;
        bool hasActive;
    };
    const Case cases[] = {
        {0, 0, false, 0, false}, // the initial picture
        {2, 1, false, 2, true},  {1, 2, true, 2, true},
        {0, 2, true, 2, true},   {2, 2, false, 2, true},  // both Active: A
        {1, 1, false, 1, false}, {0, 1, false, 0, false}, // nobody Active: A's own state
        {7, 2, true, 2, true},                            // a state without a name is not Active
        {2, 7, false, 2, true},  {7, 1, false, 7, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.a) + "/" + std::to_string(c.b));
        const RestPollState state = Pair(c.a, c.b);
        EXPECT_EQ(state.IsCurrentServerB(), c.currentB);
        EXPECT_EQ(state.GetCurrentServerState(), c.currentState);
        EXPECT_EQ(state.HasActiveServer(), c.hasActive);
    }
}

TEST(RestPollStateTest, AccessorsTakeTheNamedServersFields)
{
    RestPollState state;
    state.ServerStateA = 2;
    state.PartnerStateA = 1;
    state.MainLinkStateA = 3;
    state.ReserveLinkStateA = 2;
    state.StorageSyncStateA = true;
    state.NetworkIdxA = 1;
    state.ServerStateB = 1;
    state.PartnerStateB = 2;
    state.MainLinkStateB = 1;
    state.ReserveLinkStateB = 0;
    state.StorageSyncStateB = false;
    state.NetworkIdxB = 0;

    for (const bool serverB : {false, true})
    {
        SCOPED_TRACE(serverB ? "B" : "A");
        EXPECT_EQ(state.GetServerState(serverB), serverB ? state.ServerStateB : state.ServerStateA);
        EXPECT_EQ(state.GetPartnerState(serverB), serverB ? state.PartnerStateB : state.PartnerStateA);
        EXPECT_EQ(state.GetMainLinkState(serverB), serverB ? state.MainLinkStateB : state.MainLinkStateA);
        EXPECT_EQ(state.GetReserveLinkState(serverB), serverB ? state.ReserveLinkStateB : state.ReserveLinkStateA);
        EXPECT_EQ(state.GetStorageSyncState(serverB), serverB ? state.StorageSyncStateB : state.StorageSyncStateA);
        EXPECT_EQ(state.GetNetworkIdx(serverB), serverB ? state.NetworkIdxB : state.NetworkIdxA);
    }
}

TEST(RestPollStateTest, EveryFieldTakesPartInEquality)
{
    const RestPollState zero;
    EXPECT_EQ(zero, RestPollState{});
    int32_t RestPollState::*const ints[] = {
        &RestPollState::ServerStateA,      &RestPollState::PartnerStateA,     &RestPollState::MainLinkStateA,
        &RestPollState::ReserveLinkStateA, &RestPollState::ServerStateB,      &RestPollState::PartnerStateB,
        &RestPollState::MainLinkStateB,    &RestPollState::ReserveLinkStateB,
    };
    for (auto member : ints)
    {
        RestPollState changed;
        changed.*member = 1;
        EXPECT_NE(changed, zero);
    }
    for (auto member : {&RestPollState::StorageSyncStateA, &RestPollState::StorageSyncStateB})
    {
        RestPollState changed;
        changed.*member = true;
        EXPECT_NE(changed, zero);
    }
    for (auto member : {&RestPollState::NetworkIdxA, &RestPollState::NetworkIdxB})
    {
        RestPollState changed;
        changed.*member = 1;
        EXPECT_NE(changed, zero);
    }
}

TEST(RestPollStateTest, ClientRedundancyStateNamesTheCurrentServerWithItsStateAndNetwork)
{
    struct Case
    {
        RestPollState state;
        Redundancy::ServerRole server;
        Redundancy::OperationState serverState;
        uint64_t network;
    };
    const Case cases[] = {
        {Pair(2, 1, 1, 0), Redundancy::ServerRole::A, Redundancy::OperationState::Active, 1},
        {Pair(0, 2, 0, 1), Redundancy::ServerRole::B, Redundancy::OperationState::Active, 1},
        {Pair(1, 2, 1, 0), Redundancy::ServerRole::B, Redundancy::OperationState::Active, 0},
        {Pair(1, 1, 1, 0), Redundancy::ServerRole::A, Redundancy::OperationState::Standby, 1},
        {RestPollState{}, Redundancy::ServerRole::A, Redundancy::OperationState::Inactive, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(WideToUtf8(c.state.ToString()));
        const OrvanelCommon::ClientRedundancyState client = c.state.ToClientRedundancyState();
        EXPECT_EQ(client.currentServer, c.server);
        EXPECT_EQ(client.serverState, c.serverState);
        EXPECT_EQ(client.networkIdx, c.network);
    }
}

TEST(RestPollStateTest, TextNamesTheCurrentServerFirst)
{
    const std::pair<RestPollState, const wchar_t*> cases[] = {
        {RestPollState{}, L"current: A (state: Inactive, network: 0) , other: B (state: Inactive, network: 0)"},
        {Pair(2, 1, 1, 0), L"current: A (state: Active, network: 1) , other: B (state: Standby, network: 0)"},
        {Pair(1, 2, 0, 1), L"current: B (state: Active, network: 1) , other: A (state: Standby, network: 0)"},
        {Pair(9, 2, 0, 0), L"current: B (state: Active, network: 0) , other: A (state: Invalid, network: 0)"},
        {Pair(-1, 0, 0, 0), L"current: A (state: Invalid, network: 0) , other: B (state: Inactive, network: 0)"},
    };
    for (const auto& [state, text] : cases)
        EXPECT_EQ(state.ToString(), text);
}

TEST(RestPollStateTest, PollReportEventCarriesThePictureUnderId9)
{
    using OrvanelCommon::Event::RestPollStateEvent;
    const RestPollState picture = Pair(1, 2, 0, 1);
    const std::shared_ptr<Sync::Event> event = std::make_shared<RestPollStateEvent>(picture);
    EXPECT_EQ(event->GetEventId(), 9);
    EXPECT_EQ(RestPollStateEvent::kEventId, 9);
    EXPECT_EQ(std::static_pointer_cast<RestPollStateEvent>(event)->m_data, picture);
}
} // namespace
