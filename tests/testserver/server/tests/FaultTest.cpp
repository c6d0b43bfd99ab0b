// Scripted faults of the REST service, checked on the wire.

#include "ServerFixture.h"
#include "WaitFor.h"

#include <chrono>
#include <future>

namespace testserver::tests
{
namespace
{
// Common ground for the fault tests: a running server with a configuration loaded and one
// logged-in session. A test places faults with a control command, sends requests to the REST port
// and judges what arrives, either as a parsed client::Reply or as raw bytes with the state of the
// connection.
class FaultTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        LoadHandConfiguration();
        m_session = Login();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with
        // an empty session id and mistakes a refused request for a fault.
        ASSERT_FALSE(m_session.empty());
    }

    // Places a fault that is expected to be accepted and returns its id, which remove_fault needs.
    // The spec is taken by value, so adding the command leaves the caller's object alone. A
    // refusal fails the test without ending it; tests that expect a refusal call Control directly
    // instead.
    int SetFault(json spec)
    {
        spec["cmd"] = "set_fault";
        const json reply = Control(spec);
        EXPECT_EQ(reply.value("ok", false), true) << reply.dump();
        return reply.value("id", 0);
    }

    // Spells out a GET for RawExchange, used where the status line, the exact bytes or the state
    // of the connection matter. "Connection: close" asks the server to close after its answer, so
    // a read to the end does not wait on a kept connection.
    std::string RawGet(const std::string& target) const
    {
        return "GET " + target + " HTTP/1.1\r\nHost: x\r\nOrvanel-SessionId: " + m_session + "\r\nConnection: close\r\n\r\n";
    }

    std::string m_session;
};

TEST_F(FaultTest, ForcedStatusesWithAndWithoutErrorBodies)
{
    // Seven statuses with three bodies each make 21 rounds, one request per round.
    for (int status : {400, 401, 404, 421, 440, 500, 503})
    {
        for (const char* body : {"json", "none", "password_expiration"})
        {
            // A fault without "nth" goes on hitting, so the one of the last round must go before
            // the next is set on the same path.
            ASSERT_EQ(Control({{"cmd", "clear_faults"}})["ok"], true);
            SetFault({{"kind", "status"}, {"path", "/api/devices"}, {"status", status}, {"body", body}});
            const client::Reply reply = Get("/api/devices", m_session);
            ASSERT_TRUE(reply.ok) << reply.error;
            EXPECT_EQ(reply.status, status);
            // An empty body is no JSON and json::parse would throw on it, so this case ends before
            // the parsing.
            if (std::string(body) == "none")
            {
                EXPECT_EQ(reply.body, "");
                continue;
            }
            const json error = json::parse(reply.body);
            EXPECT_EQ(error["Status"], status);
            EXPECT_TRUE(error["Title"].is_string());
            EXPECT_TRUE(error["Detail"].is_string());
            EXPECT_EQ(error.contains("PasswordExpirationInfo"), std::string(body) == "password_expiration");
            if (error.contains("PasswordExpirationInfo"))
            {
                EXPECT_TRUE(error["PasswordExpirationInfo"]["UsrLogin"].is_string());
                EXPECT_EQ(error["PasswordExpirationInfo"]["NeedChange"], true);
            }
        }
    }
    // An odd success: the request's own answer under a status no client
    // expects.
    ASSERT_EQ(Control({{"cmd", "clear_faults"}})["ok"], true);
    // The reference has to be read after the clearing and before the next fault; with the last
    // round's 503 still in place it would be an error body.
    const json devices = json::parse(Get("/api/devices", m_session).body);
    SetFault({{"kind", "status"}, {"path", "/api/devices"}, {"status", 299}, {"body", "answer"}});
    const client::Reply odd = Get("/api/devices", m_session);
    ASSERT_TRUE(odd.ok) << odd.error;
    EXPECT_EQ(odd.status, 299);
    // With exceptions off, a broken body parses to a discarded value, which equals nothing; the
    // expectation then fails instead of the test being thrown out of.
    EXPECT_EQ(json::parse(odd.body, nullptr, false), devices);
    ASSERT_EQ(Control({{"cmd", "clear_faults"}})["ok"], true);
    // Other paths are not hit.
    EXPECT_EQ(Get("/api/groups", m_session).status, 200);
    // Refused in turn: a redirect status, a success status without the "answer" body that 299 had
    // above, an unknown kind, a negative wait, an unknown body name and a spec with no kind.
    for (const json& bad : {json{{"kind", "status"}, {"status", 302}}, json{{"kind", "status"}, {"status", 250}},
                            json{{"kind", "explode"}},
                            json{{"kind", "delay"}, {"ms", -5}}, json{{"kind", "status"}, {"status", 500}, {"body", "x"}},
                            json{{"path", "/api/devices"}}})
    {
        json command = bad;
        command["cmd"] = "set_fault";
        EXPECT_EQ(Control(command)["ok"], false) << bad.dump();
    }
}

