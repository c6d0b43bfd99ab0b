/*
 * Shows the part of a source below one chosen index, whose children become the proxy's top level;
 * without a root the proxy is empty. The about-to-change handlers compare the source parent with
 * m_root, open the matching change on the proxy and push what they opened on a stack. Finish pops
 * that entry when the source reports completion and closes the same change, so start and
 * completion signals must come in pairs. Layout changes carry persistent indexes across in two
 * parallel lists instead. Losing the root, by removal or by a reset of the source, shows as a
 * reset of the proxy followed by rootIndexChanged.
 */
#include "qtsupport/OrvRootIndexProxyModel.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace QtCommon
{
namespace
{
// True when `ancestor` lies on the way up from `index` (itself excluded).
bool IsProperAncestor(const QModelIndex& ancestor, const QModelIndex& index)
{
    // Starts at the parent, so an index is not its own ancestor: for a path A/B/C, A is found from
    // C, but not from A. An invalid `ancestor` gives false, since the loop ends at the top level
    // without comparing it.
    for (QModelIndex current = index.parent(); current.isValid(); current = current.parent())
    {
        if (current == ancestor)
            return true;
    }
    return false;
}

int Position(bool rows, const QModelIndex& index)
{
    return rows ? index.row() : index.column();
}
} // namespace

OrvRootIndexProxyModel::OrvRootIndexProxyModel(QObject* parent) : OrvBaseIdentityProxyModel(parent)
{
    // A new source has nothing to do with the old root.
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, [this] { m_root = QPersistentModelIndex(); });
}

OrvRootIndexProxyModel::~OrvRootIndexProxyModel()
{
    // The handlers use m_root and the pending stacks, which are destroyed before the base
    // destructor runs, so the connections must go here.
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
}

QModelIndex OrvRootIndexProxyModel::rootIndex() const
{
    return m_root;
}

