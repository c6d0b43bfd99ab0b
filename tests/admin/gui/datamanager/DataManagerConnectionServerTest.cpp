// End to end: intercom connections, batch by batch against the loopback
// test server (the set-up is DataManagerServerFixture.h's). Partner and
// group connections of every subtype, Admin and Intercom, are created,
// changed and deleted through REST; their members stand on channel slots
// (paged abonents that grow pages, a VX-602's fixed slots, a VX-616S panel
// whose selector layout the test gives) and on free slots of each kind, and
// join, leave, move to other slots and change their I/O mode. Records with
// only the changed fields follow as the real server sends them. Unapplied
// edits on the objects of connections and members survive every batch that
// does not replace or delete their connection.
// The batches place their members on abonents no generated connection
// holds (ServerSpareAbonent).

#include "DataManagerConnectionChangeCases.h"
#include "DataManagerConnectionRecords.h"
#include "DataManagerServerFixture.h"

#include "ParsedJson.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/SlotEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomAbonentObjects.h"
#include "entryobjects/IcomConnectionObject.h"
#include "entryobjects/IcomConnectionObjects.h"
#include "intercom/ConnectionSubtypeData.h"
#include "intercom/SlotAssignment.h"
#include "json/JsonValue.h"
#include "qtsupport/QtText.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_client/IRestClient.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using ConnServerRecord = RestApi::OrvIntercomConnection;
using ConnServerMember = RestApi::OrvIntercomConnection::AbonentInfo;
using OrvanelCommon::FreeChannelSlotType;
using OrvanelCommon::IntercomIoMode;

// The connections the batches make.
const std::wstring kConnAdminPartner = L"e2e-admin-partner";
const std::wstring kConnGroupMulti = L"e2e-group-multi";
const std::wstring kConnReferenced = L"e2e-group-referenced";
const std::wstring kConnSelector = L"e2e-selector";
const std::wstring kConnProxy = L"e2e-proxy";

// The abonents the batches use, picked once after the load among those no
// connection holds, in the devices' order.
struct ConnServerCast
{
    // Paged abonents (pages of channel slots that grow), not on a VX-602 or
    // a VX-616S.
    std::vector<QString> paged;
    // Abonents of other kinds, for free slots.
    std::vector<QString> other;
    QString vx602;
    QString vx616s;
    QString vx616sDevice;
};

ConnServerCast PickConnServerCast(Ui::IntercomDataManager& manager)
{
    ConnServerCast cast;
    for (Ui::DeviceEntry* device : manager.GetDevices())
        for (Ui::AbonentEntry& abonent : device->abonents)
        {
            if (!ServerSpareAbonent(abonent))
                continue;
            const QString& id = abonent.data.abonentId;
            const bool vx602 = device->data.deviceType == OrvanelCommon::Ui::DeviceType::VX602;
            if (device->isVx616S)
            {
                if (cast.vx616s.isEmpty() && abonent.hasChannelSlots && abonent.channelSlots.size() > 5)
                {
                    cast.vx616s = id;
                    cast.vx616sDevice = device->data.deviceId;
                }
            }
            else if (vx602)
            {
                if (cast.vx602.isEmpty() && abonent.hasChannelSlots && abonent.channelSlots.size() >= 2)
                    cast.vx602 = id;
            }
            else if (abonent.hasChannelSlots && abonent.CanAddChannelSlotsPage() && cast.paged.size() < 4)
                cast.paged.push_back(id);
            else
                cast.other.push_back(id);
        }
    return cast;
}

// A connection whose deletion reaches the others: a node it stands on
// carries another connection's member as well (they share one channel
// record, which takes the next member's own values), or a free slot of its
// own comes before another on the same abonent (the places behind it are
// numbered anew).
bool SharesWithOthers(const Ui::IcomConnectionEntry& connection)
{
    bool shares = false;
    for (const Ui::IcomAbonentEntry& member : connection.members)
        member.EnumerateSlotsInConnections([&](const Ui::SlotInConnectionEntry& place) {
            const Ui::SlotIoNodeEntry& node = *place.ioNode;
            for (const Ui::SlotInConnectionEntry& other : node.slotsInConnection)
                if (const Ui::IcomAbonentEntry* holder = other.GetIcomAbonentEntry();
                    holder != nullptr && holder->connection != &connection)
                    shares = true;
            const Ui::SlotEntry& slot = *node.GetSlot();
            if (slot.slotType == Ui::SlotType::Free && slot.number + 1 < slot.abonent->freeSlots.size())
                shares = true;
        });
    return shares;
}

