// The device views' proxies on small fixtures: the cases the random run
// meets only by chance (a device that waits for its abonent, the refused
// null tree, entry addresses that are no live entry, the connection rule's
// question, the attribute value list), the one-device abonents table
// following the tree's columns, and the element as QML creates it.

#include "entries/MatrixButtonEntry.h"
#include "models/AbonentsSortFilterModel.h"
#include "models/DevAboSlotSortFilterModel.h"
#include "models/DevAboTreeSource.h"
#include "models/DeviceAbonentsTableModel.h"
#include "support/QmlViewHarness.h"

#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace devabotest;
using Filter = DevAboSlotSortFilterModel;

class DevAboFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source.AddAttribute(0, 0);
        tree.SetColumns(DevAboTreeColumns({QStringLiteral("A0")}));
        tree.SetRoleNames(DevAboTreeRoleList());
        trunk = &driver.AddDevice(entrytest::MakeDevice(QStringLiteral("T"), UiEnums::DeviceType::Trunk));
        first = &driver.AddAbonent(*trunk, entrytest::MakeAbonent(QStringLiteral("T1")));
        second = &driver.AddAbonent(*trunk, entrytest::MakeAbonent(QStringLiteral("T2")));
        dect = &driver.AddDevice(entrytest::MakeDevice(QStringLiteral("D"), UiEnums::DeviceType::DECT));
        AbonentData handset = entrytest::MakeAbonent(QStringLiteral("R1"));
        AbonentDectSpecificData router;
        router.dectAbonentType = UiEnums::DectAbonentType::Router;
        handset.specific = router;
        driver.AddAbonent(*dect, handset);
        filter.setSourceDevAboSlotTreeModel(&tree);
    }

    // The entries of the proxy's rows under `parent`, in order.
    std::vector<const EntryBase*> Rows(const QModelIndex& parent = {})
    {
        QCoreApplication::sendPostedEvents(&filter, QEvent::MetaCall);
        std::vector<const EntryBase*> rows;
        for (int row = 0; row < filter.rowCount(parent); ++row)
            rows.push_back(static_cast<const EntryBase*>(
                filter.mapToSourceDataModel(filter.index(row, 0, parent)).internalPointer()));
        return rows;
    }
    QModelIndex RowOf(const EntryBase* entry) { return filter.mapFromSourceDataModel(tree.IndexOfEntry(entry)); }

    DevAboTreeSource source;
    DevAboSlotTreeModel tree{source};
    DevAboTreeDriver driver{source, tree};
    DeviceEntry* trunk = nullptr;
    AbonentEntry* first = nullptr;
    AbonentEntry* second = nullptr;
    DeviceEntry* dect = nullptr;
    Filter filter;
};

// A device shown only for an abonent that passes comes back when that
// abonent changes, though the change is reported below the hidden row.
TEST_F(DevAboFilterTest, ADeviceWaitingForItsAbonentShowsWhenTheAbonentChanges)
{
    filter.setExcludeUnavailableAbonents(true);
    filter.setExcludeDevicesWithoutAbonents(true);
    EXPECT_EQ(Rows(), std::vector<const EntryBase*>{});
    second->data.available = true;
    tree.OnAbonentEntryChanged(*second, {static_cast<int>(Role::AbonentAvailable)});
    EXPECT_EQ(Rows(), std::vector<const EntryBase*>{trunk});
    EXPECT_EQ(Rows(RowOf(trunk)), std::vector<const EntryBase*>{second});
    second->data.available = false;
    tree.OnAbonentEntryChanged(*second, {static_cast<int>(Role::AbonentAvailable)});
    EXPECT_EQ(Rows(), std::vector<const EntryBase*>{});
}

// The rows stay (devices by title, the default sort: D before T).
TEST_F(DevAboFilterTest, ANullTreeIsRefused)
{
    QSignalSpy changed(&filter, &Filter::sourceDevAboSlotTreeModelChanged);
    filter.setSourceDevAboSlotTreeModel(nullptr);
    EXPECT_EQ(filter.sourceDevAboSlotTreeModel(), &tree);
    EXPECT_EQ(changed.count(), 0);
    filter.setExcludeDectRouterAbonents(false);
    EXPECT_EQ(Rows(), (std::vector<const EntryBase*>{dect, trunk}));
}