// Takes an index of the source, not of the proxy. An invalid index is accepted and clears the
// root, which empties the proxy.
void OrvRootIndexProxyModel::setRootIndex(const QModelIndex& index)
{
    if (index.isValid() && index.model() != sourceModel())
    {
        if (const std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
            log->Log(std::wstring_view(L"OrvRootIndexProxyModel::setRootIndex: ignoring an index of another model"), 0);
        return;
    }
    if (m_root == index)
        return;
    beginResetModel();
    m_root = index;
    endResetModel();
    // Sent after the reset has ended, so a listener that reads the proxy at once finds the rows of
    // the new root.
    Q_EMIT rootIndexChanged();
}

void OrvRootIndexProxyModel::setSourceModel(QAbstractItemModel* model)
{
    // Read before the base call, during which sourceModelChanged clears the root; the last step
    // compares the two states to decide whether to announce the loss.
    const bool hadRoot = m_root.isValid();
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    // Slot 0 holds rows and slot 1 columns. Entries left from the old source would otherwise be
    // popped by the first completed change of the new one.
    for (int k = 0; k < 2; ++k)
    {
        m_pendingRemovals[k].clear();
        m_pendingInsertions[k].clear();
        m_pendingMoves[k].clear();
    }
    m_rootClearedByReset = false;
    // Must come before the connections below: Qt runs slots in the order they were connected, and
    // the base's reset handlers have to run first.
    OrvBaseIdentityProxyModel::setSourceModel(model);
    if (model)
    {
        using M = QAbstractItemModel;
        m_connections = {
            connect(model, &M::rowsAboutToBeRemoved, this,
                    [this](const QModelIndex& p, int f, int l) { OnAboutToBeRemoved(Kind::Rows, p, f, l); }),
            connect(model, &M::columnsAboutToBeRemoved, this,
                    [this](const QModelIndex& p, int f, int l) { OnAboutToBeRemoved(Kind::Columns, p, f, l); }),
            connect(model, &M::rowsRemoved, this, [this] { Finish(Kind::Rows, m_pendingRemovals[0]); }),
            connect(model, &M::columnsRemoved, this, [this] { Finish(Kind::Columns, m_pendingRemovals[1]); }),
            connect(model, &M::rowsAboutToBeInserted, this,
                    [this](const QModelIndex& p, int f, int l) { OnAboutToBeInserted(Kind::Rows, p, f, l); }),
            connect(model, &M::columnsAboutToBeInserted, this,
                    [this](const QModelIndex& p, int f, int l) { OnAboutToBeInserted(Kind::Columns, p, f, l); }),
            connect(model, &M::rowsInserted, this, [this] { Finish(Kind::Rows, m_pendingInsertions[0]); }),
            connect(model, &M::columnsInserted, this, [this] { Finish(Kind::Columns, m_pendingInsertions[1]); }),
            connect(model, &M::dataChanged, this, &OrvRootIndexProxyModel::OnDataChanged),
            connect(model, &M::rowsAboutToBeMoved, this,
                    [this](const QModelIndex& a, int f, int l, const QModelIndex& b, int d) {
                        OnAboutToBeMoved(Kind::Rows, a, f, l, b, d);
                    }),
            connect(model, &M::columnsAboutToBeMoved, this,
                    [this](const QModelIndex& a, int f, int l, const QModelIndex& b, int d) {
                        OnAboutToBeMoved(Kind::Columns, a, f, l, b, d);
                    }),
            connect(model, &M::rowsMoved, this, [this] { Finish(Kind::Rows, m_pendingMoves[0]); }),
            connect(model, &M::columnsMoved, this, [this] { Finish(Kind::Columns, m_pendingMoves[1]); }),
            connect(model, &M::layoutAboutToBeChanged, this, &OrvRootIndexProxyModel::OnLayoutAboutToBeChanged),
            connect(model, &M::layoutChanged, this, &OrvRootIndexProxyModel::OnLayoutChanged),
            // After the base's handlers, which reset the proxy: a reset of
            // the source invalidates the root, and its users must hear so.
            connect(model, &M::modelAboutToBeReset, this,
                    [this] {
                        if (m_root.isValid())
                        {
                            m_root = QPersistentModelIndex();
                            // By the time modelReset arrives the root is already gone, so this
                            // flag is what tells that handler there was one to report.
                            m_rootClearedByReset = true;
                        }
                    }),
            connect(model, &M::modelReset, this,
                    [this] {
                        if (m_rootClearedByReset)
                        {
                            m_rootClearedByReset = false;
                            Q_EMIT rootIndexChanged();
                        }
                    }),
        };
    }
    if (hadRoot && !m_root.isValid())
        Q_EMIT rootIndexChanged();
}

QModelIndex OrvRootIndexProxyModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!sourceModel())
        return {};
    return OrvBaseIdentityProxyModel::mapToSource(proxyIndex);
}

// The root itself has no proxy form and gives an invalid index, the proxy's top level. With the
// root at A, A/B maps to a top-level row and A to the invalid index, so a change under A is
// announced as one at the top level.
QModelIndex OrvRootIndexProxyModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceModel() || !sourceIndex.isValid() || sourceIndex.model() != sourceModel())
        return {};
    if (!m_root.isValid() || !IsProperAncestor(m_root, sourceIndex))
        return {};
    return createIndex(sourceIndex.row(), sourceIndex.column(), sourceIndex.internalPointer());
}

// Meant for the parent of changed rows or columns, not for the changed items. The root therefore
// counts as inside: its children are shown, although it is not.
bool OrvRootIndexProxyModel::IsInside(const QModelIndex& source) const
{
    // Without a root there is no subtree: nothing the source does shows.
    return m_root.isValid() && (source == m_root || IsProperAncestor(m_root, source));
}

// The invalid index, the source's top level, counts as above even when there is no root, so a
// caller that needs a root checks for it separately. The root itself is not above.
bool OrvRootIndexProxyModel::IsAboveRoot(const QModelIndex& source) const
{
    if (!source.isValid())
        return true;
    return m_root.isValid() && IsProperAncestor(source, m_root);
}

std::optional<QModelIndex> OrvRootIndexProxyModel::SourceParent(const QModelIndex& proxyParent) const
{
    // Without this an unset root would turn into an invalid index, and the proxy would show the
    // source's whole top level.
    if (!m_root.isValid())
        return std::nullopt;
    return proxyParent.isValid() ? mapToSource(proxyParent) : QModelIndex(m_root);
}

