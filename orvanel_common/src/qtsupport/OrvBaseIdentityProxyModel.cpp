/*
 * Answers model calls by translating the proxy index to a source index, asking the source, and
 * translating any index in the answer back. Calls that take a parent first go through SourceUnder,
 * which joins the check for a source with the virtual SourceParent; calls about an existing index
 * use mapToSource directly. Nothing about rows or columns is cached, so the source must outlive
 * each call but needs no synchronising with a copy. Changes are passed to the source without being
 * announced here: its own signals announce them, and a derived class relays those.
 */
#include "qtsupport/OrvBaseIdentityProxyModel.h"

#include <QtCore/QItemSelection>

namespace QtCommon
{
OrvBaseIdentityProxyModel::OrvBaseIdentityProxyModel(QObject* parent) : QAbstractProxyModel(parent) {}

OrvBaseIdentityProxyModel::~OrvBaseIdentityProxyModel()
{
    // The handlers call into this object, and QObject would cut the connections only in its own
    // destructor, after the members here are gone. Cutting them first keeps a reset of the source
    // from reaching a half-destroyed proxy.
    for (const QMetaObject::Connection& connection : m_sourceConnections)
        disconnect(connection);
}

QModelIndex OrvBaseIdentityProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    QModelIndex under;
    const QAbstractItemModel* source = SourceUnder(parent, under);
    if (!source)
        return {};
    return mapFromSource(source->index(row, column, under));
}

// The way up is walked in the source. When the source parent has no proxy form, mapFromSource
// gives an invalid index, which makes the child a top-level one; a derived class that hides the
// upper levels relies on this.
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
    QModelIndex under;
    const QAbstractItemModel* source = SourceUnder(parent, under);
    return source ? source->rowCount(under) : 0;
}

int OrvBaseIdentityProxyModel::columnCount(const QModelIndex& parent) const
{
    QModelIndex under;
    const QAbstractItemModel* source = SourceUnder(parent, under);
    return source ? source->columnCount(under) : 0;
}

bool OrvBaseIdentityProxyModel::hasChildren(const QModelIndex& parent) const
{
    QModelIndex under;
    const QAbstractItemModel* source = SourceUnder(parent, under);
    return source && source->hasChildren(under);
}

void OrvBaseIdentityProxyModel::fetchMore(const QModelIndex& parent)
{
    QModelIndex under;
    if (QAbstractItemModel* source = SourceUnder(parent, under))
        source->fetchMore(under);
}

bool OrvBaseIdentityProxyModel::canFetchMore(const QModelIndex& parent) const
{
    QModelIndex under;
    const QAbstractItemModel* source = SourceUnder(parent, under);
    return source && source->canFetchMore(under);
}

// Sections are passed on unchanged and no parent is involved, so headers do not depend on
// SourceParent.
QVariant OrvBaseIdentityProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QAbstractItemModel* source = sourceModel();
    return source ? source->headerData(section, orientation, role) : QVariant();
}

bool OrvBaseIdentityProxyModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                             const QModelIndex& parent)
{
    // Only the parent is translated. Row and column go through as given, including the -1 pair
    // with which Qt marks a drop on the parent itself.
    QModelIndex under;
    QAbstractItemModel* source = SourceUnder(parent, under);
    return source && source->dropMimeData(data, action, row, column, under);
}

bool OrvBaseIdentityProxyModel::insertRows(int row, int count, const QModelIndex& parent)
{
    QModelIndex under;
    QAbstractItemModel* source = SourceUnder(parent, under);
    // False without a source or where SourceParent gives none, the answer Qt expects for an
    // insertion that did not happen.
    return source && source->insertRows(row, count, under);
}

bool OrvBaseIdentityProxyModel::insertColumns(int column, int count, const QModelIndex& parent)
{
    QModelIndex under;
    QAbstractItemModel* source = SourceUnder(parent, under);
    return source && source->insertColumns(column, count, under);
}

bool OrvBaseIdentityProxyModel::removeRows(int row, int count, const QModelIndex& parent)
{
    QModelIndex under;
    QAbstractItemModel* source = SourceUnder(parent, under);
    return source && source->removeRows(row, count, under);
}

bool OrvBaseIdentityProxyModel::removeColumns(int column, int count, const QModelIndex& parent)
{
    QModelIndex under;
    QAbstractItemModel* source = SourceUnder(parent, under);
    return source && source->removeColumns(column, count, under);
}

bool OrvBaseIdentityProxyModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                         const QModelIndex& destinationParent, int destinationChild)
{
    QModelIndex from;
    QModelIndex to;
    QAbstractItemModel* source = SourceUnder(sourceParent, from);
    // The order matters: `to` is filled by the second SourceUnder call, and && finishes that call
    // before moveRows reads it. If either parent has no source form, the source is not touched.
    return source && SourceUnder(destinationParent, to) &&
           source->moveRows(from, sourceRow, count, to, destinationChild);
}

bool OrvBaseIdentityProxyModel::moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
                                            const QModelIndex& destinationParent, int destinationChild)
{
    QModelIndex from;
    QModelIndex to;
    QAbstractItemModel* source = SourceUnder(sourceParent, from);
    return source && SourceUnder(destinationParent, to) &&
           source->moveColumns(from, sourceColumn, count, to, destinationChild);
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
    // The whole exchange lies inside one reset, so views drop their indexes of the old source
    // before it goes and read again once the new one is connected.
    beginResetModel();
    // Without this a former source would go on resetting the proxy, and setting the same model
    // twice would run each handler twice per signal.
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

// An index of another model is refused, because its internal pointer would mean nothing to the
// source. An invalid index stays invalid, which here stands for the source's top level.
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

std::optional<QModelIndex> OrvBaseIdentityProxyModel::SourceParent(const QModelIndex& proxyParent) const
{
    return mapToSource(proxyParent);
}

QAbstractItemModel* OrvBaseIdentityProxyModel::SourceUnder(const QModelIndex& proxyParent, QModelIndex& under) const
{
    QAbstractItemModel* source = sourceModel();
    if (!source)
        return nullptr;
    // Two kinds of "nothing" are kept apart: an empty optional stops the call, while an invalid
    // index inside it is a usable parent, the source's top level. `under` is written only on
    // success.
    const std::optional<QModelIndex> parent = SourceParent(proxyParent);
    if (!parent)
        return nullptr;
    under = *parent;
    return source;
}

// Only the two corners of a range are mapped, so a range must keep its shape on the other side.
// The calls through `map` are virtual: a pointer to the base's mapFromSource still runs a derived
// override.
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