TEST_F(FaultTest, NthRequestOnlyOrEveryRequest)
{
    // "nth" counts matching requests from 1, beginning when the fault is set. With 2 the three
    // requests get 200, 503, 200.
    SetFault({{"kind", "status"}, {"path", "/api/groups"}, {"status", 503}, {"nth", 2}});
    EXPECT_EQ(Get("/api/groups", m_session).status, 200);
    EXPECT_EQ(Get("/api/groups", m_session).status, 503);
    EXPECT_EQ(Get("/api/groups", m_session).status, 200);

    // The trailing star covers both /api/devices and /api/device/plain, and the method narrows the
    // match further. Without "nth" each matching request is hit.
    const int every = SetFault({{"kind", "status"}, {"path", "/api/device*"}, {"method", "GET"}, {"status", 500}});
    EXPECT_EQ(Get("/api/devices", m_session).status, 500);
    EXPECT_EQ(Get("/api/device/plain", m_session).status, 500);
    EXPECT_EQ(Send("PUT", "/api/device", {{"Id", "plain"}}, m_session).status, 200) << "another method";
    const json list = Control({{"cmd", "faults"}});
    // The first fault has done its work but stays listed, so there are two entries in the order
    // they were set. The second has seen the two GETs; the PUT matched the path but not the method
    // and is not counted.
    ASSERT_EQ(list["faults"].size(), 2u);
    EXPECT_EQ(list["faults"][1]["seen"], 2);
    EXPECT_EQ(Control({{"cmd", "remove_fault"}, {"id", every}})["ok"], true);
    // An id is good for one removal; the second attempt finds nothing and is refused. The request
    // after it shows that the fault no longer acts.
    EXPECT_EQ(Control({{"cmd", "remove_fault"}, {"id", every}})["ok"], false);
    EXPECT_EQ(Get("/api/devices", m_session).status, 200);
}

TEST_F(FaultTest, BodyFaultsBreakTheJsonInTheirOwnWay)
{
    // The intact answer, read before any fault is set, is what the cut and altered ones are
    // measured against. Each fault below has "nth" 1, so it is used up by the one request after it
    // and cannot disturb the next fault on this path.
    const json devices = json::parse(Get("/api/devices", m_session).body);

    SetFault({{"kind", "malformed_json"}, {"path", "/api/devices"}, {"nth", 1}});
    client::Reply reply = Get("/api/devices", m_session);
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(json::parse(reply.body, nullptr, false).is_discarded()) << reply.body;

    SetFault({{"kind", "truncated_json"}, {"path", "/api/devices"}, {"nth", 1}});
    reply = Get("/api/devices", m_session);
    ASSERT_TRUE(reply.ok) << "the length announces the cut body: " << reply.error;
    EXPECT_TRUE(json::parse(reply.body, nullptr, false).is_discarded());
    // The received text must be a true prefix of the intact one. This comparison holds as long as
    // the server writes the same compact form as dump().
    EXPECT_EQ(devices.dump().substr(0, reply.body.size()), reply.body);
    EXPECT_LT(reply.body.size(), devices.dump().size());

    SetFault({{"kind", "non_array"}, {"path", "/api/devices"}, {"nth", 1}});
    reply = Get("/api/devices", m_session);
    EXPECT_TRUE(json::parse(reply.body).is_object());

    // The index counts from 0: element 1 becomes a number while its neighbours stay as they were.
    // Elements 0 to 2 are read below, so the configuration must hold at least three devices.
    SetFault({{"kind", "wrong_element"}, {"path", "/api/devices"}, {"nth", 1}, {"index", 1}});
    const json wrong = json::parse(Get("/api/devices", m_session).body);
    ASSERT_EQ(wrong.size(), devices.size());
    EXPECT_EQ(wrong[0], devices[0]);
    EXPECT_TRUE(wrong[1].is_number());
    EXPECT_EQ(wrong[2], devices[2]);

    EXPECT_EQ(json::parse(Get("/api/devices", m_session).body), devices) << "each fault hit once";
}

