// End to end: what the views ask of the manager through its meta-object,
// against the loopback test server (the set-up is
// DataManagerServerFixture.h's). Drops of abonents and slots make and
// change partner connections, a group is made, joined, renamed and left,
// a master proxy trunk's abonent is linked to another abonent and the PFL
// switches are toggled; the manager sends each request, the server applies
// it and announces it, and the manager, following the notifications alone,
// then equals a fresh load and holds what the operation asked for.
// Connections are made on abonents no generated connection holds
// (ServerSpareAbonent).

#include "DataManagerServerFixture.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/EntryBase.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/SlotEntry.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomAbonentObjects.h"
#include "entryobjects/IcomConnectionObject.h"
#include "entryobjects/IcomConnectionObjects.h"
#include "qtsupport/QtText.h"
#include "uirecords/AbonentSpecificData.h"

#include <QtCore/QList>
#include <QtCore/QMetaObject>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;
using Ui::IntercomDataManager;
namespace UiEnums = OrvanelCommon::Ui;

const ServerSent kQmlServerCreate{"POST", "/api/orv_intercom/connections"};
const ServerSent kQmlServerChange{"PUT", "/api/orv_intercom/connections"};
const ServerSent kQmlServerDelete{"DELETE", "/api/orv_intercom/connections"};
const ServerSent kQmlServerAbonent{"PUT", "/api/abonent"};
const ServerSent kQmlServerPfl{"PUT", "/api/pfl"};

const QString kQmlServerGroup = QStringLiteral("e2e group made in QML");
const QString kQmlServerRenamed = QStringLiteral("e2e group renamed in QML");
const QString kQmlServerKey = QStringLiteral("e2e key named in QML");

// The abonents the operations use, picked after the load in the devices'
// order among those no connection holds; the trunk's abonent, unlinked.
struct QmlServerCast
{
    // Abonents of any kind but a VX-616S panel's or a trunk's.
    std::vector<QString> spare;
    // Of those, two-way abonents with pages of channel slots, six or more.
    std::vector<QString> paged;
    QString trunk;
};

// The first connection with a member of the abonent; null without one.
Ui::IcomConnectionEntry* QmlServerConnectionOf(IntercomDataManager& manager, const QString& abonentId)
{
    for (Ui::IcomConnectionEntry* connection : manager.GetIcomConnectionsList())
        for (const Ui::IcomAbonentEntry& member : connection->members)
            if (member.data.abonentId == abonentId)
                return connection;
    return nullptr;
}

Ui::IcomAbonentEntry* QmlServerMember(Ui::IcomConnectionEntry& connection, const QString& abonentId)
{
    for (Ui::IcomAbonentEntry& member : connection.members)
        if (member.data.abonentId == abonentId)
            return &member;
    return nullptr;
}

std::vector<QString> QmlServerMemberIds(const Ui::IcomConnectionEntry& connection)
{
    std::vector<QString> ids;
    for (const Ui::IcomAbonentEntry& member : connection.members)
        ids.push_back(member.data.abonentId);
    return ids;
}

// A partner connection of the two abonents, their members on the slot
// numbers given.
void ExpectQmlServerPartner(IntercomDataManager& manager, const QString& first, const QString& second,
                            const std::vector<int>& firstSlots, const std::vector<int>& secondSlots)
{
    Ui::IcomConnectionEntry* connection = QmlServerConnectionOf(manager, first);
    ASSERT_NE(connection, nullptr) << first.toStdString() << " is in no connection";
    EXPECT_EQ(connection->data.connectionType, UiEnums::IntercomConnectionType::PartnerConnection);
    EXPECT_EQ(QmlServerMemberIds(*connection), (std::vector<QString>{first, second}));
    EXPECT_EQ(QmlServerMember(*connection, first)->data.slotNumbers, firstSlots);
    EXPECT_EQ(QmlServerMember(*connection, second)->data.slotNumbers, secondSlots);
}

