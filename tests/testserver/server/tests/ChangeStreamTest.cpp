// The server's own stream of changes: each step changes the configuration
// and queues the notification a client fetches, one "change" command or the
// option's period at a time; and the accounts read from a file.

#include "ServerFixture.h"
#include "TestTempDir.h"
#include "WaitFor.h"

#include <fstream>

namespace testserver::tests
{
namespace
{
// Large enough for a connected, enabled device with two abonents and for
// partner connections.
testsupport::TestServerOptions ChangeStreamSizes()
{
    testsupport::TestServerOptions options;
    options.seed = 3;
    options.devices = 12;
    options.abonents = 48;
    options.slotCount = 48;
    options.connections = 12;
    return options;
}

class ChangeStreamTest : public ServerTest
{
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the sizes are in place by then.
    ChangeStreamTest() { m_options = ChangeStreamSizes(); }

    // Fetches what is queued for the session. The function returns a value, so it can't use
    // ASSERT: a bad answer is recorded and an unreadable body comes back as a discarded value,
    // which the caller's is_array() check catches.
    json Notifications(const std::string& session)
    {
        const client::Reply reply = Get("/api/notify", session);
        EXPECT_TRUE(reply.ok && reply.status == 200) << reply.error << reply.body;
        return json::parse(reply.body, nullptr, false);
    }
};

// Logs in before the first change, so that the session is there to receive each notification, and
// keeps a copy of the configuration from before the changes to compare with. Five changes make one
// cycle: 0 a gain, 1 a device going offline, 2 a connection dropped, 3 the device back, 4 the
// connection back.
TEST_F(ChangeStreamTest, ACycleTurnsAGainTakesADeviceOfflineAndBackAndDropsAndMakesAConnection)
{
    const std::string session = Login();
    ASSERT_FALSE(session.empty());
    const json configuration = Control({{"cmd", "configuration"}})["configuration"];
    // One change without a count, then the other four at once.
    const json first = Control({{"cmd", "change"}});
    const json rest = Control({{"cmd", "change"}, {"count", 4}});
    ASSERT_EQ(first.value("ok", false), true) << first.dump();
    ASSERT_EQ(rest.value("ok", false), true) << rest.dump();
    // Both answers are joined into one list, so that index i means the same step in `changes`,
    // `notifications` and `cycle`. The split also shows that the second command carries on where
    // the first stopped.
    json changes = first["changes"];
    for (const json& change : rest["changes"])
        changes.push_back(change);
    ASSERT_EQ(changes.size(), 5u) << changes.dump();
    const json notifications = Notifications(session);
    ASSERT_TRUE(notifications.is_array());
    // Must be an ASSERT: the code below indexes both lists up to 4 without looking at their sizes
    // again.
    ASSERT_EQ(notifications.size(), 5u) << notifications.dump().substr(0, 2000);

    // The notifications keep their id in different places, so each row names the JSON pointer to
    // it: row 0 reads Info.Id and row 2 reads ConnectionId.
    const struct
    {
        const char* change;
        const char* type;
        const char* idPointer;
    } cycle[] = {
        {"gain", "AbonentNotify", "/Info/Id"},
        {"device-offline", "DeviceStateNotify", "/Id"},
        {"connection-dropped", "OrvIntercomConnectionDeleteNotify", "/ConnectionId"},
        {"device-online", "DeviceStateNotify", "/Id"},
        {"connection-made", "OrvIntercomConnectionCreateNotify", "/Connection/Id"},
    };
    for (std::size_t i = 0; i < std::size(cycle); ++i)
    {
        SCOPED_TRACE(cycle[i].change);
        EXPECT_EQ(changes[i].value("change", ""), cycle[i].change);
        EXPECT_FALSE(changes[i].value("text", "").empty());
        EXPECT_EQ(notifications[i].value("Type", ""), cycle[i].type);
        // A pointer that leads nowhere gives null, which then differs from the change's id and
        // fails with the notification printed.
        EXPECT_EQ(notifications[i].value(json::json_pointer(cycle[i].idPointer), json()), changes[i]["id"])
            << notifications[i].dump();
    }
    EXPECT_EQ(notifications[0]["Info"]["InGain"], changes[0]["InGain"]);
    EXPECT_EQ(notifications[1]["State"]["State"], "Disconnected");
    EXPECT_EQ(notifications[3]["State"]["State"], "Connected");
    // Offline, the device keeps no link; back, its links are as they were.
    json linksBefore = json::object();
    // Looks up the state of the device that step 1 took offline, as it was before any change. Only
    // the links its record really has are collected, since reading an absent key from a const
    // record is not allowed.
    for (const json& collection : configuration["collections"])
        if (collection["name"] == "device_states")
            for (const json& state : collection["records"])
                if (state["DeviceId"] == changes[1]["id"])
                    for (const char* link :
                         {"ConnectionStateA1", "ConnectionStateA2", "ConnectionStateB1", "ConnectionStateB2"})
                        if (state.contains(link))
                            linksBefore[link] = state[link];
    // With no link collected the loop below would compare nothing and pass; requiring at least A1
    // prevents that.
    ASSERT_NE(linksBefore.find("ConnectionStateA1"), linksBefore.end()) << "the device's state names no link";
    for (const auto& [link, before] : linksBefore.items())
    {
        SCOPED_TRACE(link);
        EXPECT_EQ(notifications[1]["State"][link], "Disconnected");
        EXPECT_EQ(notifications[3]["State"][link], before);
    }
    // The same device and connection come back, the connection as it was.
    EXPECT_EQ(changes[3]["id"], changes[1]["id"]);
    // Steps 2 and 4 are the pair for the connection, as 1 and 3 are for the device: one takes it
    // away, the other brings it back under the same id.
    EXPECT_EQ(changes[4]["id"], changes[2]["id"]);
    for (const json& collection : configuration["collections"])
        if (collection["name"] == "connections")
            for (const json& connection : collection["records"])
                if (connection["Id"] == changes[2]["id"])
                {
                    EXPECT_EQ(notifications[4]["Connection"]["Name"], connection["Name"]);
                }

    // The configuration holds the changes: the gain stays, the device is
    // online, the connection listed again.
    const json after = Control({{"cmd", "configuration"}})["configuration"];
    for (const json& collection : after["collections"])
    {
        // Gives the record whose `key` equals `id`, or null when there is none. It returns a copy,
        // so a [] on a missing record gives null and the comparison fails instead of stopping the
        // test.
        const auto find = [&](const char* key, const json& id) {
            for (const json& record : collection["records"])
                if (record.value(key, json()) == id)
                    return record;
            return json();
        };
        if (collection["name"] == "abonents")
        {
            // The gain is the one step of the cycle that is not undone, so the abonent must hold
            // the new value reported by change 0.
            EXPECT_EQ(find("Id", changes[0]["id"])["InGain"], changes[0]["InGain"]);
        }
        if (collection["name"] == "device_states")
        {
            EXPECT_EQ(find("DeviceId", changes[1]["id"])["State"], "Connected");
        }
        if (collection["name"] == "connections")
        {
            EXPECT_FALSE(find("Id", changes[2]["id"]).is_null());
        }
    }
}

TEST_F(ChangeStreamTest, ACountOutsideItsRangeIsRefused)
{
    // Covers zero, a number too large, a value of the wrong type and a negative number. The
    // default of true makes an answer without "ok" fail as well.
    for (const json& count : {json(0), json(1001), json("two"), json(-1)})
        EXPECT_EQ(Control({{"cmd", "change"}, {"count", count}}).value("ok", true), false) << count.dump();
}

// Starts a server of its own, because the period is a start option. No "change" command is sent,
// so the notifications counted here come from the server's own timing.
TEST(TestServerChangeStreamOption, TheServerChangesByItselfAtThePeriodGiven)
{
    testsupport::TestServerOptions options = ChangeStreamSizes();
    options.extraArgs = {"--changes-every", "20"};
    testsupport::TestServer server(ServerProgram());
    ASSERT_TRUE(server.Start(options)) << server.Error();
    const json ready = json::parse(server.ReadyLine());
    const client::Reply login = client::Send("127.0.0.11", ready["rest"]["A"].get<std::uint16_t>(), "POST",
                                             "/api/authorization", R"({"Login":"admin","Password":"pw"})", "");
    ASSERT_EQ(login.status, 200) << login.body;
    // The login answers with a bare JSON string; parsing it removes the quotes, which must not end
    // up in the session id.
    const std::string session = json::parse(login.body).get<std::string>();
    std::size_t pending = 0;
    // Polls until at least three notifications wait for the session, enough to show that the
    // changes repeat. `pending` lives outside the lambda so that a failure can print the last
    // count seen.
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            const json reply =
                json::parse(server.Control(json{{"cmd", "pending"}, {"session", session}}.dump()), nullptr, false);
            pending = reply.value("count", std::size_t{0});
            return pending >= 3;
        },
        std::chrono::seconds(60)))
        << pending;
}