TEST_F(FaultTest, NonObjectAnswersAnotherJsonValueWhereARecordBelongs)
{
    const json mixer = json::parse(Get("/api/mixer_config", m_session).body);
    ASSERT_TRUE(mixer.is_object());
    // Pairs of a shape name and the exact value the server has to answer for it. "array" wraps the
    // real record in a list of one; the others replace it altogether.
    const std::pair<const char*, json> cases[] = {
        {"array", json::array({mixer})},
        {"number", json(12345)},
        {"string", json("not a record")},
        {"null", json(nullptr)},
    };
    for (const auto& [shape, expected] : cases)
    {
        SCOPED_TRACE(shape);
        SetFault({{"kind", "non_object"}, {"path", "/api/mixer_config"}, {"nth", 1}, {"shape", shape}});
        const client::Reply reply = Get("/api/mixer_config", m_session);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(json::parse(reply.body, nullptr, false), expected) << reply.body;
        ASSERT_EQ(Control({{"cmd", "clear_faults"}})["ok"], true);
    }
    // Without a shape: an array.
    SetFault({{"kind", "non_object"}, {"path", "/api/mixer_config"}, {"nth", 1}});
    EXPECT_TRUE(json::parse(Get("/api/mixer_config", m_session).body).is_array());
    EXPECT_EQ(json::parse(Get("/api/mixer_config", m_session).body), mixer) << "hit once";
    // "object" is refused because a record already is one and the answer would not be wrong in
    // type; 3 is refused because a shape is given by name.
    for (const json& shape : {json("object"), json(3)})
        EXPECT_EQ(Control({{"cmd", "set_fault"}, {"kind", "non_object"}, {"shape", shape}})["ok"], false)
            << shape.dump();
}

TEST_F(FaultTest, DeepJsonAnswersArraysNestedAsDeepAsAsked)
{
    // From the smallest nesting to one far beyond ordinary data: depth 1 gives "[]", 600 gives
    // 1200 bytes and 100000 gives 200000.
    for (const std::size_t depth : {std::size_t{1}, std::size_t{600}, std::size_t{100000}})
    {
        SCOPED_TRACE(depth);
        SetFault({{"kind", "deep_json"}, {"path", "/api/mixer_config"}, {"nth", 1}, {"depth", depth}});
        const client::Reply reply = Get("/api/mixer_config", m_session);
        EXPECT_EQ(reply.status, 200);
        // Compared as text, so the check does not depend on how a JSON parser copes with the
        // depth.
        EXPECT_EQ(reply.body, std::string(depth, '[') + std::string(depth, ']'));
        ASSERT_EQ(Control({{"cmd", "clear_faults"}})["ok"], true);
    }
    SetFault({{"kind", "deep_json"}, {"path", "/api/mixer_config"}, {"nth", 1}});
    EXPECT_EQ(Get("/api/mixer_config", m_session).body.size(), 200000u) << "100,000 levels unless told";
    EXPECT_EQ(Control({{"cmd", "set_fault"}, {"kind", "deep_json"}, {"depth", -1}})["ok"], false);
}

