// A connection's change notification as the server sends it (only the
// changed fields): each field reaches the entry, its object's signal and
// the roles of the rows that show it, keeps the objects' other unapplied
// edits and leaves the manager equal to a fresh load; an equal record
// signals nothing; members leave and join in place; a change the entries
// cannot take in place replaces the connection without losing a field; the
// members' automation marks follow the automation id and members that leave.

#include "DataManagerConnectionChangeCases.h"
#include "DataManagerConnectionRecords.h"

#include "models/AutomationStateMachineModel.h"
#include "rest_api/AutomationStateMachine.h"

#include <map>
#include <set>

namespace datamanagertest
{
namespace
{
using ConnectionChangeTest = ConnectionRecordsFixture;
using ConnectionChangeRestType = OrvanelCommon::IntercomConnectionType;

// Runs each listed case as its own round: load the base connection, put unapplied edits into the
// objects, send the partial record, then check the entry, the signal, the tree rows, the edits and
// finally the whole manager against a load of the full record.
TEST_F(ConnectionChangeTest, EachFieldReachesItsSignalAndRowsAndKeepsTheOtherEdits)
{
    std::vector<AbonentEntry*> paged = PagedAbonents();
    ASSERT_GE(paged.size(), 2u);
    // Member 0 gets slot 1 and member 1 names no slot, which is the layout the cases count on:
    // they change member 0 through abonents[0] and list roles for both rows.
    const ConnectionRecord base =
        ConnectionOf(L"c1", {ConnectionMember(paged[0]->data.abonentId, {1}), ConnectionMember(paged[1]->data.abonentId)});
    for (const ConnectionChangeCase& c : ConnectionChangeCases())
    {
        SCOPED_TRACE(c.name);
        // The base is loaded anew for each case, so the full record below needs only this case's
        // change on top of the base and not those of earlier rounds.
        Restart();
        LoadConnections({base});
        AttachTesters();
        IcomConnectionEntry& connection = *Connection(QStringLiteral("c1"));
        IcomConnectionObject& connectionObject = ConnectionObject(connection);
        IcomAbonentObject& memberObject = MemberObject(connection.members[0]);
        // The edited fields depend on the case, so that the edit never sits on the field that
        // changes. The "slot name" case, for example, edits member 0's in gain to 9.0 instead of
        // its slot name.
        const ConnectionChangeEdits edits(c);
        // A failed ASSERT inside Put only returns from Put. The wrapper turns that into the end of
        // this test, so the checks below do not run without the edits in place.
        ASSERT_NO_FATAL_FAILURE(edits.Put(connectionObject, memberObject));
        // The spies start after the edits are put, otherwise the signals of the edits themselves
        // would be counted as the change.
        const ConnectionChangeHeard heard(c, connectionObject, memberObject, manager->IcomConnectionsTree());
        // Expect dereferences the signal spy without a check of its own, so a case with neither
        // signal named, or with a misspelt one, has to stop here.
        ASSERT_TRUE(heard.Valid());

        // For "in gain" the partial holds the connection's id and type, both abonent ids and
        // member 0's gain of 4.5. The name, the slot and the other fields stay unset and must be
        // read as unchanged.
        ConnectionRecord partial = ConnectionChangePartial(base);
        c.change(partial);
        manager->OnConnectionChanged(partial);
        ConnectionRecord full = base;
        c.change(full);

        // The references taken above point into this entry and its objects, so the test goes on
        // only if the entry is still the same one at the same address.
        ASSERT_EQ(Connection(QStringLiteral("c1")), &connection) << "changed in place";
        EXPECT_TRUE(connectionObject.valid());
        // One connection is loaded, so its row is the first at the top level; the two member rows
        // are looked up beneath it.
        heard.Expect(manager->IcomConnectionsTree(), manager->IcomConnectionsTree().index(0, 0));
        edits.ExpectKept(connectionObject, memberObject);

        // The object references from above are not used again in this round once the container is
        // emptied.
        objects.clear();
        // The signal and row checks see only what a case lists. This comparison also catches a
        // field that was changed by mistake or an index left stale.
        const ManagerDifferences differences = DifferencesFromLoad({full});
        EXPECT_TRUE(differences.Empty()) << differences.Text();
    }
}

// An equal record comes in two forms, the whole record and one with only the identity and the
// abonent ids. Neither may signal a row, a button or a link, nor replace the entry.
TEST_F(ConnectionChangeTest, AnEqualRecordSignalsNothing)
{
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    const ConnectionRecord base =
        ConnectionOf(L"c1", {ConnectionMember(paged[0]->data.abonentId, {1}), ConnectionMember(paged[1]->data.abonentId)});
    LoadConnections({base});
    IcomConnectionEntry& connection = *Connection(QStringLiteral("c1"));
    IcomConnectionObject& object = ConnectionObject(connection);
    // The returned object is not needed; the call is there so that member 0 has its object too
    // when the records arrive.
    MemberObject(connection.members[0]);
    // The spies are made after the load, so whatever the load itself signals is not counted.
    QSignalSpy tree(&manager->IcomConnectionsTree(), &QAbstractItemModel::dataChanged);
    QSignalSpy slots(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);
    QSignalSpy buttons(manager.get(), &IntercomDataManager::matrixButtonDataChanged);
    QSignalSpy links(&object, SIGNAL(connectionsChanged()));

    manager->OnConnectionChanged(base);
    // Both records go in before the spies are read, so a signal from either one fails the checks.
    manager->OnConnectionChanged(ConnectionChangePartial(base));
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_TRUE(slots.isEmpty());
    EXPECT_TRUE(buttons.isEmpty());
    EXPECT_TRUE(links.isEmpty());
    EXPECT_EQ(Connection(QStringLiteral("c1")), &connection);
}

TEST_F(ConnectionChangeTest, AbsentCommutationTypeAndIoModeMeanUnchanged)
{
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    const ConnectionRecord base =
        ConnectionOf(L"c1", {ConnectionMember(paged[0]->data.abonentId, {1}), ConnectionMember(paged[1]->data.abonentId)});
    // The second connection makes a replacement visible in the order: a replaced c1 would be
    // listed last, at index 1 behind c2, while a c1 changed in place keeps index 0.
    LoadConnections({base, ConnectionOf(L"c2", {ConnectionMember(paged[1]->data.abonentId, {3})})});
    IcomConnectionEntry& connection = *Connection(QStringLiteral("c1"));
    IcomConnectionObject& object = ConnectionObject(connection);
    // The edit is on the description because the record changes the name. It would be lost with
    // the object if the connection were replaced.
    ASSERT_TRUE(object.setProperty("description", QStringLiteral("Local edit")));

    // Neither "CommutationType" nor the members' "IoMode" and "Type".
    ConnectionRecord partial = ConnectionChangePartial(base);
    partial.name = L"Renamed";
    manager->OnConnectionChanged(partial);
    EXPECT_EQ(Connection(QStringLiteral("c1")), &connection) << "not replaced";
    EXPECT_EQ(connection.index, 0u);
    EXPECT_TRUE(object.valid());
    EXPECT_EQ(object.property("description").toString(), QStringLiteral("Local edit"));
    EXPECT_EQ(connection.data.name, QStringLiteral("Renamed"));
}

// A replacement starts from what the manager has stored, since the record names only the changes.
// Fields from three sources are checked: stored only, changed by the record, and the place in the
// list.
TEST_F(ConnectionChangeTest, AReplacementIsBuiltFromTheStoredConnectionWithTheRecordLaidOver)
{
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    ConnectionRecord base =
        ConnectionOf(L"c1", {ConnectionMember(paged[0]->data.abonentId, {1}), ConnectionMember(paged[1]->data.abonentId)});
    // These two values are in the stored connection but not in the partial sent later, so they
    // survive only if the replacement is built from the stored data.
    base.abonents[0].operationMode = OrvanelCommon::IntercomOperationMode::Vox;
    base.blocked = true;
    const ConnectionRecord other = ConnectionOf(L"c2", {ConnectionMember(paged[1]->data.abonentId, {3})});
    LoadConnections({base, other});
    std::vector<QString> made;
    // The handler is set after the load, so the list holds only connections made by the change.
    manager->SetConnectionMadeHandler(
        [&made](IcomConnectionEntry& connection) { made.push_back(connection.data.connectionId); });

    // Member 0 moves to another I/O mode: the connection is made anew.
    ConnectionRecord partial = ConnectionChangePartial(base);
    partial.abonents[0].ioMode = OrvanelCommon::IntercomIoMode::In;
    // This gain alone could be taken in place. It is sent along to show that the rest of the
    // record is laid over the replacement as well.
    partial.abonents[1].inGain = 6.0f;
    manager->OnConnectionChanged(partial);
    ConnectionRecord full = base;
    full.abonents[0].ioMode = OrvanelCommon::IntercomIoMode::In;
    full.abonents[1].inGain = 6.0f;
    // One entry in the list means that c1 was made once and that c2 was not touched.
    EXPECT_EQ(made, std::vector<QString>{QStringLiteral("c1")});
    // The entry is looked up afresh, because one fetched before the change would not be the
    // replacement.
    IcomConnectionEntry* replaced = Connection(QStringLiteral("c1"));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->index, 1u) << "a replacement is listed last";
    EXPECT_EQ(replaced->data.name, QStringLiteral("c1 name"));
    EXPECT_TRUE(replaced->data.blocked);
    // The order of the records matters: c2 comes first because the replaced c1 has moved behind
    // it.
    const ManagerDifferences differences = DifferencesFromLoad({other, full});
    EXPECT_TRUE(differences.Empty()) << differences.Text();
}

// A change is taken whole or not at all. Two records that cannot be placed are sent one after the
// other, and the checks at the end cover both.
TEST_F(ConnectionChangeTest, AChangeThatCannotBePlacedChangesNothing)
{
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    const ConnectionRecord base =
        ConnectionOf(L"c1", {ConnectionMember(paged[0]->data.abonentId, {1}), ConnectionMember(paged[1]->data.abonentId)});
    LoadConnections({base});
    IcomConnectionEntry& connection = *Connection(QStringLiteral("c1"));
    QSignalSpy tree(&manager->IcomConnectionsTree(), &QAbstractItemModel::dataChanged);

    // A new member of no abonent, beside a changed name.
    ConnectionRecord joined = ConnectionChangePartial(base);
    // The name alone would be valid. If it were applied before the unknown abonent is found, the
    // tree spy and the final comparison would show a half-applied change.
    joined.name = L"Renamed";
    joined.abonents.push_back(ConnectionMember(QStringLiteral("no-such-abonent")));
    manager->OnConnectionChanged(joined);
    EXPECT_EQ(LogLines(L"Connection c1 is incorrect: Unknown abonent: no-such-abonent. Ignoring.", 4), 1u);

    // A replacement whose moved member names a slot the abonent cannot have.
    AbonentEntry* fixed = nullptr;
    // Takes the first abonent that has channel slots but can get no further page, so its slot list
    // cannot grow to fit a higher number.
    for (DeviceEntry* device : manager->GetDevices())
        for (AbonentEntry& abonent : device->abonents)
            if (fixed == nullptr && abonent.hasChannelSlots && !abonent.CanAddChannelSlotsPage())
                fixed = &abonent;
    // The test depends on the device records holding such an abonent; without one the slot number
    // below could not be formed.
    ASSERT_NE(fixed, nullptr);
    ConnectionRecord moved = ConnectionChangePartial(base);
    moved.commutationType = OrvanelCommon::IntercomCommutationType::Admin;
    // The slot number equals the count of slots. Counted from zero, a list of 8 ends at 7, so
    // number 8 would need a ninth slot that cannot be added.
    moved.abonents.push_back(ConnectionMember(fixed->data.abonentId, {static_cast<std::uint32_t>(fixed->channelSlots.size())}));
    manager->OnConnectionChanged(moved);

    EXPECT_EQ(Connection(QStringLiteral("c1")), &connection);
    EXPECT_TRUE(tree.isEmpty());
    const ManagerDifferences differences = DifferencesFromLoad({base});
    EXPECT_TRUE(differences.Empty()) << differences.Text();
}

// One record both drops a member and adds one. The entry, its object and the unapplied edit stay,
// while the member list is closed up and renumbered.
TEST_F(ConnectionChangeTest, MembersLeaveAndJoinInPlace)
{
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    ASSERT_GE(paged.size(), 4u);
    const ConnectionRecord base = ConnectionOf(
        L"g1",
        {ConnectionMember(paged[0]->data.abonentId, {1}), ConnectionMember(paged[1]->data.abonentId),
         ConnectionMember(paged[2]->data.abonentId, {2})},
        ConnectionChangeRestType::GroupConnection);
    LoadConnections({base});
    AttachTesters();
    IcomConnectionEntry& connection = *Connection(QStringLiteral("g1"));
    IcomConnectionObject& object = ConnectionObject(connection);
    ASSERT_TRUE(object.setProperty("name", QStringLiteral("Local edit")));
    std::vector<QString> made;
    manager->SetConnectionMadeHandler(
        [&made](IcomConnectionEntry& made_) { made.push_back(made_.data.connectionId); });

    // paged[1] leaves, paged[3] joins.
    ConnectionRecord full = base;
    // The members go from paged 0, 1, 2 to 0, 2 and then to 0, 2, 3. A member leaves by no longer
    // being listed in the record.
    full.abonents.erase(full.abonents.begin() + 1);
    full.abonents.push_back(ConnectionMember(paged[3]->data.abonentId, {4}));
    ConnectionRecord partial = ConnectionChangePartial(full);
    // The partial form carries only the abonent id, which is enough for a member already stored.
    // The joining one has no stored data to fall back on, so its whole record is sent.
    partial.abonents.back() = full.abonents.back();
    manager->OnConnectionChanged(partial);

    EXPECT_EQ(Connection(QStringLiteral("g1")), &connection);
    EXPECT_TRUE(object.valid());
    EXPECT_EQ(object.property("name").toString(), QStringLiteral("Local edit"));
    // Fatal on a wrong count, since the index checks below mean little for a list of another
    // length.
    ASSERT_EQ(connection.members.size(), 3u);
    // Paged 2 stood at index 2 and moves to 1 when paged 1 leaves, so the stored index has to be
    // renewed along with the position.
    for (std::size_t i = 0; i < connection.members.size(); ++i)
        EXPECT_EQ(connection.members[i].index, i);
    EXPECT_EQ(made, std::vector<QString>{QStringLiteral("g1")}) << "the joined member's connection is told";
    objects.clear();
    // A fresh load lists the members as the server does; the change keeps
    // the members it had in their places and appends the new one.
    ConnectionRecord ordered = base;
    ordered.abonents.erase(ordered.abonents.begin() + 1);
    ordered.abonents.push_back(full.abonents.back());
    const ManagerDifferences differences = DifferencesFromLoad({ordered});
    EXPECT_TRUE(differences.Empty()) << differences.Text();
}

// Two connections use the same abonent on the same slot and so share one channel record. A gain
// announced for the first must also reach the second connection's member object, the device's
// cached gain and the device tree.
TEST_F(ConnectionChangeTest, AGainOfASharedChannelRecordReachesBothMembersAndTheDeviceRow)
{
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    const ConnectionRecord first = ConnectionOf(L"c1", {ConnectionMember(paged[0]->data.abonentId, {1})});
    const ConnectionRecord second = ConnectionOf(L"c2", {ConnectionMember(paged[0]->data.abonentId, {1})});
    LoadConnections({first, second});
    IcomAbonentEntry& a = Connection(QStringLiteral("c1"))->members[0];
    IcomAbonentEntry& b = Connection(QStringLiteral("c2"))->members[0];
    // The rest of the test rests on this sharing; with separate records the second member would
    // have no reason to signal.
    ASSERT_EQ(a.channelLink, b.channelLink) << "one channel record on one node";
    QSignalSpy aGain(&MemberObject(a), SIGNAL(inGainChanged()));
    QSignalSpy bGain(&MemberObject(b), SIGNAL(inGainChanged()));
    QSignalSpy devices(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);
    // The flag is cleared by hand, so finding it set afterwards proves that the change set it and
    // not the load.
    paged[0]->device->inGainCache.dirty = false;

    // Only c1 is announced. The signal expected from the member of c2 can therefore come only
    // through the shared channel record.
    ConnectionRecord partial = ConnectionChangePartial(first);
    partial.abonents[0].inGain = 8.0f;
    manager->OnConnectionChanged(partial);
    // Exactly one signal is expected from each object: none would mean a missed update, two a
    // doubled one.
    EXPECT_EQ(aGain.size(), 1);
    EXPECT_EQ(bGain.size(), 1);
    EXPECT_TRUE(paged[0]->device->inGainCache.dirty);
    bool deviceRow = false;
    // Argument 2 of dataChanged is the list of roles. It is enough that one of the calls names the
    // in gain role.
    for (const QList<QVariant>& call : devices)
        deviceRow = deviceRow || call.at(2).value<QList<int>>().contains(ConnectionChangeRole(Role::ChannelInGain));
    EXPECT_TRUE(deviceRow);
}

// A group's name also serves as a title on its member rows, while a partner connection's name
// shows only on its own row. The test renames one of each and then changes a replication master.
TEST_F(ConnectionChangeTest, RenamingAGroupTitlesItsMembersAndANewReplicationMasterIsSignalled)
{
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    const ConnectionRecord group = ConnectionOf(
        L"g1", {ConnectionMember(paged[0]->data.abonentId, {1}), ConnectionMember(paged[1]->data.abonentId)},
        ConnectionChangeRestType::GroupConnection);
    ConnectionRecord partner =
        ConnectionOf(L"p1", {ConnectionMember(paged[2]->data.abonentId, {1}), ConnectionMember(paged[3]->data.abonentId)});
    partner.abonents[1].role = OrvanelCommon::IntercomRole::ReplicationMaster;
    LoadConnections({group, partner});
    QSignalSpy rows(&manager->IcomConnectionsTree(), &QAbstractItemModel::dataChanged);

    ConnectionRecord renamed = ConnectionChangePartial(group);
    renamed.name = L"Renamed group";
    manager->OnConnectionChanged(renamed);
    // Rows follow the order of loading: g1 is row 0 and p1 is row 1.
    const QModelIndex groupRow = manager->IcomConnectionsTree().index(0, 0);
    for (int m = 0; m < 2; ++m)
    {
        const QList<int> roles = RowRoles(rows, manager->IcomConnectionsTree().index(m, 0, groupRow));
        EXPECT_TRUE(roles.contains(ConnectionChangeRole(Role::IcomOppositeTitle)));
        EXPECT_TRUE(roles.contains(ConnectionChangeRole(Role::TreeTitleOrId)));
    }

    // The spy keeps collecting, so it is emptied before each change; otherwise roles named earlier
    // would count for the next one.
    rows.clear();
    ConnectionRecord renamedPartner = ConnectionChangePartial(partner);
    renamedPartner.name = L"Renamed partner";
    manager->OnConnectionChanged(renamedPartner);
    const QModelIndex partnerRow = manager->IcomConnectionsTree().index(1, 0);
    EXPECT_TRUE(RowRoles(rows, partnerRow).contains(ConnectionChangeRole(Role::TreeTitleOrId)));
    // The counterpart to the group: a member of a partner connection hears nothing when the
    // connection is renamed.
    EXPECT_TRUE(RowRoles(rows, manager->IcomConnectionsTree().index(0, 0, partnerRow)).isEmpty());

    rows.clear();
    ConnectionRecord master = ConnectionChangePartial(partner);
    // Member 1 already has this role and the partial does not mention it, so member 0 becomes a
    // second holder. The connection's row must be told to read the master's name again.
    master.abonents[0].role = OrvanelCommon::IntercomRole::ReplicationMaster;
    manager->OnConnectionChanged(master);
    EXPECT_TRUE(RowRoles(rows, partnerRow)
                    .contains(ConnectionChangeRole(Role::IcomConnectionReplicationMasterName)));
}

// A change never creates a connection: an id that is not loaded gives one log line and leaves the
// list empty.
TEST_F(ConnectionChangeTest, AnUnknownConnectionIsLoggedAndIgnored)
{
    LoadConnections({});
    ConnectionRecord record = ConnectionOf(L"ghost", {});
    manager->OnConnectionChanged(record);
    EXPECT_EQ(LogLines(L"Unknown connection changed, ignoring: ghost", 4), 1u);
    EXPECT_TRUE(manager->GetIcomConnectionsList().empty());
}
// The used-in-automation marks of connection members, slots, abonents and
// devices follow the connection's changes: the state machine model is linked
// to the manager as the GUI controller links them, and after each change of
// a connection (its automation id, a member that leaves) and of the machines
// (a delete) the marks equal those of a fresh load, and the device rows whose
// mark changed are told.
using AutomationMarksModel = OrvAdmin::Ui::AutomationStateMachineModel;

// The state machine model over a manager, linked as the GUI controller
// links them.
struct AutomationMarksWorld
{
    // The manager is borrowed and handed to the model for several of its links, so it has to
    // outlive this object.
    AutomationMarksWorld(IntercomDataManager& owner, RestApi::IRestClient& client, QmlBridge& bridge)
        : manager(owner),
          model(AutomationMarksModel::Links{client, bridge, owner, owner, owner.DevAboSlotTree(),
                                            owner.IcomConnectionsTree(),
                                            [&owner](const DeviceEntry& device, const QList<int>& roles) {
                                                owner.NotifyDeviceChanged(device, roles, true);
                                            }})
    {
        // The handler captures this object's address, which is why the type can be neither copied
        // nor assigned.
        manager.SetConnectionMadeHandler([this](IcomConnectionEntry& connection) { model.OnConnectionMade(connection); });
    }
    // The manager lives on after this object, so the handler has to go first; a connection made
    // later would otherwise call into a destroyed model.
    ~AutomationMarksWorld() { manager.SetConnectionMadeHandler(nullptr); }
    AutomationMarksWorld(const AutomationMarksWorld&) = delete;
    AutomationMarksWorld& operator=(const AutomationMarksWorld&) = delete;