TEST_F(DevAboFilterTest, TheFirstAbonentIsFoundOnlyForALiveDeviceAddress)
{
    DeviceEntry& empty = driver.AddDevice(entrytest::MakeDevice(QStringLiteral("E"), UiEnums::DeviceType::Trunk));
    const std::uint64_t gone = EntryAddress(&empty);
    const std::uint64_t emptyAddress = EntryAddress(&empty);
    EXPECT_EQ(filter.getFirstAbonentEntryPtrByDevice(emptyAddress), 0u);
    driver.RemoveDevice(empty.index);
    const struct
    {
        const char* what;
        std::uint64_t address;
        std::uint64_t expected;
    } kCases[] = {
        {"a device", EntryAddress(trunk), EntryAddress(first)},
        {"an abonent", EntryAddress(first), 0},
        {"null", 0, 0},
        {"a device gone", gone, 0},
        {"no entry", EntryAddress(trunk) + 8, 0},
    };
    for (const auto& each : kCases)
        EXPECT_EQ(filter.getFirstAbonentEntryPtrByDevice(each.address), each.expected) << each.what;
}

// The connection rule is asked for one abonent onto the target, as a check
// only; its answer decides and the id filters are skipped.
TEST_F(DevAboFilterTest, TheConnectionRuleDecidesWhichAbonentsShow)
{
    source.connectRule = [this](const QList<quint64>& sources, quint64) {
        return sources == QList<quint64>{EntryAddress(second)};
    };
    filter.setExcludedAbonentIds({QStringLiteral("T2")});
    const QPersistentModelIndex target(tree.IndexOfEntry(first));
    filter.setSourceModelIdxForCheckCanConnect(target);
    EXPECT_EQ(Rows(RowOf(trunk)), std::vector<const EntryBase*>{second});
    ASSERT_FALSE(source.checkConnectCalls.empty());
    for (const auto& call : source.checkConnectCalls)
    {
        EXPECT_EQ(call.sources.size(), 1);
        EXPECT_EQ(call.dest, EntryAddress(first));
        EXPECT_FALSE(call.rearrangeSameAbonentSlots);
        EXPECT_TRUE(call.checkOnly);
        EXPECT_FALSE(call.copySlot);
    }
}

TEST_F(DevAboFilterTest, SettingsHideWhatTheyName)
{
    const struct
    {
        const char* what;
        std::function<void(Filter&)> set;
        std::vector<const EntryBase*> devices;
        int dectAbonents;
    } kCases[] = {
        {"defaults: the DECT router hides, its device shows", [](Filter&) {}, {dect, trunk}, 0},
        {"routers shown", [](Filter& f) { f.setExcludeDectRouterAbonents(false); }, {dect, trunk}, 1},
        {"an undefined condition hides every device",
         [](Filter& f) { f.setConditionFilter(static_cast<Filter::DevConditionFilter>(5)); }, {}, 0},
        {"services only", [](Filter& f) { f.setConditionFilter(Filter::IncludeOnlyServices); }, {}, 0},
        {"a device id", [](Filter& f) { f.setExcludedDeviceIds({QStringLiteral("T")}); }, {dect}, 0},
    };
    for (const auto& each : kCases)
    {
        Filter fresh;
        fresh.setSourceDevAboSlotTreeModel(&tree);
        each.set(fresh);
        std::vector<const EntryBase*> devices;
        for (int row = 0; row < fresh.rowCount(); ++row)
            devices.push_back(
                static_cast<const EntryBase*>(fresh.mapToSourceDataModel(fresh.index(row, 0)).internalPointer()));
        EXPECT_EQ(devices, each.devices) << each.what;
        const QModelIndex device = fresh.mapFromSourceDataModel(tree.IndexOfEntry(dect));
        if (device.isValid())
        {
            EXPECT_EQ(fresh.rowCount(device), each.dectAbonents) << each.what;
        }
    }
    filter.setIncludedAbonentIds({QStringLiteral("T1")});
    EXPECT_EQ(Rows(RowOf(trunk)), std::vector<const EntryBase*>{first});
}

