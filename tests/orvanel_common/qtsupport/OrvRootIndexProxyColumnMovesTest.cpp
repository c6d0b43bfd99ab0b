// The root-index proxy when its source moves columns between two parents
// (and within one): a move inside the subtree stays a move, one across the
// subtree's border becomes an insertion or a removal, one beside it is
// silent. Qt's model tester (fatal) watches the proxy; a model built from
// the proxy's notifications alone must end as the source's subtree.

#include "qtsupport/OrvRootIndexProxyModel.h"
#include "TestTreeModel.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringList>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using QtCommon::OrvRootIndexProxyModel;

// A tree whose parents each keep their own column list, so that columns can
// move from one parent's children to another's. A cell shows its row's name
// and its column's label; children hang under column 0, which never moves
// and before which nothing is moved. An index's internal pointer is the
// node of its parent.
class ColumnMoveModel : public QAbstractItemModel
{
public:
    // Rows "a", "b", "c"; under each three children ("b0" ...) and under each
    // child two grandchildren ("b01" ...). Every parent has four columns,
    // labelled with its own name ("b:0" ... "b:3"; the top level's "*:0").
    ColumnMoveModel()
    {
        Fill(m_root, 3, {3, 2});
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        if (!hasIndex(row, column, parent))
            return {};
        return createIndex(row, column, NodeOf(parent));
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        const Node* above = child.isValid() ? static_cast<const Node*>(child.internalPointer()) : nullptr;
        if (above == nullptr || above == &m_root)
            return {};
        return createIndex(RowOf(*above), 0, above->parent);
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.column() > 0 ? 0 : static_cast<int>(NodeOf(parent)->children.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.column() > 0 ? 0 : static_cast<int>(NodeOf(parent)->columns.size());
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        const Node* above = static_cast<const Node*>(index.internalPointer());
        return above->children[static_cast<std::size_t>(index.row())]->name + QLatin1Char('/') +
               above->columns[index.column()];
    }
    bool moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count, const QModelIndex& destinationParent,
                     int destinationChild) override
    {
        Node* from = NodeOf(sourceParent);
        Node* to = NodeOf(destinationParent);
        if (sourceColumn < 1 || count < 1 || sourceColumn + count > from->columns.size() || destinationChild < 1 ||
            destinationChild > to->columns.size())
            return false;
        if (!beginMoveColumns(sourceParent, sourceColumn, sourceColumn + count - 1, destinationParent, destinationChild))
            return false;
        const QStringList moving = from->columns.mid(sourceColumn, count);
        from->columns.remove(sourceColumn, count);
        int at = destinationChild;
        if (from == to && destinationChild > sourceColumn)
            at -= count;
        for (const QString& label : moving)
            to->columns.insert(at++, label);
        endMoveColumns();
        return true;
    }

    // The index of the node named `name` (column 0).
    QModelIndex Find(const QString& name, const QModelIndex& parent = QModelIndex()) const
    {
        for (int row = 0; row < rowCount(parent); ++row)
        {
            const QModelIndex child = index(row, 0, parent);
            if (NodeOf(child) != nullptr && NodeOf(child)->name == name)
                return child;
            if (const QModelIndex below = Find(name, child); below.isValid())
                return below;
        }
        return {};
    }

private:
    struct Node
    {
        QString name;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
        QStringList columns;
    };

    Node* NodeOf(const QModelIndex& index) const
    {
        if (!index.isValid())
            return const_cast<Node*>(&m_root);
        const Node* above = static_cast<const Node*>(index.internalPointer());
        return above->children[static_cast<std::size_t>(index.row())].get();
    }
    static int RowOf(const Node& node)
    {
        for (std::size_t row = 0; row < node.parent->children.size(); ++row)
            if (node.parent->children[row].get() == &node)
                return static_cast<int>(row);
        return -1;
    }
    static void Fill(Node& parent, int rows, const std::vector<int>& below)
    {
        const QString label = parent.name.isEmpty() ? QStringLiteral("*") : parent.name;
        for (int column = 0; column < 4; ++column)
            parent.columns.append(label + QLatin1Char(':') + QString::number(column));
        for (int row = 0; row < rows; ++row)
        {
            auto child = std::make_unique<Node>();
            child->name = parent.name.isEmpty() ? QString(QLatin1Char(char('a' + row))) : parent.name + QString::number(row);
            child->parent = &parent;
            if (!below.empty())
                Fill(*child, below.front(), std::vector<int>(below.begin() + 1, below.end()));
            parent.children.push_back(std::move(child));
        }
    }

    Node m_root;
};

// Every column notification the proxy sends, in order, with its parents
// named by their texts ("top" for the proxy's top level).
class ColumnSignals : public QObject
{
public:
    explicit ColumnSignals(QAbstractItemModel& proxy)
    {
        const auto name = [](const QModelIndex& parent) {
            return parent.isValid() ? parent.data().toString().toStdString() : std::string("top");
        };
        const auto range = [name](const char* what, const QModelIndex& parent, int first, int last) {
            return std::string(what) + " " + name(parent) + " " + std::to_string(first) + "-" + std::to_string(last);
        };
        connect(&proxy, &QAbstractItemModel::columnsInserted, this,
                [this, range](const QModelIndex& p, int f, int l) { events.push_back(range("inserted", p, f, l)); });
        connect(&proxy, &QAbstractItemModel::columnsRemoved, this,
                [this, range](const QModelIndex& p, int f, int l) { events.push_back(range("removed", p, f, l)); });
        connect(&proxy, &QAbstractItemModel::columnsMoved, this,
                [this, range, name](const QModelIndex& p, int f, int l, const QModelIndex& to, int dest) {
                    events.push_back(range("moved", p, f, l) + " to " + name(to) + " " + std::to_string(dest));
                });
        connect(&proxy, &QAbstractItemModel::modelReset, this, [this] { events.emplace_back("reset"); });
        connect(&proxy, &QAbstractItemModel::layoutChanged, this, [this] { events.emplace_back("layout"); });
        connect(&proxy, &QAbstractItemModel::rowsInserted, this, [this] { events.emplace_back("rows"); });
        connect(&proxy, &QAbstractItemModel::rowsRemoved, this, [this] { events.emplace_back("rows"); });
    }

