// The devices' abonents table and a connection's members table, each under
// Qt's model tester (fatal) with a sort/filter proxy on it, while the seeded
// random changes of their trees run; in between the root row is set, set
// again, removed with its row, lost in a reset, rows come and go under it,
// the tree installs other columns and the proxy's column order and filter
// change. After every step the table's rows are the root's children as the
// entries give them, in order, each cell mapping to the tree's (without a
// root, nothing: no rows and no columns); the root stays while its row lives
// and is reported lost once otherwise; the proxy keeps the rows its rules
// keep.
//
// The tester aborts the program on a fault it finds; the message handler
// then names the run and the step (`LiveStepNote`).

#include "ConnectionTreeSource.h"
#include "models/DevAboTreeSource.h"

#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "models/AbonentsSortFilterModel.h"
#include "models/BaseSortFilterProxyModel.h"
#include "models/DeviceAbonentsTableModel.h"
#include "models/IcomConnectionAbonentsTableModel.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
namespace UiEnums = OrvanelCommon::Ui;
using Entries = std::vector<const EntryBase*>;

const EntryBase* EntryAt(const QModelIndex& index)
{
    return static_cast<const EntryBase*>(index.internalPointer());
}

// What a run knows of its tree from the entries: the rows a table with the
// root `root` shows (null: no root), a root's id, whether a row of that id
// is still listed, and whether the proxy on the table keeps a row.
struct TableRules
{
    std::function<Entries(const EntryBase* root)> rows;
    std::function<QString(const EntryBase* root)> id;
    std::function<bool(const QString& id)> listed;
    std::function<bool(const EntryBase* row)> keptOnTop;
};

