// Connections loaded, created and deleted: the manager equals one loaded
// from scratch after each step, refused records store nothing (and grow no
// slot pages), rows are renumbered, the automation id is checked, matrix
// buttons of operator connections are linked to the slots they show, and
// the handler of made connections hears each one.

#include "DataManagerConnectionRecords.h"

#include "entries/MatrixLayoutEntry.h"

namespace datamanagertest
{
namespace
{
using ConnectionsTest = ConnectionRecordsFixture;
using ConnectionsRestCommutation = OrvanelCommon::IntercomCommutationType;
using ConnectionsRestType = OrvanelCommon::IntercomConnectionType;

TEST_F(ConnectionsTest, LoadCreateAndDeleteLeaveTheManagerEqualToAFreshLoad)
{
    AttachTesters();
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    ASSERT_GE(paged.size(), 3u);
    const std::uint64_t perPage = paged[0]->slotsPerPage;
    std::vector<QString> made;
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
    QSignalSpy rows(&manager->IcomConnectionsTree(), &QAbstractItemModel::rowsInserted);
    const ConnectionRecord third =
        ConnectionOf(L"c3", {ConnectionMember(paged[1]->data.abonentId, {5}), ConnectionMember(paged[2]->data.abonentId, {1})});
    manager->OnConnectionCreated(third, true);
    list.push_back(third);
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
    EXPECT_EQ(paged[0]->channelSlots.size(), perPage);
    const ManagerDifferences differences = DifferencesFromLoad(list);
    EXPECT_TRUE(differences.Empty()) << differences.Text();
}

struct ConnectionsRefusedCase
{
    const char* name;
    // The record, over the paged abonents.
    std::function<ConnectionRecord(const std::vector<AbonentEntry*>&)> record;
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
    const auto gain = [&device](Role role) { return device.GetData(static_cast<unsigned>(role), 0, false); };
    const QVariant inBefore = gain(Role::ChannelInGain);
    const QVariant outBefore = gain(Role::ChannelOutGain);

    QSignalSpy changed(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);
    ConnectionRecord record =
        ConnectionOf(L"gain", {ConnectionMember(paged[0]->data.abonentId, {1}), ConnectionMember(paged[1]->data.abonentId)});
    record.abonents[0].inGain = 9.5f;
    record.abonents[0].outGain = -11.0f;
    manager->OnConnectionCreated(record, true);
    EXPECT_EQ(gain(Role::ChannelInGain), QVariant(9.5f));
    EXPECT_EQ(gain(Role::ChannelOutGain), QVariant(-11.0f));
    bool told = false;
    for (const QList<QVariant>& signal : changed)
        told = told || signal.at(2).value<QList<int>>().contains(static_cast<int>(Role::ChannelInGain));
    EXPECT_TRUE(told) << "the device row hears of its new gains";

    manager->OnConnectionDeleted(L"gain");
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
    device.UpdateUsedInAutomation();
    ASSERT_TRUE(device.usedInAutomation);
    ASSERT_TRUE(abonent.usedInAutomation);
    ASSERT_TRUE(abonent.channelSlots[1].usedInAutomation);

