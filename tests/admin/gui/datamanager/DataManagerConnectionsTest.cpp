// Connections loaded, created and deleted: the manager equals one loaded
// from scratch after each step, refused records store nothing (and grow no
// slot pages), rows are renumbered, the automation id is checked, matrix
// buttons of operator connections are linked to the slots they show (a
// layout made after the connections links what a load links), and the
// handler of made connections hears each one.

#include "DataManagerConnectionRecords.h"

#include "entries/EntryCasts.h"
#include "entries/MatrixLayoutEntry.h"
#include "entries/SlotEntry.h"
#include "intercom/SlotAssignment.h"
#include "models/DevAboSlotSortFilterModel.h"
#include "rest_api/Device.h"
#include "rest_api/DeviceSpecificPanel.h"
#include "rest_api/Layout.h"

#include <QtTest/QAbstractItemModelTester>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace datamanagertest
{
namespace
{
using ConnectionsTest = ConnectionRecordsFixture;
using ConnectionsRestCommutation = OrvanelCommon::IntercomCommutationType;
using ConnectionsRestType = OrvanelCommon::IntercomConnectionType;

// `list` is edited in step with the manager, so at each comparison it holds the records the
// manager should have, in the same order. The order matters because a connection's index comes
// from its place in the list.
TEST_F(ConnectionsTest, LoadCreateAndDeleteLeaveTheManagerEqualToAFreshLoad)
{
    AttachTesters();
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    ASSERT_GE(paged.size(), 3u);
    // Slot numbers start at 0, so c2's slot perPage + 2 lies on the second page. With 8 slots a
    // page that is slot 10: pages 0 and 1 are in use, page 2 is the spare, and at least 24 slots
    // are expected below.
    const std::uint64_t perPage = paged[0]->slotsPerPage;
    std::vector<QString> made;
    // The lambda holds `made` by reference while the manager is a fixture member that outlives
    // this body, so no connection may be made through this manager once `made` is gone.
    manager->SetConnectionMadeHandler(
        [&made](IcomConnectionEntry& connection) { made.push_back(connection.data.connectionId); });

    std::vector<ConnectionRecord> list = {
        ConnectionOf(L"c1", {ConnectionMember(paged[0]->data.abonentId, {1}), ConnectionMember(paged[1]->data.abonentId)}),
        ConnectionOf(L"c2",
                     {ConnectionMember(paged[0]->data.abonentId, {static_cast<std::uint32_t>(perPage + 2)}),
                      ConnectionMember(paged[1]->data.abonentId, {2}), ConnectionMember(paged[2]->data.abonentId)},
                     ConnectionsRestType::GroupConnection),
    };
    LoadConnections(list);
    // A load calls the handler too, once for each record and in the order of the records, not just
    // a notification.
    EXPECT_EQ(made, (std::vector<QString>{QStringLiteral("c1"), QStringLiteral("c2")}));
    ASSERT_EQ(manager->GetIcomConnectionsList().size(), 2u);
    EXPECT_EQ(Connection(QStringLiteral("c2"))->members.size(), 3u);
    EXPECT_GE(paged[0]->channelSlots.size(), 3 * perPage) << "a spare page follows the page in use";
    {
        const ManagerDifferences differences = DifferencesFromLoad(list);
        EXPECT_TRUE(differences.Empty()) << differences.Text();
    }

    // Created by a notification.
    QSignalSpy created(manager.get(), &IntercomDataManager::connectionCreated);
    // Both spies start after the load, so what they count comes from the notification alone.
    QSignalSpy rows(&manager->IcomConnectionsTree(), &QAbstractItemModel::rowsInserted);
    const ConnectionRecord third =
        ConnectionOf(L"c3", {ConnectionMember(paged[1]->data.abonentId, {5}), ConnectionMember(paged[2]->data.abonentId, {1})});
    manager->OnConnectionCreated(third, true);
    list.push_back(third);
    // This has to be a fatal check, because the next line reads the first signal and an empty spy
    // has none.
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.front().front().toString(), QStringLiteral("c3"));
    EXPECT_FALSE(rows.isEmpty());
    EXPECT_EQ(made.back(), QStringLiteral("c3"));
    {
        const ManagerDifferences differences = DifferencesFromLoad(list);
        EXPECT_TRUE(differences.Empty()) << differences.Text();
    }

    // Deleting the first moves the others up.
    QSignalSpy removed(manager.get(), &IntercomDataManager::connectionRemoved);
    manager->OnConnectionDeleted(L"c1");
    // Mirrors the deletion. c2 had row 1 and c3 row 2, and a load of the shortened list gives them
    // rows 0 and 1, which is what the two index checks expect of the manager.
    list.erase(list.begin());
    ASSERT_EQ(removed.size(), 1);
    ASSERT_EQ(manager->GetIcomConnectionsList().size(), 2u);
    EXPECT_EQ(Connection(QStringLiteral("c2"))->index, 0u);
    EXPECT_EQ(Connection(QStringLiteral("c3"))->index, 1u);
    {
        const ManagerDifferences differences = DifferencesFromLoad(list);
        EXPECT_TRUE(differences.Empty()) << differences.Text();
    }

    // The pages follow the highest slot still in use.
    manager->OnConnectionDeleted(L"c2");
    list.erase(list.begin());
    // Only c3 is left, and its members are on the second and third abonents. The first abonent has
    // no channel slot in use any more, so it falls back to a single page without a spare.
    EXPECT_EQ(paged[0]->channelSlots.size(), perPage);
    const ManagerDifferences differences = DifferencesFromLoad(list);
    EXPECT_TRUE(differences.Empty()) << differences.Text();
}

// A device shown as one row shows its first abonent alone: members on its
// other abonents (a server may list more) are made, paged, changed and
// deleted without a row signal of any index the tree does not show. A view's
// filter over the tree, every row of it mapped, keeps passing the tester.
void MapEveryRow(QAbstractItemModel& model, const QModelIndex& parent = {})
{
    // Goes depth first through column 0. A row without children reports a row count of 0, which
    // ends the recursion.
    for (int row = 0; row < model.rowCount(parent); ++row)
        MapEveryRow(model, model.index(row, 0, parent));
}

// The hidden abonent gets one member without a channel slot and one on a far slot, so creating,
// paging, changing and deleting are all run against an entry that has no row. The second member of
// each connection sits on a paged abonent, so the same calls also touch entries outside it.
TEST_F(ConnectionsTest, MembersOnAnAbonentWithoutARowTouchNoRowOfTheViews)
{
    AbonentEntry* hidden = nullptr;
    // The search stops at the first match: the break leaves the loop over the abonents, and the
    // null check on `hidden` keeps the remaining devices from replacing it. The front abonent is
    // skipped by address because it is the one the device's row shows.
    for (DeviceEntry* device : manager->GetDevices())
        if (device->alwaysOneAbonent && device->abonents.size() > 1 && hidden == nullptr)
            for (AbonentEntry& abonent : device->abonents)
                if (&abonent != &device->abonents.front() && abonent.hasChannelSlots && abonent.CanAddChannelSlotsPage())
                {
                    hidden = &abonent;
                    break;
                }
    ASSERT_NE(hidden, nullptr) << "the generated devices have a one-row device listing a second paged abonent";
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    ASSERT_FALSE(paged.empty());
    const QString hiddenId = hidden->data.abonentId;
    const auto pagedMember = ConnectionMember(paged[0]->data.abonentId, {1});

    DevAboSlotSortFilterModel view;
    // The view is filled and mapped before anything changes, so the signals of the later steps
    // meet rows it already knows. Mapping again after each step does the same for rows that have
    // come since.
    view.setSourceDevAboSlotTreeModel(&manager->DevAboSlotTree());
    MapEveryRow(view);
    AttachTesters();
    // In fatal mode the tester ends the process at the first broken model rule, so a wrong row
    // signal stops the run at the step that sent it.
    testers.push_back(
        std::make_unique<QAbstractItemModelTester>(&view, QAbstractItemModelTester::FailureReportingMode::Fatal));
    QSignalSpy treeChanges(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);

    std::vector<ConnectionRecord> list = {ConnectionOf(L"free", {ConnectionMember(hiddenId), pagedMember})};
    LoadConnections(list);
    MapEveryRow(view);
    // A channel slot past the pages there are grows them.
    const auto far = static_cast<std::uint32_t>(hidden->slotsPerPage + 1);
    // Taken after the member without a channel slot is loaded, so it is the size the abonent must
    // return to once the far slot is released.
    const std::size_t slotsBefore = hidden->channelSlots.size();
    const ConnectionRecord channel = ConnectionOf(L"channel", {ConnectionMember(hiddenId, {far}), pagedMember});
    manager->OnConnectionCreated(channel, true);
    list.push_back(channel);
    EXPECT_GT(hidden->channelSlots.size(), slotsBefore);
    MapEveryRow(view);
    {
        const ManagerDifferences differences = DifferencesFromLoad(list);
        EXPECT_TRUE(differences.Empty()) << differences.Text();
    }

    // Changes of the members' values and of the connection.
    treeChanges.clear();
    for (ConnectionRecord& record : list)
    {
        // Member 0 is the hidden abonent's in both records, so the state and the gain change
        // exactly where no row may be signalled, while the new name changes the connection itself.
        record.abonents[0].connectionState = OrvanelCommon::IntercomConnectionState::Dialog;
        record.abonents[0].inGain = 6.0f;
        record.name = record.id + L" renamed";
        // The loop edits the records in `list` itself, so the comparison that follows loads the
        // changed values and not the ones first sent.
        manager->OnConnectionChanged(record);
        MapEveryRow(view);
    }
    {
        const ManagerDifferences differences = DifferencesFromLoad(list);
        EXPECT_TRUE(differences.Empty()) << differences.Text();
    }
    for (const QList<QVariant>& change : treeChanges)
    {
        const auto topLeft = change.at(0).value<QModelIndex>();
        // The tree keeps an EntryBase pointer in its indexes, and a void pointer has to be cast
        // back to that same type before it is turned into an abonent.
        const auto* entry = static_cast<const EntryBase*>(topLeft.internalPointer());
        const AbonentEntry* abonent = ToAbonentEntry(entry, true);
        EXPECT_NE(abonent, hidden) << "a row signal of the abonent the tree does not show";
    }

    // Deleted, the pages shrink back.
    manager->OnConnectionDeleted(L"channel");
    // With both connections gone the comparison is against a load of no connections at all, which
    // also shows that no value of the hidden abonent's members is left behind.
    manager->OnConnectionDeleted(L"free");
    EXPECT_EQ(hidden->channelSlots.size(), slotsBefore);
    MapEveryRow(view);
    const ManagerDifferences differences = DifferencesFromLoad({});
    EXPECT_TRUE(differences.Empty()) << differences.Text();
}

// The record is built by a function and not stored, because it needs ids and slot counts of
// abonents that exist only once the fixture's manager is loaded.
struct ConnectionsRefusedCase
{
    const char* name;
    // The record, over the paged abonents.
    std::function<ConnectionRecord(const std::vector<AbonentEntry*>&)> record;
    // May be just the beginning of the logged line: the second case gives the text up to the
    // abonent and leaves the rest open.
    std::wstring warning;
};

// A device shows the largest channel gain of its abonents' connections and
// keeps it until a connection changes it: one made or deleted after the
// value was read gives the new value at once, and the device row is told.
TEST_F(ConnectionsTest, TheDevicesChannelGainsFollowConnectionsMadeAndDeleted)
{
    AttachTesters();
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    ASSERT_GE(paged.size(), 2u);
    const DeviceEntry& device = *paged[0]->device;
    // Asks the device anew on each call, so the same lambda serves for the values before, during
    // and after the connection.
    const auto gain = [&device](Role role) { return device.GetData(static_cast<unsigned>(role), 0, false); };
    // These two reads are more than a baseline. They make the device work out its gains before the
    // connection exists, so a value kept from here would show up as a wrong answer after the
    // creation.
    const QVariant inBefore = gain(Role::ChannelInGain);
    const QVariant outBefore = gain(Role::ChannelOutGain);

    QSignalSpy changed(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);
    ConnectionRecord record =
        ConnectionOf(L"gain", {ConnectionMember(paged[0]->data.abonentId, {1}), ConnectionMember(paged[1]->data.abonentId)});
    // Both numbers are exact in a float, so the comparisons need no tolerance. The negative one
    // checks that a largest gain below zero is shown as it is and is not replaced by 0.
    record.abonents[0].inGain = 9.5f;
    record.abonents[0].outGain = -11.0f;
    manager->OnConnectionCreated(record, true);
    EXPECT_EQ(gain(Role::ChannelInGain), QVariant(9.5f));
    EXPECT_EQ(gain(Role::ChannelOutGain), QVariant(-11.0f));
    // Argument 2 of dataChanged is the list of roles. One signal that names the input gain role is
    // enough, but it must name it: an empty list, which in Qt stands for all roles, does not count
    // here.
    bool told = false;
    for (const QList<QVariant>& signal : changed)
        told = told || signal.at(2).value<QList<int>>().contains(static_cast<int>(Role::ChannelInGain));
    EXPECT_TRUE(told) << "the device row hears of its new gains";

    manager->OnConnectionDeleted(L"gain");
    // The largest gain must be worked out again from what remains. Keeping the maximum seen so far
    // would leave 9.5 here.
    EXPECT_EQ(gain(Role::ChannelInGain), inBefore);
    EXPECT_EQ(gain(Role::ChannelOutGain), outBefore);
}

// The marks a state machine put on a member's slot, abonent and device go
// with the connection, and the rows of the device and the abonent hear of it.
TEST_F(ConnectionsTest, ADeletedConnectionTakesItsAutomationMarksWithIt)
{
    AttachTesters();
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    ASSERT_GE(paged.size(), 2u);
    AbonentEntry& abonent = *paged[0];
    DeviceEntry& device = *abonent.device;
    manager->OnConnectionCreated(
        ConnectionOf(L"auto", {ConnectionMember(abonent.data.abonentId, {1}), ConnectionMember(paged[1]->data.abonentId)}),
        true);
    IcomConnectionEntry* connection = Connection(QStringLiteral("auto"));
    ASSERT_NE(connection, nullptr);
    // What the state machine model does for a member a machine names.
    connection->members.front().automationNames = {QStringLiteral("machine")};
    // Carries the names set on the member over to the marks of the device, the abonent and channel
    // slot 1, the slot the member was placed on.
    device.UpdateUsedInAutomation();
    // The three marks must be set at this point, otherwise finding them cleared after the deletion
    // would prove nothing.
    ASSERT_TRUE(device.usedInAutomation);
    ASSERT_TRUE(abonent.usedInAutomation);
    ASSERT_TRUE(abonent.channelSlots[1].usedInAutomation);

    // Starts after the marks were set, so the signals collected are those of the deletion and not
    // of the update above.
    QSignalSpy changed(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);
    manager->OnConnectionDeleted(L"auto");
    EXPECT_FALSE(device.usedInAutomation);
    EXPECT_FALSE(abonent.usedInAutomation);
    EXPECT_FALSE(abonent.channelSlots[1].usedInAutomation);
    // Collects the entries behind the signalled rows as plain addresses. A set is used because
    // several signals may name the same row, and the checks ask only whether it was named.
    std::set<const void*> told;
    for (const QList<QVariant>& signal : changed)
        if (signal.at(2).value<QList<int>>().contains(static_cast<int>(Role::IcomSelfUsedInAutomation)))
            told.insert(signal.at(0).value<QModelIndex>().internalPointer());
    // The cast to EntryBase comes first because the tree's indexes hold the address of that base
    // part, which need not equal the address of the whole DeviceEntry.
    EXPECT_EQ(told.count(static_cast<EntryBase*>(&device)), 1u) << "the device row hears of it";
    const QPersistentModelIndex abonentRow = manager->DevAboSlotTree().persistentIndexOfEntry(&abonent);
    // An invalid index has a null internal pointer, so without this check a missing row would be
    // reported as a missing signal.
    ASSERT_TRUE(abonentRow.isValid());
    EXPECT_EQ(told.count(abonentRow.internalPointer()), 1u) << "the abonent's row hears of it";
}

// In both cases the bad member comes second, after one that would need new pages. A manager that
// grew pages while still checking members would be caught by the slot count and by the
// rowsInserted spy.
TEST_F(ConnectionsTest, ARefusedConnectionStoresNothingAndGrowsNoPage)
{
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    ASSERT_GE(paged.size(), 2u);
    const ConnectionsRefusedCase cases[] = {
        {"unknown abonent after one that grows pages",
         [](const std::vector<AbonentEntry*>& a) {
             return ConnectionOf(L"bad", {ConnectionMember(a[0]->data.abonentId, {static_cast<std::uint32_t>(
                                                                                       a[0]->channelSlots.size() * 3)}),
                                          ConnectionMember(QStringLiteral("no-such-abonent"))});
         },
         L"Connection bad is incorrect: Unknown abonent: no-such-abonent. Ignoring."},
        {"slot beyond an abonent of fixed slots after one that grows pages",
         [this](const std::vector<AbonentEntry*>& a) {
             // Looks for an abonent that has channel slots but cannot get another page, so a
             // number past its end cannot be served by growing.
             AbonentEntry* fixed = nullptr;
             for (DeviceEntry* device : manager->GetDevices())
                 for (AbonentEntry& abonent : device->abonents)
                     if (fixed == nullptr && abonent.hasChannelSlots && !abonent.CanAddChannelSlotsPage())
                         fixed = &abonent;
             EXPECT_NE(fixed, nullptr);
             // The count itself is the first number that is out of range: an abonent with 4 fixed
             // slots has 0 to 3, and the record asks for 4. The first member asks for three times
             // its present count, so 8 slots give slot 24, well past the pages there are.
             return ConnectionOf(
                 L"bad", {ConnectionMember(a[0]->data.abonentId, {static_cast<std::uint32_t>(a[0]->channelSlots.size() * 3)}),
                          ConnectionMember(fixed->data.abonentId, {static_cast<std::uint32_t>(fixed->channelSlots.size())})});
         },
         L"Connection bad is incorrect: Abonent "},
    };
    AttachTesters();
    LoadConnections({});
    for (const ConnectionsRefusedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::size_t slotsBefore = paged[0]->channelSlots.size();
        QSignalSpy inserted(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted);
        // The log keeps its lines from case to case and both records are called bad, so the count
        // is taken before the call and the difference is checked. The two texts differ after "is
        // incorrect: ", so neither case counts the other's line.
        const std::size_t before = LogLines(c.warning, 4);
        manager->OnConnectionCreated(c.record(paged), true);
        EXPECT_EQ(LogLines(c.warning, 4) - before, 1u);
        EXPECT_TRUE(manager->GetIcomConnectionsList().empty());
        EXPECT_EQ(paged[0]->channelSlots.size(), slotsBefore) << "no page for a refused connection";
        EXPECT_TRUE(inserted.isEmpty());
    }
    const ManagerDifferences differences = DifferencesFromLoad({});
    EXPECT_TRUE(differences.Empty()) << differences.Text();
}

// Both notifications are expected to end in one log line each and to leave the trees, the slots
// and the stored record as the load made them.
TEST_F(ConnectionsTest, ACreatedIdThatIsThereAndAnUnknownDeletionChangeNothing)
{
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    const std::vector<ConnectionRecord> list = {ConnectionOf(L"c1", {ConnectionMember(paged[0]->data.abonentId, {0})})};
    LoadConnections(list);
    AttachTesters();
    QSignalSpy tree(&manager->IcomConnectionsTree(), &QAbstractItemModel::rowsInserted);
    QSignalSpy slots(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted);

    // Differs from the stored c1 in abonent, slot and name, so a manager that replaced or merged
    // the record would differ from the load in at least one of them.
    ConnectionRecord again = ConnectionOf(L"c1", {ConnectionMember(paged[1]->data.abonentId, {3})});
    again.name = L"Other";
    const qsizetype listed = bridge.ErrorLines().size();
    manager->OnConnectionCreated(again, true);
    EXPECT_EQ(LogLines(L"Created connection already exists, ignoring: c1", 0), 1u);
    // Announced for a connection the client has: not the user's to know.
    EXPECT_EQ(bridge.ErrorLines().size(), listed) << bridge.ErrorLines().last().toStdString();
    manager->OnConnectionDeleted(L"nothing");
    EXPECT_EQ(LogLines(L"Unknown connection deleted, ignoring: nothing", 4), 1u);

    EXPECT_TRUE(tree.isEmpty());
    EXPECT_TRUE(slots.isEmpty());
    // The name that came with the load must still be there, not "Other" from the second record.
    EXPECT_EQ(Connection(QStringLiteral("c1"))->data.name, QStringLiteral("c1 name"));
    const ManagerDifferences differences = DifferencesFromLoad(list);
    EXPECT_TRUE(differences.Empty()) << differences.Text();
}

TEST_F(ConnectionsTest, DeletingAConnectionWhoseRowIsOutOfRangeReportsAndKeepsIt)
{
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    LoadConnections({ConnectionOf(L"c1", {ConnectionMember(paged[0]->data.abonentId, {0})})});
    IcomConnectionEntry* connection = Connection(QStringLiteral("c1"));
    ASSERT_NE(connection, nullptr);
    // The list holds one connection, so 0 is the only row in range, and 5 makes the entry disagree
    // with the list it is in.
    connection->index = 5;
    manager->OnConnectionDeleted(L"c1");
    EXPECT_EQ(LogLines(L"Data inconsistency detected: Internal model error: connection c1 index is greater than "
                       L"connections count. Data model reconstruction initiated.",
                       0),
              1u);
    // Compares addresses: the entry must be the same object as before, not a new one with the same
    // id.
    EXPECT_EQ(Connection(QStringLiteral("c1")), connection);
    // Puts the row back in range, so the manager is consistent again when the fixture takes it
    // down.
    connection->index = 0;
}

// The connection has a member on two abonents, which separates the two kinds of report: one line
// for each abonent, but a single line and a single reconstruction for the whole load.
TEST_F(ConnectionsTest, LoadingOverSlotsThatStillHoldConnectionsReportsEachAbonentAndReloadsOnce)
{
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    const std::vector<ConnectionRecord> list = {
        ConnectionOf(L"c1", {ConnectionMember(paged[0]->data.abonentId, {0}), ConnectionMember(paged[1]->data.abonentId, {1})})};
    LoadConnections(list);
    // The first load may have made requests of its own, so only growth after this point counts as
    // the reload.
    const std::size_t reloadsBefore = client.Requests().size();
    // Loaded again without the devices: their slots still hold the places.
    LoadConnections(list);
    // The text searched for ends at "has connections: ", so the test fixes which abonents are
    // reported and how often, but not how their connections are listed.
    const std::wstring prefix = L"Inconsistent state while connections reset: abonent Id ";
    EXPECT_EQ(LogLines(prefix + QtCommon::ToStdWString(paged[0]->data.abonentId) + L" has connections: ", 0), 1u);
    EXPECT_EQ(LogLines(prefix + QtCommon::ToStdWString(paged[1]->data.abonentId) + L" has connections: ", 0), 1u);
    EXPECT_EQ(LogLines(L"Data inconsistency detected: Inconsistent state while connections reset. Data model "
                       L"reconstruction initiated.",
                       0),
              1u);
    EXPECT_GT(client.Requests().size(), reloadsBefore) << "the reload was asked for";
}

// `title` goes into the record's name. With a title the error names it; when it is absent or empty
// the error names the connection id instead.
struct ConnectionsAutomationCase
{
    const char* name;
    std::optional<std::wstring> automationId;
    std::optional<std::wstring> title;
    // The error logged; none for a valid id.
    std::optional<std::wstring> error;
};

TEST_F(ConnectionsTest, AnInvalidAutomationIdIsLoggedAndStored)
{
    // The valid id mixes letters, a Cyrillic one among them, a digit and the signs _ - # and a
    // dot. A space and an exclamation mark are refused, while an absent or empty id is accepted
    // without an error.
    const ConnectionsAutomationCase cases[] = {
        {"valid", L"Auto_1-#.Я", L"Title", std::nullopt},
        {"absent", std::nullopt, L"Title", std::nullopt},
        {"empty", L"", L"Title", std::nullopt},
        {"invalid with a title", L"bad id", L"Title", L"Invalid automation id: bad id, title: Title"},
        {"invalid without a title", L"bad!", std::nullopt, L"Invalid automation id: bad!, connection id: c1"},
        {"invalid with an empty title", L"bad!", L"", L"Invalid automation id: bad!, connection id: c1"},
    };
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    for (const ConnectionsAutomationCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConnectionRecord record = ConnectionOf(L"c1", {ConnectionMember(paged[0]->data.abonentId)});
        record.automationId = c.automationId;
        record.name = c.title;
        const std::size_t errors = LogLines(L"Invalid automation id: ", 0);
        // The last two cases expect the same text, so by the last one it is already in the log
        // once. The count goes from 1 to 2, and only the difference is 1.
        const std::size_t exact = c.error ? LogLines(*c.error, 0) : 0;
        manager->OnConnectionCreated(record, true);
        const std::size_t expected = c.error ? 1 : 0;
        EXPECT_EQ(LogLines(L"Invalid automation id: ", 0) - errors, expected);
        if (c.error)
        {
            EXPECT_EQ(LogLines(*c.error, 0) - exact, 1u);
        }
        ASSERT_NE(Connection(QStringLiteral("c1")), nullptr);
        // An invalid id is stored just as it came, the error being no more than a report. An
        // absent one is stored as an empty string.
        EXPECT_EQ(Connection(QStringLiteral("c1"))->data.automationId,
                  QtCommon::ToQString(c.automationId.value_or(std::wstring())));
        // Frees the id for the next case, since a created connection whose id is already there is
        // ignored.
        manager->OnConnectionDeleted(L"c1");
    }
}

// A channel-slot button of a generated layout whose abonent is paged: the
// abonent and the slot number it shows.
struct ConnectionsButton
{
    // Both pointers refer to entries the manager holds and are null when no button was found, so
    // callers check `button` before using the rest.
    MatrixButtonEntry* button = nullptr;
    AbonentEntry* abonent = nullptr;
    std::uint32_t number = 0;
};

// Takes the first button that fits, in the order of the layouts and their buttons, so the same
// configuration gives the same button on each call.
ConnectionsButton ConnectionsFirstChannelButton(IntercomDataManager& manager)
{
    for (MatrixLayoutEntry* layout : manager.GetMatrixLayouts())
        for (MatrixButtonEntry& button : layout->buttons)
        {
            AbonentEntry* abonent = LinkedEntry(button.abonent);
            const int number = button.GetChannelSlotIdx();
            // The sign is checked before the cast, because a negative number would turn into a
            // huge unsigned one. VX-616S abonents are left out since their keys follow selector
            // layouts, which LayoutLinksTest covers.
            if (abonent != nullptr && number >= 0 && abonent->CanAddChannelSlotsPage() && !abonent->device->isVx616S &&
                static_cast<std::uint64_t>(number) < abonent->channelSlots.size())
                return {&button, abonent, static_cast<std::uint32_t>(number)};
        }
    return {};
}

TEST_F(ConnectionsTest, AnOperatorConnectionLinksTheButtonsOfItsSlotsAndItsDeletionUnlinksThem)
{
    LoadConnections({});
    const ConnectionsButton target = ConnectionsFirstChannelButton(*manager);
    ASSERT_NE(target.button, nullptr) << "the generated layouts have a channel slot button";
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    // The second member must be on another abonent than the button's, so the first paged one is
    // used unless it is the target itself.
    AbonentEntry* other = paged[0] != target.abonent ? paged[0] : paged[1];
    QSignalSpy buttons(manager.get(), &IntercomDataManager::matrixButtonDataChanged);

    manager->OnConnectionCreated(ConnectionOf(L"admin", {ConnectionMember(target.abonent->data.abonentId, {target.number}),
                                                         ConnectionMember(other->data.abonentId)},
                                              ConnectionsRestType::PartnerConnection, ConnectionsRestCommutation::Admin),
                                 true);
    // Compares addresses: the button must point at the abonent's own slot entry, not at an equal
    // copy.
    EXPECT_EQ(LinkedEntry(target.button->channelSlot), &target.abonent->channelSlots[target.number]);
    // The signal carries the button's address as a number and a list of roles. Other buttons may
    // be signalled as well, so the loop looks for this one with an empty list.
    bool signalled = false;
    for (const QList<QVariant>& call : buttons)
        signalled = signalled || (call.at(0).toULongLong() == EntryAddress(target.button) &&
                                  call.at(1).value<QList<int>>().isEmpty());
    EXPECT_TRUE(signalled) << "the linked button is signalled with every role";

    // Drops the signals of the linking, otherwise the check after the deletion would find the
    // earlier signal and pass without a new one.
    buttons.clear();
    manager->OnConnectionDeleted(L"admin");
    EXPECT_EQ(LinkedEntry(target.button->channelSlot), nullptr);
    signalled = false;
    for (const QList<QVariant>& call : buttons)
        signalled = signalled || call.at(0).toULongLong() == EntryAddress(target.button);
    EXPECT_TRUE(signalled);
}

TEST_F(ConnectionsTest, ALayoutMadeAfterTheConnectionsLinksItsButtonsToOperatorConnections)
{
    LoadConnections({});
    const ConnectionsButton target = ConnectionsFirstChannelButton(*manager);
    ASSERT_NE(target.button, nullptr);
    manager->OnConnectionCreated(ConnectionOf(L"admin", {ConnectionMember(target.abonent->data.abonentId, {target.number})},
                                              ConnectionsRestType::PartnerConnection, ConnectionsRestCommutation::Admin),
                                 true);
    // The layout's buttons as a layout made now holds them: not linked yet.
    MatrixLayoutEntry& layout = *target.button->layout;
    // Clears the links directly on the buttons, without a signal, while the operator connection
    // stays. The spy is created afterwards, so what it hears comes from the call under test.
    for (MatrixButtonEntry& button : layout.buttons)
        button.channelSlot.reset();
    QSignalSpy buttons(manager.get(), &IntercomDataManager::matrixButtonDataChanged);

    manager->LinkLayoutButtonsToConnections(layout);
    EXPECT_EQ(LinkedEntry(target.button->channelSlot), &target.abonent->channelSlots[target.number]);
    bool signalled = false;
    for (const QList<QVariant>& call : buttons)
        signalled = signalled || call.at(0).toULongLong() == EntryAddress(target.button);
    EXPECT_TRUE(signalled);
    // An absolute count, not a difference: no such line may have been logged at any point of the
    // test so far.
    EXPECT_EQ(LogLines(L"Matrix layout (", 4), 0u) << "a link made again is no conflict";

    // Of an intercom connection, nothing is linked.
    manager->OnConnectionDeleted(L"admin");
    manager->OnConnectionCreated(ConnectionOf(L"icom", {ConnectionMember(target.abonent->data.abonentId, {target.number})}),
                                 true);
    // Whatever the steps before left on the button is cleared, so a link found after the call
    // could only have been made by that call.
    target.button->channelSlot.reset();
    manager->LinkLayoutButtonsToConnections(layout);
    EXPECT_EQ(LinkedEntry(target.button->channelSlot), nullptr);
}

// A layout made or changed by notification after the connections links its
// buttons exactly as a load of the same configuration does, where the
// layouts come before the connections: whatever assigning the buttons'
// abonents linked on its own does not stay.
constexpr OrvanelCommon::FreeChannelSlotType kLayoutLinksFreeType = OrvanelCommon::FreeChannelSlotType::Permanent;

// The connections are built by a function because each case runs on a restarted manager, whose
// abonents do not exist when the table is written.
struct LayoutLinksCase
{
    const char* name;
    // The connections, over two paged abonents and a VX-616S abonent.
    std::function<std::vector<ConnectionRecord>(const AbonentEntry&, const AbonentEntry&, const AbonentEntry&)>
        connections;
    // The first abonent's button: a channel slot number, or a free button.
    std::optional<std::uint32_t> slot;
    // On the VX-616S abonent instead.
    bool onSelector;
    // Expected both after the layout is made and after it is changed. Each time the manager is
    // also compared with a fresh load, so a wrong value here cannot agree with both.
    bool linked;
    // The connections whose selector layout on the VX-616S device points its
    // abonent's key 0 at the abonent itself.
    std::vector<std::wstring> selectorKeys = {};
};

// `devices` holds the records the manager was loaded from. The comparison loads the same ones, so
// the selector keys added for a case are on both sides and cannot appear as a difference.
class LayoutLinksTest : public ConnectionRecordsFixture
{
protected:
    // The differences of the fixture's manager from one loaded from scratch
    // with the generated devices and layouts, `layout` after them, and the
    // connections.
    ManagerDifferences DifferencesFromLoadWith(const RestApi::Layout& layout, std::vector<ConnectionRecord> connections)
    {
        // A copy, so the layout added below does not get into the generated records that other
        // comparisons start from.
        std::vector<RestApi::Layout> layouts = GeneratedRecords().layouts;
        layouts.push_back(layout);
        // Kept in the fixture's `fresh`, so a test can still look into the loaded manager after
        // the comparison has returned.
        fresh = std::make_unique<IntercomDataManager>(client, bridge);
        fresh->DevAboSlotTree().SetColumns(devabotest::DevAboTreeColumns());
        fresh->DevAboSlotTree().SetRoleNames(devabotest::DevAboTreeRoleList());
        fresh->LoadDevices(SharedDevices(devices));
        // Layouts go in before connections here, the reverse of what the tests do to the manager
        // under test. The buttons are already there when the members are placed, and that placing
        // decides which links exist.
        fresh->LoadMatrixLayouts(SharedLayouts(std::move(layouts)));
        fresh->LoadConnections(SharedConnections(std::move(connections)));
        return CompareManagers(*manager, *fresh);
    }

    // An abonent of a VX-616S with channel slots.
    AbonentEntry* SelectorAbonent() const
    {
        // The loop runs over the current manager's devices, so the result is good only until that
        // manager is replaced.
        for (DeviceEntry* device : manager->GetDevices())
            if (device->isVx616S)
                for (AbonentEntry& abonent : device->abonents)
                    if (!abonent.channelSlots.empty())
                        return &abonent;
        return nullptr;
    }

    // A new manager over the generated devices whose VX-616S abonent's key 0
    // the selector layouts of the connections named point at the abonent.
    void RestartWithSelectorKeys(const std::vector<std::wstring>& connections)
    {
        Restart();
        // Back to the plain records, so the keys written for an earlier case do not stay for the
        // next one.
        devices = GeneratedRecords().devices;
        const AbonentEntry* selector = SelectorAbonent();
        // Without connections to name, the manager made by the restart already fits the plain
        // records. A missing selector abonent is left for the caller to report.
        if (selector == nullptr || connections.empty())
            return;
        for (RestApi::Device& device : devices)
        {
            if (QtCommon::ToQString(device.id) != selector->device->data.deviceId)
                continue;
            auto* panel = std::get_if<RestApi::DeviceVx616SSpecific>(&device.specific);
            // A failed assertion leaves just this function, which is why the test wraps the call
            // in ASSERT_NO_FATAL_FAILURE.
            ASSERT_NE(panel, nullptr) << "the VX-616S record has its section";
            // The section may come without layouts, and an optional has to hold a map before an
            // entry can be added to it.
            if (!panel->layouts)
                panel->layouts.emplace();
            // Makes the connection's layout if it is not there yet and sets key 0, leaving its
            // other keys alone.
            for (const std::wstring& connection : connections)
                (*panel->layouts)[connection][0] = QtCommon::ToStdWString(selector->data.abonentId);
        }
        // This destroys the manager `selector` points into, so the abonent's id had to be written
        // into the records before.
        manager = std::make_unique<IntercomDataManager>(client, bridge);
        InstallTreeColumns();
        manager->LoadDevices(SharedDevices(devices));
        manager->LoadMatrixLayouts(SharedLayouts(GeneratedRecords().layouts));
    }

    std::vector<RestApi::Device> devices = GeneratedRecords().devices;
};

TEST_F(LayoutLinksTest, ALayoutMadeOrChangedAfterTheConnectionsLinksTheButtonsALoadLinks)
{
    using Commutation = ConnectionsRestCommutation;
    const auto member = [](const AbonentEntry& abonent, std::vector<std::uint32_t> slots = {}) {
        return ConnectionMember(abonent.data.abonentId, std::move(slots));
    };
    const auto connection = [](const wchar_t* id, std::vector<MemberRecord> members, Commutation commutation) {
        return ConnectionOf(id, std::move(members), ConnectionsRestType::PartnerConnection, commutation);
    };
    // The functions in the table hold `member` and `connection` by reference, so those two must
    // stay alive as long as the cases are used.
    const LayoutLinksCase cases[] = {
        {"alone on a channel slot of an operator connection",
         [&](const AbonentEntry& a, const AbonentEntry& b, const AbonentEntry&) {
             return std::vector{connection(L"op", {member(a, {1}), member(b)}, Commutation::Admin)};
         },
         1u, false, true},
        {"alone on a free slot of an operator connection",
         [&](const AbonentEntry& a, const AbonentEntry& b, const AbonentEntry&) {
             // The shown abonent's member names no slot and so takes a free one. The button has no
             // number either and asks for a free slot, so the two meet without a channel number.
             return std::vector{connection(L"op", {member(a), member(b, {1})}, Commutation::Admin)};
         },
         std::nullopt, false, true},
        {"alone on a channel slot of an intercom connection",
         [&](const AbonentEntry& a, const AbonentEntry& b, const AbonentEntry&) {
             return std::vector{connection(L"icom", {member(a, {1}), member(b)}, Commutation::Intercom)};
         },
         1u, false, false},
        // The link is made when the operator member is placed first.
        {"on a slot an intercom connection joins after the operator one",
         [&](const AbonentEntry& a, const AbonentEntry& b, const AbonentEntry&) {
             return std::vector{connection(L"op", {member(a, {1}), member(b)}, Commutation::Admin),
                                connection(L"icom", {member(a, {1}), member(b)}, Commutation::Intercom)};
         },
         1u, false, true},
        {"on a slot an intercom connection held before the operator one",
         [&](const AbonentEntry& a, const AbonentEntry& b, const AbonentEntry&) {
             // The same two connections as in the case above, in the other order. The intercom
             // member is already on slot 1 when the operator one is placed, and the expected
             // result turns from linked to not linked.
             return std::vector{connection(L"icom", {member(a, {1}), member(b)}, Commutation::Intercom),
                                connection(L"op", {member(a, {1}), member(b)}, Commutation::Admin)};
         },
         1u, false, false},
        {"one of two channel slots of an operator member",
         [&](const AbonentEntry& a, const AbonentEntry& b, const AbonentEntry&) {
             // The button shows slot 1, one of the member's two slots, and that is not enough for
             // a link.
             return std::vector{connection(L"op", {member(a, {1, 2}), member(b)}, Commutation::Admin)};
         },
         1u, false, false},
        // A VX-616S key shows the member its selector layout names: the
        // device has none for this connection; a connection's own layout
        // points the key after its members are placed, an earlier one's
        // before.
        {"a VX-616S key of an operator member",
         [&](const AbonentEntry&, const AbonentEntry& b, const AbonentEntry& selector) {
             return std::vector{connection(L"op", {member(selector, {0}), member(b)}, Commutation::Admin)};
         },
         0u, true, false},
        {"a VX-616S key the operator connection's selector layout names",
         [&](const AbonentEntry&, const AbonentEntry& b, const AbonentEntry& selector) {
             return std::vector{connection(L"op", {member(selector, {0}), member(b)}, Commutation::Admin)};
         },
         0u, true, false, {L"op"}},
        {"a VX-616S key an earlier connection's selector layout names",
         [&](const AbonentEntry&, const AbonentEntry& b, const AbonentEntry& selector) {
             // Traced: icom is placed on key 0, then its selector layout points the key at the
             // abonent. When op is placed, the key already names the abonent, so the link is made.
             // With op alone, as in the case above, the key is pointed too late.
             return std::vector{connection(L"icom", {member(selector, {0}), member(b)}, Commutation::Intercom),
                                connection(L"op", {member(selector, {0}), member(b)}, Commutation::Admin)};
         },
         0u, true, true, {L"icom", L"op"}},
    };
    for (const LayoutLinksCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(RestartWithSelectorKeys(c.selectorKeys));
        const std::vector<AbonentEntry*> paged = PagedAbonents();
        ASSERT_GE(paged.size(), 2u);
        ASSERT_NE(SelectorAbonent(), nullptr) << "the generated devices have a VX-616S abonent with keys";
        // Looked up after the restart, because entries of the manager used by the previous case no
        // longer exist.
        const AbonentEntry& shown = c.onSelector ? *SelectorAbonent() : *paged[0];
        const std::vector<ConnectionRecord> list = c.connections(*paged[0], *paged[1], *SelectorAbonent());
        LoadConnections(list);
        // A refused record would leave its buttons unlinked, and the cases that expect no link
        // would then pass for the wrong reason.
        ASSERT_EQ(manager->GetIcomConnectionsList().size(), list.size());

        RestApi::Layout record;
        record.Info.Id = L"made-later";
        record.Info.Title = L"Made later";
        record.BtnFieldColumns = 2;
        record.BtnFieldRows = 1;
        RestApi::LayoutButton& button = record.Buttons.emplace_back();
        button.abonentId = QtCommon::ToStdWString(shown.data.abonentId);
        button.slot = c.slot ? OrvanelCommon::SlotAssignment::FromSlotNumber(*c.slot)
                             : OrvanelCommon::SlotAssignment::FromFreeSlotType(kLayoutLinksFreeType);
        // An empty second button fills the grid of 2 by 1 and gives the change below something to
        // swap places with.
        record.Buttons.emplace_back();

        manager->OnLayoutCreated(record, true);
        // The pointer is used again after the layout is changed, so the test relies on the change
        // rebuilding the buttons inside the same layout entry.
        const MatrixLayoutEntry* layout = manager->FindMatrixLayout(QStringLiteral("made-later"));
        ASSERT_NE(layout, nullptr);
        const SlotEntry* link = LinkedEntry(layout->buttons[0].channelSlot);
        // Checked apart from the comparison with a load: if both managers missed a link, they
        // would be equal and the comparison would not notice.
        EXPECT_EQ(link != nullptr, c.linked);
        if (link != nullptr)
        {
            EXPECT_EQ(link->abonent, &shown);
        }
        {
            const ManagerDifferences differences = DifferencesFromLoadWith(record, list);
            EXPECT_TRUE(differences.Empty()) << "made: " << differences.Text();
        }

        // Changed: its buttons built again, behind an empty one.
        std::reverse(record.Buttons.begin(), record.Buttons.end());
        manager->OnLayoutChanged(record);
        // After the swap the button that shows the slot is at index 1, so its link must have been
        // made anew for the rebuilt button.
        EXPECT_EQ(LinkedEntry(layout->buttons[1].channelSlot) != nullptr, c.linked);
        const ManagerDifferences differences = DifferencesFromLoadWith(record, list);
        EXPECT_TRUE(differences.Empty()) << "changed: " << differences.Text();
    }
}

// The same over the generated configuration: its layouts, and one with a
// button for every key of every member of its connections (shared slots and
// the VX-616S keys its selector layouts point at among them), made by
// notification after its connections link what a load of it links.
TEST_F(LayoutLinksTest, LayoutsMadeAfterTheGeneratedConnectionsLinkWhatTheirLoadLinks)
{
    const std::vector<ConnectionRecord>& list = GeneratedRecords().connections;
    ASSERT_FALSE(list.empty());
    RestApi::Layout keys;
    keys.Info.Id = L"every-key";
    keys.Info.Title = L"Every key";
    for (const ConnectionRecord& connection : list)
        for (const MemberRecord& member : connection.abonents)
        {
            // A member without a slot record is treated like one with an empty assignment, which
            // leads to a free button below.
            const OrvanelCommon::SlotAssignment slot = member.slot.value_or(OrvanelCommon::SlotAssignment{});
            const std::optional<OrvanelCommon::FreeChannelSlotType> freeType = slot.GetFreeSlotType();
            // Adds one button for the current member. The selector is passed by value so it can be
            // moved into the button.
            const auto add = [&](OrvanelCommon::SlotAssignment selector) {
                RestApi::LayoutButton& button = keys.Buttons.emplace_back();
                button.abonentId = member.abonentId;
                button.slot = std::move(selector);
            };
            // A member gives either one free button, of its own free type or else the permanent
            // one, or one button for each slot number. A member on slots 1 and 2 gives two
            // buttons.
            if (freeType || slot.Slots.empty())
                add(OrvanelCommon::SlotAssignment::FromFreeSlotType(
                    freeType.value_or(OrvanelCommon::FreeChannelSlotType::Permanent)));
            else
                for (const std::uint32_t number : slot.Slots)
                    add(OrvanelCommon::SlotAssignment::FromSlotNumber(number));
        }
    keys.BtnFieldColumns = 8;
    // Rounds up to whole rows of 8: 17 buttons give (17 + 7) / 8 = 3 rows, while 16 give 2.
    keys.BtnFieldRows = static_cast<std::int64_t>((keys.Buttons.size() + 7) / 8);

    // Takes the generated layouts away before the connections are loaded, so no button is there
    // while the members are placed and the links have to come from the layout notifications.
    manager->LoadMatrixLayouts(SharedLayouts({}));
    LoadConnections(list);
    for (const RestApi::Layout& record : GeneratedRecords().layouts)
        manager->OnLayoutCreated(record, true);
    // Made last, because the fresh load puts this layout behind the generated ones and the order
    // of the layouts should agree.
    manager->OnLayoutCreated(keys, true);
    {
        const ManagerDifferences differences = DifferencesFromLoadWith(keys, list);
        EXPECT_TRUE(differences.Empty()) << "made: " << differences.Text();
    }
    // Counts on the loaded side, the one the manager is measured against. If a load linked none or
    // all of the buttons, equality would say little about the rule that chooses between them.
    std::size_t linked = 0;
    const MatrixLayoutEntry* loaded = fresh->FindMatrixLayout(QStringLiteral("every-key"));
    ASSERT_NE(loaded, nullptr);
    for (const MatrixButtonEntry& button : loaded->buttons)
        linked += LinkedEntry(button.channelSlot) != nullptr ? 1 : 0;
    EXPECT_GT(linked, 0u) << "the load links keys of the operator connections";
    EXPECT_LT(linked, loaded->buttons.size()) << "and leaves others";

    // Gives nearly all buttons a new position, so the rebuilt layout must link each button by what
    // it shows and not by where it was.
    std::reverse(keys.Buttons.begin(), keys.Buttons.end());
    manager->OnLayoutChanged(keys);
    const ManagerDifferences differences = DifferencesFromLoadWith(keys, list);
    EXPECT_TRUE(differences.Empty()) << "changed: " << differences.Text();
}
} // namespace
} // namespace datamanagertest