TEST_F(FaultTest, HugeMemberMakesOneTextMemberOfTheRecordAsLongAsAsked)
{
    // Both reference answers are left changeable, as the test edits them into the expected ones.
    // Comparing whole documents then also shows that nothing but the one member was touched.
    json devices = json::parse(Get("/api/devices", m_session).body);
    ASSERT_TRUE(devices.is_array() && !devices.empty());
    json mixer = json::parse(Get("/api/mixer_config", m_session).body);
    ASSERT_TRUE(mixer.is_object());
    SetFault({{"kind", "huge_member"}, {"path", "/api/devices"}, {"nth", 1}, {"bytes", 100000}});
    // No "member" is given here, and the long text lands in Name.
    devices[0]["Name"] = std::string(100000, 'x'); // a list: its first element
    EXPECT_EQ(json::parse(Get("/api/devices", m_session).body, nullptr, false), devices);
    // Here the answer is a single record and the member is named, so "bytes" 3 puts "xxx" under
    // that key.
    SetFault({{"kind", "huge_member"}, {"path", "/api/mixer_config"}, {"nth", 1}, {"bytes", 3}, {"member", "Extra"}});
    mixer["Extra"] = "xxx";
    EXPECT_EQ(json::parse(Get("/api/mixer_config", m_session).body, nullptr, false), mixer);
    EXPECT_EQ(Control({{"cmd", "set_fault"}, {"kind", "huge_member"}})["ok"], false) << "no length";
    EXPECT_EQ(Control({{"cmd", "set_fault"}, {"kind", "huge_member"}, {"bytes", 10}, {"member", ""}})["ok"], false)
        << "no key";
}

TEST_F(FaultTest, InvalidUtf8PutsBytesThatAreNoCharacterIntoTheFirstText)
{
    // The login in SetUp is already over, so "nth" 1 picks the next POST to this path, which is
    // the one sent below.
    SetFault({{"kind", "invalid_utf8"}, {"path", "/api/authorization"}, {"method", "POST"}, {"nth", 1}});
    // Sent by hand instead of through Login() because the raw body is what counts: the answer is a
    // bare JSON string, so its first text begins right after the opening quote.
    const client::Reply reply = client::Send("127.0.0.11", PortOf("127.0.0.11"), "POST", "/api/authorization",
                                             json{{"Login", "admin"}, {"Password", "secret"}}.dump(), "");
    ASSERT_TRUE(reply.ok) << reply.error;
    EXPECT_EQ(reply.status, 200);
    ASSERT_GE(reply.body.size(), 4u);
    // 0xC3 opens a two-byte UTF-8 sequence and must be followed by a byte from 0x80 to 0xBF; "("
    // is 0x28, so the pair forms no character.
    EXPECT_EQ(reply.body.substr(0, 3), "\"\xC3(") << "a lead byte without its continuation";
    EXPECT_TRUE(json::parse(reply.body, nullptr, false).is_discarded()) << "no JSON reader takes it";
    EXPECT_FALSE(Login().empty()) << "hit once";
}

TEST_F(FaultTest, ChunkedSendsTheSameAnswerWithoutItsLength)
{
    // Long enough for several chunks.
    SetFault({{"kind", "huge_member"}, {"path", "/api/devices"}, {"nth", 1}, {"bytes", 10000}});
    const client::Reply plain = Get("/api/devices", m_session);
    ASSERT_EQ(plain.status, 200);
    EXPECT_EQ(plain.Header("Content-Length"), std::to_string(plain.body.size()));
    // The same fault as before with only "chunked" added, so the two bodies must be equal and any
    // difference comes from the transfer.
    SetFault({{"kind", "huge_member"}, {"path", "/api/devices"}, {"nth", 1}, {"bytes", 10000}, {"chunked", true}});
    const client::Reply chunked = Get("/api/devices", m_session);
    ASSERT_TRUE(chunked.ok) << chunked.error;
    EXPECT_EQ(chunked.Header("Transfer-Encoding"), "chunked");
    // Header gives an empty string for a header that is not there. HTTP does not let a length
    // stand beside a chunked transfer encoding.
    EXPECT_EQ(chunked.Header("Content-Length"), "");
    EXPECT_EQ(chunked.body, plain.body);
    EXPECT_EQ(Control({{"cmd", "set_fault"}, {"kind", "delay"}, {"chunked", 1}})["ok"], false);
}