void OrvRootIndexProxyModel::OnAboutToBeRemoved(Kind kind, const QModelIndex& parent, int first, int last)
{
    const bool rows = kind == Kind::Rows;
    Pending pending = Pending::Nothing;
    if (IsInside(parent))
    {
        if (rows)
            beginRemoveRows(mapFromSource(parent), first, last);
        else
            beginRemoveColumns(mapFromSource(parent), first, last);
        pending = Pending::Remove;
    }
    else if (m_root.isValid() && IsAboveRoot(parent))
    {
        // Does the root go with the removal? Find the root's ancestor (or
        // the root itself) that is a child of the removal's parent.
        QModelIndex current = m_root;
        // Climbs to the level at which the removal happens, as only there can positions be
        // compared. With the root at row 1 under top-level row 3 and top-level rows 2 to 4 being
        // removed, the climb stops at row 3, which lies within 2..4, so the root goes too.
        while (current.isValid() && current.parent() != parent)
            current = current.parent();
        if (current.isValid() && Position(rows, current) >= first && Position(rows, current) <= last)
        {
            beginResetModel();
            // Cleared while the source still has the rows, so the proxy is already empty during
            // the removal; Finish ends the reset and reports the lost root.
            m_root = QPersistentModelIndex();
            pending = Pending::RootRemoved;
        }
    }
    // Pushed even when nothing was opened, so that the completion signal of this removal pops its
    // own entry and not that of an enclosing one.
    m_pendingRemovals[rows ? 0 : 1].push_back(pending);
}

// An insertion above or beside the root needs no action: m_root is a persistent index and shifts
// along with its row.
void OrvRootIndexProxyModel::OnAboutToBeInserted(Kind kind, const QModelIndex& parent, int first, int last)
{
    const bool rows = kind == Kind::Rows;
    Pending pending = Pending::Nothing;
    if (IsInside(parent))
    {
        if (rows)
            beginInsertRows(mapFromSource(parent), first, last);
        else
            beginInsertColumns(mapFromSource(parent), first, last);
        pending = Pending::Insert;
    }
    m_pendingInsertions[rows ? 0 : 1].push_back(pending);
}

void OrvRootIndexProxyModel::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                           const QList<int>& roles)
{
    // Both corners share one parent, so testing the first is enough. A change to the root's own
    // data is dropped here, because the root's parent lies outside.
    if (!topLeft.isValid() || !IsInside(topLeft.parent()))
        return;
    Q_EMIT dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight), roles);
}

// What the proxy reports depends on which ends lie in the subtree: both give a move, one gives an
// insertion or a removal, neither gives nothing. A move that carries the root along falls in the
// last group, and the persistent m_root follows it.
void OrvRootIndexProxyModel::OnAboutToBeMoved(Kind kind, const QModelIndex& from, int first, int last,
                                              const QModelIndex& to, int dest)
{
    const bool rows = kind == Kind::Rows;
    const bool fromInside = IsInside(from);
    const bool toInside = IsInside(to);
    Pending pending = Pending::Nothing;
    if (fromInside && toInside)
    {
        const bool begun = rows ? beginMoveRows(mapFromSource(from), first, last, mapFromSource(to), dest)
                                : beginMoveColumns(mapFromSource(from), first, last, mapFromSource(to), dest);
        // Qt refuses a move that would leave the rows where they are. No change is open then, and
        // calling the end function would be wrong, so Nothing is recorded.
        pending = begun ? Pending::Move : Pending::Nothing;
    }
    else if (toInside)
    {
        // Whether from above the root or from a branch beside it, the
        // subtree only gains these rows or columns.
        const int lastNew = dest + (last - first);
        // The rows arrive as one block at `dest`: source rows 2 to 4 moved to 5 are announced as
        // new rows 5 to 7.
        if (rows)
            beginInsertRows(mapFromSource(to), dest, lastNew);
        else
            beginInsertColumns(mapFromSource(to), dest, lastNew);
        pending = Pending::Insert;
    }
    else if (fromInside)
    {
        if (rows)
            beginRemoveRows(mapFromSource(from), first, last);
        else
            beginRemoveColumns(mapFromSource(from), first, last);
        pending = Pending::Remove;
    }
    m_pendingMoves[rows ? 0 : 1].push_back(pending);
}

