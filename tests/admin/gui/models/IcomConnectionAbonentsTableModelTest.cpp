// The members of one connection as a table: its columns are the tree's as
// they are now, its entry look-up answers only members of the root
// connection, `allColumns` follows the tree and empties without one, and a
// sort/filter proxy on top sees the tree's column changes.

#include "ConnectionTreeSource.h"

#include "entries/DeviceEntry.h"
#include "models/BaseSortFilterProxyModel.h"
#include "models/IcomConnectionAbonentsTableModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace conntabletest
{
using namespace conntreetest;
namespace UiEnums = OrvanelCommon::Ui;

class ConnTableTest : public ::testing::Test, protected HandMadeConnections
{
protected:
    ConnTableTest() : HandMadeConnections({"ab1", "ab2", "ab3"}) {}

    void SetUp() override
    {
        connSource.AddAttribute(QStringLiteral("Colour"), 0);
        connSource.InstallColumns(connTree);
        for (const char* id : {"g1", "g2"})
        {
            IcomConnectionEntry& group =
                connSource.MakeConnection(QString::fromUtf8(id), UiEnums::IntercomConnectionType::GroupConnection);
            connSource.AppendConnection(connTree, group);
            connSource.AppendMembers(connTree, group, connAbonents);
        }
        m_table.setSourceIcomConnectionsTreeModel(&connTree);
        m_tableTester = std::make_unique<QAbstractItemModelTester>(
            &m_table, QAbstractItemModelTester::FailureReportingMode::Fatal);
        m_table.setRootIndex(connTree.index(0, 0));
        m_proxy.setSourceBaseItemModel(&m_table);
        m_proxyTester = std::make_unique<QAbstractItemModelTester>(
            &m_proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    IcomConnectionEntry& Connection(std::size_t row) { return *connSource.List()[row]; }

    IcomConnectionAbonentsTableModel m_table;
    BaseSortFilterProxyModel m_proxy;
    std::unique_ptr<QAbstractItemModelTester> m_tableTester;
    std::unique_ptr<QAbstractItemModelTester> m_proxyTester;
};

TEST_F(ConnTableTest, TheColumnsAreTheTreesAsTheyAreNow)
{
    ASSERT_EQ(m_table.rowCount(), 3);
    const auto columnsBefore = connTree.getColumnDescriptors().size();
    EXPECT_EQ(m_table.getColumnDescriptors().size(), columnsBefore);
    // The data manager loads another attribute: the tree's columns grow.
    connSource.AddAttribute(QStringLiteral("Size"), 1);
    connSource.InstallColumns(connTree);
    m_table.setRootIndex(connTree.index(0, 0));
    const int sizeRole = static_cast<int>(Role::FirstCustom) + 1;
    EXPECT_EQ(m_table.getColumnDescriptors(), connTree.getColumnDescriptors());
    EXPECT_EQ(m_table.getColumnRole(static_cast<int>(columnsBefore)), sizeRole);
    EXPECT_EQ(m_table.columnCount(), static_cast<int>(columnsBefore) + 1);
    EXPECT_EQ(m_table.bindableAllColumns().value(), connTree.allColumns());
    // The proxy on top shows the new column.
    EXPECT_TRUE(m_proxy.columnsOrder().contains(sizeRole));
    EXPECT_EQ(m_proxy.getColumnRole(m_proxy.columnCount() - 1), sizeRole);
    EXPECT_EQ(m_table.getColumnRole(-1), -1);
    EXPECT_EQ(m_table.getColumnRole(m_table.columnCount()), -1);
}

TEST_F(ConnTableTest, OnlyMembersOfTheRootConnectionHaveARow)
{
    struct Case
    {
        const char* name;
        const EntryBase* entry;
        int row; // -1: no row
    };
    const std::vector<Case> cases{
        {"member 2 of the root", &Connection(0).members[2], 2},
        {"member 0 of the root", &Connection(0).members[0], 0},
        {"member 1 of another connection", &Connection(1).members[1], -1},
        {"the root connection", &Connection(0), -1},
        {"an abonent", connAbonents[0], -1},
        {"nothing", nullptr, -1},
    };
    for (const Case& c : cases)
    {
        const QPersistentModelIndex index = m_table.persistentIndexOfEntry(c.entry);
        EXPECT_EQ(index.isValid() ? index.row() : -1, c.row) << c.name;
        // QML reaches it by address through the proxy on top.
        const QPersistentModelIndex shown =
            m_proxy.getPersistentModelIndex(c.entry != nullptr ? EntryAddress(c.entry) : 0);
        EXPECT_EQ(shown.isValid(), c.row >= 0) << c.name;
        if (c.row >= 0)
        {
            EXPECT_EQ(shown.data(static_cast<int>(Role::EntryPtr)).toULongLong(), EntryAddress(c.entry)) << c.name;
        }
    }
    // Without a root no member is a row of the table.
    m_table.setRootIndex(QModelIndex());
    EXPECT_FALSE(m_table.persistentIndexOfEntry(&Connection(0).members[0]).isValid());
}

// When its connection goes (deleted, or lost in a reload of the list) the
// members table, and the proxy the view shows, list nothing: never the
// tree's connections, and no later change of the tree adds a row.
TEST_F(ConnTableTest, WhenItsConnectionGoesTheTableListsNothing)
{
    struct Case
    {
        const char* name;
        std::function<void()> loseRoot;
    };
    const Case cases[] = {
        {"the connection deleted", [this] { connSource.RemoveConnection(connTree, 0); }},
        {"the list reloaded", [this] { connSource.ReloadList(connTree, {0}); }},
        {"the root cleared", [this] { m_table.setRootIndex(QModelIndex()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A second connection to lose the root to, when needed.
        if (connSource.List().size() < 2)
        {
            const QString id = QStringLiteral("g%1").arg(connSource.List().size() + 3);
            IcomConnectionEntry& group =
                connSource.MakeConnection(id, UiEnums::IntercomConnectionType::GroupConnection);
            connSource.AppendConnection(connTree, group);
            connSource.AppendMembers(connTree, group, connAbonents);
        }
        m_table.setRootIndex(connTree.index(0, 0));
        ASSERT_EQ(m_table.rowCount(), 3);
        ASSERT_EQ(m_proxy.count(), 3);
        c.loseRoot();
        EXPECT_FALSE(m_table.rootIndex().isValid());
        EXPECT_EQ(m_table.rowCount(), 0);
        EXPECT_EQ(m_proxy.count(), 0);
        // The tree gains a connection: still nothing.
        IcomConnectionEntry& later = connSource.MakeConnection(QStringLiteral("late%1").arg(connSource.List().size()),
                                                               UiEnums::IntercomConnectionType::GroupConnection);
        connSource.AppendConnection(connTree, later);
        EXPECT_EQ(m_table.rowCount(), 0);
        EXPECT_EQ(m_proxy.count(), 0);
        EXPECT_FALSE(m_table.index(0, 0).isValid());
    }
}

TEST_F(ConnTableTest, AllColumnsFollowTheTreeAndEmptyWithoutOne)
{
    const QVariantList before = connTree.allColumns();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(m_table.bindableAllColumns().value(), before);
    QSignalSpy changed(&m_table, &IcomConnectionAbonentsTableModel::sourceIcomConnectionsTreeModelChanged);
    m_proxy.setSourceBaseItemModel(&connTree); // the table's proxy goes first
    m_table.setSourceIcomConnectionsTreeModel(nullptr);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(m_table.bindableAllColumns().value().isEmpty());
    EXPECT_TRUE(m_table.getColumnDescriptors().empty());
    EXPECT_EQ(m_table.getColumnRole(0), -1);
    EXPECT_EQ(m_table.rowCount(), 0);
    // The tree changing now leaves the table alone.
    connSource.AddAttribute(QStringLiteral("Size"), 1);
    connSource.InstallColumns(connTree);
    EXPECT_TRUE(m_table.bindableAllColumns().value().isEmpty());
    m_table.setSourceIcomConnectionsTreeModel(&connTree);
    EXPECT_EQ(m_table.bindableAllColumns().value(), connTree.allColumns());
}
} // namespace conntabletest