// One operation of QML: what it calls, the requests it sends, and what the
// live manager and a fresh load then hold.
struct QmlServerCase
{
    const char* name;
    std::function<void()> operation;
    std::vector<ServerSent> sent;
    std::function<void(IntercomDataManager&)> holds;
};

class DataManagerQmlServerTest : public DataManagerServerFixture
{
protected:
    // The server's configuration as the operations want it: a master proxy
    // trunk whose abonents link to none (the generator's first trunk
    // device, or one the test adds when there is none), and panels of the
    // test where the generated configuration has too few abonents no
    // connection holds. Picks the abonents the operations use.
    void PrepareConfiguration()
    {
        json configuration = m_server.Control({{"cmd", "configuration"}}).value("configuration", json::object());
        json& devices = ServerRecords(configuration, "devices");
        json& abonents = ServerRecords(configuration, "abonents");
        const auto add = [&](const std::string& device, const char* type) {
            devices.push_back({{"Id", device}, {"Type", type}, {"Title", device + " of the test"}});
            const std::string abonent = device + "-line";
            abonents.push_back(
                {{"Id", abonent}, {"DeviceId", device}, {"Title", abonent + " of the test"}, {"AudioIoNum", 0}});
            return QString::fromStdString(abonent);
        };
        std::string trunk;
        for (const json& device : devices)
            if (device.value("Type", std::string()) == "Trunk" && trunk.empty())
                trunk = device.value("Id", std::string());
        if (trunk.empty())
            add(trunk = "e2e-trunk", "Trunk");
        m_trunkDevice = QString::fromStdString(trunk);
        for (json& device : devices)
            if (device["Id"] == trunk)
            {
                device["TrunkSpecific"]["Role"] = "Master";
                device["TrunkSpecific"]["OperationMode"] = "Proxy";
            }
        for (json& abonent : abonents)
            if (abonent.value("DeviceId", std::string()) == trunk)
                abonent["AbonentTrunkSpecific"] = json::object();
        ASSERT_TRUE(m_server.Control({{"cmd", "load"}, {"configuration", configuration}}).value("ok", false));

        {
            const std::unique_ptr<ServerFreshManager> generated = LoadFresh();
            ASSERT_NE(generated, nullptr);
            PickCast(generated->manager);
        }
        // Two paged abonents for the slot drops, five more of any kind.
        std::size_t added = 0;
        while (m_cast.paged.size() < 2)
            m_cast.paged.push_back(add("e2e-panel-" + std::to_string(++added), "VX612"));
        while (m_cast.spare.size() + m_cast.paged.size() < 7)
            m_cast.spare.push_back(add("e2e-panel-" + std::to_string(++added), "VX612"));
        if (added != 0)
        {
            ASSERT_TRUE(m_server.Control({{"cmd", "load"}, {"configuration", configuration}}).value("ok", false));
        }
        // The paged ones but the two the slot drops use serve as spare ones
        // too, after the others.
        for (std::size_t i = 2; i < m_cast.paged.size(); ++i)
            m_cast.spare.push_back(m_cast.paged[i]);
        ASSERT_FALSE(m_cast.trunk.isEmpty()) << "the trunk has no abonent";
    }

    void PickCast(IntercomDataManager& manager)
    {
        for (Ui::DeviceEntry* device : manager.GetDevices())
            for (Ui::AbonentEntry& abonent : device->abonents)
            {
                if (device->data.deviceId == m_trunkDevice)
                {
                    if (m_cast.trunk.isEmpty())
                        m_cast.trunk = abonent.data.abonentId;
                    continue;
                }
                if (device->isVx616S || device->data.deviceType == UiEnums::DeviceType::Trunk ||
                    !ServerSpareAbonent(abonent))
                    continue;
                // The slot drops want pages of channel slots on abonents that
                // both speak and listen: a one-way abonent takes a partner
                // only on the node of its own direction.
                const bool paged = abonent.hasChannelSlots && abonent.CanAddChannelSlotsPage() &&
                                   abonent.channelSlots.size() >= 6 && !abonent.GetDirection().has_value();
                (paged ? m_cast.paged : m_cast.spare).push_back(abonent.data.abonentId);
            }
    }

