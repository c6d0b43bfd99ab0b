// The control port: the received log, per-address behaviour, loading and
// refusing bad commands.

#include "ServerFixture.h"

#include <string>
#include <vector>

namespace testserver::tests
{
namespace
{
using ControlTest = ServerTest;

TEST_F(ControlTest, LogHoldsWhatWasReceivedAsItWasReceived)
{
    LoadHandConfiguration();
    // Empties the log, so that the single entry expected below can only be the request sent by
    // this test.
    ASSERT_EQ(Control({{"cmd", "clear_log"}})["ok"], true);
    // The encoded id and the query must appear in the log exactly as sent; a server that logged
    // the decoded path would fail the comparison of `target`.
    const std::string target = "/api/device/" + ClientEncoded(kAwkwardId) + "?x=1";
    client::Request request;
    request.address = "127.0.0.22";
    request.port = m_portB;
    request.method = "PUT";
    request.target = target;
    request.body = "{\"Name\":\"ü\"}";
    request.headers = {{"Orvanel-SessionId", "abc"}, {"X-Probe", "one two"}};
    ASSERT_TRUE(client::Fetch(request).ok);

    // Returns the entries and empties the log in one command; the later "log" command, which finds
    // none, shows that the clearing took place.
    const json log = Control({{"cmd", "log"}, {"clear", true}});
    ASSERT_EQ(log["ok"], true);
    ASSERT_EQ(log["entries"].size(), 1u);
    const json& entry = log["entries"][0];
    EXPECT_EQ(entry["method"], "PUT");
    EXPECT_EQ(entry["target"], target);
    EXPECT_EQ(entry["body"], "{\"Name\":\"ü\"}");
    EXPECT_EQ(entry["address"], "127.0.0.22");
    EXPECT_EQ(entry["server"], "B");
    EXPECT_EQ(entry["network"], 2);
    EXPECT_EQ(entry["tls"], false);
    // The client adds headers of its own, such as Host and Content-Type, so the two of interest
    // are searched for and the list is not compared as a whole. Each logged header is a [name,
    // value] pair.
    bool sawSession = false;
    bool sawProbe = false;
    for (const json& header : entry["headers"])
    {
        sawSession |= header == json::array({"Orvanel-SessionId", "abc"});
        sawProbe |= header == json::array({"X-Probe", "one two"});
    }
    EXPECT_TRUE(sawSession);
    EXPECT_TRUE(sawProbe);
    EXPECT_EQ(Control({{"cmd", "log"}})["entries"].size(), 0u) << "the log was cleared";

    // Bytes that are not UTF-8 are logged, not refused.
    request.body = std::string("\xff\xfe", 2);
    ASSERT_TRUE(client::Fetch(request).ok);
    // One entry, not two: the first request left the log with the "clear" above, and the "log"
    // command since then did not add to it.
    EXPECT_EQ(Control({{"cmd", "log"}})["entries"].size(), 1u);
}

// Puts one address of each server into a failing mode and checks that the other address of the
// same server still answers, so a mode set for a whole server would be noticed.
TEST_F(ControlTest, EachAddressAnswersStallsOrRefusesOnItsOwn)
{
    ASSERT_EQ(Control({{"cmd", "set_address"}, {"address", "127.0.0.11"}, {"mode", "refuse"}})["ok"], true);
    ASSERT_EQ(Control({{"cmd", "set_address"}, {"address", "B2"}, {"mode", "stall"}})["ok"], true);
    const std::string request = "GET /api/server/redundancy/state HTTP/1.1\r\nHost: x\r\n\r\n";

    EXPECT_TRUE(client::RawExchange("127.0.0.11", m_portA, request, std::chrono::seconds(10)).refused);
    // A stalled address accepts the connection but sends nothing, so the exchange ends as quiet
    // after 300 ms. A refused one fails at connect and never uses its 10 seconds.
    const client::RawResult stalled =
        client::RawExchange("127.0.0.22", m_portB, request, std::chrono::milliseconds(300));
    EXPECT_FALSE(stalled.refused);
    EXPECT_TRUE(stalled.quiet);
    EXPECT_EQ(stalled.bytes, "");
    for (const char* address : {"127.0.0.12", "127.0.0.21"})
        EXPECT_EQ(client::Get(address, PortOf(address), "/api/server/redundancy/state", "").status, 200) << address;

    // Both modes are lifted on the running server, and the same addresses must then answer again.
    ASSERT_EQ(Control({{"cmd", "set_address"}, {"address", "127.0.0.11"}, {"mode", "answer"}})["ok"], true);
    ASSERT_EQ(Control({{"cmd", "set_address"}, {"address", "127.0.0.22"}, {"mode", "answer"}})["ok"], true);
    for (const char* address : {"127.0.0.11", "127.0.0.22"})
        EXPECT_EQ(client::Get(address, PortOf(address), "/api/server/redundancy/state", "").status, 200) << address;

    // An address the server doesn't have and a mode it doesn't know are both turned down.
    EXPECT_EQ(Control({{"cmd", "set_address"}, {"address", "127.0.0.99"}, {"mode", "refuse"}})["ok"], false);
    EXPECT_EQ(Control({{"cmd", "set_address"}, {"address", "127.0.0.11"}, {"mode", "sleep"}})["ok"], false);
}

TEST_F(ControlTest, LoadsBySeedAndSizesOrByDocument)
{
    const json bySeed = Control({{"cmd", "load"}, {"seed", 7}, {"devices", 3}, {"connections", 2}});
    ASSERT_EQ(bySeed["ok"], true) << bySeed.dump();
    ASSERT_TRUE(bySeed["collections"].is_array());
    // Without this flag a missing device collection would skip the checks inside the loop and the
    // test would pass.
    bool sawDevices = false;
    for (const json& c : bySeed["collections"])
        if (c["listPath"] == "/api/devices")
        {
            sawDevices = true;
            // The count in the command's answer and the list served to a client must both be the 3
            // devices asked for.
            EXPECT_EQ(c["count"], 3);
            const std::string session = Login();
            EXPECT_EQ(json::parse(Get("/api/devices", session).body).size(), 3u);
        }
    EXPECT_TRUE(sawDevices);

    // Each command is valid JSON with one wrong part: a configuration that is a number, a
    // collection name that is a number, records that are no list, a negative size and a seed that
    // is text.
    for (const json& bad : {json{{"cmd", "load"}, {"configuration", 5}},
                            json{{"cmd", "load"}, {"configuration", {{"collections", {{{"name", 1}}}}}}},
                            json{{"cmd", "load"}, {"configuration", {{"collections", {{{"idKey", "Id"}, {"records", 3}}}}}}},
                            json{{"cmd", "load"}, {"devices", -1}}, json{{"cmd", "load"}, {"seed", "x"}}})
        EXPECT_EQ(Control(bad)["ok"], false) << bad.dump();
}

// The configuration answered is what "load" takes: loaded back, it serves
// the same lists; changed before, it serves the change.
TEST_F(ControlTest, TheConfigurationAnsweredLoadsBackAsItWas)
{
    ASSERT_EQ(Control({{"cmd", "load"}, {"seed", 3}, {"devices", 4}, {"abonents", 8}, {"connections", 3}})["ok"], true);
    const std::string session = Login();
    ASSERT_FALSE(session.empty());
    const std::vector<std::string> paths = {"/api/devices", "/api/orv_intercom/connections", "/api/groups",
                                            "/api/automation/state_machines", "/api/mixer_config"};
    // The bodies are kept as text, so the comparison after the reload also notices a changed order
    // of records or keys, not only changed values.
    std::vector<std::string> served;
    for (const std::string& path : paths)
        served.push_back(Get(path, session).body);

    json answer = Control({{"cmd", "configuration"}});
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    json configuration = answer["configuration"];
    ASSERT_TRUE(configuration["collections"].is_array());
    ASSERT_EQ(Control({{"cmd", "load"}, {"configuration", configuration}})["ok"], true);
    // Uses the session from before the reload, so this also requires that "load" leaves logged-in
    // sessions valid.
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(Get(paths[i], session).body, served[i]) << paths[i];
    EXPECT_EQ(Control({{"cmd", "configuration"}})["configuration"], configuration);

    // Edits the copy in place through a non-const reference. The new group goes to the end of the
    // records, which is why it is expected last in the served list.
    for (json& collection : configuration["collections"])
        if (collection["name"] == "groups")
            collection["records"].push_back({{"Id", "g-added"}, {"Name", "Added"}, {"Color", 255}});
    ASSERT_EQ(Control({{"cmd", "load"}, {"configuration", configuration}})["ok"], true);
    const json groups = json::parse(Get("/api/groups", session).body);
    // Calling back() on an empty array is undefined, so an empty list has to end the test here.
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.back()["Id"], "g-added");
}

TEST_F(ControlTest, RefusesMalformedAndUnknownCommands)
{
    // In order: no JSON at all, JSON that is no object, a command of the wrong type, no command,
    // and an unknown one. They go through m_server.Control as raw text because the fixture's
    // helper takes a JSON value and could not send the first.
    for (const char* line : {"not json", "[1,2]", "{\"cmd\": 5}", "{}", "{\"cmd\": \"no_such\"}"})
    {
        const json reply = json::parse(m_server.Control(line), nullptr, false);
        ASSERT_TRUE(reply.is_object()) << line;
        EXPECT_EQ(reply["ok"], false) << line;
        EXPECT_TRUE(reply["error"].is_string());
    }
    EXPECT_EQ(Control({{"cmd", "ping"}})["ok"], true) << "the connection stays usable";
}
} // namespace
} // namespace testserver::tests
