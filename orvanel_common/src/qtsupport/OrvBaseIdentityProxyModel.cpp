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
    return mapFromSource(source->index(row, column, SourceParent(parent)));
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
    return source ? source->rowCount(SourceParent(parent)) : 0;
}

int OrvBaseIdentityProxyModel::columnCount(const QModelIndex& parent) const
{
    const QAbstractItemModel* source = sourceModel();
    return source ? source->columnCount(SourceParent(parent)) : 0;
}

bool OrvBaseIdentityProxyModel::hasChildren(const QModelIndex& parent) const
{
    const QAbstractItemModel* source = sourceModel();
    return source && source->hasChildren(SourceParent(parent));
}

void OrvBaseIdentityProxyModel::fetchMore(const QModelIndex& parent)
{
    if (QAbstractItemModel* source = sourceModel())
        source->fetchMore(SourceParent(parent));
}

bool OrvBaseIdentityProxyModel::canFetchMore(const QModelIndex& parent) const
{
    const QAbstractItemModel* source = sourceModel();
    return source && source->canFetchMore(SourceParent(parent));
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
    return source && source->dropMimeData(data, action, row, column, SourceParent(parent));
}

bool OrvBaseIdentityProxyModel::insertRows(int row, int count, const QModelIndex& parent)
{
    QAbstractItemModel* source = sourceModel();
    return source && source->insertRows(row, count, SourceParent(parent));
}

bool OrvBaseIdentityProxyModel::insertColumns(int column, int count, const QModelIndex& parent)
{
    QAbstractItemModel* source = sourceModel();
    return source && source->insertColumns(column, count, SourceParent(parent));
}

bool OrvBaseIdentityProxyModel::removeRows(int row, int count, const QModelIndex& parent)
{
    QAbstractItemModel* source = sourceModel();
    return source && source->removeRows(row, count, SourceParent(parent));
}

bool OrvBaseIdentityProxyModel::removeColumns(int column, int count, const QModelIndex& parent)
{
    QAbstractItemModel* source = sourceModel();
    return source && source->removeColumns(column, count, SourceParent(parent));
}

bool OrvBaseIdentityProxyModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                         const QModelIndex& destinationParent, int destinationChild)
{
    QAbstractItemModel* source = sourceModel();
    return source && source->moveRows(SourceParent(sourceParent), sourceRow, count, SourceParent(destinationParent),
                                      destinationChild);
}

bool OrvBaseIdentityProxyModel::moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
                                            const QModelIndex& destinationParent, int destinationChild)
{
    QAbstractItemModel* source = sourceModel();
    return source && source->moveColumns(SourceParent(sourceParent), sourceColumn, count,
                                         SourceParent(destinationParent), destinationChild);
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
                        Q_EMIT headerDataChanged(orientation, first, last);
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
    return MapSelection(selection, &OrvBaseIdentityProxyModel::mapToSource);
}

QItemSelection OrvBaseIdentityProxyModel::mapSelectionFromSource(const QItemSelection& selection) const
{
    return MapSelection(selection, &OrvBaseIdentityProxyModel::mapFromSource);
}

QModelIndex OrvBaseIdentityProxyModel::SourceParent(const QModelIndex& proxyParent) const
{
    return mapToSource(proxyParent);
}

QItemSelection OrvBaseIdentityProxyModel::MapSelection(const QItemSelection& selection,
                                                       QModelIndex (OrvBaseIdentityProxyModel::*map)(const QModelIndex&) const) const
{
    QItemSelection mapped;
    if (!sourceModel())
        return mapped;
    for (const QItemSelectionRange& range : selection)
    {
        // A range without a form on the other side is left out.
        const QModelIndex topLeft = (this->*map)(range.topLeft());
        const QModelIndex bottomRight = (this->*map)(range.bottomRight());
        if (topLeft.isValid() && bottomRight.isValid())
            mapped.append(QItemSelectionRange(topLeft, bottomRight));
    }
    return mapped;
}
} // namespace QtCommon