ConnServerMember ConnServerMemberOn(const QString& abonentId, std::vector<std::uint32_t> slots,
                                    IntercomIoMode ioMode = IntercomIoMode::Io,
                                    FreeChannelSlotType freeType = FreeChannelSlotType::Permanent)
{
    ConnServerMember member = datamanagertest::ConnectionMember(abonentId, std::move(slots), ioMode, freeType);
    member.slotName = L"e2e key";
    return member;
}

ConnServerRecord ConnServerConnection(const std::wstring& id, bool group, bool admin,
                                      OrvanelCommon::ConnectionSubtypeData subtype,
                                      std::vector<ConnServerMember> members)
{
    ConnServerRecord record;
    record.id = id;
    record.connectionType = group ? OrvanelCommon::IntercomConnectionType::GroupConnection
                                  : OrvanelCommon::IntercomConnectionType::PartnerConnection;
    record.commutationType =
        admin ? OrvanelCommon::IntercomCommutationType::Admin : OrvanelCommon::IntercomCommutationType::Intercom;
    record.name = id + L" name";
    record.description = id + L" description";
    record.blocked = false;
    record.autoMuteEnabled = false;
    record.automationId = L"e2e_auto";
    record.subtypeData = std::move(subtype);
    record.abonents = std::move(members);
    return record;
}

ConnServerMember* ConnServerFindMember(ConnServerRecord& record, const QString& abonentId)
{
    for (ConnServerMember& member : record.abonents)
        if (member.abonentId == QtCommon::ToStdWString(abonentId))
            return &member;
    return nullptr;
}

class DataManagerConnectionServerTest : public DataManagerServerFixture
{
protected:
    // The connections of the batches as the server holds them: each request
    // sends the whole record, changed.
    std::map<std::wstring, ConnServerRecord> m_records;
    ConnServerCast m_cast;
    // Objects holding unapplied edits, by the id of their connection, with
    // the property edited and its value.
    struct EditedObject
    {
        std::wstring connection;
        std::unique_ptr<QObject> object;
        const char* property;
    };
    std::vector<EditedObject> m_edited;

    bool Has(const std::wstring& id) const { return m_records.count(id) != 0; }

    Ui::IcomConnectionEntry* LiveConnection(const std::wstring& id) const
    {
        for (Ui::IcomConnectionEntry* connection : live->GetIcomConnectionsList())
            if (connection->data.connectionId == QtCommon::ToQString(id))
                return connection;
        return nullptr;
    }

    std::vector<int> Create(RestApi::IRestClient& rest, const std::vector<std::wstring>& ids)
    {
        std::vector<int> requests;
        for (const std::wstring& id : ids)
            if (Has(id))
                requests.push_back(rest.CreateOrvIntercomConnections(
                    std::make_shared<std::vector<ConnServerRecord>>(1, m_records.at(id))));
        return requests;
    }
    std::vector<int> Change(RestApi::IRestClient& rest, const std::vector<std::wstring>& ids)
    {
        std::vector<int> requests;
        for (const std::wstring& id : ids)
            if (Has(id))
                requests.push_back(rest.ChangeOrvIntercomConnections(
                    std::make_shared<std::vector<ConnServerRecord>>(1, m_records.at(id))));
        return requests;
    }

    // The connections of the batches, each made only when the
    // configuration has the abonents it needs.
    void PlanConnections()
    {
        const ConnServerCast& c = m_cast;
        using namespace OrvanelCommon;
        if (c.paged.size() >= 2)
            m_records[kConnAdminPartner] = ConnServerConnection(
                kConnAdminPartner, false, true, {SubtypeNone{}},
                {ConnServerMemberOn(c.paged[0], {1}), ConnServerMemberOn(c.paged[1], {2}, IntercomIoMode::In)});
        if (c.paged.size() >= 3 && c.other.size() >= 3)
            m_records[kConnGroupMulti] = ConnServerConnection(
                kConnGroupMulti, true, false, {SubtypeMultiabonent{}},
                {ConnServerMemberOn(c.paged[2], {3, 4}, IntercomIoMode::Out),
                 ConnServerMemberOn(c.other[0], {}, IntercomIoMode::Io, FreeChannelSlotType::Temporary),
                 ConnServerMemberOn(c.other[1], {}, IntercomIoMode::In, FreeChannelSlotType::Permanent),
                 ConnServerMemberOn(c.other[2], {}, IntercomIoMode::Io, FreeChannelSlotType::Invisible)});
        if (!c.vx602.isEmpty() && c.other.size() >= 4 && Has(kConnAdminPartner))
            m_records[kConnReferenced] = ConnServerConnection(
                kConnReferenced, true, true, {SubtypeMultiabonentReferenced{kConnAdminPartner}},
                {ConnServerMemberOn(c.vx602, {0}),
                 ConnServerMemberOn(c.other[3], {}, IntercomIoMode::Io, FreeChannelSlotType::Temporary)});
        if (!c.vx616s.isEmpty() && c.paged.size() >= 4)
            // Slot 25 lies pages beyond the abonent's first: the pages grow.
            m_records[kConnSelector] =
                ConnServerConnection(kConnSelector, false, false, {SubtypeSelector{}},
                                     {ConnServerMemberOn(c.vx616s, {1}), ConnServerMemberOn(c.paged[3], {25})});
        if (c.other.size() >= 5 && Has(kConnAdminPartner))
        {
            // The second member stands on the node of the first connection's
            // first member: both share its channel record.
            SubtypeProxy proxy;
            TrunkProxyAbonentInfo& behind = proxy.Abonents[L"e2e-proxy-key"].emplace_back();
            behind.Info.Ref.Id = QtCommon::ToStdWString(c.other[4]);
            behind.Info.Ref.Type = AbonentType::Abonent;
            m_records[kConnProxy] = ConnServerConnection(
                kConnProxy, true, false, {std::move(proxy)},
                {ConnServerMemberOn(c.other[4], {}), ConnServerMemberOn(c.paged[0], {1})});
        }
    }

