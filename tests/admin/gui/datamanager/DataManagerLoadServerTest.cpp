// End to end: a login loads a generated configuration from the loopback
// test server (the set-up is DataManagerServerFixture.h's) in which one
// connection names abonents no abonent has. The manager leaves that
// connection out and says so in the error list the user reads: one line a
// load, naming the connection and the first id it does not know, however
// many of its members name unknown abonents; the rest of the configuration
// loads as it stands.

#include "DataManagerServerFixture.h"

#include "bridge/QmlBridge.h"
#include "entries/IcomConnectionEntry.h"

#include <set>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class DataManagerLoadServerTest : public DataManagerServerFixture
{
protected:
    // The error list's lines that name the connection.
    std::vector<std::string> LinesNaming(const std::string& connection) const
    {
        std::vector<std::string> lines;
        for (const QString& line : live->GetQmlBridge().ErrorLines())
            if (line.contains(QString::fromStdString(connection)))
                lines.push_back(line.toStdString());
        return lines;
    }
    std::set<std::string> LoadedConnections() const
    {
        std::set<std::string> ids;
        for (const Ui::IcomConnectionEntry* connection : live->GetIcomConnectionsList())
            ids.insert(connection->data.connectionId.toStdString());
        return ids;
    }
};

TEST_P(DataManagerLoadServerTest, AConnectionNamingUnknownAbonentsIsLeftOutWithOneErrorLineALoad)
{
    json configuration = m_server.Control({{"cmd", "configuration"}}).value("configuration", json::object());
    json& connections = ServerRecords(configuration, "connections");
    ASSERT_FALSE(connections.empty());
    // The connection with the most members; its second and last name
    // abonents that are not there.
    json* unknown = &connections.front();
    for (json& connection : connections)
        if (connection["Abonents"].size() > (*unknown)["Abonents"].size())
            unknown = &connection;
    json& members = (*unknown)["Abonents"];
    ASSERT_GE(members.size(), 2u);
    members[1]["AbonentId"] = "e2e-gone-1";
    members.back()["AbonentId"] = "e2e-gone-2";
    const std::string id = unknown->value("Id", std::string());
    std::set<std::string> others;
    for (const json& connection : connections)
        if (&connection != unknown)
            others.insert(connection.value("Id", std::string()));
    ASSERT_TRUE(m_server.Control({{"cmd", "load"}, {"configuration", configuration}}).value("ok", false));

    ASSERT_NO_FATAL_FAILURE(StartAndLogIn());
    const std::string line = ": Connection " + id + " is incorrect: Unknown abonent: e2e-gone-1. Ignoring.";
    std::vector<std::string> lines = LinesNaming(id);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_TRUE(lines.front().ends_with(line)) << lines.front();
    EXPECT_EQ(LoadedConnections(), others);
    EXPECT_EQ(LinesNaming("e2e-gone-2").size(), 0u);

    // The next load says it once more.
    brain->GetRestClient()->ReloadData();
    ASSERT_NO_FATAL_FAILURE(WaitForLoads(2));
    lines = LinesNaming(id);
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_TRUE(lines.back().ends_with(line)) << lines.back();
    EXPECT_EQ(LoadedConnections(), others);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DataManagerLoadServerTest, ::testing::ValuesIn(ServerSizes()), ServerSizeName);
} // namespace
} // namespace OrvAdmin::testdouble