TEST(TestServerAccountsFile, OnlyTheAccountsOfTheFileLogIn)
{
    testsupport::TempDir dir;
    const std::string file = (dir.Path() / "accounts.json").string();
    // The temporary stream is destroyed at the end of the statement, which writes the file out and
    // closes it before the server starts and reads it.
    std::ofstream(file) << R"([{"Login":"admin","Password":"first-pw"},{"Login":"operator","Password":"second-pw"}])";
    testsupport::TestServerOptions options;
    options.extraArgs = {"--accounts", file};
    testsupport::TestServer server(ServerProgram());
    ASSERT_TRUE(server.Start(options)) << server.Error();
    const std::uint16_t port = json::parse(server.ReadyLine())["rest"]["A"].get<std::uint16_t>();
    // The third case joins a known login with the other account's password, so it fails if the two
    // are checked separately; the fourth uses a known password with an unknown login.
    const struct
    {
        const char* login;
        const char* password;
        int status;
    } cases[] = {{"admin", "first-pw", 200}, {"operator", "second-pw", 200}, {"admin", "second-pw", 403},
                 {"someone", "first-pw", 403}};
    for (const auto& c : cases)
        EXPECT_EQ(client::Send("127.0.0.11", port, "POST", "/api/authorization",
                               json{{"Login", c.login}, {"Password", c.password}}.dump(), "")
                      .status,
                  c.status)
            << c.login << " " << c.password;

    // A file that is missing or not a list of accounts ends the start.
    std::ofstream(file, std::ios::trunc) << R"({"Login":"admin"})";
    // By now `file` holds one object where a list is expected, and the second path was never
    // created. Each gets a new server, since the start itself is what must fail.
    for (const std::string& bad : {file, (dir.Path() / "missing.json").string()})
    {
        testsupport::TestServer refused(ServerProgram());
        EXPECT_FALSE(refused.StartWithArgs({"--accounts", bad})) << bad;
    }
}
} // namespace
} // namespace testserver::tests
