// The server's data kept between runs (--state): written when the server
// ends, however it is told to, served at the next start, and a file that
// cannot be served set aside while the generated configuration is served.

#include "ServerFixture.h"
#include "TestTempDir.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace testserver::tests
{
namespace
{
// Reads in binary, so the result can be compared byte for byte with what a test wrote. A file that
// cannot be opened gives an empty string, not an error.
std::string StateFileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Two servers started with the same path share one state file, which is how a test lets the second
// start see what the first one kept.
testsupport::TestServerOptions StateFileOptions(const std::filesystem::path& state)
{
    testsupport::TestServerOptions options;
    options.extraArgs = {"--state", state.string()};
    return options;
}

// The title of the first abonent the server serves.
std::string StateFileFirstTitle(testsupport::TestServer& server)
{
    const json reply = json::parse(server.Control(R"({"cmd":"configuration"})"), nullptr, false);
    // The collection is found by name, not by position. An empty result means that there is no
    // "abonents" collection or that its first record has no Title, so the damaged-file test
    // asserts that its reference title is not empty before comparing with it.
    for (const json& collection : reply["configuration"]["collections"])
        if (collection["name"] == "abonents")
            return collection["records"][0].value("Title", "");
    return {};
}

TEST(TestServerState, AChangeIsKeptAtTheEndAndServedAtTheNextStartHoweverTheServerEnds)
{
    const struct
    {
        const char* name;
        // Ends the server and returns how it exited, so the same checks after the call fit the
        // three endings.
        std::function<testsupport::TestServerExit(testsupport::TestServer&)> end;
    } endings[] = {
        {"input closed", [](testsupport::TestServer& server) { return server.Stop(); }},
        {"SIGTERM", [](testsupport::TestServer& server) { return server.Signal(SIGTERM); }},
        {"stop command",
         [](testsupport::TestServer& server) {
             (void)server.Control(R"({"cmd":"stop"})");
             // The reply to the command says nothing about the exit, so the exit is waited for
             // separately.
             return server.WaitExit();
         }},
    };
    for (const auto& ending : endings)
    {
        SCOPED_TRACE(ending.name);
        // A new folder for each ending: with a shared one the second ending would find the file of
        // the first, and its start would report "loaded" instead of "none".
        testsupport::TempDir folder;
        const std::filesystem::path state = folder.Path() / "state.json";
        std::string id;
        std::string device;
        {
            testsupport::TestServer first(ServerProgram());
            ASSERT_TRUE(first.Start(StateFileOptions(state))) << first.Error();
            const json ready = json::parse(first.ReadyLine());
            EXPECT_EQ(ready["state"]["outcome"], "none");
            EXPECT_EQ(ready["state"]["file"], state.string());
            const json config = json::parse(first.Control(R"({"cmd":"configuration"})"));
            // The first record is the one to rename because StateFileFirstTitle reads that same
            // record back after the restart.
            for (const json& collection : config["configuration"]["collections"])
                if (collection["name"] == "abonents")
                {
                    id = collection["records"][0]["Id"];
                    device = collection["records"][0]["DeviceId"];
                }
            ASSERT_FALSE(id.empty());
            // A REST change, as the client renames an abonent.
            const std::uint16_t port = ready["rest"]["A"].get<std::uint16_t>();
            // The body of a successful login is a JSON string. It is parsed below and passed as
            // the session of the PUT request.
            const client::Reply login = client::Send("127.0.0.11", port, "POST", "/api/authorization",
                                                     json{{"Login", "admin"}, {"Password", "pw"}}.dump(), "");
            ASSERT_EQ(login.status, 200) << login.body;
            const client::Reply renamed =
                client::Send("127.0.0.11", port, "PUT", "/api/abonent",
                             json{{"Id", id}, {"DeviceId", device}, {"Title", "Kept Title 7"}}.dump(),
                             json::parse(login.body).get<std::string>());
            ASSERT_EQ(renamed.status, 200) << renamed.body;
            EXPECT_FALSE(std::filesystem::exists(state)) << "written only at the end";
            // The file is absent just before this call and must exist after it, which shows that
            // the ending itself writes it.
            const testsupport::TestServerExit exit = ending.end(first);
            EXPECT_TRUE(exit.exitedByItself);
            EXPECT_EQ(exit.code, 0);
        }
        ASSERT_TRUE(std::filesystem::exists(state));
        // Nothing may remain under the ".writing" name once the server has exited.
        EXPECT_FALSE(std::filesystem::exists(state.string() + ".writing"));

        testsupport::TestServer second(ServerProgram());
        ASSERT_TRUE(second.Start(StateFileOptions(state))) << second.Error();
        EXPECT_EQ(json::parse(second.ReadyLine())["state"]["outcome"], "loaded");
        // The outcome "loaded" alone would not prove that the REST change was in the file; the
        // title does.
        EXPECT_EQ(StateFileFirstTitle(second), "Kept Title 7");
    }
}

TEST(TestServerState, ADamagedFileIsSetAsideWithItsTextAndTheGeneratedConfigurationIsServed)
{
    testsupport::TestServer plain(ServerProgram());
    ASSERT_TRUE(plain.Start()) << plain.Error();
    // The reference comes from a server run without --state. Comparing with it later relies on the
    // generated title being the same from one run to the next.
    const std::string generated = StateFileFirstTitle(plain);
    ASSERT_FALSE(generated.empty());
    const std::string whole = plain.Control(R"({"cmd":"configuration"})");
    (void)plain.Stop();
    // A real configuration short of its first collection only: the text stays valid JSON, so the
    // refusal has to come from checking the contents.
    json lacking = json::parse(whole)["configuration"];
    lacking["collections"].erase(0);

    // The cases go from the outside in: text that is not complete JSON, JSON without the marker
    // key, a marked file that lacks one collection, and a marked file whose only collection is the
    // number 42.
    const struct
    {
        const char* name;
        std::string text;
        // Looked for anywhere inside the reported reason, so the words around it are free to
        // differ.
        const char* reason;
    } cases[] = {
        {"cut short", R"({"orv_test_server_state":1,"configuration":{"collections":[)", "not a state file"},
        {"another file's JSON", R"({"collections":[]})", "not a state file"},
        {"a collection missing", json{{"orv_test_server_state", 1}, {"configuration", lacking}}.dump(),
         "is missing"},
        {"a malformed collection",
         json{{"orv_test_server_state", 1}, {"configuration", {{"collections", json::array({42})}}}}.dump(),
         "a collection is an object"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder;
        const std::filesystem::path state = folder.Path() / "state.json";
        // An earlier damaged file stays where it was set aside.
        std::ofstream(state.string() + ".damaged") << "older";
        // The temporary stream is closed at the end of the statement, so the whole text is in the
        // file before the server starts.
        std::ofstream(state, std::ios::binary) << c.text;

        testsupport::TestServer server(ServerProgram());
        ASSERT_TRUE(server.Start(StateFileOptions(state))) << server.Error();
        const json said = json::parse(server.ReadyLine())["state"];
        EXPECT_EQ(said["outcome"], "damaged");
        EXPECT_NE(said.value("reason", "").find(c.reason), std::string::npos) << said.dump();
        // The name ending in ".damaged" is already taken by the older file, so this one must get
        // the suffix "-2" and the older text must stay as it was.
        const std::string aside = state.string() + ".damaged-2";
        EXPECT_EQ(said["set_aside"], aside);
        EXPECT_EQ(StateFileText(aside), c.text);
        EXPECT_EQ(StateFileText(state.string() + ".damaged"), "older");
        EXPECT_EQ(StateFileFirstTitle(server), generated);

        // Its end keeps the served configuration, which the next start serves.
        (void)server.Stop();
        // The damaged file was moved away from this path, so what this start loads can only be
        // what the previous server wrote when it ended.
        testsupport::TestServer next(ServerProgram());
        ASSERT_TRUE(next.Start(StateFileOptions(state))) << next.Error();
        EXPECT_EQ(json::parse(next.ReadyLine())["state"]["outcome"], "loaded");
        EXPECT_EQ(StateFileFirstTitle(next), generated);
    }
}
} // namespace
} // namespace testserver::tests