    IntercomDataManager& manager;
    AutomationMarksModel model;
};

// A running machine whose actions set the state of each abonent in the
// connection of its automation id.
RestApi::AutomationStateMachine AutomationMarksMachine(const std::wstring& id,
                                                       const std::vector<std::pair<QString, std::wstring>>& named)
{
    RestApi::AutomationStateMachine machine;
    machine.id = id;
    machine.enabled = true;
    machine.userName = L"Machine " + id;
    machine.type = OrvanelCommon::AutomatonType::Full;
    machine.startActionsEnabled = false;
    machine.comment = L"";
    machine.eventsOnId = std::vector<std::wstring>{L"ServerActive:A:On"};
    // The list is optional and has to be created before actions are appended to it.
    machine.actionsOnId.emplace();
    // One action is written per pair. The abonent "a1" with "c1_auto" gives
    // "SetAbonentState:Speak:a1:c1_auto", so the abonent is named only in the connection with that
    // automation id.
    for (const auto& [abonent, automationId] : named)
        machine.actionsOnId->push_back(L"SetAbonentState:Speak:" + QtCommon::ToStdWString(abonent) + L":" +
                                       automationId);
    machine.errorStr = L"";
    machine.validationErrorStr = L"";
    machine.triggerCounter = 0;
    return machine;
}

class AutomationMarksTest : public ConnectionRecordsFixture
{
protected:
    // The differences of the fixture's manager and model from a manager and
    // a model loaded from scratch with `connections` and `machines`.
    ManagerDifferences DifferencesFromMarkedLoad(std::vector<ConnectionRecord> connections,
                                                 const std::vector<RestApi::AutomationStateMachine>& machines)
    {
        // Assigning here destroys the manager of the previous comparison. Its linked world was
        // local to that call and is already gone.
        fresh = std::make_unique<IntercomDataManager>(client, bridge);
        fresh->DevAboSlotTree().SetColumns(devabotest::DevAboTreeColumns());
        fresh->DevAboSlotTree().SetRoleNames(devabotest::DevAboTreeRoleList());
        // The model is linked before the connections are loaded and the machines come last, the
        // same order the test uses for the manager under test.
        AutomationMarksWorld loaded(*fresh, client, bridge);
        // Devices come first because the connections refer to their abonents by id.
        fresh->LoadDevices(SharedDevices(GeneratedRecords().devices));
        fresh->LoadMatrixLayouts(SharedLayouts(GeneratedRecords().layouts));
        fresh->LoadConnections(SharedConnections(std::move(connections)));
        loaded.model.LoadStateMachines(std::make_shared<const std::vector<RestApi::AutomationStateMachine>>(machines));
        ManagerDifferences differences = CompareManagers(*manager, *fresh);
        // Differences between the two models are added to those of the managers, so one empty
        // result covers both.
        CompareStateMachines(world->model, loaded.model, differences);
        return differences;
    }