// One table, its tree and the proxy on it, checked after every step.
class TableRun
{
public:
    TableRun(EntryTreeModel& tree, EntryTreeTableModel& table, BaseSortFilterProxyModel& onTop, TableRules rules)
        : m_tree(tree),
          m_table(table),
          m_onTop(onTop),
          m_rules(std::move(rules)),
          m_tableTester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal),
          m_onTopTester(&onTop, QAbstractItemModelTester::FailureReportingMode::Fatal),
          m_rootChanged(&table, &QtCommon::OrvRootIndexProxyModel::rootIndexChanged),
          m_treeResets(&tree, &QAbstractItemModel::modelReset)
    {
    }

    // The root the test sets; its own notification is not counted as a loss.
    void SetRoot(const QModelIndex& treeIndex)
    {
        m_table.setRootIndex(treeIndex);
        ASSERT_EQ(m_table.rootIndex(), treeIndex);
        m_rootId = treeIndex.isValid() ? m_rules.id(EntryAt(treeIndex)) : QString();
        Baseline();
    }

    const EntryBase* Root() const
    {
        return m_table.rootIndex().isValid() ? EntryAt(m_table.rootIndex()) : nullptr;
    }

    // The tree's columns installed anew: some of them, in another order.
    void ReplaceTreeColumns(std::mt19937& random, const ColumnDescriptors& all)
    {
        ColumnDescriptors columns = all;
        std::shuffle(columns.begin(), columns.end(), random);
        columns.resize(std::uniform_int_distribution<std::size_t>(1, columns.size())(random));
        m_tree.SetColumns(columns);
    }

    // The proxy's column order shuffled or its column filter redrawn.
    void ChangeProxyColumns(std::mt19937& random)
    {
        const auto coin = [&random] { return std::uniform_int_distribution<int>(0, 1)(random) == 0; };
        if (coin())
        {
            QList<int> order = m_onTop.columnsOrder();
            std::shuffle(order.begin(), order.end(), random);
            m_onTop.setColumnsOrder(order);
            return;
        }
        QSet<int> shown;
        if (coin())
            for (const int role : m_onTop.columnsOrder())
                if (coin())
                    shown.insert(role);
        m_onTop.setColumnsFilter(shown);
    }

    void Check(const std::string& step)
    {
        QCoreApplication::sendPostedEvents(&m_onTop, QEvent::MetaCall);
        // The root stays while its row is listed and no reset came; a lost
        // root is reported once.
        const bool reset = m_treeResets.count() != m_resetsBefore;
        const bool kept = !m_rootId.isEmpty() && !reset && m_rules.listed(m_rootId);
        ASSERT_EQ(m_table.rootIndex().isValid(), kept) << step;
        if (kept)
        {
            ASSERT_EQ(m_rules.id(Root()), m_rootId) << step;
        }
        ASSERT_EQ(m_rootChanged.count() - m_rootSignalsBefore, !m_rootId.isEmpty() && !kept ? 1 : 0) << step;
        if (!kept)
            m_rootId.clear();
        Baseline();

        const QModelIndex treeRoot = m_table.rootIndex();
        const Entries expected = m_rules.rows(Root());
        ASSERT_EQ(m_table.rowCount(), static_cast<int>(expected.size())) << step;
        ASSERT_EQ(m_table.columnCount(), treeRoot.isValid() ? m_tree.columnCount(treeRoot) : 0) << step;
        ASSERT_EQ(m_table.allColumns(), m_tree.allColumns()) << step;
        for (int row = 0; row < m_table.rowCount(); ++row)
        {
            ASSERT_EQ(EntryAt(m_table.mapToSource(m_table.index(row, 0))), expected[static_cast<std::size_t>(row)])
                << step << ", row " << row;
            for (int column = 0; column < m_table.columnCount(); ++column)
            {
                const QModelIndex cell = m_table.index(row, column);
                ASSERT_EQ(m_table.mapToSource(cell), m_tree.index(row, column, treeRoot))
                    << step << ", row " << row << ", column " << column;
                ASSERT_FALSE(m_table.parent(cell).isValid()) << step;
            }
        }
        std::multiset<const EntryBase*> shown;
        std::multiset<const EntryBase*> wanted;
        for (int row = 0; row < m_onTop.rowCount(); ++row)
            shown.insert(EntryAt(m_onTop.mapToSourceDataModel(m_onTop.index(row, 0))));
        for (const EntryBase* entry : expected)
            if (m_rules.keptOnTop(entry))
                wanted.insert(entry);
        ASSERT_EQ(shown, wanted) << step;
        rootedChecks += treeRoot.isValid() && !expected.empty() ? 1 : 0;
        rootedChecksWithRowsOnTop += treeRoot.isValid() && !shown.empty() ? 1 : 0;
    }

    // Checks made with rows under a root, and with rows on the proxy too.
    int rootedChecks = 0;
    int rootedChecksWithRowsOnTop = 0;

private:
    void Baseline()
    {
        m_resetsBefore = m_treeResets.count();
        m_rootSignalsBefore = m_rootChanged.count();
    }

    EntryTreeModel& m_tree;
    EntryTreeTableModel& m_table;
    BaseSortFilterProxyModel& m_onTop;
    TableRules m_rules;
    QAbstractItemModelTester m_tableTester;
    QAbstractItemModelTester m_onTopTester;
    QSignalSpy m_rootChanged;
    QSignalSpy m_treeResets;
    QString m_rootId;
    qsizetype m_resetsBefore = 0;
    qsizetype m_rootSignalsBefore = 0;
};
} // namespace

