/*
 * Shows the rows of a source tree with a chosen list of its columns, in the list's order. Rows are
 * not renumbered: a proxy index carries the source's row and internal pointer, and only the column
 * is translated through m_columns, so mapping builds indexes directly without asking the source.
 * This needs a source whose cells in one row share one internal pointer. Row changes of the source
 * are passed on as such, while column changes and a new source become resets. While a caller asks
 * for it, index() also remembers the row pointers of one parent, and these must be dropped before
 * the rows change.
 */
#include "qtsupport/RearrangeColumnsProxyModel.h"

#include <algorithm>
#include <utility>

namespace QtCommon
{
namespace
{
// Reaches the protected `createIndex` of any item model: a member pointer
// taken through a derived class is a pointer to the base's member.
struct IndexMaker : QAbstractItemModel
{
    using QAbstractItemModel::createIndex;
};
// The cast picks the pointer overload of createIndex; the other one takes a number as the internal
// id.
constexpr auto kCreateIndex =
    static_cast<QModelIndex (QAbstractItemModel::*)(int, int, const void*) const>(&IndexMaker::createIndex);
} // namespace

RearrangeColumnsProxyModel::RearrangeColumnsProxyModel(QObject* parent) : QAbstractProxyModel(parent) {}

RearrangeColumnsProxyModel::~RearrangeColumnsProxyModel()
{
    // QObject would cut these connections only in its own destructor, after the members the
    // handlers use are gone.
    for (const QMetaObject::Connection& connection : m_sourceConnections)
        disconnect(connection);
}

// Requests are counted, so callers can nest: after two calls with true and one with false the
// pointers are still kept.
void RearrangeColumnsProxyModel::keepRowPointers(bool keep)
{
    m_rowKeepers += keep ? 1 : -1;
    if (m_rowKeepers <= 0)
    {
        // A surplus call with false must not leave a negative count, or the next true would have
        // no effect.
        m_rowKeepers = 0;
        DropKeptRows();
    }
}

void RearrangeColumnsProxyModel::DropKeptRows() const
{
    // The flag is needed beside the parent: an invalid parent is also the valid key of the top
    // level, so it cannot mean that nothing is kept.
    m_keptAny = false;
    m_keptParent = QModelIndex();
    m_keptRows.clear();
}

void RearrangeColumnsProxyModel::setSourceColumns(const QList<int>& columns)
{
    DropKeptRows();
    beginResetModel();
    SetColumns(columns);
    endResetModel();
}

// Callers do this within a model reset, because the column count and the meaning of every proxy
// column may change.
void RearrangeColumnsProxyModel::SetColumns(QList<int> columns)
{
    m_columns = std::move(columns);
    // For an empty list both iterators are the end and must not be read; the bounds then become 0
    // and -1, an empty range.
    const auto [lowest, highest] = std::minmax_element(m_columns.cbegin(), m_columns.cend());
    m_lowestColumn = m_columns.isEmpty() ? 0 : *lowest;
    m_highestColumn = m_columns.isEmpty() ? -1 : *highest;
}

int RearrangeColumnsProxyModel::sourceColumnForProxyColumn(int proxyColumn) const
{
    return proxyColumn >= 0 && proxyColumn < m_columns.size() ? m_columns[proxyColumn] : -1;
}

// A source column listed twice maps to its first place: with columns {3, 0, 3}, source column 3
// gives proxy column 0. An unlisted one gives -1.
int RearrangeColumnsProxyModel::proxyColumnForSourceColumn(int sourceColumn) const
{
    return sourceColumn < 0 ? -1 : static_cast<int>(m_columns.indexOf(sourceColumn));
}

void RearrangeColumnsProxyModel::setSourceModel(QAbstractItemModel* model)
{
    DropKeptRows();
    beginResetModel();
    // The old source must fall silent before the new one is set, or its later signals would be
    // passed on as changes of the new rows.
    for (const QMetaObject::Connection& connection : m_sourceConnections)
        disconnect(connection);
    m_sourceConnections.clear();
    QAbstractProxyModel::setSourceModel(model);
    m_source = sourceModel();
    if (m_source != nullptr)
        ConnectSource(m_source);
    endResetModel();
}

void RearrangeColumnsProxyModel::ConnectSource(QAbstractItemModel* source)
{
    using M = QAbstractItemModel;
    // Qt calls the slots of a signal in the order they were connected, so the order of the lines
    // below is part of the behaviour.
    auto& c = m_sourceConnections;
    // The base forgets a source that is destroyed; so does this proxy.
    c.append(connect(source, &QObject::destroyed, this,
                     [this]
                     {
                         m_source = nullptr;
                         DropKeptRows();
                     }));
    // Kept row pointers go with any change of the rows, before this proxy
    // passes the change on.
    const auto drop = [this] { DropKeptRows(); };
    c.append(connect(source, &M::modelAboutToBeReset, this, drop));
    c.append(connect(source, &M::layoutAboutToBeChanged, this, drop));
    // Dropping at both ends of a row change is deliberate: an index() call between the two signals
    // can fill the kept rows again with pointers from the old or half-changed state.
    for (auto signal : {&M::rowsAboutToBeInserted, &M::rowsAboutToBeRemoved, &M::rowsInserted, &M::rowsRemoved})
        c.append(connect(source, signal, this, drop));
    c.append(connect(source, &M::rowsAboutToBeMoved, this, drop));
    c.append(connect(source, &M::rowsMoved, this, drop));
    c.append(connect(source, &M::dataChanged, this, &RearrangeColumnsProxyModel::OnDataChanged));
    c.append(connect(source, &M::headerDataChanged, this, &RearrangeColumnsProxyModel::OnHeaderDataChanged));
    c.append(connect(source, &M::layoutAboutToBeChanged, this, &RearrangeColumnsProxyModel::OnLayoutAboutToBeChanged));
    c.append(connect(source, &M::layoutChanged, this, &RearrangeColumnsProxyModel::OnLayoutChanged));
    c.append(connect(source, &M::modelAboutToBeReset, this, [this] { beginResetModel(); }));
    c.append(connect(source, &M::modelReset, this, [this] { endResetModel(); }));

    // Without columns the proxy shows no rows, so row changes say nothing.
    c.append(connect(source, &M::rowsAboutToBeInserted, this, [this](const QModelIndex& parent, int first, int last) {
        // Rows keep their numbers in the proxy, so first and last pass unchanged and only the
        // parent is mapped.
        if (Shows())
            beginInsertRows(ProxyParent(parent), first, last);
    }));
    c.append(connect(source, &M::rowsInserted, this, [this] {
        if (Shows())
            endInsertRows();
    }));
    c.append(connect(source, &M::rowsAboutToBeRemoved, this, [this](const QModelIndex& parent, int first, int last) {
        if (Shows())
            beginRemoveRows(ProxyParent(parent), first, last);
    }));
    c.append(connect(source, &M::rowsRemoved, this, [this] {
        if (Shows())
            endRemoveRows();
    }));
    c.append(connect(source, &M::rowsAboutToBeMoved, this,
                     [this](const QModelIndex& from, int first, int last, const QModelIndex& to, int row) {
                         if (!Shows())
                             return;
                         // beginMoveRows returns false when it refuses a move, and endMoveRows
                         // must not follow then. The flag carries that outcome to the rowsMoved
                         // handler, which has to close with the matching call.
                         m_moveAsReset = !beginMoveRows(ProxyParent(from), first, last, ProxyParent(to), row);
                         if (m_moveAsReset)
                             beginResetModel();
                     }));
    c.append(connect(source, &M::rowsMoved, this, [this] {
        if (!Shows())
            return;
        if (m_moveAsReset)
            endResetModel();
        else
            endMoveRows();
        m_moveAsReset = false;
    }));

    // Column changes keep the listed columns on their source columns.
    c.append(connect(source, &M::columnsAboutToBeInserted, this, [this] { beginResetModel(); }));
    c.append(connect(source, &M::columnsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        // The list speaks of top-level columns, so a change below some item leaves it alone; the
        // reset opened before still has to be closed.
        if (!parent.isValid())
            RemapColumns(first, last, first, true, false);
        endResetModel();
    }));
    c.append(connect(source, &M::columnsAboutToBeRemoved, this, [this] { beginResetModel(); }));
    c.append(connect(source, &M::columnsRemoved, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid())
            RemapColumns(first, last, first, false, true);
        endResetModel();
    }));
    c.append(connect(source, &M::columnsAboutToBeMoved, this, [this] { beginResetModel(); }));
    c.append(connect(source, &M::columnsMoved, this,
                     [this](const QModelIndex& from, int first, int last, const QModelIndex& to, int column) {
                         // Only a move within the top level renumbers the listed columns.
                         if (!from.isValid() && !to.isValid())
                             RemapColumns(first, last, column, false, false);
                         endResetModel();
                     }));
}