    quint64 AbonentAt(const QString& id) const { return Ui::EntryAddress(live->FindAbonent(id)); }
    quint64 SlotAt(const QString& id, std::size_t number) const
    {
        Ui::AbonentEntry* abonent = live->FindAbonent(id);
        return abonent != nullptr && number < abonent->channelSlots.size()
                   ? Ui::EntryAddress(&abonent->channelSlots[number])
                   : 0;
    }
    Ui::IcomConnectionEntry* Group() const
    {
        for (Ui::IcomConnectionEntry* connection : live->GetIcomConnectionsList())
            if (connection->data.connectionType == UiEnums::IntercomConnectionType::GroupConnection &&
                (connection->data.name == kQmlServerGroup || connection->data.name == kQmlServerRenamed))
                return connection;
        return nullptr;
    }

    // A rule operation called as QML calls it: through the meta-object;
    // it must allow what it is asked.
    template <typename... Arguments>
    void Allowed(const char* operation, Arguments... arguments)
    {
        bool allowed = false;
        ASSERT_TRUE(QMetaObject::invokeMethod(live, operation, Q_RETURN_ARG(bool, allowed), arguments...)) << operation;
        ASSERT_TRUE(allowed) << operation << " refused";
    }
    template <typename... Arguments>
    void Called(const char* operation, Arguments... arguments)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(live, operation, arguments...)) << operation;
    }

    void TearDown() override
    {
        m_objects.clear();
        DataManagerServerFixture::TearDown();
    }

    std::vector<QmlServerCase> Cases();

    QmlServerCast m_cast;
    QString m_trunkDevice;
    // The objects the views hold while an edit of theirs travels.
    std::vector<std::unique_ptr<QObject>> m_objects;
};

