// REST over HTTPS with the certificates made at start, and the wrong
// certificates that a verifying client must refuse.

#include "ServerFixture.h"

#include <filesystem>

namespace testserver::tests
{
namespace
{
// Adds an HTTPS request to the server fixture. The ports and the path of the CA file come from the
// server's ready line, so the tests hold no fixed port.
class TlsTest : public ServerTest
{
protected:
    client::Reply Fetch(const std::string& address, bool verify)
    {
        client::Request request;
        request.address = address;
        request.port = m_ready["rest_tls"][address < std::string("127.0.0.2") ? "A" : "B"].get<std::uint16_t>();
        request.target = "/api/server/redundancy/state";
        request.tls = true;
        // Without a CA file the request goes out unverified, which lets a test tell a client's
        // refusal from a server that does not answer.
        if (verify)
            request.caFile = m_ready["ca_file"].get<std::string>();
        return client::Fetch(request);
    }
};

TEST_F(TlsTest, ServesTheSameModelOverHttpsWithCertificatesNamingEachAddress)
{
    ASSERT_TRUE(m_ready.contains("rest_tls")) << m_ready.dump();
    EXPECT_TRUE(std::filesystem::is_regular_file(m_ready["ca_file"].get<std::string>()));
    for (const char* address : {"127.0.0.11", "127.0.0.12", "127.0.0.21", "127.0.0.22"})
    {
        const client::Reply reply = Fetch(address, true);
        ASSERT_TRUE(reply.ok) << address << ": " << reply.error;
        // Both servers answer the same target, and the state in the answer shows which of them was
        // reached: A is active and B is on standby.
        EXPECT_EQ(json::parse(reply.body)["ServerState"], address < std::string("127.0.0.2") ? "Active" : "Standby");
    }
    const json log = Control({{"cmd", "log"}});
    // Exactly four entries means that the log held nothing before the loop. Entries follow the
    // order of the requests, so the last one belongs to 127.0.0.22.
    ASSERT_EQ(log["entries"].size(), 4u);
    EXPECT_EQ(log["entries"][0]["tls"], true);
    EXPECT_EQ(log["entries"][3]["address"], "127.0.0.22");
}

// Large answers leave head and body as separate writes; over TLS a body of
// several hundred kilobytes must still arrive whole, the same bytes as over
// plain HTTP, and the connection stay usable.
TEST_F(TlsTest, LargeAnswersArriveWholeOverHttpsAsOverHttp)
{
    const std::string session = Login();
    json kinds = json::array();
    for (int i = 0; i < 1000; ++i)
        kinds.push_back(i % 2 == 0 ? "DeviceCreateNotify" : "ErrorNotify");
    std::string bodies[2];
    for (const bool tls : {true, false})
    {
        // The same 1000 kinds are queued again before each fetch, so the two answers carry equal
        // batches and can be compared byte for byte.
        ASSERT_EQ(Control({{"cmd", "queue_notifications"}, {"kinds", kinds}, {"session", session}})["ok"], true);
        client::Request request;
        request.port = m_ready[tls ? "rest_tls" : "rest"]["A"].get<std::uint16_t>();
        request.target = "/api/notify";
        request.headers = {{"Orvanel-SessionId", session}};
        request.tls = tls;
        if (tls)
            request.caFile = m_ready["ca_file"].get<std::string>();
        const client::Reply reply = client::Fetch(request);
        ASSERT_TRUE(reply.ok) << (tls ? "https: " : "http: ") << reply.error;
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(reply.Header("Content-Length"), std::to_string(reply.body.size()));
        // Index 0 holds the HTTPS body and index 1 the plain one, whatever the order of the loop.
        bodies[tls ? 0 : 1] = reply.body;
    }
    // Guards the test itself: 256 * 1024 is 262144 bytes, so the 1000 notifications must average
    // more than 262 bytes each. A smaller answer would pass the comparison without testing a large
    // transfer.
    EXPECT_GT(bodies[0].size(), 256u * 1024u);
    EXPECT_EQ(bodies[0], bodies[1]);
    EXPECT_EQ(json::parse(bodies[0]).size(), kinds.size());
    EXPECT_TRUE(Fetch("127.0.0.11", true).ok) << "the connection's server still answers";
}

TEST_F(TlsTest, WrongCertificatesAreRefusedByAVerifyingClientOnly)
{
    for (const char* identity : {"self-signed", "unrelated", "wrong-address"})
    {
        // The certificate is exchanged while the server runs, and the next connection must already
        // meet the new one.
        ASSERT_EQ(Control({{"cmd", "set_identity"}, {"server", "A"}, {"identity", identity}})["ok"], true);
        const client::Reply verified = Fetch("127.0.0.11", true);
        EXPECT_FALSE(verified.ok) << identity;
        EXPECT_NE(verified.error.find("handshake"), std::string::npos) << verified.error;
        EXPECT_TRUE(Fetch("127.0.0.12", false).ok) << identity << ": a client that checks nothing still talks";
        EXPECT_TRUE(Fetch("127.0.0.21", true).ok) << "server B keeps its own certificate";
    }
    ASSERT_EQ(Control({{"cmd", "set_identity"}, {"server", "A"}, {"identity", "server-a"}})["ok"], true);
    EXPECT_TRUE(Fetch("127.0.0.11", true).ok);
    // An unknown identity name has to be answered with an error rather than ignored.
    EXPECT_EQ(Control({{"cmd", "set_identity"}, {"server", "A"}, {"identity", "forged"}})["ok"], false);
}

TEST_F(TlsTest, ConnectionsAndHandshakesAreCountedPerAddress)
{
    // The counters must start at zero, otherwise the absolute numbers expected below would not
    // hold. It also means that starting the server opens no counted connection.
    const json before = Control({{"cmd", "connections"}});
    ASSERT_EQ(before["ok"], true) << before.dump();
    for (const char* slot : {"A1", "A2", "B1", "B2"})
        EXPECT_EQ(before[slot], (json{{"accepted", 0}, {"handshakes", 0}})) << slot;

    // The Beast client opens a connection for every request.
    ASSERT_TRUE(Fetch("127.0.0.11", true).ok);
    ASSERT_TRUE(Fetch("127.0.0.11", true).ok);
    ASSERT_TRUE(Fetch("127.0.0.22", true).ok);
    client::Request plain;
    plain.address = "127.0.0.12";
    plain.port = m_ready["rest"]["A"].get<std::uint16_t>();
    plain.target = "/api/server/redundancy/state";
    ASSERT_TRUE(client::Fetch(plain).ok);
    // A refused handshake is a connection without one.
    ASSERT_EQ(Control({{"cmd", "set_identity"}, {"server", "B"}, {"identity", "self-signed"}})["ok"], true);
    EXPECT_FALSE(Fetch("127.0.0.21", true).ok);

    const json after = Control({{"cmd", "connections"}});
    // A1 had two HTTPS requests, hence 2 and 2. A2 had one plain HTTP request, accepted with no
    // handshake. B1 had the client that refused the self-signed certificate, and B2 one complete
    // HTTPS request.
    const std::pair<const char*, json> expected[] = {
        {"A1", {{"accepted", 2}, {"handshakes", 2}}},
        {"A2", {{"accepted", 1}, {"handshakes", 0}}},
        {"B1", {{"accepted", 1}, {"handshakes", 0}}},
        {"B2", {{"accepted", 1}, {"handshakes", 1}}},
    };
    for (const auto& [slot, counts] : expected)
        EXPECT_EQ(after[slot], counts) << slot;
}

TEST_F(TlsTest, AHandshakeOfGarbageDoesNotStopTheServer)
{
    const std::uint16_t port = m_ready["rest_tls"]["A"].get<std::uint16_t>();
    // Plain HTTP text sent to the TLS port is not a handshake. The server may end the connection
    // with an orderly close or a reset; either is accepted, but leaving it open is not.
    const client::RawResult raw =
        client::RawExchange("127.0.0.11", port, "GET / HTTP/1.1\r\n\r\n", std::chrono::seconds(10));
    EXPECT_TRUE(raw.closed || raw.reset);
    EXPECT_TRUE(Fetch("127.0.0.11", true).ok);
}
} // namespace
} // namespace testserver::tests
