/*
 * Pins how ServerConnection is filled, read, written and compared. Three starting points are kept
 * apart: a constructed object, the SetDefaults connection, and what FromJson puts in for missing
 * members. The last test covers the two endpoint comparisons, where a changed address counts for
 * both protocols, and a changed port only for its own.
 */
#include "config/ServerConnection.h"

#include <gtest/gtest.h>

#include <functional>

#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace OrvAdmin
{
namespace
{
ServerConnection ReadConnection(const wchar_t* text)
{
    JSON::Value value;
    EXPECT_TRUE(JSON::ParseText(text, value)) << text;
    ServerConnection connection;
    // Both lists start with an entry, so a test can tell a list that the read emptied or replaced
    // from one it left alone.
    connection.ControlAreaCells = {L"left over"};
    connection.RemoteVx6xxPanels = {{L"left over", true}};
    EXPECT_TRUE(connection.FromJson(value));
    return connection;
}

TEST(ServerConnectionTest, DefaultConnection)
{
    ServerConnection connection;
    // SetDefaults must wipe an existing id and does not make a new one; that takes a separate call
    // to NewConnectionId.
    connection.Id = L"KEPT?";
    connection.SetDefaults();
    EXPECT_TRUE(connection.Id.empty());
    EXPECT_EQ(connection.Title, L"localhost");
    EXPECT_EQ(connection.Login, L"admin");
    EXPECT_EQ(connection.ServerIpAddrA1, L"127.0.0.1");
    EXPECT_EQ(connection.ServerIpAddrB1, L"127.0.0.2");
    EXPECT_EQ(connection.ServerRestPortA, 9999);
    EXPECT_EQ(connection.ServerJsonTcpPortB, 15352);
    EXPECT_EQ(connection.ControlAreaCells, std::vector<std::wstring>{L""});
    // Clear goes back to the state of a newly constructed object, not to the localhost connection
    // set up above.
    connection.Clear();
    EXPECT_EQ(connection, ServerConnection());
}

TEST(ServerConnectionTest, MissingPortsHaveDifferentFallbacks)
{
    const ServerConnection connection = ReadConnection(L"{\"Id\":\"C1\"}");
    // A missing REST port reads as 0, not as the 9999 of SetDefaults, whereas a missing JSON TCP
    // port reads as 15352.
    EXPECT_EQ(connection.ServerRestPortA, 0);
    EXPECT_EQ(connection.ServerJsonTcpPortA, 15352);
    EXPECT_EQ(connection.OverriddenRecvDelay, 15);
    EXPECT_EQ(connection.OverriddenRecvDelayMax, 30);
    EXPECT_TRUE(connection.ControlAreaCells.empty()) << "not the single cell of the default connection";
    EXPECT_EQ(connection.RemoteVx6xxPanels.size(), 1u) << "a missing panel list leaves the list alone";
}

TEST(ServerConnectionTest, ListsReadUpToTheFirstUnreadableElement)
{
    // Reading the cells stops at the 3, so "b" is never reached, while the empty string before it
    // is a valid cell. Among the panels, {} gives a panel with an empty id, and the 7 ends the
    // list but still leaves such a panel behind, which makes three.
    ServerConnection connection =
        ReadConnection(L"{\"ControlAreaCells\":[\"a\",\"\",3,\"b\"],\"RemoteVx6xxPanels\":[{\"DeviceId\":\"d1\",\"Detached\":true},"
             L"{},7]}");
    EXPECT_EQ(connection.ControlAreaCells, (std::vector<std::wstring>{L"a", L""}));
    EXPECT_EQ(connection.RemoteVx6xxPanels,
              (std::vector<RemoteVx6xxPanel>{{L"d1", true}, {L"", false}, {L"", false}}));
    // An object in place of the array counts as no list at all, so the planted panel stays.
    connection = ReadConnection(L"{\"RemoteVx6xxPanels\":{\"DeviceId\":\"d1\"}}");
    EXPECT_EQ(connection.RemoteVx6xxPanels, (std::vector<RemoteVx6xxPanel>{{L"left over", true}}));
    EXPECT_TRUE(ReadConnection(L"\"not an object\"").Id.empty());
}

TEST(ServerConnectionTest, WritesEveryFieldAndReadsBackEqual)
{
    ServerConnection connection;
    connection.SetDefaults();
    NewConnectionId(connection.Id);
    connection.ServerIpAddrA2 = L"127.0.0.3";
    connection.OverrideServerRecvDelay = true;
    connection.OverriddenRecvDelay = 20;
    // The empty cell in the middle must survive the round trip, or "c3" would move from third
    // place to second.
    connection.ControlAreaCells = {L"c1", L"", L"c3"};
    connection.RemoteVx6xxPanels = {{L"dev-1", true}, {L"dev-2", false}};
    connection.ControllerModeEnabled = true;
    connection.ControllerModeDeviceId = L"dev-1";
    JSON::Value json;
    connection.ToJson(json);
    ServerConnection read;
    EXPECT_TRUE(read.FromJson(json));
    EXPECT_EQ(read, connection);
    EXPECT_EQ(connection.Id.size(), 8u);
}

TEST(ServerConnectionTest, EndpointDifferences)
{
    struct Case
    {
        const char* name;
        std::function<void(ServerConnection&)> edit;
        // The expected answers of the REST and the JSON TCP comparison, in that order.
        bool rest;
        bool jsonTcp;
    };
    // The receive delay and its override flag count as JSON TCP settings, so changing them leaves
    // the REST answer false.
    const Case cases[] = {
        {"title", [](ServerConnection& c) { c.Title = L"x"; }, false, false},
        {"login", [](ServerConnection& c) { c.Login = L"x"; }, false, false},
        {"recv delay", [](ServerConnection& c) { c.OverriddenRecvDelay = 16; }, false, true},
        {"override", [](ServerConnection& c) { c.OverrideServerRecvDelay = true; }, false, true},
        {"tcp port B", [](ServerConnection& c) { c.ServerJsonTcpPortB = 1; }, false, true},
        {"rest port B", [](ServerConnection& c) { c.ServerRestPortB = 1; }, true, false},
        {"address B2", [](ServerConnection& c) { c.ServerIpAddrB2 = L"x"; }, true, true},
        {"address A1", [](ServerConnection& c) { c.ServerIpAddrA1 = L"x"; }, true, true},
    };
    ServerConnection base;
    base.SetDefaults();
    for (const Case& c : cases)
    {
        // Each row starts from a fresh copy, so its answers come from that single edit and the
        // order of the rows does not matter.
        ServerConnection changed = base;
        c.edit(changed);
        EXPECT_EQ(base.RestEndpointsDiffer(changed), c.rest) << c.name;
        EXPECT_EQ(base.JsonTcpEndpointsDiffer(changed), c.jsonTcp) << c.name;
    }
}
} // namespace
} // namespace OrvAdmin