    std::string Joined() const
    {
        std::string out;
        for (const std::string& event : events)
            out += (out.empty() ? "" : "; ") + event;
        return out;
    }

    std::vector<std::string> events;
};
} // namespace

TEST(RootProxyColumnMoves, MovesBetweenParentsAreShownAsTheSubtreeSeesThem)
{
    struct Case
    {
        const char* name;
        const char* root; // empty: no root
        const char* from; // the source parent's name; empty: the top level
        int first;
        int count;
        const char* to;
        int dest;
        const char* expected;
        // The text the proxy cell at (0, `first`) under the moved-from
        // parent shows afterwards through an index kept across the move;
        // empty: the index is gone (or the parent is outside the subtree).
        const char* kept;
    };
    // The proxy's parents are named by the text of their column 0: "b0/b:0"
    // is the row b0 under the root b.
    const Case cases[] = {
        {"inside the root, one parent", "b", "b", 1, 2, "b", 4, "moved top 1-2 to top 4", "b0/b:1"},
        {"inside the root, from the root to a child", "b", "b", 2, 1, "b0", 1, "moved top 2-2 to b0/b:0 1",
         "b00/b:2"},
        {"inside the root, between two children", "b", "b1", 1, 3, "b2", 4, "moved b1/b:0 1-3 to b2/b:0 4",
         "b20/b1:1"},
        {"from the root to a branch beside it", "b", "b", 1, 2, "a", 2, "removed top 1-2", ""},
        {"from the root to its parent", "b", "b", 3, 1, "", 1, "removed top 3-3", ""},
        {"from a child of the root out", "b", "b2", 1, 1, "c1", 4, "removed b2/b:0 1-1", ""},
        {"from a branch beside into the root", "b", "a", 1, 2, "b", 1, "inserted top 1-2", ""},
        {"from the root's parent into the root", "b", "", 2, 2, "b", 4, "inserted top 4-5", ""},
        {"from a branch beside into a child of the root", "b", "c1", 3, 1, "b1", 2, "inserted b1/b:0 2-2", ""},
        {"between unrelated parents", "b", "a", 1, 1, "c", 2, "", ""},
        {"within an unrelated parent", "b", "c2", 1, 1, "c2", 4, "", ""},
        {"from below the root into a branch beside it", "b0", "b", 1, 1, "a0", 1, "", ""},
        // Without a root the proxy shows nothing, and no move is its.
        {"without a root, between parents", "", "a", 1, 2, "c", 4, "", ""},
        {"without a root, at the top level", "", "", 1, 1, "", 3, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ColumnMoveModel model;
        OrvRootIndexProxyModel proxy;
        proxy.setSourceModel(&model);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSortFilterProxyModel mirror;
        mirror.setSourceModel(&proxy);
        const QString rootName = QString::fromUtf8(c.root);
        const QModelIndex root = rootName.isEmpty() ? QModelIndex() : model.Find(rootName);
        ASSERT_EQ(root.isValid(), !rootName.isEmpty());
        proxy.setRootIndex(root);
        const QString fromName = QString::fromUtf8(c.from);
        const QString toName = QString::fromUtf8(c.to);
        const QPersistentModelIndex from(fromName.isEmpty() ? QModelIndex() : model.Find(fromName));
        const QPersistentModelIndex to(toName.isEmpty() ? QModelIndex() : model.Find(toName));
        ASSERT_EQ(from.isValid(), !fromName.isEmpty());
        ASSERT_EQ(to.isValid(), !toName.isEmpty());
        // A proxy index on the first moved column of the parent's first row.
        const QModelIndex proxyFrom = proxy.mapFromSource(from);
        const bool fromShown = root.isValid() && (proxyFrom.isValid() || QModelIndex(from) == root);
        const QPersistentModelIndex kept(fromShown ? proxy.index(0, c.first, proxyFrom) : QModelIndex());
        ASSERT_EQ(kept.isValid(), fromShown);

        ColumnSignals seen(proxy);
        ASSERT_TRUE(model.moveColumns(from, c.first, c.count, to, c.dest));
        EXPECT_EQ(seen.Joined(), c.expected);
        EXPECT_EQ(proxy.rootIndex(), root);
        EXPECT_EQ(kept.isValid() ? kept.data().toString().toStdString() : std::string(), c.kept);
        std::string why;
        EXPECT_TRUE(qttest::ShowsRootSubtree(proxy, model, root, why)) << why;
        EXPECT_TRUE(qttest::ShowsRootSubtree(mirror, model, root, why)) << "notifications: " << why;
        // Every cell maps to the source's and back.
        for (const QModelIndex& parent : {QModelIndex(), proxy.index(1, 0)})
            for (int column = 0; column < proxy.columnCount(parent); ++column)
            {
                const QModelIndex cell = proxy.index(0, column, parent);
                ASSERT_TRUE(cell.isValid()) << column;
                EXPECT_EQ(proxy.mapFromSource(proxy.mapToSource(cell)), cell) << column;
                EXPECT_EQ(proxy.mapToSource(cell).data(), cell.data()) << column;
            }
    }
}
