// End to end: a connection made by a drop, against the loopback test server
// (the set-up is DataManagerServerFixture.h's). The drop is the
// administrator's own connection: the server holds it as an operator
// (Admin) connection, and a later change the server announces changes it in
// place, so its object and an unapplied edit on it stay.

#include "DataManagerServerFixture.h"

#include "entries/AbonentEntry.h"
#include "entries/EntryBase.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entryobjects/IcomConnectionObject.h"
#include "entryobjects/IcomConnectionObjects.h"
#include "qtsupport/QtText.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_client/IRestClient.h"

#include <QtCore/QList>
#include <QtCore/QMetaObject>

#include <memory>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// Two panels of the test, each with one abonent no connection holds.
const std::vector<std::string> kDropServerAbonents = {"e2e-drop-1-line", "e2e-drop-2-line"};
const QString kDropServerEdit = QStringLiteral("A description not yet applied");

class DataManagerDropServerTest : public DataManagerServerFixture
{
protected:
    void AddPanels()
    {
        json configuration = m_server.Control({{"cmd", "configuration"}}).value("configuration", json::object());
        for (const std::string& abonent : kDropServerAbonents)
        {
            const std::string device = abonent.substr(0, abonent.size() - 5);
            ServerRecords(configuration, "devices").push_back({{"Id", device}, {"Type", "VX612"}, {"Title", device}});
            ServerRecords(configuration, "abonents")
                .push_back({{"Id", abonent}, {"DeviceId", device}, {"Title", abonent}, {"AudioIoNum", 0}});
        }
        ASSERT_TRUE(m_server.Control({{"cmd", "load"}, {"configuration", configuration}}).value("ok", false));
    }

    Ui::IcomConnectionEntry* ConnectionOf(const QString& abonentId) const
    {
        for (Ui::IcomConnectionEntry* connection : live->GetIcomConnectionsList())
            for (const Ui::IcomAbonentEntry& member : connection->members)
                if (member.data.abonentId == abonentId)
                    return connection;
        return nullptr;
    }

    // The connection's record as the server holds it; null when it has none.
    json StoredConnection(const QString& id)
    {
        json configuration = m_server.Control({{"cmd", "configuration"}}).value("configuration", json::object());
        const json* stored = ServerRecord(ServerRecords(configuration, "connections"), "Id", id.toStdString());
        return stored != nullptr ? *stored : json();
    }
};

TEST_P(DataManagerDropServerTest, ADroppedConnectionIsAnOperatorConnectionChangedInPlaceWithItsEdits)
{
    ASSERT_NO_FATAL_FAILURE(AddPanels());
    ASSERT_NO_FATAL_FAILURE(StartWithSessionData());
    const QString source = QString::fromStdString(kDropServerAbonents[0]);
    const QString dest = QString::fromStdString(kDropServerAbonents[1]);
    ASSERT_NE(live->FindAbonent(source), nullptr);
    ASSERT_NE(live->FindAbonent(dest), nullptr);

    // The drop, as the window makes it: rearranging allowed, no copy.
    ASSERT_NO_FATAL_FAILURE(RunBatch(
        {.name = "an abonent dropped onto another abonent",
         .edits = [&](Ui::IntercomDataManager& manager, RestApi::IRestClient&) {
             bool made = false;
             EXPECT_TRUE(QMetaObject::invokeMethod(
                 &manager, "connectOrRearrange", Q_RETURN_ARG(bool, made),
                 Q_ARG(QList<quint64>, {Ui::EntryAddress(manager.FindAbonent(source))}),
                 Q_ARG(quint64, Ui::EntryAddress(manager.FindAbonent(dest)))));
             return made ? std::vector<int>() : std::vector<int>{-1};
         },
         .queued = {},
         .check = {},
         .follow = ServerFollow::Notifications,
         .sent = {{"POST", "/api/orv_intercom/connections"}}}));
    Ui::IcomConnectionEntry* connection = ConnectionOf(source);
    ASSERT_NE(connection, nullptr) << "the drop made no connection";
    const QString id = connection->data.connectionId;
    EXPECT_EQ(StoredConnection(id).value("CommutationType", json()), json("Admin"))
        << "the server holds " << StoredConnection(id).dump();
    EXPECT_EQ(connection->data.commutationType, OrvanelCommon::Ui::IntercomCommutationType::Admin);

    // An unapplied edit waits on the connection's object while the server
    // announces another change of the connection.
    std::unique_ptr<Ui::IcomConnectionObject> object(Ui::GetIcomConnectionObject(*live, *connection));
    ASSERT_TRUE(object->setProperty("description", kDropServerEdit));
    ASSERT_TRUE(object->modified());
    ASSERT_NO_FATAL_FAILURE(RunBatch({.name = "the dropped connection renamed on the server",
                                      .edits = [&](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
                                          RestApi::OrvIntercomConnection change;
                                          connection->FillRestConnectionIds(change);
                                          change.name = L"Renamed on the server";
                                          return std::vector<int>{rest.ChangeOrvIntercomConnections(
                                              std::make_shared<std::vector<RestApi::OrvIntercomConnection>>(1, change))};
                                      },
                                      .queued = {},
                                      .check = {},
                                      .follow = ServerFollow::Notifications}));

    EXPECT_EQ(ConnectionOf(source), connection) << "changed in place";
    EXPECT_EQ(connection->data.name, QStringLiteral("Renamed on the server"));
    EXPECT_TRUE(object->valid());
    EXPECT_EQ(object->property("description").toString(), kDropServerEdit);
    EXPECT_TRUE(object->modified());
}

// One size: the drop needs nothing of the generated configuration.
INSTANTIATE_TEST_SUITE_P(Sizes, DataManagerDropServerTest, ::testing::Values(ServerSizes().front()), ServerSizeName);
} // namespace
} // namespace OrvAdmin::testdouble