    // The objects of a connection and of its last member, each holding an
    // unapplied edit of a field no batch changes.
    void EditObjectsOf(const std::wstring& id, const char* connectionProperty)
    {
        if (Ui::IcomConnectionEntry* connection = LiveConnection(id))
        {
            QObject* object = Ui::GetIcomConnectionObject(*live, *connection);
            m_edited.push_back({id, std::unique_ptr<QObject>(object), connectionProperty});
            ASSERT_TRUE(object->setProperty(connectionProperty, kConnServerEdit));
            QObject* member = Ui::GetIcomAbonentObject(*live, connection->members.back());
            m_edited.push_back({id, std::unique_ptr<QObject>(member), "slotName"});
            ASSERT_TRUE(member->setProperty("slotName", kConnServerEdit));
        }
    }

    // The edits kept on the objects of the connections still there; the
    // objects of a connection that goes are let go first.
    void ExpectConnectionEditsKept(const char* after)
    {
        SCOPED_TRACE(after);
        for (const EditedObject& edited : m_edited)
        {
            EXPECT_EQ(edited.object->property(edited.property).toString(), kConnServerEdit)
                << edited.object->metaObject()->className() << " of " << WideToUtf8(edited.connection);
            EXPECT_TRUE(static_cast<const Ui::OrvEditableObject*>(edited.object.get())->modified())
                << edited.object->metaObject()->className() << " of " << WideToUtf8(edited.connection);
        }
    }
    void ForgetEditsOf(const std::wstring& id)
    {
        std::erase_if(m_edited, [&id](const EditedObject& edited) { return edited.connection == id; });
    }

    std::vector<ServerBatch> ConnectionBatches();

    static inline const QString kConnServerEdit = QStringLiteral("Not yet applied");
};

// The same change of a member in a record of the configuration.
void ConnServerSetMember(nlohmann::json& record, const QString& abonentId, const nlohmann::json& fields)
{
    for (nlohmann::json& member : record["Abonents"])
        if (member.value("AbonentId", std::string()) == abonentId.toStdString())
            for (const auto& [key, value] : fields.items())
                member[key] = value;
}

// A connection record as the server keeps and announces it, in the
// record's own JSON form, and back.
nlohmann::json ConnServerJson(const ConnServerRecord& record)
{
    JSON::Value value;
    record.ToJson(value);
    return nlohmann::json::parse(WideToUtf8(value.ToString()));
}
ConnServerRecord ConnServerRecordOf(const nlohmann::json& stored)
{
    ConnServerRecord record;
    EXPECT_TRUE(record.FromJson(testsupport::ParsedJson(stored.dump()))) << stored.dump();
    return record;
}

// A partial member record: the abonent id alone.
nlohmann::json ConnServerIdOnly(const nlohmann::json& member)
{
    return {{"AbonentId", member.value("AbonentId", std::string())}};
}

