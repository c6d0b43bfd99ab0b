// Which rows the device views' proxy tests again after a change of the
// tree, counted per entry through the row test: a change no row test reads
// (level meters, states shown only) tests no other row; one a test reads,
// and rows coming or going, test the rows above the changed row (or the
// parent) and its children, and no other device; while the connection rule
// decides, a change among the rows of its target's device tests every row.

#include "models/DevAboSlotSortFilterModel.h"
#include "models/DevAboTreeSource.h"

#include "DevAboProxyRows.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace
{
using namespace devabotest;

// Counts the row tests the item-model proxy asks for, per entry.
class DevAboRetestCountingFilter final : public DevAboSlotSortFilterModel
{
public:
    int TestsOf(const EntryBase* entry) const
    {
        const auto at = m_tests.find(entry);
        return at == m_tests.end() ? 0 : at->second;
    }
    void ClearCounts() { m_tests.clear(); }

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override
    {
        const QModelIndex treeIndex = columnLayer().mapToSource(columnLayer().index(source_row, 0, source_parent));
        ++m_tests[static_cast<const EntryBase*>(treeIndex.internalPointer())];
        return DevAboSlotSortFilterModel::filterAcceptsRow(source_row, source_parent);
    }

private:
    mutable std::map<const EntryBase*, int> m_tests;
};

constexpr int DevAboRetestRole(Role role)
{
    return static_cast<int>(role);
}

// Two trunks: T with the abonents T1 (with a free slot) and T2, U with U1;
// every column of the tree (a level meter among them) and one attribute.
class DevAboFilterRetestTest : public ::testing::Test
{
protected:
    DevAboFilterRetestTest()
    {
        source.AddAttribute(0, 0);
        tree.SetColumns(DevAboTreeColumns({QStringLiteral("A0")}));
        tree.SetRoleNames(DevAboTreeRoleList());
        filter.setSourceDevAboSlotTreeModel(&tree);
    }

    // Every row shown, each parent's children asked for (so the proxy
    // knows them), the re-tests asked for run.
    void MapAll(const QModelIndex& parent = {})
    {
        QCoreApplication::sendPostedEvents(&filter, QEvent::MetaCall);
        for (int row = 0; row < filter.rowCount(parent); ++row)
            MapAll(filter.index(row, 0, parent));
    }

    // The rows under the row of `entry`, once the re-tests asked for ran.
    std::vector<const EntryBase*> RowsBelow(const EntryBase& entry)
    {
        QCoreApplication::sendPostedEvents(&filter, QEvent::MetaCall);
        return ProxyRowEntries(filter, filter.mapFromSourceDataModel(tree.IndexOfEntry(&entry)));
    }

    DevAboTreeSource source;
    DevAboSlotTreeModel tree{source};
    DevAboTreeDriver driver{source, tree};
    DeviceEntry& trunk = driver.AddDevice(entrytest::MakeDevice(QStringLiteral("T"), UiEnums::DeviceType::Trunk));
    AbonentEntry& first = driver.AddAbonent(trunk, entrytest::MakeAbonent(QStringLiteral("T1")));
    SlotEntry& slot = driver.AddFreeSlot(first);
    AbonentEntry& second = driver.AddAbonent(trunk, entrytest::MakeAbonent(QStringLiteral("T2")));
    DeviceEntry& other = driver.AddDevice(entrytest::MakeDevice(QStringLiteral("U"), UiEnums::DeviceType::Trunk));
    AbonentEntry& otherAbonent = driver.AddAbonent(other, entrytest::MakeAbonent(QStringLiteral("U1")));
    DevAboRetestCountingFilter filter;
};

struct DevAboRetestCase
{
    const char* what;
    // Filter settings made before the change.
    std::function<void(DevAboSlotSortFilterModel&)> set;
    // The change, reported by the tree; the entry of the changed row.
    std::function<const EntryBase*(DevAboSlotTreeModel&, DeviceEntry& trunk, AbonentEntry& first)> change;
    // Whether the trunk, its abonents T1 and T2, T1's slot and the other
    // device U are tested again (the changed row aside: the proxy tests it
    // for any change).
    bool trunkTested;
    bool abonentsTested;
    bool slotTested;
    bool otherTested = false;
};

void DevAboRetestNoSettings(DevAboSlotSortFilterModel&) {}

using DevAboRetestChange = std::function<const EntryBase*(DevAboSlotTreeModel&, DeviceEntry&, AbonentEntry&)>;

DevAboRetestChange DevAboRetestAbonentChange(QList<int> roles)
{
    return [roles](DevAboSlotTreeModel& tree, DeviceEntry&, AbonentEntry& abonent)
    {
        tree.OnAbonentEntryChanged(abonent, roles);
        return &abonent;
    };
}

DevAboRetestChange DevAboRetestDeviceChange(QList<int> roles)
{
    return [roles](DevAboSlotTreeModel& tree, DeviceEntry& device, AbonentEntry&)
    {
        tree.OnDeviceEntryChanged(device, roles);
        return &device;
    };
}

// The display text of the abonent's row changes (after a matrix button
// assignment, say).
const EntryBase* DevAboRetestAbonentRefresh(DevAboSlotTreeModel& tree, DeviceEntry&, AbonentEntry& abonent)
{
    tree.RefreshAbonentRow(abonent);
    return &abonent;
}

const DevAboRetestCase kDevAboRetestCases[] = {
    // Values no test reads: the level meter (a column, so its display text
    // changes too), states shown only, the device's volumes.
    {"an abonent's level meter", DevAboRetestNoSettings,
     DevAboRetestAbonentChange({DevAboRetestRole(Role::VuIndicator)}), false, false, false},
    {"an abonent's shown states", DevAboRetestNoSettings,
     DevAboRetestAbonentChange(
         {DevAboRetestRole(Role::RtpState), DevAboRetestRole(Role::Status), DevAboRetestRole(Role::AbonentInLevel)}),
     false, false, false},
    {"a device's level meter and volume", DevAboRetestNoSettings,
     DevAboRetestDeviceChange({DevAboRetestRole(Role::VuIndicator), DevAboRetestRole(Role::DeviceVx612SpeakerVolume)}),
     false, false, false},
    {"an abonent's display text without a text filter", DevAboRetestNoSettings, DevAboRetestAbonentRefresh, false,
     false, false},
    // Values a test reads: the rows above and the children.
    {"an abonent's availability", DevAboRetestNoSettings,
     DevAboRetestAbonentChange({DevAboRetestRole(Role::AbonentAvailable)}), true, false, true},
    {"an abonent's attribute value", DevAboRetestNoSettings,
     DevAboRetestAbonentChange({DevAboRetestRole(Role::FirstCustom)}), true, false, true},
    {"an abonent's id among shown states", DevAboRetestNoSettings,
     DevAboRetestAbonentChange({DevAboRetestRole(Role::VuIndicator), DevAboRetestRole(Role::AbonentId)}), true, false,
     true},
    {"an abonent change without a role list", DevAboRetestNoSettings, DevAboRetestAbonentChange({}), true, false, true},
    {"a device's connection state", DevAboRetestNoSettings,
     DevAboRetestDeviceChange({DevAboRetestRole(Role::DeviceConnectionState)}), true, true, false},
    // The text filter reads every display text: a level meter's too.
    {"an abonent's level meter under a text filter",
     [](DevAboSlotSortFilterModel& f) { f.setFilterText(QStringLiteral("T")); },
     DevAboRetestAbonentChange({DevAboRetestRole(Role::VuIndicator)}), true, false, true},
    {"a device's title under a text filter", [](DevAboSlotSortFilterModel& f) { f.setFilterText(QStringLiteral("T")); },
     DevAboRetestDeviceChange({DevAboRetestRole(Role::TreeTitleOrId)}), true, true, false},
    // Matrix button assignments are reported as display changes.
    {"an abonent's display text while a layout is checked",
     [](DevAboSlotSortFilterModel& f) { f.setLayoutIdForCheckAlreadyAssignedToButton(QStringLiteral("L")); },
     DevAboRetestAbonentRefresh, true, false, true},
    // The connection rule (here on T2, beside the changed row) reads no
    // level; any other change among its target device's rows may change
    // its answer for every abonent.
    {"an abonent's level meter while the connection rule decides", nullptr,
     DevAboRetestAbonentChange({DevAboRetestRole(Role::VuIndicator)}), false, false, false},
    {"an abonent's shown states while the connection rule decides on its device", nullptr,
     DevAboRetestAbonentChange({DevAboRetestRole(Role::RtpState)}), true, true, true, true},
};

TEST_F(DevAboFilterRetestTest, AChangeTestsAgainOnlyTheRowsItCanConcern)
{
    source.connectRule = [](const QList<quint64>&, quint64) { return true; };
    for (const DevAboRetestCase& c : kDevAboRetestCases)
    {
        SCOPED_TRACE(c.what);
        filter.setFilterText({});
        filter.setLayoutIdForCheckAlreadyAssignedToButton({});
        filter.setSourceModelIdxForCheckCanConnect({});
        if (c.set)
            c.set(filter);
        else
            filter.setSourceModelIdxForCheckCanConnect(QPersistentModelIndex(tree.IndexOfEntry(&second)));
        MapAll();
        filter.ClearCounts();
        const EntryBase* changed = c.change(tree, trunk, first);
        QCoreApplication::sendPostedEvents(&filter, QEvent::MetaCall);
        const struct
        {
            const char* row;
            const EntryBase* entry;
            bool tested;
        } expected[] = {
            {"T", &trunk, c.trunkTested}, {"T2", &second, c.abonentsTested},    {"T1's slot", &slot, c.slotTested},
            {"U", &other, c.otherTested}, {"U1", &otherAbonent, c.otherTested},
        };
        for (const auto& each : expected)
            if (each.entry != changed)
            {
                EXPECT_EQ(filter.TestsOf(each.entry) > 0, each.tested) << each.row;
            }
    }
}

// A slot row depends on its abonent's channel pages, which the abonent's
// row reports: its slots are tested again, not only the rows above.
TEST_F(DevAboFilterRetestTest, AnAbonentsChannelPagesDecideItsSlotsAgain)
{
    first.slotsPerPage = 2;
    first.hasChannelSlots = true;
    driver.AddChannelPage(first);
    filter.setChannelSlotsFilter(ChannelSlotsFilterType::NoEmptyPage);
    const std::vector<const EntryBase*> all{&first.channelSlots[0], &first.channelSlots[1], &slot};
    const std::vector<const EntryBase*> freeOnly{&slot};
    MapAll();
    EXPECT_EQ(RowsBelow(first), all);
    first.hasChannelSlots = false;
    tree.OnAbonentEntryChanged(first, {DevAboRetestRole(Role::AbonentHasChannelSlots)});
    EXPECT_EQ(RowsBelow(first), freeOnly);
    first.hasChannelSlots = true;
    tree.OnAbonentEntryChanged(first, {DevAboRetestRole(Role::AbonentHasChannelSlots)});
    EXPECT_EQ(RowsBelow(first), all);
}

// Rows coming or going below a device (a connection made or dropped adds or
// takes its members' place rows) test again the rows above them and their
// siblings, not the other device; so do changes while the connection rule
// decides on a slot of the other device, unless they are among that
// device's rows: the rule reads its target's abonent and that abonent's
// places.
TEST_F(DevAboFilterRetestTest, RowsComingOrGoingTestAgainOnlyTheirDevicesRows)
{
    source.connectRule = [](const QList<quint64>&, quint64) { return true; };
    SlotEntry& otherSlot = driver.AddFreeSlot(otherAbonent);
    const QPersistentModelIndex noTarget;
    const QPersistentModelIndex otherTarget(tree.IndexOfEntry(&otherSlot));
    const struct
    {
        const char* what;
        const QPersistentModelIndex& target;
        std::function<void()> change;
        // Whether T, and U with U1, are tested again.
        bool trunkTested;
        bool otherTested;
    } cases[] = {
        {"an abonent joins T", noTarget,
         [this] { driver.AddAbonent(trunk, entrytest::MakeAbonent(QStringLiteral("T3"))); }, true, false},
        {"that abonent leaves", noTarget, [this] { driver.RemoveAbonent(trunk, 2); }, true, false},
        {"a free slot joins T1", noTarget, [this] { driver.AddFreeSlot(first); }, true, false},
        {"that slot leaves", noTarget, [this] { driver.RemoveFreeSlot(first, 1); }, true, false},
        {"two places join T1's slot", noTarget,
         [this] {
             driver.AddPlace(slot.ioNode);
             driver.AddPlace(slot.ioNode);
         },
         true, false},
        {"they leave", noTarget,
         [this] {
             driver.RemovePlace(slot.ioNode, 1);
             driver.RemovePlace(slot.ioNode, 0);
         },
         true, false},
        {"a free slot joins T1 while the rule decides on U1's slot", otherTarget, [this] { driver.AddFreeSlot(first); },
         true, false},
        {"that slot leaves while the rule decides on U1's slot", otherTarget,
         [this] { driver.RemoveFreeSlot(first, 1); }, true, false},
        {"T1's availability while the rule decides on U1's slot", otherTarget,
         [this] { tree.OnAbonentEntryChanged(first, {DevAboRetestRole(Role::AbonentAvailable)}); }, true, false},
        {"U1's level meter while the rule decides on U1's slot", otherTarget,
         [this] { tree.OnAbonentEntryChanged(otherAbonent, {DevAboRetestRole(Role::VuIndicator)}); }, false, false},
        {"U1's title while the rule decides on U1's slot", otherTarget,
         [this] { tree.OnAbonentEntryChanged(otherAbonent, {DevAboRetestRole(Role::TreeTitleOrId)}); }, true, true},
        {"a free slot joins U1 while the rule decides on U1's slot", otherTarget,
         [this] { driver.AddFreeSlot(otherAbonent); }, true, true},
        {"that slot leaves while the rule decides on U1's slot", otherTarget,
         [this] { driver.RemoveFreeSlot(otherAbonent, 1); }, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        filter.setSourceModelIdxForCheckCanConnect(c.target);
        MapAll();
        filter.ClearCounts();
        c.change();
        QCoreApplication::sendPostedEvents(&filter, QEvent::MetaCall);
        EXPECT_EQ(filter.TestsOf(&trunk) > 0, c.trunkTested) << "T";
        EXPECT_EQ(filter.TestsOf(&other) > 0, c.otherTested) << "U";
        EXPECT_EQ(filter.TestsOf(&otherAbonent) > 0, c.otherTested) << "U1";
    }
}

bool DevAboRetestHasPlaces(const AbonentEntry& abonent)
{
    for (const auto* slots : {&abonent.freeSlots, &abonent.channelSlots})
        for (const SlotEntry& each : *slots)
            if (each.HasAnyConnections())
                return true;
    return false;
}

// The rule's answer for an abonent follows the abonent's own places and
// its target's: here an abonent without places may be connected to a slot
// without places. When the target's device goes, the rule no longer
// decides and every abonent shows again.
TEST_F(DevAboFilterRetestTest, TheConnectionRuleFollowsTheAbonentsAndItsTargetsPlaces)
{
    SlotEntry& target = driver.AddFreeSlot(otherAbonent);
    source.connectRule = [](const QList<quint64>& sources, quint64 dest) {
        const EntryBase* abonent = EntryFromAddress(sources.value(0));
        const EntryBase* slotEntry = EntryFromAddress(dest);
        return abonent != nullptr && abonent->type == EntryType::Abonent && slotEntry != nullptr &&
               slotEntry->type == EntryType::Slot &&
               !DevAboRetestHasPlaces(*static_cast<const AbonentEntry*>(abonent)) &&
               !static_cast<const SlotEntry*>(slotEntry)->HasAnyConnections();
    };
    filter.setSourceModelIdxForCheckCanConnect(QPersistentModelIndex(tree.IndexOfEntry(&target)));
    MapAll();
    const std::vector<const EntryBase*> both{&first, &second};
    const std::vector<const EntryBase*> secondOnly{&second};
    const std::vector<const EntryBase*> none;
    ASSERT_EQ(RowsBelow(trunk), both);
    // Two places, so that rows come and go below the slot (a single place
    // shows in the slot's own row).
    driver.AddPlace(slot.ioNode);
    driver.AddPlace(slot.ioNode);
    EXPECT_EQ(RowsBelow(trunk), secondOnly) << "T1 in a connection";
    driver.RemovePlace(slot.ioNode, 1);
    driver.RemovePlace(slot.ioNode, 0);
    EXPECT_EQ(RowsBelow(trunk), both) << "T1 free again";
    driver.AddPlace(target.ioNode);
    driver.AddPlace(target.ioNode);
    EXPECT_EQ(RowsBelow(trunk), none) << "the target in a connection";
    driver.RemovePlace(target.ioNode, 1);
    driver.RemovePlace(target.ioNode, 0);
    EXPECT_EQ(RowsBelow(trunk), both) << "the target free again";
    driver.AddPlace(target.ioNode);
    ASSERT_EQ(RowsBelow(trunk), none);
    driver.RemoveDevice(other.index);
    EXPECT_FALSE(filter.sourceModelIdxForCheckCanConnect().isValid());
    EXPECT_EQ(RowsBelow(trunk), both) << "the target's device gone";
}
} // namespace

namespace
{
struct DevAboPassOnCase
{
    const char* what;
    bool textFilter;
    QList<int> roles;
    // Whether the proxy tests the changed row again and checks its place.
    bool tested;
};

const DevAboPassOnCase kDevAboPassOnCases[] = {
    {"a gain", false, {DevAboRetestRole(Role::AbonentInGain)}, false},
    {"a level meter (a column)", false, {DevAboRetestRole(Role::VuIndicator)}, false},
    {"a level meter under a text filter", true, {DevAboRetestRole(Role::VuIndicator)}, true},
    {"the title", false, {DevAboRetestRole(Role::TreeTitleOrId)}, true},
    {"a gain beside a value a test reads", false,
     {DevAboRetestRole(Role::AbonentInGain), DevAboRetestRole(Role::AbonentAvailable)}, true},
};

// A change of a level or state no test or order reads reaches the views
// as the change of that row alone, without the row's test and place
// check: T1, renamed behind the proxy's back to sort after T2, keeps its
// place until a change of its title comes.
TEST_F(DevAboFilterRetestTest, ALevelOrStateChangeIsPassedOnWithoutTestingTheRow)
{
    for (const DevAboPassOnCase& c : kDevAboPassOnCases)
    {
        SCOPED_TRACE(c.what);
        first.data.title.clear();
        filter.setFilterText(c.textFilter ? QStringLiteral("T") : QString());
        tree.OnAbonentEntryChanged(first, {DevAboRetestRole(Role::TreeTitleOrId)});
        MapAll();
        ASSERT_EQ(RowsBelow(trunk), (std::vector<const EntryBase*>{&first, &second}));
        first.data.title = QStringLiteral("Z1");
        filter.ClearCounts();
        std::vector<std::pair<QModelIndex, QList<int>>> told;
        const QMetaObject::Connection spy = QObject::connect(
            &filter, &QAbstractItemModel::dataChanged, [&told](const QModelIndex& from, const QModelIndex& to,
                                                              const QList<int>& roles) {
                EXPECT_EQ(from.row(), to.row());
                told.emplace_back(from, roles);
            });
        const QModelIndex shown = filter.mapFromSourceDataModel(tree.IndexOfEntry(&first));
        tree.OnAbonentEntryChanged(first, c.roles);
        QObject::disconnect(spy);
        EXPECT_EQ(filter.TestsOf(&first) > 0, c.tested);
        const std::vector<const EntryBase*> rows = RowsBelow(trunk);
        if (c.tested)
        {
            EXPECT_EQ(rows, (std::vector<const EntryBase*>{&second, &first})) << "re-placed";
            continue;
        }
        EXPECT_EQ(rows, (std::vector<const EntryBase*>{&first, &second})) << "left in place";
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].first.siblingAtColumn(0), shown.siblingAtColumn(0));
        for (const int role : c.roles)
            EXPECT_TRUE(told[0].second.contains(role)) << role;
    }
}
} // namespace
