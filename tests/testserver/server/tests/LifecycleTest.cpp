// Starting and ending the program: the ready line, the loopback-only rule,
// and the ways it ends by itself.

#include "ServerFixture.h"
#include "TestTempDir.h"

#include <csignal>
#include <filesystem>

namespace testserver::tests
{
namespace
{
// Starts the real program once or more per test and checks how it comes up and how it ends. A
// start either yields a ready line, whose JSON gives the ports, addresses and temporary folder for
// the later steps, or fails with an error text. Endings are judged by exit code and by whether the
// program ended by itself. These tests use plain TEST and create their own server objects, since
// they need different arguments or a start that fails.
TEST(TestServerLifecycle, ReadyLineNamesEveryPortAndTheProgramEndsWhenItsInputCloses)
{
    testsupport::TestServer server(ServerProgram());
    ASSERT_TRUE(server.Start()) << server.Error();
    const json ready = json::parse(server.ReadyLine());
    EXPECT_GT(ready["control"].get<int>(), 0);
    EXPECT_GT(ready["rest"]["A"].get<int>(), 0);
    EXPECT_GT(ready["rest"]["B"].get<int>(), 0);
    // Different ports, so the port alone tells which server a request is meant for.
    EXPECT_NE(ready["rest"]["A"], ready["rest"]["B"]);
    EXPECT_EQ(ready["addresses"]["A"], json::array({"127.0.0.11", "127.0.0.12"}));
    EXPECT_EQ(ready["addresses"]["B"], json::array({"127.0.0.21", "127.0.0.22"}));
    // Copied out now, because the folder is looked up again after the program has ended.
    const std::string temp = ready["temp"].get<std::string>();
    EXPECT_TRUE(std::filesystem::is_directory(temp));

    // Both addresses of a server answer on the one port of that server.
    for (const char* address : {"127.0.0.11", "127.0.0.12"})
    {
        const client::Reply reply = client::Get(address, ready["rest"]["A"].get<std::uint16_t>(),
                                                "/api/server/redundancy/state", "");
        ASSERT_TRUE(reply.ok) << address << ": " << reply.error;
        EXPECT_EQ(reply.status, 200);
    }

    const testsupport::TestServerExit exit = server.Stop();
    EXPECT_TRUE(exit.exitedByItself);
    EXPECT_FALSE(exit.signalled);
    EXPECT_EQ(exit.code, 0);
    EXPECT_FALSE(std::filesystem::exists(temp)) << "a folder the program made is removed at its end";
}

TEST(TestServerLifecycle, EndsOnSigtermAndOnTheStopCommand)
{
    testsupport::TestServer byTerm(ServerProgram());
    ASSERT_TRUE(byTerm.Start()) << byTerm.Error();
    // Exit code 0 shows that the signal is handled: a process with the default action would be
    // killed by SIGTERM and have no exit code of its own.
    const testsupport::TestServerExit term = byTerm.Signal(SIGTERM);
    EXPECT_TRUE(term.exitedByItself);
    EXPECT_EQ(term.code, 0);

    testsupport::TestServer byCommand(ServerProgram());
    ASSERT_TRUE(byCommand.Start()) << byCommand.Error();
    EXPECT_EQ(json::parse(byCommand.Control(R"({"cmd":"stop"})"))["ok"], true);
    // The command is answered before the program goes down, so the reply is read first and the
    // exit awaited separately.
    const testsupport::TestServerExit stopped = byCommand.WaitExit();
    EXPECT_TRUE(stopped.exitedByItself);
    EXPECT_EQ(stopped.code, 0);
}

TEST(TestServerLifecycle, RefusesEveryAddressOutsideTheLoopbackRange)
{
    const struct
    {
        const char* option;
        const char* address;
    } cases[] = {
        {"--address-a1", "10.0.0.1"},     {"--address-b2", "192.168.1.20"}, {"--address-a2", "0.0.0.0"},
        {"--control-address", "8.8.8.8"}, {"--address-b1", "localhost"},    {"--address-a1", "::1"},
        {"--address-a1", "128.0.0.1"},
    };
    for (const auto& c : cases)
    {
        testsupport::TestServer server(ServerProgram());
        EXPECT_FALSE(server.StartWithArgs({c.option, c.address})) << c.address;
        // The text tells a program that gave up by itself from a start that failed for another
        // reason.
        EXPECT_NE(server.Error().find("ended before its ready line"), std::string::npos) << server.Error();
    }

    // Another loopback address is served.
    testsupport::TestServer other(ServerProgram());
    ASSERT_TRUE(other.StartWithArgs({"--address-a1", "127.0.0.31", "--control-address", "127.0.0.2"}))
        << other.Error();
    const json ready = json::parse(other.ReadyLine());
    EXPECT_EQ(ready["addresses"]["A"][0], "127.0.0.31");
    const client::Reply reply =
        client::Get("127.0.0.31", ready["rest"]["A"].get<std::uint16_t>(), "/api/server/redundancy/state", "");
    EXPECT_TRUE(reply.ok) << reply.error;
}

TEST(TestServerLifecycle, BadArgumentsEndTheProgramWithAnError)
{
    // In order: a word for a number, an option without its value, an unknown option, a negative
    // count, an unknown size name, a zero interval, and a port above 65535.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--devices", "many"}, {"--seed"}, {"--no-such-option", "1"}, {"--slots", "-3"},
             {"--size", "huge"}, {"--changes-every", "0"}, {"--tcp-port", "70000"}})
    {
        testsupport::TestServer server(ServerProgram());
        EXPECT_FALSE(server.StartWithArgs(args)) << args[0];
    }
}