// A row under a device the filters hide is not shown, so it has no
// persistent index, and asking whether a row is reachable maps nothing below
// a hidden row. Such an index came from a mapping under the hidden device;
// at a later filter change it slipped out of the proxy's bookkeeping and,
// let go after the proxy, freed memory a second time. Every valid index the
// proxy hands out stays among those it keeps up to date.
TEST_F(DevAboFilterTest, RowsUnderAHiddenDeviceGetNoPersistentIndex)
{
    struct Probe : Filter
    {
        using QAbstractItemModel::persistentIndexList;
    };
    Probe probe;
    probe.setSourceDevAboSlotTreeModel(&tree);
    std::vector<QPersistentModelIndex> held;
    const auto hold = [&](const EntryBase* entry) {
        held.push_back(probe.getPersistentModelIndex(EntryAddress(entry)));
        return held.back();
    };
    const auto kept = [&](const char* step) {
        const QModelIndexList tracked = probe.persistentIndexList();
        for (const QPersistentModelIndex& index : held)
            if (index.isValid())
            {
                EXPECT_TRUE(tracked.contains(QModelIndex(index))) << step << ": row " << index.row();
            }
    };

    probe.setExcludedDeviceIds({QStringLiteral("T")});
    EXPECT_FALSE(hold(first).isValid());
    EXPECT_FALSE(probe.getDevicePersistentModelIndex(QStringLiteral("T")).isValid());
    EXPECT_TRUE(probe.getDevicePersistentModelIndex(QStringLiteral("D")).isValid());
    kept("hidden");

    probe.setExcludedDeviceIds({});
    const QPersistentModelIndex shown = hold(first);
    ASSERT_TRUE(shown.isValid());
    EXPECT_TRUE(probe.checkIndexReachable(shown));
    kept("shown");

    probe.setExcludedDeviceIds({QStringLiteral("T")});
    EXPECT_FALSE(probe.checkIndexReachable(shown));
    kept("hidden again");
    probe.setFilterText(QStringLiteral("D"));
    probe.setFilterText({});
    probe.setExcludedDeviceIds({});
    kept("filters changed");
}