// `kind` must match the stack passed in, since it picks the end function. The last entry is taken
// because nested changes finish innermost first. An empty stack means the start was not seen, as
// when the source was set in the middle of a change, and there is nothing to close.
void OrvRootIndexProxyModel::Finish(Kind kind, std::vector<Pending>& stack)
{
    if (stack.empty())
        return;
    const Pending pending = stack.back();
    stack.pop_back();
    const bool rows = kind == Kind::Rows;
    switch (pending)
    {
    case Pending::Insert:
        rows ? endInsertRows() : endInsertColumns();
        break;
    case Pending::Remove:
        rows ? endRemoveRows() : endRemoveColumns();
        break;
    case Pending::Move:
        rows ? endMoveRows() : endMoveColumns();
        break;
    case Pending::RootRemoved:
        // The reset ends before the signal, so listeners meet a consistent, empty proxy.
        endResetModel();
        Q_EMIT rootIndexChanged();
        break;
    case Pending::Nothing:
        break;
    }
}

// An empty list stays empty, which in Qt means that the whole layout may change. With A shown, the
// list root, source top level, A becomes top level, A.
QModelIndexList OrvRootIndexProxyModel::MapLayoutParents(const QList<QPersistentModelIndex>& parents) const
{
    // Parents that the proxy shows keep their place; the source's top level,
    // the root's ancestors and everything else without a proxy form all
    // stand for the proxy's top level, named once where the first stood.
    QModelIndexList mapped;
    bool topLevelNamed = false;
    for (const QPersistentModelIndex& parent : parents)
    {
        const QModelIndex proxyParent = mapFromSource(parent);
        if (proxyParent.isValid())
        {
            mapped.append(proxyParent);
        }
        else if (!topLevelNamed)
        {
            mapped.append(QModelIndex());
            topLevelNamed = true;
        }
    }
    return mapped;
}

void OrvRootIndexProxyModel::OnLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents,
                                                      QAbstractItemModel::LayoutChangeHint hint)
{
    QList<QPersistentModelIndex> proxyParents;
    for (const QModelIndex& parent : MapLayoutParents(parents))
        proxyParents.append(QPersistentModelIndex(parent));
    // Sent before the persistent indexes are collected, because views may create more of them in
    // answer to this signal, and those must be carried over too.
    Q_EMIT layoutAboutToBeChanged(proxyParents, hint);
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& proxyIndex : persistent)
    {
        m_proxyIndexes.append(proxyIndex);
        // Held as persistent source indexes, so the source itself moves them while it rearranges.
        // Entry i belongs to entry i of m_proxyIndexes.
        m_layoutChangePersistentIndexes.append(QPersistentModelIndex(mapToSource(proxyIndex)));
    }
}

void OrvRootIndexProxyModel::OnLayoutChanged(const QList<QPersistentModelIndex>& parents,
                                             QAbstractItemModel::LayoutChangeHint hint)
{
    // An index whose source item has vanished or left the subtree maps to an invalid one, which
    // invalidates the persistent index instead of leaving it on a wrong row.
    for (qsizetype i = 0; i < m_proxyIndexes.size(); ++i)
        changePersistentIndex(m_proxyIndexes[i], mapFromSource(m_layoutChangePersistentIndexes[i]));
    m_proxyIndexes.clear();
    m_layoutChangePersistentIndexes.clear();
    QList<QPersistentModelIndex> proxyParents;
    // Mapped afresh, not kept from the first signal, since the parents may have moved in between.
    for (const QModelIndex& parent : MapLayoutParents(parents))
        proxyParents.append(QPersistentModelIndex(parent));
    // Comes last, so that views find their persistent indexes already updated.
    Q_EMIT layoutChanged(proxyParents, hint);
}
} // namespace QtCommon