// Renumbers the listed columns after a change of first to last. For a move, `destination` is the
// column before which the block lands, in the numbering before the move. Moving 1-2 to 5 turns 1
// and 2 into 3 and 4, while 3 and 4 slide back to 1 and 2. Moving 3-4 to 1 turns them into 1 and
// 2, while 1 and 2 become 3 and 4. Columns outside that span keep their number.
void RearrangeColumnsProxyModel::RemapColumns(int first, int last, int destination, bool inserted, bool removed)
{
    const int count = last - first + 1;
    QList<int> remapped;
    remapped.reserve(m_columns.size());
    for (const int column : std::as_const(m_columns))
    {
        // The column that stood at `first` is pushed along too: inserting 1-2 turns {0, 1, 3} into
        // {0, 3, 5}.
        if (inserted)
            remapped.append(column >= first ? column + count : column);
        else if (removed)
        {
            // A removed column matches neither test and leaves the list: removing 1-2 turns {0, 1,
            // 3} into {0, 1}.
            if (column < first)
                remapped.append(column);
            else if (column > last)
                remapped.append(column - count);
        }
        else if (column >= first && column <= last)
            remapped.append(destination > last ? column - first + destination - count : destination + column - first);
        else if (destination > last && column > last && column < destination)
            remapped.append(column - count);
        else if (destination < first && column >= destination && column < first)
            remapped.append(column + count);
        else
            remapped.append(column);
    }
    // Going through SetColumns also renews the lowest and highest column, which OnDataChanged
    // relies on.
    SetColumns(std::move(remapped));
}