    QSignalSpy changed(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);
    manager->OnConnectionDeleted(L"auto");
    EXPECT_FALSE(device.usedInAutomation);
    EXPECT_FALSE(abonent.usedInAutomation);
    EXPECT_FALSE(abonent.channelSlots[1].usedInAutomation);
    std::set<const void*> told;
    for (const QList<QVariant>& signal : changed)
        if (signal.at(2).value<QList<int>>().contains(static_cast<int>(Role::IcomSelfUsedInAutomation)))
            told.insert(signal.at(0).value<QModelIndex>().internalPointer());
    EXPECT_EQ(told.count(static_cast<EntryBase*>(&device)), 1u) << "the device row hears of it";
    const QPersistentModelIndex abonentRow = manager->DevAboSlotTree().persistentIndexOfEntry(&abonent);
    ASSERT_TRUE(abonentRow.isValid());
    EXPECT_EQ(told.count(abonentRow.internalPointer()), 1u) << "the abonent's row hears of it";
}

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
             AbonentEntry* fixed = nullptr;
             for (DeviceEntry* device : manager->GetDevices())
                 for (AbonentEntry& abonent : device->abonents)
                     if (fixed == nullptr && abonent.hasChannelSlots && !abonent.CanAddChannelSlotsPage())
                         fixed = &abonent;
             EXPECT_NE(fixed, nullptr);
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

TEST_F(ConnectionsTest, ACreatedIdThatIsThereAndAnUnknownDeletionChangeNothing)
{
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    const std::vector<ConnectionRecord> list = {ConnectionOf(L"c1", {ConnectionMember(paged[0]->data.abonentId, {0})})};
    LoadConnections(list);
    AttachTesters();
    QSignalSpy tree(&manager->IcomConnectionsTree(), &QAbstractItemModel::rowsInserted);
    QSignalSpy slots(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted);

    ConnectionRecord again = ConnectionOf(L"c1", {ConnectionMember(paged[1]->data.abonentId, {3})});
    again.name = L"Other";
    manager->OnConnectionCreated(again, true);
    EXPECT_EQ(LogLines(L"Created connection already exists, ignoring: c1", 0), 1u);
    manager->OnConnectionDeleted(L"nothing");
    EXPECT_EQ(LogLines(L"Unknown connection deleted, ignoring: nothing", 4), 1u);

    EXPECT_TRUE(tree.isEmpty());
    EXPECT_TRUE(slots.isEmpty());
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
    connection->index = 5;
    manager->OnConnectionDeleted(L"c1");
    EXPECT_EQ(LogLines(L"Data inconsistency detected: Internal model error: connection c1 index is greater than "
                       L"connections count. Data model reconstruction initiated.",
                       0),
              1u);
    EXPECT_EQ(Connection(QStringLiteral("c1")), connection);
    connection->index = 0;
}

TEST_F(ConnectionsTest, LoadingOverSlotsThatStillHoldConnectionsReportsEachAbonentAndReloadsOnce)
{
    const std::vector<AbonentEntry*> paged = PagedAbonents();
    const std::vector<ConnectionRecord> list = {
        ConnectionOf(L"c1", {ConnectionMember(paged[0]->data.abonentId, {0}), ConnectionMember(paged[1]->data.abonentId, {1})})};
    LoadConnections(list);
    const std::size_t reloadsBefore = client.Requests().size();
    // Loaded again without the devices: their slots still hold the places.
    LoadConnections(list);
    const std::wstring prefix = L"Inconsistent state while connections reset: abonent Id ";
    EXPECT_EQ(LogLines(prefix + QtCommon::ToStdWString(paged[0]->data.abonentId) + L" has connections: ", 0), 1u);
    EXPECT_EQ(LogLines(prefix + QtCommon::ToStdWString(paged[1]->data.abonentId) + L" has connections: ", 0), 1u);
    EXPECT_EQ(LogLines(L"Data inconsistency detected: Inconsistent state while connections reset. Data model "
                       L"reconstruction initiated.",
                       0),
              1u);
    EXPECT_GT(client.Requests().size(), reloadsBefore) << "the reload was asked for";
}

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
        const std::size_t exact = c.error ? LogLines(*c.error, 0) : 0;
        manager->OnConnectionCreated(record, true);
        const std::size_t expected = c.error ? 1 : 0;
        EXPECT_EQ(LogLines(L"Invalid automation id: ", 0) - errors, expected);
        if (c.error)
        {
            EXPECT_EQ(LogLines(*c.error, 0) - exact, 1u);
        }
        ASSERT_NE(Connection(QStringLiteral("c1")), nullptr);
        EXPECT_EQ(Connection(QStringLiteral("c1"))->data.automationId,
                  QtCommon::ToQString(c.automationId.value_or(std::wstring())));
        manager->OnConnectionDeleted(L"c1");
    }
}

// A channel-slot button of a generated layout whose abonent is paged: the
// abonent and the slot number it shows.
struct ConnectionsButton
{
    MatrixButtonEntry* button = nullptr;
    AbonentEntry* abonent = nullptr;
    std::uint32_t number = 0;
};

ConnectionsButton ConnectionsFirstChannelButton(IntercomDataManager& manager)
{
    for (MatrixLayoutEntry* layout : manager.GetMatrixLayouts())
        for (MatrixButtonEntry& button : layout->buttons)
        {
            AbonentEntry* abonent = LinkedEntry(button.abonent);
            const int number = button.GetChannelSlotIdx();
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
    AbonentEntry* other = paged[0] != target.abonent ? paged[0] : paged[1];
    QSignalSpy buttons(manager.get(), &IntercomDataManager::matrixButtonDataChanged);

    manager->OnConnectionCreated(ConnectionOf(L"admin", {ConnectionMember(target.abonent->data.abonentId, {target.number}),
                                                         ConnectionMember(other->data.abonentId)},
                                              ConnectionsRestType::PartnerConnection, ConnectionsRestCommutation::Admin),
                                 true);
    EXPECT_EQ(LinkedEntry(target.button->channelSlot), &target.abonent->channelSlots[target.number]);
    bool signalled = false;
    for (const QList<QVariant>& call : buttons)
        signalled = signalled || (call.at(0).toULongLong() == EntryAddress(target.button) &&
                                  call.at(1).value<QList<int>>().isEmpty());
    EXPECT_TRUE(signalled) << "the linked button is signalled with every role";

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
    for (MatrixButtonEntry& button : layout.buttons)
        button.channelSlot.reset();
    QSignalSpy buttons(manager.get(), &IntercomDataManager::matrixButtonDataChanged);

    manager->LinkLayoutButtonsToConnections(layout);
    EXPECT_EQ(LinkedEntry(target.button->channelSlot), &target.abonent->channelSlots[target.number]);
    bool signalled = false;
    for (const QList<QVariant>& call : buttons)
        signalled = signalled || call.at(0).toULongLong() == EntryAddress(target.button);
    EXPECT_TRUE(signalled);
    EXPECT_EQ(LogLines(L"Matrix layout (", 4), 0u) << "a link made again is no conflict";

    // Of an intercom connection, nothing is linked.
    manager->OnConnectionDeleted(L"admin");
    manager->OnConnectionCreated(ConnectionOf(L"icom", {ConnectionMember(target.abonent->data.abonentId, {target.number})}),
                                 true);
    target.button->channelSlot.reset();
    manager->LinkLayoutButtonsToConnections(layout);
    EXPECT_EQ(LinkedEntry(target.button->channelSlot), nullptr);
}
} // namespace
} // namespace datamanagertest
