// The JSON-over-TCP side inside the program: logins checked against the REST
// sessions, "rest-notifications-ready" after a change, the "tcp." control
// commands, and the shared received log.

#include "FrameClient.h"
#include "ServerFixture.h"

namespace testserver::tests
{
namespace
{
// Drives the JSON-over-TCP port and the REST port of one running program together, to prove that
// they share sessions, notifications and the log. A test logs in over REST, hands that session to
// an audio login over TCP, and then waits for named messages while it makes REST or control
// requests. The ports and the CA file come from the ready line, so the base SetUp has to run
// first. A sent login is not yet an accepted one: the tests read the answer, "audio-connect" or
// "error", before they rely on it.
class JsonTcpTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        ASSERT_TRUE(m_ready.contains("tcp")) << m_ready.dump();
        // Keep-alive messages would only be skipped; they are off here.
        ASSERT_EQ(Control({{"cmd", "tcp.set"}, {"idle_ms", 0}})["ok"], true);
    }

    // Returns true once the login is sent, whatever the server makes of it. The session goes in
    // the "StreamId" field, and the caller has to read the answer.
    bool ConnectAudio(client::FrameClient& peer, const std::string& session, const std::string& address = "127.0.0.11")
    {
        std::string error;
        // TCP ports belong to a server, not to an address: an address whose REST port is m_portA
        // gets the port under "A", any other address the one under "B".
        const std::uint16_t port = m_ready["tcp"][PortOf(address) == m_portA ? "A" : "B"].get<std::uint16_t>();
        if (!peer.Connect(address, port, m_ready["ca_file"].get<std::string>(), error))
        {
            // Records the failure without returning, because the fatal ASSERT macros cannot be
            // used in a function that returns a value.
            ADD_FAILURE() << error;
            return false;
        }
        return peer.Send({{"msg", "audio-login"}, {"msg_id", 1}, {"StreamId", session}, {"Channels", 1}});
    }
};

TEST_F(JsonTcpTest, LoginWithARestSessionAndAnnouncementOfChanges)
{
    const std::string session = Login();
    client::FrameClient peer;
    ASSERT_TRUE(ConnectAudio(peer, session));
    // Waiting for the answer makes sure the peer is logged in before the change below, so that the
    // announcement has someone to go to.
    ASSERT_TRUE(peer.ReadMessage("audio-connect").has_value());

    // A change over REST queues a notification and announces it.
    ASSERT_EQ(Send("PUT", "/api/mixer_config", {{"Sine1Freq", 500}}, session).status, 200);
    ASSERT_TRUE(peer.ReadMessage("rest-notifications-ready").has_value());
    const json list = json::parse(Get("/api/notify", session).body);
    // The announcement carries no content that is checked here. The change itself is fetched over
    // REST, and it is the single entry queued so far.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["Type"], "MixerConfigChangeNotify");

    // Scripted batches are announced when asked.
    ASSERT_EQ(Control({{"cmd", "queue_notifications"}, {"kinds", {"ErrorNotify"}}, {"announce", true}})["ok"], true);
    ASSERT_TRUE(peer.ReadMessage("rest-notifications-ready").has_value());
    // Announces by command alone, without queueing anything new.
    ASSERT_EQ(Control({{"cmd", "announce"}, {"server", "A"}})["ok"], true);
    EXPECT_TRUE(peer.ReadMessage("rest-notifications-ready").has_value());

    // The login is in the received log next to the REST requests.
    bool sawLogin = false;
    bool sawRest = false;
    const json log = Control({{"cmd", "log"}});
    for (const json& entry : log["entries"])
    {
        sawRest |= entry.value("source", "") == "rest";
        // Takes the logged verdict on the session instead of just true, so a login that was logged
        // but not matched to the REST session still fails the test.
        if (entry.value("source", "") == "tcp" && entry.value("msg", "") == "audio-login")
            sawLogin = entry.value("session_valid", false);
    }
    EXPECT_TRUE(sawLogin) << log.dump();
    EXPECT_TRUE(sawRest);

    const json peers = Control({{"cmd", "tcp.peers"}});
    ASSERT_EQ(peers["ok"], true) << peers.dump();
    // The one connection of this test, still open because peer is in scope.
    ASSERT_EQ(peers["peers"].size(), 1u);
    EXPECT_EQ(peers["peers"][0]["kind"], "audio");
}

TEST_F(JsonTcpTest, SessionsThatRestNoLongerAcceptsAreRefused)
{
    const std::string kicked = Login();
    ASSERT_EQ(Control({{"cmd", "kick_session"}, {"session", kicked}})["ok"], true);
    // A session that was valid once and one that never existed have to get the same answer. Both
    // are tried on server B's address, although the login was made over REST.
    for (const std::string& session : {kicked, std::string("no-such-session")})
    {
        client::FrameClient peer;
        ASSERT_TRUE(ConnectAudio(peer, session, "127.0.0.21"));
        const std::optional<json> error = peer.ReadMessage("error");
        ASSERT_TRUE(error.has_value()) << session;
        // The default 0 turns a missing code into a failed comparison instead of an exception.
        EXPECT_EQ(error->value("code", 0), 401);
        // The error message is read first and the close awaited after it, so the client is told
        // the reason before it loses the connection.
        EXPECT_TRUE(peer.WaitClosed());
    }
    EXPECT_EQ(Control({{"cmd", "tcp.no-such-command"}})["ok"], false);
}

TEST_F(JsonTcpTest, AnAddressThatRefusesRefusesBothItsPorts)
{
    ASSERT_EQ(Control({{"cmd", "set_address"}, {"address", "127.0.0.12"}, {"mode", "refuse"}})["ok"], true);
    client::FrameClient peer;
    std::string error;
    // Connects directly, because ConnectAudio would record the expected refusal as a test failure.
    EXPECT_FALSE(peer.Connect("127.0.0.12", m_ready["tcp"]["A"].get<std::uint16_t>(), m_ready["ca_file"], error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    EXPECT_TRUE(client::RawExchange("127.0.0.12", m_portA, "GET / HTTP/1.1\r\n\r\n", std::chrono::seconds(10)).refused);
    client::FrameClient other;
    // Same ports, other address of server A: the refusal is bound to the address, and the
    // listeners of its neighbour keep working.
    EXPECT_TRUE(ConnectAudio(other, Login(), "127.0.0.11"));
    EXPECT_TRUE(other.ReadMessage("audio-connect").has_value());
}
} // namespace
} // namespace testserver::tests