// A panel of eight channel slots a page, with one to three pages and a free
// slot; buttons of layout L1 on its slots 3 and 9 and on the trunk's T1 (a
// free-slot button: T1 has no channel slots), one of layout L2 on slot 5.
// The channel-slot filter keeps the first page and every page before the
// last; the layout hides the slots its buttons hold, every free slot, and an
// abonent without channel slots that sits on one of its buttons.
TEST_F(DevAboFilterTest, PagesAndLayoutButtonsHideWhatTheRulesSay)
{
    const auto range = [](int first, int end, std::vector<int> without = {}) {
        std::vector<int> numbers;
        for (int n = first; n < end; ++n)
            if (std::find(without.begin(), without.end(), n) == without.end())
                numbers.push_back(n);
        return numbers;
    };
    const std::vector<std::string> both{"T1", "T2"};
    const struct
    {
        const char* what;
        int pages;
        ChannelSlotsFilterType slots;
        const char* layout;
        bool hasChannelSlots;
        std::vector<int> channel; // the channel slot numbers shown
        bool free;                // the free slot shown
        std::vector<std::string> trunkAbonents;
    } kCases[] = {
        {"16 slots, every slot", 2, ChannelSlotsFilterType::All, "", true, range(0, 16), true, both},
        {"16 slots, no empty page: the last page hides", 2, ChannelSlotsFilterType::NoEmptyPage, "", true,
         range(0, 8), true, both},
        {"24 slots, no empty page: pages 0 and 1 show, page 2 hides", 3, ChannelSlotsFilterType::NoEmptyPage, "", true,
         range(0, 16), true, both},
        {"8 slots, no empty page: the first page always shows", 1, ChannelSlotsFilterType::NoEmptyPage, "", true,
         range(0, 8), true, both},
        {"no empty page for an abonent without channel slots", 2, ChannelSlotsFilterType::NoEmptyPage, "", false, {},
         true, both},
        {"layout L1: its slots, the free slot and T1 hide", 2, ChannelSlotsFilterType::All, "L1", true,
         range(0, 16, {3, 9}), false, {"T2"}},
        {"layout L2: its slot and the free slot hide", 2, ChannelSlotsFilterType::All, "L2", true, range(0, 16, {5}),
         false, both},
        {"a layout without buttons hides the free slot only", 2, ChannelSlotsFilterType::All, "L3", true, range(0, 16),
         false, both},
        {"layout L1 on 16 slots without empty pages", 2, ChannelSlotsFilterType::NoEmptyPage, "L1", true,
         range(0, 8, {3}), false, {"T2"}},
        {"layout L1 on 24 slots without empty pages", 3, ChannelSlotsFilterType::NoEmptyPage, "L1", true,
         range(0, 16, {3, 9}), false, {"T2"}},
    };
    for (const auto& each : kCases)
    {
        SCOPED_TRACE(each.what);
        DeviceEntry& panel =
            driver.AddDevice(entrytest::MakeDevice(QStringLiteral("P"), UiEnums::DeviceType::VX608), [&](DeviceEntry& device) {
                AbonentEntry& abonent = device.abonents.emplace_back(device, entrytest::MakeAbonent(QStringLiteral("P1")), 0);
                while (abonent.channelSlots.size() < static_cast<std::size_t>(8 * each.pages))
                    abonent.AddChannelSlotsPage();
            });
        ASSERT_TRUE(panel.alwaysOneAbonent);
        AbonentEntry& abonent = panel.abonents.front();
        ASSERT_EQ(abonent.slotsPerPage, 8u);
        ASSERT_EQ(abonent.channelSlots.size(), static_cast<std::size_t>(8 * each.pages));
        abonent.hasChannelSlots = each.hasChannelSlots;
        driver.AddFreeSlot(abonent);
        std::vector<std::unique_ptr<MatrixButtonEntry>> buttons;
        const auto button = [&buttons](const wchar_t* layout, AbonentEntry& owner, MatrixButtonData::Slot slot) {
            buttons.push_back(std::make_unique<MatrixButtonEntry>(layout, MatrixButtonData(owner.data.abonentId, slot)));
            buttons.back()->AssignAbonent(owner);
        };
        button(L"L1", abonent, 3);
        button(L"L1", abonent, 9);
        button(L"L2", abonent, 5);
        button(L"L1", *first, UiEnums::EFreeChannelSlotType::Permanent);

        Filter fresh;
        fresh.setSourceDevAboSlotTreeModel(&tree);
        fresh.setChannelSlotsFilter(each.slots);
        fresh.setLayoutIdForCheckAlreadyAssignedToButton(QString::fromUtf8(each.layout));
        std::vector<int> channel;
        bool free = false;
        const QModelIndex panelRow = fresh.mapFromSourceDataModel(tree.IndexOfEntry(&panel));
        ASSERT_TRUE(panelRow.isValid());
        for (int row = 0; row < fresh.rowCount(panelRow); ++row)
        {
            const auto* slot = static_cast<const SlotEntry*>(
                static_cast<const EntryBase*>(fresh.mapToSourceDataModel(fresh.index(row, 0, panelRow)).internalPointer()));
            ASSERT_EQ(slot->type, EntryType::Slot);
            if (slot->slotType == SlotType::Free)
                free = true;
            else
                channel.push_back(static_cast<int>(slot->number));
        }
        std::sort(channel.begin(), channel.end());
        EXPECT_EQ(channel, each.channel);
        EXPECT_EQ(free, each.free);
        std::vector<std::string> trunkAbonents;
        const QModelIndex trunkRow = fresh.mapFromSourceDataModel(tree.IndexOfEntry(trunk));
        for (int row = 0; row < fresh.rowCount(trunkRow); ++row)
            trunkAbonents.push_back(
                static_cast<const AbonentEntry*>(static_cast<const EntryBase*>(
                                                     fresh.mapToSourceDataModel(fresh.index(row, 0, trunkRow)).internalPointer()))
                    ->data.abonentId.toStdString());
        EXPECT_EQ(trunkAbonents, each.trunkAbonents);
        buttons.clear();
        driver.RemoveDevice(panel.index);
    }
}