// Builds an index that names the source as its model, without a range check: row and pointer must
// come from an index of this source that is still current.
QModelIndex RearrangeColumnsProxyModel::SourceIndex(int row, int column, void* pointer) const
{
    return m_source == nullptr ? QModelIndex() : (m_source->*kCreateIndex)(row, column, pointer);
}

QModelIndex RearrangeColumnsProxyModel::SourceParent(const QModelIndex& proxyParent) const
{
    if (!proxyParent.isValid())
        return {};
    // Column 0 is fixed because children hang under the first column, whichever source column the
    // proxy shows there.
    return SourceIndex(proxyParent.row(), 0, proxyParent.internalPointer());
}

QModelIndex RearrangeColumnsProxyModel::ProxyParent(const QModelIndex& sourceParent) const
{
    if (!sourceParent.isValid())
        return {};
    // Built directly rather than through mapFromSource, so a parent is found even when source
    // column 0 is not among the listed ones.
    return createIndex(sourceParent.row(), 0, sourceParent.internalPointer());
}

QModelIndex RearrangeColumnsProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    // A row past the end is not caught here; the source refuses it below by returning an invalid
    // index.
    if (!Shows() || row < 0 || column < 0 || column >= m_columns.size() || (parent.isValid() && parent.column() != 0))
        return {};
    const auto at = static_cast<std::size_t>(row);
    if (m_rowKeepers > 0)
    {
        // Rows of only one parent are kept at a time; a question about another parent starts
        // afresh.
        if (!m_keptAny || parent != m_keptParent)
        {
            m_keptRows.clear();
            m_keptParent = parent;
            m_keptAny = true;
        }
        // The first cell of a row asks the source; the row's other cells take the kept pointer and
        // skip that call.
        if (at < m_keptRows.size() && m_keptRows[at].first)
            return createIndex(row, column, m_keptRows[at].second);
    }
    const QModelIndex source = m_source->index(row, m_columns[column], SourceParent(parent));
    if (!source.isValid())
        return {};
    if (m_rowKeepers > 0)
    {
        // Rows may be asked in any order: asking row 5 first makes six entries, of which 0 to 4
        // stay marked as unknown. The mark is separate because a source may use a null pointer for
        // a known row.
        if (at >= m_keptRows.size())
            m_keptRows.resize(at + 1);
        m_keptRows[at] = {true, source.internalPointer()};
    }
    return createIndex(row, column, source.internalPointer());
}