TEST_F(FaultTest, DelayAnswersIntactAfterTheWait)
{
    SetFault({{"kind", "delay"}, {"path", "/api/groups"}, {"ms", 150}});
    // The clock starts once the fault is set, so the control exchange is not measured. Only the
    // lower bound is checked, since a busy machine can make the answer later but never earlier
    // than the wait.
    const auto start = std::chrono::steady_clock::now();
    const client::Reply reply = Get("/api/groups", m_session);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(json::parse(reply.body)[0]["Id"], "g1");
    EXPECT_GE(elapsed, std::chrono::milliseconds(150));
}

TEST_F(FaultTest, ResetAfterKBytes)
{
    SetFault({{"kind", "reset"}, {"path", "/api/devices"}, {"bytes", 20}});
    const client::RawResult raw = client::RawExchange("127.0.0.11", m_portA, RawGet("/api/devices"),
                                                      std::chrono::seconds(10));
    EXPECT_TRUE(raw.reset);
    // The count starts at the status line, not at the body: 15 characters of "HTTP/1.1 200 OK", 2
    // for the line end and "Con" make 20.
    EXPECT_EQ(raw.bytes, std::string("HTTP/1.1 200 OK\r\nContent-Type: application/json").substr(0, 20));

    // The fault has no "nth", so the ordinary client meets it too and must report a failure, not a
    // short answer.
    const client::Reply reply = Get("/api/devices", m_session);
    EXPECT_FALSE(reply.ok);
}

TEST_F(FaultTest, TrickleDeliversTheWholeAnswerByteByByte)
{
    const std::string expected = Get("/api/groups", m_session).body;
    SetFault({{"kind", "trickle"}, {"path", "/api/groups"}, {"ms", 2}});
    const client::Reply reply = Get("/api/groups", m_session);
    ASSERT_TRUE(reply.ok) << reply.error;
    EXPECT_EQ(reply.body, expected);

    // The parsed reply cannot show how the bytes came in. The raw exchange counts its reads, and
    // more than one means that the answer was delivered in pieces.
    const client::RawResult raw =
        client::RawExchange("127.0.0.11", m_portA, RawGet("/api/groups"), std::chrono::seconds(10));
    EXPECT_TRUE(raw.closed);
    EXPECT_NE(raw.bytes.find(expected), std::string::npos);
    EXPECT_GT(raw.reads, 1);
}

// After the head: the status and headers come at once, the body then byte
// by byte (a slow reader: what arrives before a pause is the head and at
// most a byte of the body).
TEST_F(FaultTest, TrickleAfterTheHeadSendsTheHeadAtOnce)
{
    SetFault({{"kind", "trickle"}, {"path", "/api/groups"}, {"ms", 2000}, {"after_head", true}});
    // The exchange is given 500 ms against a pause of 2000 ms between bytes, so it falls quiet
    // long before the body is through.
    const client::RawResult raw =
        client::RawExchange("127.0.0.11", m_portA, RawGet("/api/groups"), std::chrono::milliseconds(500));
    EXPECT_TRUE(raw.quiet);
    const std::size_t headEnd = raw.bytes.find("\r\n\r\n");
    ASSERT_NE(headEnd, std::string::npos) << raw.bytes;
    EXPECT_EQ(raw.bytes.rfind("HTTP/1.1 200", 0), 0u) << raw.bytes;
    // The 4 covers the blank line that ends the head, the 1 the single body byte that may come
    // before the first pause.
    EXPECT_LE(raw.bytes.size(), headEnd + 4 + 1) << "the body is trickled";
    EXPECT_EQ(Control({{"cmd", "set_fault"}, {"kind", "trickle"}, {"after_head", 1}})["ok"], false);
}