    // The devices whose row heard of their used-in-automation mark.
    std::set<const DeviceEntry*> MarkTold(const QSignalSpy& changes) const
    {
        // A set, so a device told several times counts once. The row's pointer is compared as an
        // EntryBase pointer, since a base part need not share the address of the whole object.
        std::set<const DeviceEntry*> told;
        for (const QList<QVariant>& change : changes)
            if (change.at(2).value<QList<int>>().contains(static_cast<int>(Role::IcomSelfUsedInAutomation)))
                for (const DeviceEntry* device : manager->GetDevices())
                    if (change.at(0).value<QModelIndex>().internalPointer() == static_cast<const EntryBase*>(device))
                        told.insert(device);
        return told;
    }

    // Refers to the fixture's manager and clears its handler when destroyed, so it must not
    // outlive that manager.
    std::unique_ptr<AutomationMarksWorld> world;
};

// The steps build on one another. The marked device goes from the first to the second, to none,
// back to the first and again to none, and after each step the marks must equal those of a fresh
// load.
TEST_F(AutomationMarksTest, TheMarksFollowTheAutomationIdMembersThatLeaveAndDeletedMachines)
{
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    ASSERT_FALSE(paged.empty());
    AbonentEntry& first = *paged[0];
    // The mark is kept per device. With both abonents on one device, the first step would move the
    // mark from that device to itself and nothing would be seen to change.
    const auto other = std::find_if(paged.begin(), paged.end(),
                                    [&first](const AbonentEntry* abonent) { return abonent->device != first.device; });
    ASSERT_NE(other, paged.end()) << "the marks of two devices are followed";
    AbonentEntry& second = **other;
    world = std::make_unique<AutomationMarksWorld>(*manager, client, bridge);
    AttachTesters();

    // The machine names the first abonent in the connection of "c1_auto"
    // and the second in that of "other_auto".
    std::vector<RestApi::AutomationStateMachine> machines{AutomationMarksMachine(
        L"m1", {{first.data.abonentId, L"c1_auto"}, {second.data.abonentId, L"other_auto"}})};
    ConnectionRecord connection =
        ConnectionOf(L"c1", {ConnectionMember(first.data.abonentId, {1}), ConnectionMember(second.data.abonentId)},
                     ConnectionChangeRestType::GroupConnection);
    LoadConnections({connection});
    world->model.LoadStateMachines(std::make_shared<const std::vector<RestApi::AutomationStateMachine>>(machines));
    // The starting point: the connection holds "c1_auto", so the machine's action for the first
    // abonent applies and the one naming "other_auto" finds no connection.
    ASSERT_TRUE(first.device->usedInAutomation);
    ASSERT_FALSE(second.device->usedInAutomation);

    struct Step
    {
        const char* name;
        std::function<void()> change;
    };
    // The server announces only the new automation id of the connection.
    const auto takeAutomationId = [&](const wchar_t* id) {
        // The local record is updated along with the partial, because it stands for the server's
        // state and is what the fresh load of this step reads.
        ConnectionRecord partial = ConnectionChangePartial(connection);
        partial.automationId = id;
        connection.automationId = id;
        manager->OnConnectionChanged(partial);
    };
    const Step steps[] = {
        {"the connection takes the automation id that names the second abonent",
         [&] { takeAutomationId(L"other_auto"); }},
        {"the second abonent leaves the connection",
         [&] {
             // The second abonent is the last in the list. The record then sent names only the
             // first, which is how the manager learns that the other has left.
             connection.abonents.pop_back();
             manager->OnConnectionChanged(ConnectionChangePartial(connection));
         }},
        {"the connection takes its first automation id back", [&] { takeAutomationId(L"c1_auto"); }},
        {"the machine is deleted",
         [&] {
             // The fresh load must no longer contain the machine either, so the local list is
             // emptied together with the deletion.
             world->model.OnStateMachineDeleted(L"m1");
             machines.clear();
         }},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        // The flags are recorded before the step, so the devices that must be told are worked out
        // from the result and not listed by hand for each step.
        std::map<const DeviceEntry*, bool> before;
        for (const DeviceEntry* device : manager->GetDevices())
            before[device] = device->usedInAutomation;
        // A new spy for each step keeps signals of earlier steps from vouching for this one.
        QSignalSpy changes(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);
        step.change();

        std::set<const DeviceEntry*> changed;
        for (const auto& [device, flag] : before)
            if (device->usedInAutomation != flag)
                changed.insert(device);
        // Without this check a step that moved nothing would pass, as the loop below would have no
        // device to look at.
        EXPECT_FALSE(changed.empty()) << "every step moves a mark";
        const std::set<const DeviceEntry*> told = MarkTold(changes);
        // Checks that each changed device was told. A device told without a change is not counted
        // against the step.
        for (const DeviceEntry* device : changed)
            EXPECT_EQ(told.count(device), 1u) << "the row of " << device->data.deviceId.toStdString() << " is told";
        const ManagerDifferences differences = DifferencesFromMarkedLoad({connection}, machines);
        EXPECT_TRUE(differences.Empty()) << differences.Text();
    }
}
} // namespace
} // namespace datamanagertest