QModelIndex RearrangeColumnsProxyModel::parent(const QModelIndex& child) const
{
    // The source finds the parent; an invalid child or a top-level one ends as an invalid index.
    return ProxyParent(mapToSource(child).parent());
}

QModelIndex RearrangeColumnsProxyModel::sibling(int row, int column, const QModelIndex& idx) const
{
    if (!idx.isValid())
        return {};
    if (row == idx.row() && column == idx.column())
        return idx;
    // A cell of the same row shares the row's pointer.
    if (row == idx.row() && idx.model() == this)
        return Shows() && column >= 0 && column < m_columns.size() ? createIndex(row, column, idx.internalPointer())
                                                                   : QModelIndex();
    // Another row may have another pointer, so it takes the full way through the parent and
    // index().
    return index(row, column, parent(idx));
}

int RearrangeColumnsProxyModel::rowCount(const QModelIndex& parent) const
{
    // Only cells of column 0 have children, the same rule that index(), columnCount and
    // hasChildren follow.
    if (!Shows() || (parent.isValid() && parent.column() != 0))
        return 0;
    return m_source->rowCount(SourceParent(parent));
}

int RearrangeColumnsProxyModel::columnCount(const QModelIndex& parent) const
{
    if (!Shows() || (parent.isValid() && parent.column() != 0))
        return 0;
    return static_cast<int>(m_columns.size());
}

bool RearrangeColumnsProxyModel::hasChildren(const QModelIndex& parent) const
{
    if (!Shows() || (parent.isValid() && parent.column() != 0))
        return false;
    // The source is asked itself instead of counting rows, since a source that loads on demand can
    // report children before it has any rows.
    return m_source->hasChildren(SourceParent(parent));
}

QVariant RearrangeColumnsProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (sourceModel() == nullptr)
        return {};
    if (orientation == Qt::Horizontal)
    {
        const int column = sourceColumnForProxyColumn(section);
        return column < 0 ? QVariant() : sourceModel()->headerData(column, orientation, role);
    }
    // Rows are the same on both sides, so a vertical section needs no mapping.
    return sourceModel()->headerData(section, orientation, role);
}

QModelIndex RearrangeColumnsProxyModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || m_source == nullptr)
        return {};
    const int column = sourceColumnForProxyColumn(proxyIndex.column());
    return column < 0 ? QModelIndex() : SourceIndex(proxyIndex.row(), column, proxyIndex.internalPointer());
}

QVariant RearrangeColumnsProxyModel::data(const QModelIndex& proxyIndex, int role) const
{
    const QModelIndex source = mapToSource(proxyIndex);
    return source.isValid() ? m_source->data(source, role) : QVariant();
}

QModelIndex RearrangeColumnsProxyModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const int column = proxyColumnForSourceColumn(sourceIndex.column());
    return column < 0 ? QModelIndex() : createIndex(sourceIndex.row(), column, sourceIndex.internalPointer());
}