TEST_F(FaultTest, StallMidBodyKeepsTheConnectionOpenWithHalfTheBody)
{
    // Read before the fault is set, since the full length is needed to tell the announced size
    // from the size sent.
    const std::string body = Get("/api/devices", m_session).body;
    SetFault({{"kind", "stall_body"}, {"path", "/api/devices"}});
    const client::RawResult raw = client::RawExchange("127.0.0.11", m_portA, RawGet("/api/devices"),
                                                      std::chrono::milliseconds(300));
    EXPECT_TRUE(raw.quiet);
    EXPECT_FALSE(raw.closed);
    const std::size_t headerEnd = raw.bytes.find("\r\n\r\n");
    ASSERT_NE(headerEnd, std::string::npos);
    EXPECT_NE(raw.bytes.find("Content-Length: " + std::to_string(body.size())), std::string::npos);
    // The head promises the whole body but half of it follows, rounded down: 50 bytes of a body of
    // 101.
    EXPECT_EQ(raw.bytes.substr(headerEnd + 4), body.substr(0, body.size() / 2));
}

TEST_F(FaultTest, HoldKeepsTheAnswerBackUntilReleasedAndServesOthersMeanwhile)
{
    const std::string expected = Get("/api/groups", m_session).body;
    SetFault({{"kind", "hold"}, {"path", "/api/groups"}, {"nth", 1}});
    (void)Control({{"cmd", "clear_log"}});
    // A held Get blocks until the release, so it needs a thread of its own; std::launch::async
    // makes it start now and not first at get().
    std::future<client::Reply> held = std::async(std::launch::async, [&] { return Get("/api/groups", m_session); });
    // The log was emptied just before, so an entry tells that the request has reached the server.
    // Going on earlier could let the next Get arrive first and be held in its place, with this
    // thread stuck in it.
    ASSERT_TRUE(testsupport::WaitFor([&] { return !Control({{"cmd", "log"}})["entries"].empty(); }));
    // A wait of zero only asks whether the answer is there.
    EXPECT_EQ(held.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "answered while held";

    // The next request of the path, and every other, is answered.
    const client::Reply next = Get("/api/groups", m_session);
    EXPECT_EQ(next.status, 200);
    EXPECT_EQ(next.body, expected);
    EXPECT_EQ(Get("/api/devices", m_session).status, 200);

    // The reply tells how many held requests were let go: 1 here, and 0 further down when none is
    // left.
    EXPECT_EQ(Control({{"cmd", "release_held"}})["released"], 1);
    const client::Reply released = held.get();
    ASSERT_TRUE(released.ok) << released.error;
    EXPECT_EQ(released.status, 200);
    EXPECT_EQ(released.body, expected);
    EXPECT_EQ(Control({{"cmd", "release_held"}})["released"], 0);

    // A held request whose client went away: releasing it costs nothing.
    SetFault({{"kind", "hold"}, {"path", "/api/devices"}, {"nth", 1}});
    // RawExchange gives up after 100 ms without a byte received. The request still counts as held,
    // so the release reports 1, and the request after it shows that the server lives on.
    const client::RawResult raw = client::RawExchange("127.0.0.11", m_portA, RawGet("/api/devices"),
                                                      std::chrono::milliseconds(100));
    EXPECT_TRUE(raw.quiet);
    EXPECT_TRUE(raw.bytes.empty()) << raw.bytes;
    EXPECT_EQ(Control({{"cmd", "release_held"}})["released"], 1);
    EXPECT_EQ(Get("/api/devices", m_session).status, 200);
}

TEST_F(FaultTest, EndlessBodyNeverEnds)
{
    SetFault({{"kind", "endless_body"}, {"path", "/api/devices"}});
    // Built by hand to set the body limit, 1 << 20 or 1,048,576 bytes. The limit is what ends the
    // read, as the server never finishes the body.
    client::Request request;
    request.port = m_portA;
    request.target = "/api/devices";
    request.headers = {{"Orvanel-SessionId", m_session}};
    request.bodyLimit = 1 << 20;
    const client::Reply reply = client::Fetch(request);
    EXPECT_FALSE(reply.ok);
    EXPECT_NE(reply.error.find("body limit"), std::string::npos) << reply.error;
    // The server goes on serving others.
    EXPECT_EQ(Get("/api/groups", m_session).status, 200);
}

TEST_F(FaultTest, AnEndlessBodyWithBytesFallsSilentAfterThemOnAnOpenConnection)
{
    // 102,400 bytes of body, after which the server stops sending without ending the answer.
    constexpr std::size_t kSilentAfter = 100 * 1024;
    SetFault({{"kind", "endless_body"}, {"path", "/api/devices"}, {"bytes", kSilentAfter}});
    const client::RawResult raw = client::RawExchange("127.0.0.11", m_portA, RawGet("/api/devices"),
                                                      std::chrono::milliseconds(300));
    EXPECT_TRUE(raw.quiet);
    EXPECT_FALSE(raw.closed);
    EXPECT_FALSE(raw.reset);
    EXPECT_NE(raw.bytes.find("Transfer-Encoding: chunked"), std::string::npos);
    // Whole chunks up to the first that reaches the count, no end chunk.
    EXPECT_GE(raw.bytes.size(), kSilentAfter);
    // The raw bytes also hold the head, the chunk sizes and the part of the last chunk beyond the
    // count; 4096 leaves room for these.
    EXPECT_LT(raw.bytes.size(), kSilentAfter + 4096);
    EXPECT_EQ(raw.bytes.substr(raw.bytes.size() - 2), "\r\n");
    // A chunk of size 0 would end the body, so its absence shows that the answer was left open
    // between two chunks.
    EXPECT_EQ(raw.bytes.find("\r\n0\r\n"), std::string::npos);
    // The server goes on serving others.
    EXPECT_EQ(Get("/api/groups", m_session).status, 200);
}

TEST_F(FaultTest, SwitchOfTheActiveServerOrOfTheNetwork)
{
    // "keep_sessions" lets the session from SetUp stay good across the switch; the second request
    // uses it on the server that has taken over.
    SetFault({{"kind", "switch_server"}, {"path", "/api/notify"}, {"nth", 1}, {"keep_sessions", true}});
    EXPECT_EQ(Get("/api/notify", m_session, "127.0.0.11").status, 421) << "A went standby before answering";
    EXPECT_EQ(Get("/api/notify", m_session, "127.0.0.21").status, 200);

    SetFault({{"kind", "switch_network"}, {"path", "/api/devices"}, {"nth", 1}});
    EXPECT_FALSE(Get("/api/devices", m_session, "127.0.0.21").ok) << "no answer on the network that went down";
    // The fault was used up by the request before, so this failure comes from the network being
    // down: the connection itself is refused. The same session is still served on the other
    // address.
    const client::Reply refused = Get("/api/devices", m_session, "127.0.0.21");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("refused"), std::string::npos) << refused.error;
    EXPECT_EQ(Get("/api/devices", m_session, "127.0.0.22").status, 200);
}