TEST(TestServerLifecycle, UsesTheGivenTemporaryFolderAndKeepsIt)
{
    testsupport::TempDir temp;
    testsupport::TestServerOptions options;
    options.tempFolder = (temp / "server").string();
    testsupport::TestServer server(ServerProgram());
    ASSERT_TRUE(server.Start(options)) << server.Error();
    EXPECT_EQ(json::parse(server.ReadyLine())["temp"], options.tempFolder);
    EXPECT_EQ(server.Stop().code, 0);
    // Unlike a folder the program made itself, which is gone after the exit, one given by the
    // caller stays.
    EXPECT_TRUE(std::filesystem::is_directory(options.tempFolder));
}

TEST(TestServerLifecycle, OneSlotsRestPortsMayListenOnTheIpv6Loopback)
{
    testsupport::TestServer server(ServerProgram());
    // "A2" names the second address of server A. It replaces that entry in the address list and
    // leaves the first one alone.
    ASSERT_TRUE(server.StartWithArgs({"--ipv6-loopback", "A2"})) << server.Error();
    const json ready = json::parse(server.ReadyLine());
    EXPECT_EQ(ready["addresses"]["A"][0], "127.0.0.11");
    EXPECT_EQ(ready["addresses"]["A"][1], "::1");
    const auto port = ready["rest"]["A"].get<std::uint16_t>();
    // Both are asked on the same port number, so the IPv6 and the IPv4 listener have to share it.
    // "::1" goes first, which the check of the first log entry below depends on.
    for (const char* address : {"::1", "127.0.0.11"})
    {
        const client::Reply reply = client::Get(address, port, "/api/server/redundancy/state", "");
        EXPECT_TRUE(reply.ok) << address << ": " << reply.error;
    }
    EXPECT_FALSE(client::Get("127.0.0.12", port, "/api/server/redundancy/state", "").ok)
        << "the slot's IPv4 address is no longer served";
    const json log = json::parse(server.Control(R"({"cmd":"log"})"));
    ASSERT_EQ(log["entries"].size(), 2u) << log.dump();
    EXPECT_EQ(log["entries"][0]["address"], "::1");
    EXPECT_EQ(log["entries"][0]["server"], "A");
    // Networks are counted from 1, so the address at index 1 of the list is network 2.
    EXPECT_EQ(log["entries"][0]["network"], 2);

    // An unknown server letter, an address in place of a slot name, and an empty value.
    for (const char* bad : {"C1", "::1", ""})
    {
        testsupport::TestServer refused(ServerProgram());
        EXPECT_FALSE(refused.StartWithArgs({"--ipv6-loopback", bad})) << bad;
    }
}
} // namespace
} // namespace testserver::tests