namespace
{
using devabotest::DevAboRandomChanges;
using devabotest::DevAboTreeDriver;
using devabotest::DevAboTreeSource;

// A device's table rows: its abonents; for a device that shows its one
// abonent in its own row, that abonent's free then channel slots. Without
// a root, none.
Entries DeviceTableRows(const EntryBase* root)
{
    Entries rows;
    if (root == nullptr)
        return rows;
    const auto& device = *static_cast<const DeviceEntry*>(root);
    if (!device.alwaysOneAbonent)
    {
        for (const AbonentEntry& abonent : device.abonents)
            rows.push_back(&abonent);
        return rows;
    }
    if (!device.abonents.empty())
    {
        const AbonentEntry& merged = device.abonents.front();
        for (const SlotEntry& slot : merged.freeSlots)
            rows.push_back(&slot);
        for (const SlotEntry& slot : merged.channelSlots)
            rows.push_back(&slot);
    }
    return rows;
}

class DeviceTableRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        devabotest::SetUpRunTree(source, tree);
        changes.varyAbonent = [this](AbonentData& data) { Vary(data); };
        table.setSourceDevAboSlotTreeModel(&tree);
        onTop.setSourceBaseItemModel(&table);
        run = std::make_unique<TableRun>(
            tree, table, onTop,
            TableRules{[](const EntryBase* root) { return DeviceTableRows(root); },
                       [](const EntryBase* root) { return static_cast<const DeviceEntry*>(root)->data.deviceId; },
                       [this](const QString& id) { return source.FindDevice(id) != nullptr; },
                       [this](const EntryBase* row) { return KeptOnTop(row); }});
    }

    void Vary(AbonentData& data)
    {
        data.available = changes.Random(3) != 0;
        if (auto* dect = std::get_if<AbonentDectSpecificData>(&data.specific))
            dect->dectAbonentType =
                changes.Random(3) == 0 ? UiEnums::DectAbonentType::Router : UiEnums::DectAbonentType::Unit;
    }

    // The abonents proxy keeps abonents only, without DECT routers and
    // unavailable abonents as it is set.
    bool KeptOnTop(const EntryBase* row) const
    {
        if (row->type != EntryType::Abonent)
            return false;
        const auto& abonent = *static_cast<const AbonentEntry*>(row);
        const auto* dect = std::get_if<AbonentDectSpecificData>(&abonent.data.specific);
        if (onTop.excludeDectRouterAbonents() && abonent.device->data.deviceType == UiEnums::DeviceType::DECT &&
            dect != nullptr && dect->dectAbonentType == UiEnums::DectAbonentType::Router)
            return false;
        return !onTop.excludeUnavailableAbonents() || abonent.data.available;
    }

    DeviceEntry* RootDevice() { return const_cast<DeviceEntry*>(static_cast<const DeviceEntry*>(run->Root())); }

    // Rows come or go under the root: an abonent of a device that lists
    // them, a free slot of the one a panel shows in its row.
    bool ChangeUnderRoot()
    {
        DeviceEntry* device = RootDevice();
        if (device == nullptr)
            return false;
        if (!device->alwaysOneAbonent)
        {
            if (device->abonents.size() < 4 && (device->abonents.empty() || changes.Random(2) == 0))
            {
                step += "an abonent joins the root";
                driver.AddAbonent(*device, changes.NewAbonentData(device->data.deviceType));
            }
            else
            {
                const std::size_t row = changes.Below(device->abonents.size());
                step += "abonent row " + std::to_string(row) + " of the root leaves";
                driver.RemoveAbonent(*device, row);
            }
            return true;
        }
        if (device->abonents.empty())
            return false;
        AbonentEntry& merged = device->abonents.front();
        if (merged.freeSlots.size() < 4 && (merged.freeSlots.empty() || changes.Random(2) == 0))
        {
            step += "a free slot joins the root";
            driver.AddFreeSlot(merged);
        }
        else
        {
            const std::size_t at = changes.Below(merged.freeSlots.size());
            step += "free slot " + std::to_string(at) + " of the root leaves";
            driver.RemoveFreeSlot(merged, at);
        }
        return true;
    }

    // An abonent's availability changes and the tree reports it.
    bool ChangeAvailability()
    {
        const std::vector<AbonentEntry*> abonents = changes.Abonents();
        if (abonents.empty())
            return false;
        AbonentEntry& abonent = changes.Pick(abonents);
        step += "availability of " + abonent.data.abonentId.toStdString() + " changes";
        abonent.data.available = !abonent.data.available;
        tree.OnAbonentEntryChanged(abonent, {static_cast<int>(Role::AbonentAvailable)});
        return true;
    }

    // One step of a table kind, from a table of kinds; false when it found
    // nothing to do.
    bool Step()
    {
        const auto& devices = source.GetDevices();
        switch (changes.Random(12))
        {
        case 0:
        case 1:
        {
            const int row = changes.Random(static_cast<int>(devices.size()) + 1) - 1;
            step += "root set to device row " + std::to_string(row);
            run->SetRoot(row < 0 ? QModelIndex() : tree.index(row, 0));
            return true;
        }
        case 2:
            if (RootDevice() == nullptr)
                return false;
            step += "the root device is removed";
            driver.RemoveDevice(RootDevice()->index);
            return true;
        case 3:
        case 4:
            return ChangeUnderRoot();
        case 5:
            step += "the tree installs other columns";
            run->ReplaceTreeColumns(changes.rng, devabotest::DevAboTreeColumns(
                                                     {QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2")}));
            return true;
        case 6:
            step += "the proxy's columns change";
            run->ChangeProxyColumns(changes.rng);
            return true;
        case 7:
            step += "the proxy's abonent settings change";
            onTop.setExcludeDectRouterAbonents(changes.Random(2) == 0);
            onTop.setExcludeUnavailableAbonents(changes.Random(2) == 0);
            return true;
        case 8:
            return ChangeAvailability();
        default:
            return changes.Change();
        }
    }

    DevAboTreeSource source;
    DevAboSlotTreeModel tree{source};
    std::string step;
    devabotest::LiveStepNote note{"device table run", step};
    DevAboRandomChanges changes{source, tree, step};
    DevAboTreeDriver driver{source, tree};
    DeviceAbonentsTableModel table;
    AbonentsSortFilterModel onTop;
    std::unique_ptr<TableRun> run;
};

TEST_F(DeviceTableRun, RowsAreTheRootDevicesChildrenThroughEveryChange)
{
    int rootsLost = 0;
    for (const unsigned seed : {1u, 2u, 3u, 4u})
    {
        changes.rng.seed(seed);
        for (int n = 0; n < 400; ++n)
        {
            step = "seed " + std::to_string(seed) + " step " + std::to_string(n) + ": ";
            const bool hadRoot = run->Root() != nullptr;
            if (!Step())
                continue;
            SCOPED_TRACE(step);
            ASSERT_NO_FATAL_FAILURE(run->Check(step));
            rootsLost += hadRoot && run->Root() == nullptr && step.find("root set") == std::string::npos ? 1 : 0;
        }
    }
    // The run met what it is meant to meet.
    EXPECT_GT(rootsLost, 0);
    EXPECT_GT(run->rootedChecks, 0);
    EXPECT_GT(run->rootedChecksWithRowsOnTop, 0);
}
} // namespace

namespace
{
using conntreetest::ConnectionTreeSource;
using conntreetest::DrivenConnectionsTree;

const IcomConnectionEntry& AsConnection(const EntryBase* entry)
{
    return *static_cast<const IcomConnectionEntry*>(static_cast<const IntercomBaseEntry*>(entry));
}

// A connection's table rows: its members; without a root, none.
Entries ConnectionTableRows(const EntryBase* root)
{
    Entries rows;
    if (root == nullptr)
        return rows;
    for (const IcomAbonentEntry& member : AsConnection(root).members)
        rows.push_back(&member);
    return rows;
}

class ConnectionTableRun
{
public:
    explicit ConnectionTableRun(unsigned seed, std::string& step) : m_random(seed), m_step(step), m_ground(seed, m_random)
    {
        m_table.setSourceIcomConnectionsTreeModel(m_tree);
        m_onTop.setSourceBaseItemModel(&m_table);
        m_run = std::make_unique<TableRun>(
            *m_tree, m_table, m_onTop,
            TableRules{[](const EntryBase* root) { return ConnectionTableRows(root); },
                       [](const EntryBase* root) { return AsConnection(root).data.connectionId; },
                       [this](const QString& id) {
                           const auto& list = m_source->List();
                           return std::any_of(list.begin(), list.end(), [&id](const IcomConnectionEntry* each) {
                               return each->data.connectionId == id;
                           });
                       },
                       [](const EntryBase*) { return true; }});
    }

    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

    IcomConnectionEntry* RootConnection()
    {
        return m_run->Root() == nullptr ? nullptr : const_cast<IcomConnectionEntry*>(&AsConnection(m_run->Root()));
    }

    // One step; false when it found nothing to do.
    bool Step()
    {
        auto& list = m_source->List();
        switch (Pick(10))
        {
        case 0:
        case 1:
        {
            const int row = static_cast<int>(Pick(list.size() + 1)) - 1;
            m_step += "root set to connection row " + std::to_string(row);
            m_run->SetRoot(row < 0 ? QModelIndex() : m_tree->index(row, 0));
            return true;
        }
        case 2:
            if (RootConnection() == nullptr)
                return false;
            m_step += "the root connection is removed";
            m_source->RemoveConnection(*m_tree, RootConnection()->index);
            return true;
        case 3:
        case 4:
        {
            IcomConnectionEntry* root = RootConnection();
            if (root == nullptr)
                return false;
            if (root->members.empty() || Pick(2) == 0)
            {
                std::vector<AbonentEntry*> joining(1 + Pick(3));
                for (AbonentEntry*& abonent : joining)
                    abonent = m_abonents[Pick(m_abonents.size())];
                m_step += std::to_string(joining.size()) + " members join the root";
                m_source->AppendMembers(*m_tree, *root, joining);
            }
            else
            {
                const std::size_t row = Pick(root->members.size());
                m_step += "member " + std::to_string(row) + " of the root leaves";
                m_source->RemoveMember(*m_tree, *root, row);
            }
            return true;
        }
        case 5:
            m_step += "the tree installs other columns";
            m_run->ReplaceTreeColumns(m_random, conntreetest::ConnectionTreeColumns(m_source->AttributeTitles()));
            return true;
        case 6:
            m_step += "the proxy's columns change";
            m_run->ChangeProxyColumns(m_random);
            return true;
        default:
            m_ground.changes->Step(m_step);
            return true;
        }
    }

    TableRun& Run() { return *m_run; }

private:
    std::mt19937 m_random;
    std::string& m_step;
    conntreetest::GeneratedConnectionsRun m_ground;
    ConnectionTreeSource* const m_source = m_ground.source.get();
    DrivenConnectionsTree* const m_tree = m_ground.tree.get();
    std::vector<AbonentEntry*>& m_abonents = m_ground.abonents;
    IcomConnectionAbonentsTableModel m_table;
    BaseSortFilterProxyModel m_onTop;
    std::unique_ptr<TableRun> m_run;
};

TEST(ConnectionTableRun, RowsAreTheRootConnectionsMembersThroughEveryChange)
{
    std::string step;
    devabotest::LiveStepNote note("connection table run", step);
    int rootsLost = 0;
    for (const unsigned seed : {3u, 8u})
    {
        ConnectionTableRun run(seed, step);
        for (int n = 0; n < 200; ++n)
        {
            step = "seed " + std::to_string(seed) + " step " + std::to_string(n) + ": ";
            const bool hadRoot = run.RootConnection() != nullptr;
            if (!run.Step())
                continue;
            SCOPED_TRACE(step);
            ASSERT_NO_FATAL_FAILURE(run.Run().Check(step));
            rootsLost += hadRoot && run.RootConnection() == nullptr && step.find("root set") == std::string::npos ? 1 : 0;
        }
        EXPECT_GT(run.Run().rootedChecks, 0) << seed;
        EXPECT_GT(run.Run().rootedChecksWithRowsOnTop, 0) << seed;
    }
    EXPECT_GT(rootsLost, 0);
}
} // namespace