TEST_F(DevAboFilterTest, TheValueListHasTheEmptyValueFirstThenByLowerCase)
{
    const QString values[] = {QStringLiteral("b"), QStringLiteral("A"), QString()};
    trunk->customAttributeValues = {values[0]};
    dect->customAttributeValues = {values[1]};
    first->customAttributeValues = {values[2]};
    const auto listed = [this] {
        QStringList shown;
        for (const QVariant& item : filter.getCustomAttributeFilterValuesByIdx(0))
            shown.append(item.toMap().value(QStringLiteral("value")).toString() + QLatin1Char('=') +
                         item.toMap().value(QStringLiteral("included")).toString());
        return shown;
    };
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("=true"), QStringLiteral("A=true"), QStringLiteral("b=true")}));
    const std::vector<const EntryBase*> before = Rows();
    filter.setCustomAttributeIncludedValues(static_cast<int>(Role::FirstCustom), {});
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("=false"), QStringLiteral("A=false"), QStringLiteral("b=false")}));
    // The trunk's own value does not pass, but the attribute applies to
    // abonents too: the trunk shows, without its abonents (none passes).
    filter.setCustomAttributeIncludedValues(static_cast<int>(Role::FirstCustom), {QStringLiteral("A")});
    EXPECT_EQ(Rows(), (std::vector<const EntryBase*>{dect, trunk}));
    EXPECT_EQ(Rows(RowOf(trunk)), std::vector<const EntryBase*>{});
    EXPECT_TRUE(filter.getCustomAttributeFilterValuesByIdx(1).isEmpty());
    EXPECT_TRUE(filter.getCustomAttributeFilterValuesByIdx(-1).isEmpty());
}

// The trunk's abonents as a device's page shows them: the table from the
// trunk's row and the proxy over it.
struct TrunkAbonentsTable
{
    TrunkAbonentsTable(DevAboSlotTreeModel& tree, const DeviceEntry& trunk)
    {
        table.setSourceDevAboSlotTreeModel(&tree);
        table.setRootIndex(tree.IndexOfEntry(&trunk));
        abonents.setSourceBaseItemModel(&table);
    }

    DeviceAbonentsTableModel table;
    AbonentsSortFilterModel abonents;
};

// The table's columns are the tree's as they are now, also after the tree
// installed others; a proxy over the table follows them.
TEST_F(DevAboFilterTest, TheAbonentsTableFollowsTheTreeColumns)
{
    TrunkAbonentsTable shown(tree, *trunk);
    DeviceAbonentsTableModel& table = shown.table;
    AbonentsSortFilterModel& abonents = shown.abonents;
    EXPECT_EQ(abonents.rowCount(), 2);
    const ColumnDescriptors fewer = {tree.getColumnDescriptors()[0], tree.getColumnDescriptors()[1]};
    tree.SetColumns(fewer);
    EXPECT_EQ(table.getColumnDescriptors(), fewer);
    EXPECT_EQ(table.allColumns(), tree.allColumns());
    EXPECT_EQ(table.getColumnRole(1), fewer[1].role);
    EXPECT_EQ(table.getColumnRole(2), -1);
    EXPECT_EQ(abonents.columnCount(), 2);
    table.setSourceDevAboSlotTreeModel(nullptr);
    EXPECT_TRUE(table.allColumns().isEmpty());
    EXPECT_EQ(table.getColumnRole(0), -1);
}

TEST_F(DevAboFilterTest, TheTableFindsOnlyItsOwnAbonents)
{
    DeviceAbonentsTableModel table;
    table.setSourceDevAboSlotTreeModel(&tree);
    table.setRootIndex(tree.IndexOfEntry(trunk));
    EXPECT_EQ(table.persistentIndexOfEntry(second), QPersistentModelIndex(table.index(1, 0)));
    EXPECT_FALSE(table.persistentIndexOfEntry(&dect->abonents.front()).isValid());
    EXPECT_FALSE(table.persistentIndexOfEntry(trunk).isValid());
}