TEST_F(FaultTest, EchoSessionRepeatsTheSessionHeaderInTheReasonAndTheErrorBody)
{
    SetFault({{"kind", "echo_session"}, {"path", "/api/devices"}, {"status", 404}});
    const client::Reply reply = Get("/api/devices", m_session);
    ASSERT_TRUE(reply.ok) << reply.error;
    EXPECT_EQ(reply.status, 404);
    const json error = json::parse(reply.body);
    EXPECT_EQ(error["Status"], 404);
    EXPECT_NE(error["Title"].get<std::string>().find(m_session), std::string::npos) << reply.body;
    EXPECT_NE(error["Detail"].get<std::string>().find(m_session), std::string::npos) << reply.body;
    // The reason phrase is checked on the raw status line. No "nth" is set, so this second request
    // is hit as well.
    const client::RawResult raw = client::RawExchange("127.0.0.11", m_portA, RawGet("/api/devices"),
                                                      std::chrono::seconds(10));
    // rfind with position 0 can match only at the very start, which makes it a test for a prefix.
    EXPECT_EQ(raw.bytes.rfind("HTTP/1.1 404 Refused " + m_session + "\r\n", 0), 0u) << raw.bytes;

    // Without a status the error is 500; the status stays an error status.
    ASSERT_EQ(Control({{"cmd", "clear_faults"}})["ok"], true);
    SetFault({{"kind", "echo_session"}, {"path", "/api/groups"}});
    EXPECT_EQ(Get("/api/groups", m_session).status, 500);
    EXPECT_EQ(Control({{"cmd", "set_fault"}, {"kind", "echo_session"}, {"status", 200}})["ok"], false);
}