std::vector<QmlServerCase> DataManagerQmlServerTest::Cases()
{
    const QString& a = m_cast.spare[0];
    const QString& b = m_cast.spare[1];
    const QString& c = m_cast.paged[0];
    const QString& d = m_cast.paged[1];
    const QString& e = m_cast.spare[2];
    const QString& f = m_cast.spare[3];
    const QString& g = m_cast.spare[4];
    const QString& pfl = m_cast.spare[0];
    const auto pflRow = [pfl](const char* name, std::function<void()> toggle, UiEnums::PflType expected) {
        return QmlServerCase{name, std::move(toggle), {kQmlServerPfl}, [pfl, expected](IntercomDataManager& manager) {
                                 EXPECT_EQ(manager.pflParams()->abonentId(), pfl);
                                 EXPECT_EQ(manager.pflParams()->pflType(), expected);
                                 ASSERT_NE(manager.FindAbonent(pfl), nullptr);
                                 EXPECT_EQ(manager.FindAbonent(pfl)->data.pflType, expected);
                             }};
    };
    using T = UiEnums::PflType;
    return {
        // Drops.
        {"an abonent dropped onto another abonent",
         [this, a, b] { Allowed("connect", Q_ARG(QList<quint64>, {AbonentAt(a)}), Q_ARG(quint64, AbonentAt(b))); },
         {kQmlServerCreate},
         [a, b](IntercomDataManager& manager) { ExpectQmlServerPartner(manager, a, b, {}, {}); }},
        {"a channel slot dropped onto another abonent's channel slot",
         [this, c, d] {
             Allowed("connectOrRearrange", Q_ARG(QList<quint64>, {SlotAt(c, 1)}), Q_ARG(quint64, SlotAt(d, 3)));
         },
         {kQmlServerCreate},
         [c, d](IntercomDataManager& manager) { ExpectQmlServerPartner(manager, c, d, {1}, {3}); }},
        {"a member's channel slot dropped onto another slot of its abonent moves it",
         [this, c] {
             Allowed("connectOrRearrange", Q_ARG(QList<quint64>, {SlotAt(c, 1)}), Q_ARG(quint64, SlotAt(c, 4)));
         },
         {kQmlServerChange},
         [c, d](IntercomDataManager& manager) { ExpectQmlServerPartner(manager, c, d, {4}, {3}); }},
        {"a member's channel slot dropped with the copy key onto another slot copies it",
         [this, c] {
             Allowed("connectOrRearrange", Q_ARG(QList<quint64>, {SlotAt(c, 4)}), Q_ARG(quint64, SlotAt(c, 5)),
                     Q_ARG(bool, true));
         },
         {kQmlServerChange},
         [c, d](IntercomDataManager& manager) { ExpectQmlServerPartner(manager, c, d, {4, 5}, {3}); }},
        // Group edits.
        {"a group made of two abonents",
         [this, e, f] {
             Called("createGroup", Q_ARG(QString, kQmlServerGroup), Q_ARG(bool, true),
                    Q_ARG(QList<quint64>, (QList<quint64>{AbonentAt(e), AbonentAt(f)})));
         },
         {kQmlServerCreate},
         [e, f](IntercomDataManager& manager) {
             Ui::IcomConnectionEntry* group = QmlServerConnectionOf(manager, e);
             ASSERT_NE(group, nullptr);
             EXPECT_EQ(group->data.name, kQmlServerGroup);
             EXPECT_EQ(group->data.subtype, UiEnums::IntercomConnectionSubtype::Multiabonent);
             EXPECT_EQ(QmlServerMemberIds(*group), (std::vector<QString>{e, f}));
         }},
        {"an abonent dropped onto the group joins it",
         [this, g] {
             ASSERT_NE(Group(), nullptr);
             Allowed("connect", Q_ARG(QList<quint64>, {AbonentAt(g)}), Q_ARG(quint64, Ui::EntryAddress(Group())));
         },
         {kQmlServerChange},
         [e, f, g](IntercomDataManager& manager) {
             Ui::IcomConnectionEntry* group = QmlServerConnectionOf(manager, e);
             ASSERT_NE(group, nullptr);
             EXPECT_EQ(QmlServerMemberIds(*group), (std::vector<QString>{e, f, g}));
         }},
        {"the group renamed and a member's key named through their objects",
         [this, e] {
             Ui::IcomConnectionEntry* group = Group();
             ASSERT_NE(group, nullptr);
             Ui::IcomConnectionObject* object = Ui::GetIcomConnectionObject(*live, *group);
             m_objects.emplace_back(object);
             Ui::IcomAbonentObject* member = Ui::GetIcomAbonentObject(*live, *QmlServerMember(*group, e));
             m_objects.emplace_back(member);
             ASSERT_TRUE(object->setProperty("name", kQmlServerRenamed));
             ASSERT_TRUE(member->setProperty("slotName", kQmlServerKey));
             // As the view applies both: through the connection's object.
             ASSERT_TRUE(QMetaObject::invokeMethod(object, "applyConnectionAndAbonentsChanges"));
         },
         {kQmlServerChange},
         [e, f, g](IntercomDataManager& manager) {
             Ui::IcomConnectionEntry* group = QmlServerConnectionOf(manager, e);
             ASSERT_NE(group, nullptr);
             EXPECT_EQ(group->data.name, kQmlServerRenamed);
             EXPECT_EQ(QmlServerMemberIds(*group), (std::vector<QString>{e, f, g}));
             EXPECT_EQ(QmlServerMember(*group, e)->channelLink->data.slotName, kQmlServerKey);
         }},
        {"a member taken out of the group",
         [this, f] {
             ASSERT_NE(Group(), nullptr);
             Called("removeAbonentsFromConnections",
                    Q_ARG(QList<quint64>, {Ui::EntryAddress(QmlServerMember(*Group(), f))}));
         },
         {kQmlServerChange},
         [e, f, g](IntercomDataManager& manager) {
             Ui::IcomConnectionEntry* group = QmlServerConnectionOf(manager, e);
             ASSERT_NE(group, nullptr);
             EXPECT_EQ(QmlServerMemberIds(*group), (std::vector<QString>{e, g}));
             EXPECT_EQ(QmlServerConnectionOf(manager, f), nullptr);
         }},
        {"a member taken out of a partner connection ends it",
         [this, a] {
             Ui::IcomConnectionEntry* partner = QmlServerConnectionOf(*live, a);
             ASSERT_NE(partner, nullptr);
             Called("removeAbonentsFromConnections",
                    Q_ARG(QList<quint64>, {Ui::EntryAddress(QmlServerMember(*partner, a))}));
         },
         {kQmlServerDelete},
         [a, b](IntercomDataManager& manager) {
             EXPECT_EQ(QmlServerConnectionOf(manager, a), nullptr);
             EXPECT_EQ(QmlServerConnectionOf(manager, b), nullptr);
         }},
        // The trunk link.
        {"a master proxy trunk's abonent linked to another abonent",
         [this, b] {
             Allowed("checkLinkTrunkAbonent", Q_ARG(quint64, AbonentAt(m_cast.trunk)), Q_ARG(quint64, AbonentAt(b)),
                     Q_ARG(bool, false));
         },
         {kQmlServerAbonent},
         [this, b](IntercomDataManager& manager) {
             const Ui::AbonentEntry* trunk = manager.FindAbonent(m_cast.trunk);
             ASSERT_NE(trunk, nullptr);
             const auto* linked = std::get_if<Ui::kAbonentLinkedAbonentId>(&trunk->data.specific);
             ASSERT_NE(linked, nullptr) << "the trunk's abonent lost its trunk data";
             EXPECT_EQ(*linked, b);
         }},
        // The PFL switches, one after another on one abonent (it starts off).
        pflRow("the server's listening switched on", [this, pfl] { Called("toggleAndApplyServerListen", Q_ARG(QString, pfl)); },
               T::ServerListen),
        pflRow("speaking added to the server's listening", [this, pfl] { Called("toggleAndApplySpeak", Q_ARG(QString, pfl)); },
               T::ServerDialog),
        pflRow("the abonent's listening added to the server's dialog",
               [this, pfl] { Called("toggleAndApplyAbonentListen", Q_ARG(QString, pfl)); }, T::MixDialog),
        pflRow("the server's speaking chosen from a mixed dialog",
               [this, pfl] {
                   Called("toggleAndApplyServerDialog", Q_ARG(QString, pfl), Q_ARG(OrvanelCommon::Ui::PflType, T::ServerSpeak));
               },
               T::ServerSpeak),
        pflRow("the abonent's listening switches the server's speaking off",
               [this, pfl] { Called("toggleAndApplyAbonentListen", Q_ARG(QString, pfl)); }, T::Off),
    };
}