void RearrangeColumnsProxyModel::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                               const QList<int>& roles)
{
    if (!Shows() || !topLeft.isValid() || !bottomRight.isValid())
        return;
    // The proxy columns that show a changed source column, as one range.
    int first = -1;
    int last = -1;
    // A change that spans all listed columns, the usual whole-row update, needs no search through
    // the list.
    if (topLeft.column() <= m_lowestColumn && bottomRight.column() >= m_highestColumn)
    {
        first = 0;
        last = static_cast<int>(m_columns.size()) - 1;
    }
    else
        for (int column = 0; column < m_columns.size(); ++column)
            if (m_columns[column] >= topLeft.column() && m_columns[column] <= bottomRight.column())
            {
                // The range runs from the first to the last match and may take in unchanged
                // columns: with columns {4, 1, 2}, a change of source columns 2-4 matches proxy
                // columns 0 and 2 and is reported as 0-2.
                first = first < 0 ? column : first;
                last = column;
            }
    // None of the changed columns is shown, so nothing is reported.
    if (first < 0)
        return;
    const QModelIndex from = createIndex(topLeft.row(), first, topLeft.internalPointer());
    const QModelIndex to = createIndex(bottomRight.row(), last, bottomRight.internalPointer());
    // A handler that returns true has dealt with the change itself, and the signal is then not
    // emitted.
    if (m_dataChangeHandler && m_dataChangeHandler(from, to, roles))
        return;
    Q_EMIT dataChanged(from, to, roles);
}

void RearrangeColumnsProxyModel::OnHeaderDataChanged(Qt::Orientation orientation, int first, int last)
{
    if (!Shows())
        return;
    if (orientation == Qt::Vertical)
    {
        Q_EMIT headerDataChanged(orientation, first, last);
        return;
    }
    // Sections are joined into one range as in OnDataChanged, so sections between two matches may
    // be reported too.
    int from = -1;
    int to = -1;
    for (int column = 0; column < m_columns.size(); ++column)
        if (m_columns[column] >= first && m_columns[column] <= last)
        {
            from = from < 0 ? column : from;
            to = column;
        }
    if (from >= 0)
        Q_EMIT headerDataChanged(orientation, from, to);
}

void RearrangeColumnsProxyModel::OnLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents,
                                                          QAbstractItemModel::LayoutChangeHint hint)
{
    // An empty list stays empty, which in Qt means that the whole layout may change; an invalid
    // parent stands for the top level and is passed on.
    QList<QPersistentModelIndex> proxyParents;
    proxyParents.reserve(parents.size());
    for (const QPersistentModelIndex& parent : parents)
        if (const QModelIndex mapped = ProxyParent(parent); mapped.isValid() || !parent.isValid())
            proxyParents.append(mapped);
    // The signal goes out before the persistent indexes are collected, so those that listeners
    // create in answer to it are included.
    Q_EMIT layoutAboutToBeChanged(proxyParents, hint);
    const QModelIndexList persistent = persistentIndexList();
    m_layoutProxy.clear();
    m_layoutSource.clear();
    m_layoutProxy.reserve(persistent.size());
    m_layoutSource.reserve(persistent.size());
    for (const QModelIndex& index : persistent)
    {
        m_layoutProxy.append(index);
        // The persistent source index follows its item through the change. The proxy column is
        // stored beside it, because mapping back from the source column would move an index on a
        // repeated column to its first place.
        m_layoutSource.append({QPersistentModelIndex(mapToSource(index)), index.column()});
    }
}

void RearrangeColumnsProxyModel::OnLayoutChanged(const QList<QPersistentModelIndex>& parents,
                                                 QAbstractItemModel::LayoutChangeHint hint)
{
    // Every persistent index must be moved before layoutChanged goes out, as listeners then read
    // their own through it. An item that is gone makes its index invalid.
    for (qsizetype i = 0; i < m_layoutProxy.size(); ++i)
    {
        const auto& [source, column] = m_layoutSource[i];
        changePersistentIndex(m_layoutProxy[i], source.isValid()
                                                    ? createIndex(source.row(), column, source.internalPointer())
                                                    : QModelIndex());
    }
    // Clearing the lists also releases the persistent indexes, which the source would otherwise go
    // on updating.
    m_layoutProxy.clear();
    m_layoutSource.clear();
    QList<QPersistentModelIndex> proxyParents;
    proxyParents.reserve(parents.size());
    for (const QPersistentModelIndex& parent : parents)
        if (const QModelIndex mapped = ProxyParent(parent); mapped.isValid() || !parent.isValid())
            proxyParents.append(mapped);
    Q_EMIT layoutChanged(proxyParents, hint);
}
} // namespace QtCommon