TEST_F(FaultTest, RedirectAnswersWithItsStatusAndLocation)
{
    // The target is a path that would answer 200. Seeing the redirect status below therefore also
    // shows that Get does not follow it.
    const std::string location = "http://127.0.0.12:" + std::to_string(m_portA) + "/api/groups";
    for (const int status : {301, 302, 303, 307, 308})
    {
        ASSERT_EQ(Control({{"cmd", "clear_faults"}})["ok"], true);
        SetFault({{"kind", "redirect"}, {"path", "/api/devices"}, {"status", status}, {"location", location}});
        const client::Reply reply = Get("/api/devices", m_session);
        ASSERT_TRUE(reply.ok) << reply.error;
        EXPECT_EQ(reply.status, status);
        EXPECT_EQ(reply.Header("Location"), location);
        EXPECT_EQ(reply.body, "");
    }
    ASSERT_EQ(Control({{"cmd", "clear_faults"}})["ok"], true);
    SetFault({{"kind", "redirect"}, {"path", "/api/devices"}, {"location", "/elsewhere"}});
    EXPECT_EQ(Get("/api/devices", m_session).status, 302) << "302 unless given";
    // A redirect needs a location, given as text, without a line break that would end the header
    // and begin another, and a status that redirects.
    for (const json& bad : {json{{"kind", "redirect"}}, json{{"kind", "redirect"}, {"location", 5}},
                            json{{"kind", "redirect"}, {"location", "/a\r\nX-Injected: 1"}},
                            json{{"kind", "redirect"}, {"location", "/a"}, {"status", 404}}})
    {
        json command = bad;
        command["cmd"] = "set_fault";
        EXPECT_EQ(Control(command)["ok"], false) << bad.dump();
    }
}

TEST_F(FaultTest, ResetWithNoBytesDropsTheConnectionAfterTheRequestWasCarriedOut)
{
    // A kept connection: its second request is reset once read and done.
    SetFault({{"kind", "reset"}, {"path", "/api/group"}, {"method", "POST"}, {"bytes", 0}});
    const std::string create = json{{"Id", "g-new"}, {"Name", "New"}}.dump();
    // Both requests go out in one piece. Neither asks to close, so the connection is kept for the
    // second, and Content-Length tells the server where its body ends.
    const std::string text = "GET /api/groups HTTP/1.1\r\nHost: x\r\nOrvanel-SessionId: " + m_session +
                             "\r\n\r\nPOST /api/group HTTP/1.1\r\nHost: x\r\nOrvanel-SessionId: " + m_session +
                             "\r\nContent-Type: application/json\r\nContent-Length: " +
                             std::to_string(create.size()) + "\r\n\r\n" + create;
    const client::RawResult raw = client::RawExchange("127.0.0.11", m_portA, text, std::chrono::seconds(10));
    EXPECT_TRUE(raw.reset);
    EXPECT_EQ(raw.bytes.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << "the GET was answered";
    // The search starts at 1 to pass over the status line of the first answer; another match would
    // be an answer to the POST.
    EXPECT_EQ(raw.bytes.find("HTTP/1.1", 1), std::string::npos) << "the POST was not";

    const json log = Control({{"cmd", "log"}});
    std::vector<json> rest;
    // Logins and entries from other sources are left out, which leaves the two requests of the raw
    // exchange. The log must be read before the Get below, which would add a third.
    for (const json& entry : log["entries"])
        if (entry.value("source", "") == "rest" && entry["target"] != "/api/authorization")
            rest.push_back(entry);
    ASSERT_EQ(rest.size(), 2u) << log.dump();
    // Requests are numbered from 1 within their connection; 1 and 2 show that both travelled on
    // the same one.
    EXPECT_EQ(rest[0]["connection_request"], 1);
    EXPECT_EQ(rest[1]["method"], "POST");
    EXPECT_EQ(rest[1]["connection_request"], 2);
    // The server carried the create out before it dropped the connection.
    const json groups = json::parse(Get("/api/groups", m_session).body);
    bool created = false;
    for (const json& group : groups)
        created |= group.value("Id", "") == "g-new";
    EXPECT_TRUE(created) << groups.dump();
}
} // namespace
} // namespace testserver::tests
