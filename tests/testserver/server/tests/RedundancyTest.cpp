// The redundancy state on all four addresses, switching the active server,
// the standby answers, and sessions across a switch.

#include "ServerFixture.h"

namespace testserver::tests
{
namespace
{
using RedundancyTest = ServerTest;

// The session argument is empty because the state is answered without a login. A wrong status is
// recorded but does not stop the test, and a body that is not JSON comes back as a discarded value
// instead of an exception.
json StateAt(const std::string& address, std::uint16_t port)
{
    const client::Reply reply = client::Get(address, port, "/api/server/redundancy/state", "");
    EXPECT_EQ(reply.status, 200) << address;
    return json::parse(reply.body, nullptr, false);
}

TEST_F(RedundancyTest, EveryAddressAnswersItsServersState)
{
    // Two addresses belong to each server: .11 and .12 to A, .21 and .22 to B. The partner column
    // mirrors the state column, since each server reports the other one's state there.
    const struct
    {
        const char* address;
        const char* state;
        const char* partner;
    } cases[] = {{"127.0.0.11", "Active", "Standby"},
                 {"127.0.0.12", "Active", "Standby"},
                 {"127.0.0.21", "Standby", "Active"},
                 {"127.0.0.22", "Standby", "Active"}};
    for (const auto& c : cases)
    {
        const json state = StateAt(c.address, PortOf(c.address));
        EXPECT_EQ(state["ServerState"], c.state) << c.address;
        EXPECT_EQ(state["PartnerState"], c.partner) << c.address;
        EXPECT_EQ(state["StorageSyncState"], true);
        EXPECT_EQ(state["ErrorDesc"], "");
        EXPECT_EQ(state["MainLinkState"], "StateConnected");
        EXPECT_EQ(state["ReserveLinkState"], "StateConnected");
    }

    // Sets several members of B in one command. The answers below are read through .22, while the
    // last check reads A, which the command did not name but which must now report its partner as
    // Inactive.
    const json set = Control({{"cmd", "set_redundancy"}, {"server", "B"}, {"ServerState", "Inactive"},
                              {"MainLinkState", "WaitConnect"}, {"ErrorDesc", "Диск полон"},
                              {"StorageSyncState", false}, {"PartnerState", "Inactive"}});
    ASSERT_EQ(set["ok"], true) << set.dump();
    const json b = StateAt("127.0.0.22", m_portB);
    EXPECT_EQ(b["ServerState"], "Inactive");
    EXPECT_EQ(b["MainLinkState"], "WaitConnect");
    EXPECT_EQ(b["ErrorDesc"], "Диск полон");
    EXPECT_EQ(b["StorageSyncState"], false);
    EXPECT_EQ(b["PartnerState"], "Inactive");
    EXPECT_EQ(StateAt("127.0.0.11", m_portA)["PartnerState"], "Inactive");

    // One broken thing per command: a server that does not exist, a state name outside the known
    // ones, a number where a text belongs, and a member that is not known.
    for (const json& bad : {json{{"cmd", "set_redundancy"}, {"server", "C"}, {"ServerState", "Active"}},
                            json{{"cmd", "set_redundancy"}, {"server", "A"}, {"ServerState", "Sleeping"}},
                            json{{"cmd", "set_redundancy"}, {"server", "A"}, {"MainLinkState", 3}},
                            json{{"cmd", "set_redundancy"}, {"server", "A"}, {"Unknown", 1}}})
        EXPECT_EQ(Control(bad)["ok"], false) << bad.dump();
}

TEST_F(RedundancyTest, StandbyServerRefusesNotificationsAndStatisticsWith421)
{
    // The login goes through server A, yet the session is used on B below. An answer of 421 rather
    // than 401 there shows that B knows the session and refuses only the request.
    const std::string session = Login();
    EXPECT_EQ(Get("/api/notify", session, "127.0.0.11").status, 200);
    EXPECT_EQ(Get("/api/server_statistics", session, "127.0.0.12").status, 200);
    for (const char* address : {"127.0.0.21", "127.0.0.22"})
    {
        for (const char* target : {"/api/notify", "/api/server_statistics"})
        {
            const client::Reply reply = Get(target, session, address);
            EXPECT_EQ(reply.status, 421) << address << target;
            EXPECT_EQ(json::parse(reply.body, nullptr, false).value("Status", 0), 421);
        }
        // Other requests are served by both servers.
        EXPECT_EQ(Get("/api/devices", session, address).status, 200) << address;
    }
}

TEST_F(RedundancyTest, PutSwitchesTheActiveServerAndSessionsSurviveOrNotAsScripted)
{
    const std::string session = Login();
    // The PUT is sent to the standby server and makes it the active one. The checks that follow
    // read B through its other address and expect A to have stepped down without being told.
    const client::Reply put = Send("PUT", "/api/server/redundancy/state", {{"ServerState", "Active"}}, session,
                                   "127.0.0.21");
    ASSERT_EQ(put.status, 200) << put.body;
    EXPECT_EQ(json::parse(put.body), json({{"ServerState", "Active"}}));
    EXPECT_EQ(StateAt("127.0.0.11", m_portA)["ServerState"], "Standby");
    EXPECT_EQ(StateAt("127.0.0.22", m_portB)["ServerState"], "Active");
    EXPECT_EQ(Get("/api/notify", session, "127.0.0.21").status, 200) << "the session survived";
    EXPECT_EQ(Get("/api/notify", session, "127.0.0.11").status, 421);

    // PUT needs a session and a readable state.
    EXPECT_EQ(Send("PUT", "/api/server/redundancy/state", {{"ServerState", "Active"}}, "", "127.0.0.11").status, 401);
    // The session is valid here, so 400 can only come from the state name.
    EXPECT_EQ(Send("PUT", "/api/server/redundancy/state", {{"ServerState", "Up"}}, session, "127.0.0.11").status, 400);

    // A becomes active again and the sessions are dropped. The old session then gets 401 from A,
    // not 421, because an active server does serve this target. A fresh login is needed before the
    // last switch, which keeps the sessions.
    ASSERT_EQ(Control({{"cmd", "switch_active"}, {"server", "A"}, {"keep_sessions", false}})["ok"], true);
    EXPECT_EQ(StateAt("127.0.0.12", m_portA)["ServerState"], "Active");
    EXPECT_EQ(Get("/api/notify", session, "127.0.0.11").status, 401) << "the switch dropped the sessions";
    const std::string again = Login();
    ASSERT_EQ(Control({{"cmd", "switch_active"}, {"server", "B"}, {"keep_sessions", true}})["ok"], true);
    EXPECT_EQ(Get("/api/notify", again, "127.0.0.22").status, 200);
}
} // namespace
} // namespace testserver::tests