// The row of an abonent is found whichever columns the table shows, also
// when the tree's first column (the entry's own index) is hidden.
TEST_F(DevAboFilterTest, TheTableFindsAnAbonentsRowWithItsFirstColumnHidden)
{
    TrunkAbonentsTable shown(tree, *trunk);
    AbonentsSortFilterModel& abonents = shown.abonents;
    ASSERT_EQ(tree.getColumnRole(0), static_cast<int>(Role::TreeTitleOrId));
    const QSet<int> columnSets[] = {{static_cast<int>(Role::TreeTitleOrId), static_cast<int>(Role::AbonentId)},
                                    {static_cast<int>(Role::AbonentId), static_cast<int>(Role::AbonentTitle)}};
    for (const QSet<int>& columns : columnSets)
    {
        SCOPED_TRACE(columns.contains(static_cast<int>(Role::TreeTitleOrId)) ? "first column shown" : "hidden");
        abonents.setColumnsFilter(columns);
        const QPersistentModelIndex found = abonents.getPersistentModelIndex(EntryAddress(second));
        ASSERT_TRUE(found.isValid());
        EXPECT_EQ(found.model(), &abonents);
        EXPECT_EQ(abonents.mapToSourceDataModel(found.sibling(found.row(), 0)).internalPointer(),
                  static_cast<const EntryBase*>(second));
    }
}

const char* const kFilterQml = R"(
import QtQuick
import admin.gui

Item {
    id: root
    property alias proxy: proxy
    DevAboSlotSortFilterModel {
        id: proxy
        sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model
        conditionFilter: DevAboSlotSortFilterModel.IncludeOnlyServices
    }
    function devicesOnly() { proxy.conditionFilter = DevAboSlotSortFilterModel.IncludeOnlyDevices; return proxy.count }
    function none() { return DevAboSlotSortFilterModel.None }
}
)";

TEST_F(DevAboFilterTest, QmlCreatesTheProxyWithItsTreeAndConditions)
{
    guitest::QmlViewHarness harness;
    harness.SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &tree);
    QQuickItem* root = harness.Load(QString::fromUtf8(kFilterQml));
    ASSERT_NE(root, nullptr);
    harness.Settle();
    auto* proxy = qobject_cast<Filter*>(qvariant_cast<QObject*>(root->property("proxy")));
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->sourceDevAboSlotTreeModel(), &tree);
    EXPECT_EQ(proxy->conditionFilter(), Filter::IncludeOnlyServices);
    EXPECT_EQ(proxy->rowCount(), 0);
    EXPECT_EQ(harness.Eval(root, QStringLiteral("devicesOnly()")).toInt(), 2);
    EXPECT_EQ(harness.Eval(root, QStringLiteral("none()")).toInt(), 0);
}
// A proxy QML makes with its tree and several conditions, under a view that
// reads its rows as soon as it has any: the conditions test the rows once,
// when the proxy is made. Set one by one, each condition filtered every row
// again: here the DECT device, whose only abonent is a router, went with the
// first condition and came back with the second (its delegate made, dropped
// and made again).
const char* const kFilterMadeQml = R"(
import QtQuick
import admin.gui

Item {
    id: root
    property alias proxy: proxy
    readonly property int shown: proxy.count
    property bool strict: true
    property int refilters: 0

    DevAboSlotSortFilterModel {
        id: proxy
        sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model
        excludeDevicesWithoutAbonents: root.strict
        excludeDectRouterAbonents: !root.strict
        onRowsRemoved: ++root.refilters
        onRowsInserted: ++root.refilters
    }
}
)";

TEST_F(DevAboFilterTest, QmlMakesTheProxyWithItsConditionsTestingTheRowsOnce)
{
    guitest::QmlViewHarness harness;
    harness.SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &tree);
    QQuickItem* root = harness.Load(QString::fromUtf8(kFilterMadeQml));
    ASSERT_NE(root, nullptr);
    harness.Settle();
    auto* proxy = qobject_cast<Filter*>(qvariant_cast<QObject*>(root->property("proxy")));
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(root->property("refilters").toInt(), 0) << "rows taken away and brought back while it was made";
    const auto entryAt = [proxy](int row) {
        return static_cast<const EntryBase*>(proxy->mapToSourceDataModel(proxy->index(row, 0)).internalPointer());
    };
    ASSERT_EQ(root->property("shown").toInt(), 2);
    EXPECT_TRUE(entryAt(0) == dect || entryAt(1) == dect) << "the router's device is shown";

    // Made, it follows every change at once: the router goes, and its
    // device with it.
    proxy->setExcludeDectRouterAbonents(true);
    ASSERT_EQ(root->property("shown").toInt(), 1);
    EXPECT_EQ(entryAt(0), trunk);
}
} // namespace