std::vector<ServerBatch> DataManagerConnectionServerTest::ConnectionBatches()
{
    using nlohmann::json;
    return {
        // The generator gives a VX-616S panel no layout named after a
        // connection: the test gives one, for the selector connection made
        // next (a slot for its member, one for another abonent, one for an
        // id no abonent has).
        {"a selector layout the test gives a VX-616S panel",
         [this](Ui::IntercomDataManager& manager, RestApi::IRestClient&) {
             if (!Has(kConnSelector))
                 return std::vector<int>{};
             return std::vector<int>{manager.SendSelectorLayouts(
                 {{kConnSelector,
                   {{1, QtCommon::ToStdWString(m_cast.vx616s)}, {3, QtCommon::ToStdWString(m_cast.paged[3])},
                    {5, L"e2e-nobody"}}}},
                 QtCommon::ToStdWString(m_cast.vx616sDevice))};
         },
         {},
         {},
         ServerFollow::Notifications},
        {"connections of every subtype, partner and group, Admin and Intercom, created through REST",
         [this](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
             return Create(rest, {kConnAdminPartner, kConnGroupMulti, kConnReferenced, kConnSelector, kConnProxy});
         },
         {},
         [this](Ui::IntercomDataManager& fresh) {
             std::size_t found = 0;
             for (Ui::IcomConnectionEntry* connection : fresh.GetIcomConnectionsList())
                 found += Has(QtCommon::ToStdWString(connection->data.connectionId));
             EXPECT_EQ(found, m_records.size());
             if (Has(kConnSelector))
             {
                 // The panel's slot shows the selector connection's member.
                 const Ui::AbonentEntry* panel = fresh.FindAbonent(m_cast.vx616s);
                 ASSERT_NE(panel, nullptr);
                 ASSERT_TRUE(panel->channelSlots[1].selectorLayout);
                 EXPECT_NE(Ui::LinkedEntry(panel->channelSlots[1].selectorLayout->link), nullptr);
                 // The paged member's slot 25 made the pages grow past it.
                 EXPECT_GT(fresh.FindAbonent(m_cast.paged[3])->channelSlots.size(), 25u);
             }
         },
         ServerFollow::Notifications},
        {"connection and member fields changed through REST",
         [this](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
             if (Has(kConnAdminPartner))
             {
                 ConnServerRecord& record = m_records[kConnAdminPartner];
                 record.name = L"Renamed through REST";
                 record.blocked = true;
                 record.autoMuteEnabled = true;
                 record.enableMasterRoleMute = true;
                 record.masterRoleMuteValueDb = -12;
                 record.sipNumbers.emplace();
                 record.sipNumbers->emplace_back().Number = L"4711";
             }
             if (Has(kConnGroupMulti))
             {
                 ConnServerRecord& record = m_records[kConnGroupMulti];
                 ConnServerMember& member = *ConnServerFindMember(record, m_cast.paged[2]);
                 member.inGain = 6.0f;
                 member.role = OrvanelCommon::IntercomRole::ReplicationMaster;
                 member.slotName = L"changed key";
                 ConnServerFindMember(record, m_cast.other[0])->connectionState =
                     OrvanelCommon::IntercomConnectionState::Dialog;
             }
             return Change(rest, {kConnAdminPartner, kConnGroupMulti});
         },
         {},
         {},
         ServerFollow::Notifications},
        // A member leaves and one joins in place; a member that moves to
        // another slot or changes its I/O mode replaces its connection.
        {"members join, leave, move to other slots and change their I/O mode through REST",
         [this](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
             if (Has(kConnGroupMulti) && m_cast.other.size() >= 6)
             {
                 ConnServerRecord& record = m_records[kConnGroupMulti];
                 std::erase_if(record.abonents, [this](const ConnServerMember& member) {
                     return member.abonentId == QtCommon::ToStdWString(m_cast.other[1]);
                 });
                 record.abonents.push_back(
                     ConnServerMemberOn(m_cast.other[5], {}, IntercomIoMode::Out, FreeChannelSlotType::Temporary));
             }
             if (Has(kConnReferenced))
                 ConnServerFindMember(m_records[kConnReferenced], m_cast.vx602)->slot =
                     OrvanelCommon::SlotAssignment::FromSlotList({1});
             if (Has(kConnSelector))
                 ConnServerFindMember(m_records[kConnSelector], m_cast.paged[3])->ioMode = IntercomIoMode::In;
             return Change(rest, {kConnGroupMulti, kConnReferenced, kConnSelector});
         },
         {},
         [this](Ui::IntercomDataManager& fresh) {
             if (Has(kConnReferenced))
             {
                 const Ui::AbonentEntry* panel = fresh.FindAbonent(m_cast.vx602);
                 ASSERT_NE(panel, nullptr);
                 EXPECT_TRUE(panel->channelSlots[1].ioNode.HasConnections());
                 EXPECT_FALSE(panel->channelSlots[0].ioNode.HasConnections());
             }
         },
         ServerFollow::Notifications},
        // What the real server sends: the connection's id and type, the
        // fields that changed, and every member by its abonent id with the
        // member fields that changed (a joining member whole). The same
        // change is given to the server's configuration.
        {"records with only the changed fields",
         {},
         {},
         {},
         ServerFollow::Notifications,
         {},
         [this](json& configuration, Ui::IntercomDataManager& manager) {
             json& records = ServerRecords(configuration, "connections");
             json notifications = json::array();
             const auto announce = [&notifications](json connection) {
                 notifications.push_back({{"Type", "OrvIntercomConnectionChangeNotify"}, {"Connection", connection}});
             };
             if (json* stored = ServerRecord(records, "Id", WideToUtf8(kConnAdminPartner)))
             {
                 // No commutation type: it is unchanged.
                 json partial = {{"Id", (*stored)["Id"]},
                                 {"ConnectionType", (*stored)["ConnectionType"]},
                                 {"Blocked", false},
                                 {"AutoMuteEnabled", false},
                                 {"Abonents", json::array()}};
                 for (const json& member : (*stored)["Abonents"])
                     partial["Abonents"].push_back(ConnServerIdOnly(member));
                 partial["Abonents"][1]["InGain"] = 3.5;
                 (*stored)["Blocked"] = false;
                 (*stored)["AutoMuteEnabled"] = false;
                 ConnServerSetMember(*stored, m_cast.paged[1], {{"InGain", 3.5}});
                 announce(partial);
             }
             if (json* stored = ServerRecord(records, "Id", WideToUtf8(kConnGroupMulti));
                 stored != nullptr && m_cast.other.size() >= 7)
             {
                 // A member's slot name without its I/O mode, and a member
                 // that joins.
                 json partial = {{"Id", (*stored)["Id"]},
                                 {"ConnectionType", (*stored)["ConnectionType"]},
                                 {"Abonents", json::array()}};
                 for (const json& member : (*stored)["Abonents"])
                     partial["Abonents"].push_back(ConnServerIdOnly(member));
                 for (json& member : partial["Abonents"])
                     if (member["AbonentId"] == m_cast.paged[2].toStdString())
                         member["SlotName"] = "named by the server";
                 ConnServerSetMember(*stored, m_cast.paged[2], {{"SlotName", "named by the server"}});
                 const json joined = {{"AbonentId", m_cast.other[6].toStdString()},
                                      {"Type", "Abonent"},
                                      {"IoMode", "In"},
                                      {"InGain", 2.0},
                                      {"Slot", {{"SlotType", "Permanent"}, {"Slots", json::array()}}},
                                      {"SlotName", "joined"}};
                 partial["Abonents"].push_back(joined);
                 (*stored)["Abonents"].push_back(joined);
                 announce(partial);
             }
             // A connection of the generated configuration: a new
             // description alone.
             for (Ui::IcomConnectionEntry* connection : manager.GetIcomConnectionsList())
             {
                 json* stored = ServerRecord(records, "Id", connection->data.connectionId.toStdString());
                 if (stored == nullptr || connection->data.connectionId.startsWith(QStringLiteral("e2e-")))
                     continue;
                 json partial = {{"Id", (*stored)["Id"]},
                                 {"ConnectionType", (*stored)["ConnectionType"]},
                                 {"Description", "A generated connection described anew"},
                                 {"Abonents", json::array()}};
                 for (const json& member : (*stored)["Abonents"])
                     partial["Abonents"].push_back(ConnServerIdOnly(member));
                 (*stored)["Description"] = "A generated connection described anew";
                 announce(partial);
                 break;
             }
             return notifications;
         }},
        {"connections deleted through REST",
         [this](Ui::IntercomDataManager& manager, RestApi::IRestClient& rest) {
             auto ids = std::make_shared<std::vector<std::wstring>>();
             for (const std::wstring& id : {kConnGroupMulti, kConnProxy})
                 if (Has(id))
                 {
                     ids->push_back(id);
                     ForgetEditsOf(id);
                     m_records.erase(id);
                 }
             // And the first generated connection that shares a node or an
             // abonent's free slots with another, or else the first one.
             const Ui::IcomConnectionEntry* generated = nullptr;
             for (Ui::IcomConnectionEntry* connection : manager.GetIcomConnectionsList())
             {
                 if (connection->data.connectionId.startsWith(QStringLiteral("e2e-")))
                     continue;
                 if (generated == nullptr)
                     generated = connection;
                 if (SharesWithOthers(*connection))
                 {
                     generated = connection;
                     break;
                 }
             }
             if (generated != nullptr)
                 ids->push_back(QtCommon::ToStdWString(generated->data.connectionId));
             EXPECT_NE(generated, nullptr) << "no generated connection to delete";
             std::vector<int> requests;
             for (const std::wstring& id : *ids)
                 requests.push_back(
                     rest.DeleteOrvIntercomConnections(std::make_shared<std::vector<std::wstring>>(1, id)));
             return requests;
         },
         {},
         [this](Ui::IntercomDataManager& fresh) {
             for (Ui::IcomConnectionEntry* connection : fresh.GetIcomConnectionsList())
                 EXPECT_NE(connection->data.connectionId, QtCommon::ToQString(kConnProxy));
         },
         ServerFollow::Notifications},
    };
}

