#include "TestTreeModel.h"

#include <algorithm>
#include <map>
#include <utility>

namespace qttest
{
struct TestTreeModel::Node
{
    Node* parent = nullptr;
    std::vector<QString> values;
    int childColumns = 0;
    std::vector<std::unique_ptr<Node>> children;
};

TestTreeModel::TestTreeModel(int topRows, int childRows, int grandchildRows, int columns)
{
    m_root = MakeNode(0);
    m_root->childColumns = columns;
    Fill(*m_root, topRows, columns, {childRows, grandchildRows});
}

TestTreeModel::~TestTreeModel() = default;

void TestTreeModel::Rebuild(int topRows, int childRows, int grandchildRows, int columns)
{
    beginResetModel();
    m_root = MakeNode(0);
    m_root->childColumns = columns;
    Fill(*m_root, topRows, columns, {childRows, grandchildRows});
    endResetModel();
}

std::unique_ptr<TestTreeModel::Node> TestTreeModel::MakeNode(int columns)
{
    auto node = std::make_unique<Node>();
    for (int c = 0; c < columns; ++c)
        node->values.push_back(QStringLiteral("t%1").arg(m_nextText++));
    return node;
}

void TestTreeModel::Fill(Node& parent, int rows, int columns, const std::vector<int>& below)
{
    for (int r = 0; r < rows; ++r)
    {
        auto child = MakeNode(columns);
        child->parent = &parent;
        child->childColumns = columns;
        if (!below.empty())
            Fill(*child, below.front(), columns, std::vector<int>(below.begin() + 1, below.end()));
        parent.children.push_back(std::move(child));
    }
}

TestTreeModel::Node* TestTreeModel::NodeOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return m_root.get();
    return static_cast<Node*>(index.internalPointer())->children[static_cast<std::size_t>(index.row())].get();
}

int TestTreeModel::RowOf(const Node* node)
{
    const auto& siblings = node->parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
    {
        if (siblings[i].get() == node)
            return static_cast<int>(i);
    }
    return -1;
}

QModelIndex TestTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, NodeOf(parent));
}

QModelIndex TestTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    Node* parentNode = static_cast<Node*>(child.internalPointer());
    if (parentNode == m_root.get())
        return {};
    return createIndex(RowOf(parentNode), 0, parentNode->parent);
}

int TestTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(NodeOf(parent)->children.size());
}

int TestTreeModel::columnCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return NodeOf(parent)->childColumns;
}

QVariant TestTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Node* node = NodeOf(index);
    const auto column = static_cast<std::size_t>(index.column());
    return column < node->values.size() ? QVariant(node->values[column]) : QVariant();
}

bool TestTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    Node* node = NodeOf(index);
    const auto column = static_cast<std::size_t>(index.column());
    if (column >= node->values.size())
        node->values.resize(column + 1);
    node->values[column] = value.toString();
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags TestTreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

bool TestTreeModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.column() > 0 || count <= 0 || row < 0 || row > rowCount(parent))
        return false;
    Node* node = NodeOf(parent);
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
    {
        auto child = MakeNode(node->childColumns);
        child->parent = node;
        child->childColumns = node->childColumns;
        node->children.insert(node->children.begin() + row + i, std::move(child));
    }
    endInsertRows();
    return true;
}

bool TestTreeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.column() > 0 || count <= 0 || row < 0 || row + count > rowCount(parent))
        return false;
    Node* node = NodeOf(parent);
    beginRemoveRows(parent, row, row + count - 1);
    node->children.erase(node->children.begin() + row, node->children.begin() + row + count);
    endRemoveRows();
    return true;
}

bool TestTreeModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                             const QModelIndex& destinationParent, int destinationChild)
{
    if (sourceParent.column() > 0 || destinationParent.column() > 0 || count <= 0 || sourceRow < 0 ||
        sourceRow + count > rowCount(sourceParent) || destinationChild < 0 ||
        destinationChild > rowCount(destinationParent))
        return false;
    Node* from = NodeOf(sourceParent);
    Node* to = NodeOf(destinationParent);
    // Nothing moves into itself.
    for (const Node* n = to; n; n = n->parent)
    {
        if (n->parent == from && RowOf(n) >= sourceRow && RowOf(n) < sourceRow + count)
            return false;
    }
    if (!beginMoveRows(sourceParent, sourceRow, sourceRow + count - 1, destinationParent, destinationChild))
        return false;
    std::vector<std::unique_ptr<Node>> moving;
    for (int i = 0; i < count; ++i)
        moving.push_back(std::move(from->children[static_cast<std::size_t>(sourceRow + i)]));
    from->children.erase(from->children.begin() + sourceRow, from->children.begin() + sourceRow + count);
    int at = destinationChild;
    if (from == to && destinationChild > sourceRow)
        at -= count;
    for (auto& node : moving)
    {
        node->parent = to;
        node->values.resize(static_cast<std::size_t>(to->childColumns));
        to->children.insert(to->children.begin() + at++, std::move(node));
    }
    endMoveRows();
    return true;
}

