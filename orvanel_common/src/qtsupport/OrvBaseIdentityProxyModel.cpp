#include "qtsupport/OrvBaseIdentityProxyModel.h"

#include <QtCore/QItemSelection>

namespace QtCommon
{
OrvBaseIdentityProxyModel::OrvBaseIdentityProxyModel(QObject* parent) : QAbstractProxyModel(parent) {}

OrvBaseIdentityProxyModel::~OrvBaseIdentityProxyModel()
{
    for (const QMetaObject::Connection& connection : m_sourceConnections)
        disconnect(connection);
}

QModelIndex OrvBaseIdentityProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return {};
    return mapFromSource(source->index(row, column, mapToSource(parent)));
}

QModelIndex OrvBaseIdentityProxyModel::parent(const QModelIndex& child) const
{
    return mapFromSource(mapToSource(child).parent());
}

QModelIndex OrvBaseIdentityProxyModel::sibling(int row, int column, const QModelIndex& idx) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return {};
    return mapFromSource(source->sibling(row, column, mapToSource(idx)));
}

int OrvBaseIdentityProxyModel::rowCount(const QModelIndex& parent) const
{
    const QAbstractItemModel* source = sourceModel();
    return source ? source->rowCount(mapToSource(parent)) : 0;
}

int OrvBaseIdentityProxyModel::columnCount(const QModelIndex& parent) const
{
    const QAbstractItemModel* source = sourceModel();
    return source ? source->columnCount(mapToSource(parent)) : 0;
}

QVariant OrvBaseIdentityProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QAbstractItemModel* source = sourceModel();
    return source ? source->headerData(section, orientation, role) : QVariant();
}

bool OrvBaseIdentityProxyModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                             const QModelIndex& parent)
{
    QAbstractItemModel* source = sourceModel();
    return source && source->dropMimeData(data, action, row, column, mapToSource(parent));
}

bool OrvBaseIdentityProxyModel::insertRows(int row, int count, const QModelIndex& parent)
{
    QAbstractItemModel* source = sourceModel();
    return source && source->insertRows(row, count, mapToSource(parent));
}

bool OrvBaseIdentityProxyModel::insertColumns(int column, int count, const QModelIndex& parent)
{
    QAbstractItemModel* source = sourceModel();
    return source && source->insertColumns(column, count, mapToSource(parent));
}

bool OrvBaseIdentityProxyModel::removeRows(int row, int count, const QModelIndex& parent)
{
    QAbstractItemModel* source = sourceModel();
    return source && source->removeRows(row, count, mapToSource(parent));
}

bool OrvBaseIdentityProxyModel::removeColumns(int column, int count, const QModelIndex& parent)
{
    QAbstractItemModel* source = sourceModel();
    return source && source->removeColumns(column, count, mapToSource(parent));
}

bool OrvBaseIdentityProxyModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                         const QModelIndex& destinationParent, int destinationChild)
{
    QAbstractItemModel* source = sourceModel();
    return source && source->moveRows(mapToSource(sourceParent), sourceRow, count, mapToSource(destinationParent),
                                      destinationChild);
}

bool OrvBaseIdentityProxyModel::moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
                                            const QModelIndex& destinationParent, int destinationChild)
{
    QAbstractItemModel* source = sourceModel();
    return source && source->moveColumns(mapToSource(sourceParent), sourceColumn, count,
                                         mapToSource(destinationParent), destinationChild);
}

QModelIndexList OrvBaseIdentityProxyModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                                 Qt::MatchFlags flags) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return {};
    QModelIndexList result;
    const QModelIndexList found = source->match(mapToSource(start), role, value, hits, flags);
    result.reserve(found.size());
    for (const QModelIndex& hit : found)
        result.append(mapFromSource(hit));
    return result;
}

void OrvBaseIdentityProxyModel::setSourceModel(QAbstractItemModel* model)
{
    beginResetModel();
    for (const QMetaObject::Connection& connection : m_sourceConnections)
        disconnect(connection);
    m_sourceConnections.clear();
    QAbstractProxyModel::setSourceModel(model);
    if (model)
    {
        m_sourceConnections = {
            connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); }),
            connect(model, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); }),
            connect(model, &QAbstractItemModel::headerDataChanged, this,
                    [this](Qt::Orientation orientation, int first, int last) {
                        emit headerDataChanged(orientation, first, last);
                    }),
        };
    }
    endResetModel();
}

QModelIndex OrvBaseIdentityProxyModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!sourceModel() || !proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    return createSourceIndex(proxyIndex.row(), proxyIndex.column(), proxyIndex.internalPointer());
}

QModelIndex OrvBaseIdentityProxyModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel())
        return {};
    return createIndex(sourceIndex.row(), sourceIndex.column(), sourceIndex.internalPointer());
}

QItemSelection OrvBaseIdentityProxyModel::mapSelectionToSource(const QItemSelection& selection) const
{
    QItemSelection mapped;
    if (!sourceModel())
        return mapped;
    for (const QItemSelectionRange& range : selection)
    {
        const QModelIndex topLeft = mapToSource(range.topLeft());
        const QModelIndex bottomRight = mapToSource(range.bottomRight());
        if (topLeft.isValid() && bottomRight.isValid())
            mapped.append(QItemSelectionRange(topLeft, bottomRight));
    }
    return mapped;
}

QItemSelection OrvBaseIdentityProxyModel::mapSelectionFromSource(const QItemSelection& selection) const
{
    QItemSelection mapped;
    if (!sourceModel())
        return mapped;
    for (const QItemSelectionRange& range : selection)
    {
        // A range outside what the proxy shows has no proxy form.
        const QModelIndex topLeft = mapFromSource(range.topLeft());
        const QModelIndex bottomRight = mapFromSource(range.bottomRight());
        if (topLeft.isValid() && bottomRight.isValid())
            mapped.append(QItemSelectionRange(topLeft, bottomRight));
    }
    return mapped;
}
} // namespace QtCommon