TEST_P(DataManagerConnectionServerTest, AfterEachConnectionBatchTheManagerEqualsAFreshLoad)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSessionData());
    m_cast = PickConnServerCast(*live);
    PlanConnections();
    // Every device type is in the default configuration: every connection
    // of the batches is made there.
    if (GetParam().devices >= testserver::gen::kDeviceTypeCount)
    {
        ASSERT_EQ(m_records.size(), 5u) << "the configuration lacks spare abonents of a kind";
    }
    for (const ServerBatch& batch : ConnectionBatches())
    {
        ASSERT_NO_FATAL_FAILURE(RunBatch(batch));
        ExpectConnectionEditsKept(batch.name);
        if (m_edited.empty())
        {
            // Once the connections are there, edits of fields no batch
            // changes wait on the objects of connections that stay, of one
            // that is changed in place and of one that is deleted.
            ASSERT_NO_FATAL_FAILURE(EditObjectsOf(kConnAdminPartner, "description"));
            ASSERT_NO_FATAL_FAILURE(EditObjectsOf(kConnGroupMulti, "name"));
            ASSERT_NO_FATAL_FAILURE(EditObjectsOf(kConnProxy, "name"));
        }
    }
}

// Each field of a connection's change notification, one after another on
// a connection made through REST (a member on a channel slot, one on a free
// slot): the server announces a record with that field alone, and the live
// manager's objects and rows hear it as the manager's own tests of the
// field say, keep their other unapplied edits and equal a fresh load.
TEST_P(DataManagerConnectionServerTest, EachAnnouncedFieldReachesItsSignalAndRowsAndKeepsTheOtherEdits)
{
    using nlohmann::json;
    ASSERT_NO_FATAL_FAILURE(StartWithSessionData());
    m_cast = PickConnServerCast(*live);
    ASSERT_FALSE(m_cast.paged.empty()) << "no spare paged abonent";
    ASSERT_FALSE(m_cast.other.empty()) << "no spare abonent for a free slot";
    const std::wstring id = L"e2e-field-changes";
    m_records[id] = ConnServerConnection(
        id, false, false, {OrvanelCommon::SubtypeNone{}},
        {ConnServerMemberOn(m_cast.paged[0], {1}), ConnServerMemberOn(m_cast.other[0], {})});
    ASSERT_NO_FATAL_FAILURE(RunBatch({"a connection with a member on a channel slot and one on a free slot",
                                      [&](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
                                          return Create(rest, {id});
                                      },
                                      {},
                                      {},
                                      ServerFollow::Notifications}));

    for (const datamanagertest::ConnectionChangeCase& c : datamanagertest::ConnectionChangeCases())
    {
        SCOPED_TRACE(c.name);
        Ui::IcomConnectionEntry* connection = LiveConnection(id);
        ASSERT_NE(connection, nullptr);
        ASSERT_EQ(connection->members.size(), 2u);
        // The objects as the views make them, new for each case.
        std::unique_ptr<Ui::IcomConnectionObject> connectionObject(Ui::GetIcomConnectionObject(*live, *connection));
        std::unique_ptr<Ui::IcomAbonentObject> memberObject(Ui::GetIcomAbonentObject(*live, connection->members[0]));
        const datamanagertest::ConnectionChangeEdits edits(c);
        ASSERT_NO_FATAL_FAILURE(edits.Put(*connectionObject, *memberObject));
        const datamanagertest::ConnectionChangeHeard heard(c, *connectionObject, *memberObject,
                                                           live->IcomConnectionsTree());
        ASSERT_TRUE(heard.Valid());

        ASSERT_NO_FATAL_FAILURE(RunBatch(
            {c.name,
             {},
             {},
             {},
             ServerFollow::Notifications,
             {},
             [&](json& configuration, Ui::IntercomDataManager&) {
                 json* stored = ServerRecord(ServerRecords(configuration, "connections"), "Id", WideToUtf8(id));
                 if (stored == nullptr)
                 {
                     ADD_FAILURE() << "the server holds no connection " << WideToUtf8(id);
                     return json::array();
                 }
                 ConnServerRecord full = ConnServerRecordOf(*stored);
                 c.change(full);
                 *stored = ConnServerJson(full);
                 ConnServerRecord partial = datamanagertest::ConnectionChangePartial(full);
                 c.change(partial);
                 return json::array(
                     {{{"Type", "OrvIntercomConnectionChangeNotify"}, {"Connection", ConnServerJson(partial)}}});
             }}));

        ASSERT_EQ(LiveConnection(id), connection) << "changed in place";
        EXPECT_TRUE(connectionObject->valid());
        heard.Expect(live->IcomConnectionsTree(),
                     live->IcomConnectionsTree().index(static_cast<int>(connection->index), 0));
        edits.ExpectKept(*connectionObject, *memberObject);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DataManagerConnectionServerTest, ::testing::ValuesIn(ServerSizes()), ServerSizeName);

// Connections that share an abonent's slots or a VX-616S panel's pages,
// made through REST, then one of them deleted or replaced: the members left
// behind stand as a fresh load of the server's configuration places them.
// The node's channel record holds the first remaining member's own values,
// the places behind one that went are numbered anew, and the pages a panel
// grew for a selector layout go with the connection that showed it.
struct ConnFreshCase
{
    const char* name;
    // The layout of the panel's selector connection, named after it, given
    // before the connections are made.
    std::wstring selector;
    std::function<std::vector<ConnServerRecord>(const ConnServerCast& c)> made;
    // Changes `records` (the connections made, as the server holds them)
    // and sends the change.
    std::function<std::vector<int>(RestApi::IRestClient& rest, std::map<std::wstring, ConnServerRecord>& records)>
        change;
};

std::vector<ConnFreshCase> ConnFreshCases()
{
    using OrvanelCommon::IntercomOperationMode;
    // Members whose channel values differ from connection to connection: a
    // record filled from one of them shows which.
    const auto on = [](const QString& abonentId, std::vector<std::uint32_t> slots, float gain,
                       IntercomOperationMode mode) {
        ConnServerMember member = ConnServerMemberOn(abonentId, std::move(slots));
        member.inGain = gain;
        member.outGain = -gain;
        member.operationMode = mode;
        member.slotName = L"key " + std::to_wstring(static_cast<int>(gain));
        return member;
    };
    const auto remove = [](RestApi::IRestClient& rest, std::map<std::wstring, ConnServerRecord>& records,
                           const std::wstring& id) {
        records.erase(id);
        return std::vector<int>{rest.DeleteOrvIntercomConnections(std::make_shared<std::vector<std::wstring>>(1, id))};
    };
    const auto plain = [](const std::wstring& id, std::vector<ConnServerMember> members) {
        return ConnServerConnection(id, false, false, {OrvanelCommon::SubtypeNone{}}, std::move(members));
    };
    const auto selector = [](const std::wstring& id, std::vector<ConnServerMember> members) {
        return ConnServerConnection(id, false, false, {OrvanelCommon::SubtypeSelector{}}, std::move(members));
    };
    return {
        {"the first of two connections on one node of a channel slot deleted",
         {},
         [=](const ConnServerCast& c) {
             return std::vector<ConnServerRecord>{
                 plain(L"fresh-node-1", {on(c.paged[0], {1}, 2, IntercomOperationMode::Vox),
                                         on(c.other[0], {}, 3, IntercomOperationMode::Vox)}),
                 plain(L"fresh-node-2", {on(c.paged[0], {1}, 6, IntercomOperationMode::ListenDialog),
                                         on(c.other[1], {}, 7, IntercomOperationMode::ListenDialog)})};
         },
         [=](RestApi::IRestClient& rest, std::map<std::wstring, ConnServerRecord>& records) {
             return remove(rest, records, L"fresh-node-1");
         }},
        {"the first of two connections on free slots of one abonent deleted",
         {},
         [=](const ConnServerCast& c) {
             return std::vector<ConnServerRecord>{
                 plain(L"fresh-free-1", {on(c.other[0], {}, 2, IntercomOperationMode::Vox),
                                         on(c.other[1], {}, 3, IntercomOperationMode::Vox)}),
                 plain(L"fresh-free-2", {on(c.other[0], {}, 6, IntercomOperationMode::Vox),
                                         on(c.other[2], {}, 7, IntercomOperationMode::Vox)})};
         },
         [=](RestApi::IRestClient& rest, std::map<std::wstring, ConnServerRecord>& records) {
             return remove(rest, records, L"fresh-free-1");
         }},
        // The layout names a slot pages beyond the panel's first: the panel
        // grows for it while it shows the connection's layout.
        {"a selector connection deleted whose panel stood on a free slot",
         L"fresh-panel-deleted",
         [=](const ConnServerCast& c) {
             return std::vector<ConnServerRecord>{selector(L"fresh-panel-deleted",
                                                           {on(c.vx616s, {}, 2, IntercomOperationMode::Vox),
                                                            on(c.other[0], {}, 3, IntercomOperationMode::Vox)})};
         },
         [=](RestApi::IRestClient& rest, std::map<std::wstring, ConnServerRecord>& records) {
             return remove(rest, records, L"fresh-panel-deleted");
         }},
        {"a selector connection replaced without the panel that stood on a free slot",
         L"fresh-panel-replaced",
         [=](const ConnServerCast& c) {
             return std::vector<ConnServerRecord>{selector(L"fresh-panel-replaced",
                                                           {on(c.vx616s, {}, 2, IntercomOperationMode::Vox),
                                                            on(c.other[0], {}, 3, IntercomOperationMode::Vox),
                                                            on(c.other[1], {}, 4, IntercomOperationMode::Vox)})};
         },
         [](RestApi::IRestClient& rest, std::map<std::wstring, ConnServerRecord>& records) {
             // Another commutation type: the connection is made anew.
             ConnServerRecord& record = records.at(L"fresh-panel-replaced");
             record.commutationType = OrvanelCommon::IntercomCommutationType::Admin;
             record.abonents.erase(record.abonents.begin());
             return std::vector<int>{
                 rest.ChangeOrvIntercomConnections(std::make_shared<std::vector<ConnServerRecord>>(1, record))};
         }},
    };
}

class DataManagerConnectionFreshLoadTest : public DataManagerConnectionServerTest
{
};

TEST_P(DataManagerConnectionFreshLoadTest, AfterADeletionOrAReplacementTheMembersLeftStandAsAFreshLoadPlacesThem)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSessionData());
    for (const ConnFreshCase& c : ConnFreshCases())
    {
        SCOPED_TRACE(c.name);
        // The abonents no connection holds, picked again for each case.
        const ConnServerCast cast = PickConnServerCast(*live);
        ASSERT_FALSE(cast.paged.empty()) << "no spare paged abonent";
        ASSERT_GE(cast.other.size(), 3u) << "too few spare abonents for free slots";
        ASSERT_FALSE(cast.vx616s.isEmpty()) << "no spare VX-616S panel";
        if (!c.selector.empty())
        {
            ASSERT_NO_FATAL_FAILURE(RunBatch(
                {"the panel's selector layout",
                 [&](Ui::IntercomDataManager& manager, RestApi::IRestClient&) {
                     return std::vector<int>{manager.SendSelectorLayouts(
                         {{c.selector, {{1, QtCommon::ToStdWString(cast.vx616s)}, {30, L"fresh-nobody"}}}},
                         QtCommon::ToStdWString(cast.vx616sDevice))};
                 },
                 {},
                 {},
                 ServerFollow::Notifications}));
        }
        std::map<std::wstring, ConnServerRecord> records;
        std::vector<std::wstring> order;
        for (ConnServerRecord& record : c.made(cast))
        {
            order.push_back(record.id);
            records.emplace(record.id, std::move(record));
        }
        m_records = records;
        ASSERT_NO_FATAL_FAILURE(RunBatch({"the connections made",
                                          [&](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
                                              return Create(rest, order);
                                          },
                                          {},
                                          {},
                                          ServerFollow::Notifications}));
        ASSERT_NO_FATAL_FAILURE(RunBatch({c.name,
                                          [&](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
                                              return c.change(rest, records);
                                          },
                                          {},
                                          {},
                                          ServerFollow::Notifications}));
        // The next case starts from spare abonents again.
        ASSERT_NO_FATAL_FAILURE(RunBatch({"the case's connections deleted",
                                          [&](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
                                              std::vector<int> ids;
                                              for (const auto& [id, record] : records)
                                                  ids.push_back(rest.DeleteOrvIntercomConnections(
                                                      std::make_shared<std::vector<std::wstring>>(1, id)));
                                              return ids;
                                          },
                                          {},
                                          {},
                                          ServerFollow::Notifications}));
    }
}

// The default configuration: the small one has too few spare abonents.
INSTANTIATE_TEST_SUITE_P(Sizes, DataManagerConnectionFreshLoadTest,
                         ::testing::Values(testserver::gen::GeneratorOptions{}), ServerSizeName);
} // namespace
} // namespace OrvAdmin::testdouble