// Each operation runs once, in order (later ones use what earlier ones
// made); the server takes exactly the requests it sends, and afterwards the
// live manager holds the outcome and equals a fresh load.
TEST_P(DataManagerQmlServerTest, EachOperationOfTheViewsIsSentAppliedAndAnnouncedBack)
{
    ASSERT_NO_FATAL_FAILURE(PrepareConfiguration());
    ASSERT_NO_FATAL_FAILURE(StartWithSessionData());
    // The PFL toggles start from an abonent the session's PFL is not on.
    ASSERT_NE(live->pflParams()->abonentId(), m_cast.spare[0]);
    for (const QmlServerCase& c : Cases())
    {
        ASSERT_NO_FATAL_FAILURE(RunBatch({.name = c.name,
                                          .edits = [&c](IntercomDataManager&, RestApi::IRestClient&) {
                                              c.operation();
                                              // An operation that failed sent nothing to wait for.
                                              return ::testing::Test::HasFatalFailure() ? std::vector<int>{-1}
                                                                                        : std::vector<int>();
                                          },
                                          .queued = {},
                                          .check = c.holds,
                                          .follow = ServerFollow::Notifications,
                                          .sent = c.sent}));
        SCOPED_TRACE(c.name);
        c.holds(*live);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DataManagerQmlServerTest, ::testing::ValuesIn(ServerSizes()), ServerSizeName);
} // namespace
} // namespace OrvAdmin::testdouble