bool TestTreeModel::insertColumns(int column, int count, const QModelIndex& parent)
{
    if (parent.column() > 0 || count <= 0 || column < 0 || column > columnCount(parent))
        return false;
    Node* node = NodeOf(parent);
    beginInsertColumns(parent, column, column + count - 1);
    node->childColumns += count;
    for (auto& child : node->children)
    {
        child->values.resize(static_cast<std::size_t>(node->childColumns - count));
        child->values.insert(child->values.begin() + column, static_cast<std::size_t>(count), QString());
    }
    endInsertColumns();
    return true;
}

bool TestTreeModel::removeColumns(int column, int count, const QModelIndex& parent)
{
    // Column 0 holds the children and stays.
    if (parent.column() > 0 || count <= 0 || column < 1 || column + count > columnCount(parent))
        return false;
    Node* node = NodeOf(parent);
    beginRemoveColumns(parent, column, column + count - 1);
    node->childColumns -= count;
    for (auto& child : node->children)
    {
        child->values.resize(static_cast<std::size_t>(node->childColumns + count));
        child->values.erase(child->values.begin() + column, child->values.begin() + column + count);
    }
    endRemoveColumns();
    return true;
}

bool TestTreeModel::moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
                                const QModelIndex& destinationParent, int destinationChild)
{
    // Within one parent, and never column 0, which holds the children.
    if (sourceParent != destinationParent || sourceParent.column() > 0 || count <= 0 || sourceColumn < 1 ||
        destinationChild < 1 || sourceColumn + count > columnCount(sourceParent) ||
        destinationChild > columnCount(sourceParent))
        return false;
    if (!beginMoveColumns(sourceParent, sourceColumn, sourceColumn + count - 1, destinationParent, destinationChild))
        return false;
    Node* node = NodeOf(sourceParent);
    int at = destinationChild > sourceColumn ? destinationChild - count : destinationChild;
    for (auto& child : node->children)
    {
        auto& values = child->values;
        std::vector<QString> moving(values.begin() + sourceColumn, values.begin() + sourceColumn + count);
        values.erase(values.begin() + sourceColumn, values.begin() + sourceColumn + count);
        values.insert(values.begin() + at, moving.begin(), moving.end());
    }
    endMoveColumns();
    return true;
}

void TestTreeModel::sort(int column, Qt::SortOrder order)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::pair<Node*, int>> items; // the item and column each persistent index names
    for (const QModelIndex& index : before)
        items.emplace_back(NodeOf(index), index.column());
    const auto key = [column](const std::unique_ptr<Node>& node) {
        return static_cast<std::size_t>(column) < node->values.size() ? node->values[static_cast<std::size_t>(column)]
                                                                      : QString();
    };
    std::vector<Node*> pending = {m_root.get()};
    while (!pending.empty())
    {
        Node* node = pending.back();
        pending.pop_back();
        std::stable_sort(node->children.begin(), node->children.end(), [&](const auto& a, const auto& b) {
            return order == Qt::AscendingOrder ? key(a) < key(b) : key(b) < key(a);
        });
        for (auto& child : node->children)
            pending.push_back(child.get());
    }
    QModelIndexList after;
    for (const auto& [node, itemColumn] : items)
        after.append(createIndex(RowOf(node), itemColumn, node->parent));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
bool SameTree(const QAbstractItemModel& a, const QModelIndex& pa, const QAbstractItemModel& b, const QModelIndex& pb,
              std::string& why)
{
    const int rows = b.rowCount(pb);
    const int columns = b.columnCount(pb);
    if (a.rowCount(pa) != rows || a.columnCount(pa) != columns)
    {
        why = "counts differ under " + pb.data().toString().toStdString() + ": " + std::to_string(a.rowCount(pa)) +
              "x" + std::to_string(a.columnCount(pa)) + " against " + std::to_string(rows) + "x" + std::to_string(columns);
        return false;
    }
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < columns; ++c)
        {
            const QModelIndex ia = a.index(r, c, pa);
            const QModelIndex ib = b.index(r, c, pb);
            if (ia.data() != ib.data())
            {
                why = "texts differ: " + ia.data().toString().toStdString() + " against " + ib.data().toString().toStdString();
                return false;
            }
            if (c == 0 && !SameTree(a, ia, b, ib, why))
                return false;
        }
    }
    return true;
}

bool ShowsRootSubtree(const QAbstractItemModel& shown, const QAbstractItemModel& source, const QModelIndex& root,
                      std::string& why)
{
    if (root.isValid())
        return SameTree(shown, QModelIndex(), source, root, why);
    if (shown.rowCount() == 0 && shown.columnCount() == 0 && !shown.hasChildren() && !shown.index(0, 0).isValid())
        return true;
    why = "without a root it shows " + std::to_string(shown.rowCount()) + "x" + std::to_string(shown.columnCount());
    return false;
}

} // namespace qttest
